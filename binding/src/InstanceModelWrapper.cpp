#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/InstanceModel.hpp"

namespace corvane::analysis::zi {

class InstanceModelWrapper : public ElementWrapper<InstanceModel> {
public:
    InstanceModelWrapper();
};

namespace {

// getName, setName, destroyCachedWrapper and releaseCachedWrapper (attributes 6) come with InstanceModel::Impl's
// members of those names.

constexpr DeclaredName declared[] = {
    {"addModelValueSet", false}, {"findInstanceFromQualifiedName", false}, {"addPropertySet", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"InstanceModel", &InstanceModel::metaClass, nullptr, false, nullptr, {}, {}, {}, declared};

} // namespace

InstanceModelWrapper::InstanceModelWrapper() : ElementWrapper(table) {}

void registerInstanceModelWrapper(zcos::COSPackage& package) { registerWrapper<InstanceModelWrapper>(package); }

} // namespace corvane::analysis::zi
