#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"

#include <corvane/property/PropertyDefinition.hpp>
#include <qm/zero/reportException.hpp>
#include <qm0/messages/CannotCreateWithoutModel.hpp>

#include <cstddef>

namespace corvane::analysis::zi {

class AnalysisPropertyDefinitionWrapper : public ElementWrapper<AnalysisPropertyDefinition> {
public:
    // "make" is static: no object to check; the definition and the model are unwrapped as given
    // (an empty definition reaches the model operation empty).
    class Make : public RowMethod {
    public:
        using RowMethod::RowMethod;
        void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override;
    };

    AnalysisPropertyDefinitionWrapper();
};

void AnalysisPropertyDefinitionWrapper::Make::invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin,
                                                     zxArray_tag** ins) {
    auto const input = [&](std::size_t i) -> zxArray_tag const* { return inputAt(nin, ins, i); };
    auto const definition = unwrapHandle<corvane::property::PropertyDefinition>(input(0));
    auto const model = unwrapHandle<qm::zero::Model>(input(1));
    // An empty definition makes nothing; without a model nothing could be made and the model
    // operation would reach a null model.
    if (definition && (!model || !model->isAlive()))
        qm::zero::reportException(qm0::messages::CannotCreateWithoutModel());
    AnalysisPropertyDefinition const made = AnalysisPropertyDefinition::make(definition, model);
    nout = 1;
    if (outs != nullptr)
        outs[0] = announceResult(made);
}

namespace {

using Impl = AnalysisPropertyDefinition::Impl;
using Rows = HostClass<AnalysisPropertyDefinition, u"AnalysisPropertyDefinition">;

constexpr PropertyRow properties[] = {
    Rows::property<u"semantics", &Impl::getSemantics, &Impl::setSemantics>(),
};

constexpr MethodRow methods[] = {
    Rows::method<u"make", &makeMethod<AnalysisPropertyDefinitionWrapper::Make>>(
        hostClassOf<AnalysisPropertyDefinition>(),
        {hostClassOf<corvane::property::PropertyDefinition>(), hostClassOf<qm::zero::Model>()}),
};

constexpr ClassTable table = Rows::table(properties, {}, methods, Rows::hostOperations);

} // namespace

AnalysisPropertyDefinitionWrapper::AnalysisPropertyDefinitionWrapper() : ElementWrapper(table) {}

void registerAnalysisPropertyDefinitionWrapper(zcos::COSPackage& package) {
    registerWrapper<AnalysisPropertyDefinitionWrapper>(package);
}

} // namespace corvane::analysis::zi
