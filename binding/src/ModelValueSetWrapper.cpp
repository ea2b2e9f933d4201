#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

namespace corvane::analysis {
class ModelValueSet;
}

namespace corvane::analysis::zi {

class ModelValueSetWrapper : public ElementWrapper<ModelValueSet> {
public:
    ModelValueSetWrapper();
};

namespace {

// The metaclass by its place until the class's handle is written.

constexpr DeclaredName declared[] = {
    {"setPropertyValue", false}, {"getPropertyValue", false}, {"newModelValueSet", true},
    {"addInstanceValueSet", false}, {"getPropertyUsagesForInstance", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"ModelValueSet", &analysisMetaClass<MetaPackageCorvane_analysis_datamodel::MODEL_VALUE_SET>, "qm.zero.ModelElement", false, nullptr, {}, {}, {}, declared};

} // namespace

ModelValueSetWrapper::ModelValueSetWrapper() : ElementWrapper(table) {}

void registerModelValueSetWrapper(zcos::COSPackage& package) { registerWrapper<ModelValueSetWrapper>(package); }

} // namespace corvane::analysis::zi
