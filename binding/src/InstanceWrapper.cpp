#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include <zx/zx.hpp>

#include <cstddef>

namespace corvane::analysis::zi {

class InstanceWrapper : public ElementWrapper<Instance> {
public:
    using HasValue = NativeMethod<&Instance::Impl::hasValue>;

    // The cached host value of a property value, always as a copy of its own: the array the
    // property value holds stays the model's, whatever the host does with the result. Nothing found
    // gives an empty cell.
    class GetCachedValue : public RowMethod {
    public:
        using RowMethod::RowMethod;
        void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override;
    };

    InstanceWrapper();
};

void InstanceWrapper::GetCachedValue::invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin,
                                             zxArray_tag** ins) {
    auto const input = [&](std::size_t i) -> zxArray_tag const* { return inputAt(nin, ins, i); };
    Instance const self = unwrapHandle<Instance>(input(0));
    if (!self)
        raiseInvalidHandle();
    std::u16string const name = detail::readArgument<std::u16string>(input(1));
    zxArray_tag const* const stored = self->getCachedValue(name);
    nout = 1;
    if (outs != nullptr)
        outs[0] = stored != nullptr ? zxCreateSharedDataCopy(stored) : zxCreateCellMatrix(0, 0);
}

namespace {

using Impl = Instance::Impl;
using Rows = HostClass<Instance, u"Instance">;
constexpr TypeRef text = typeString("ZcosFactoryString scalar");

constexpr PropertyRow properties[] = {
    Rows::property<u"current", &Impl::m_current, &Impl::setCurrent>(),
    Rows::property<u"instanceModel", &Impl::getInstanceModel, &Impl::setInstanceModel>(),
    Rows::property<u"propertyValues", &Impl::getPropertyValues>(),
    Rows::property<u"sourceInstances", &Impl::getSourceInstances>(),
};

constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"propertyValues", &Impl::getPropertyValuesMutable>(),
};

constexpr MethodRow methods[] = {
    Rows::method<u"getCachedValue", &makeMethod<InstanceWrapper::GetCachedValue>>(typeString("any"), {text}),
    Rows::method<u"hasValue", &makeMethod<InstanceWrapper::HasValue>>(typeString("logical scalar"), {text}),
};

// Abstract: the host cannot construct it.
constexpr ClassTable table = Rows::table(properties, createIntos, methods, Rows::hostOperations);

} // namespace

InstanceWrapper::InstanceWrapper() : ElementWrapper(table) {}

void registerInstanceWrapper(zcos::COSPackage& package) { registerWrapper<InstanceWrapper>(package); }

} // namespace corvane::analysis::zi
