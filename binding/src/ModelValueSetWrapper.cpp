#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ModelValueSet.hpp"

namespace corvane::analysis::zi {

class ModelValueSetWrapper : public ElementWrapper<ModelValueSet> {
public:
    ModelValueSetWrapper();
};

namespace {


constexpr DeclaredName declared[] = {
    {"setPropertyValue", false},
    {"getPropertyValue", false},
    {"newModelValueSet", true},
    {"addInstanceValueSet", false},
    {"getPropertyUsagesForInstance", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"ModelValueSet",
                       &ModelValueSet::metaClass,
                       "qm.zero.ModelElement",
                       false,
                       nullptr,
                       {},
                       {},
                       {},
                       declared};

} // namespace

ModelValueSetWrapper::ModelValueSetWrapper() : ElementWrapper(table) {}

void registerModelValueSetWrapper(zcos::COSPackage& package) { registerWrapper<ModelValueSetWrapper>(package); }

} // namespace corvane::analysis::zi
