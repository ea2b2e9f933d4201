#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/Instance.hpp"

namespace corvane::analysis::zi {

class InstanceWrapper : public ElementWrapper<Instance> {
public:
    using HasValue = NativeMethod<&Instance::Impl::hasValue>;
    InstanceWrapper();
};

namespace {

MethodRow const methods[] = {
    {"hasValue",
     0,
     typeString("logical scalar"),
     {typeString("ZcosFactoryString scalar")},
     1,
     &makeMethod<InstanceWrapper::HasValue>},
};
// "getCachedValue" (before "hasValue") comes with its output rule for cached host values.

constexpr DeclaredName declared[] = {
    {"getValue", false},
    {"setValue", false},
    {"getValues", false},
    {"changeName", false},
    {"update", false},
    {"promote", false},
    {"updateProperties", false},
    {"updateDetails", false},
    {"getSpecificationUsage", false},
    {"getSpec", false},
    {"getStereotypeOwner", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"Instance", &Instance::metaClass, nullptr, true, nullptr, {}, {}, methods, declared};

} // namespace

InstanceWrapper::InstanceWrapper() : ElementWrapper(table) {}

void registerInstanceWrapper(zcos::COSPackage& package) { registerWrapper<InstanceWrapper>(package); }

} // namespace corvane::analysis::zi
