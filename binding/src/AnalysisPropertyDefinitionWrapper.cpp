#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

namespace corvane::analysis {
class AnalysisPropertyDefinition;
}

namespace corvane::analysis::zi {

class AnalysisPropertyDefinitionWrapper : public ElementWrapper<AnalysisPropertyDefinition> {
public:
    AnalysisPropertyDefinitionWrapper();
};

namespace {

// The metaclass by its place until the class's handle is written.
// "make" (static) comes with AnalysisPropertyDefinition::make.

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"AnalysisPropertyDefinition", &analysisMetaClass<MetaPackageCorvane_analysis_datamodel::ANALYSIS_PROPERTY_DEFINITION>, nullptr, false, nullptr, {}, {}, {}, {}};

} // namespace

AnalysisPropertyDefinitionWrapper::AnalysisPropertyDefinitionWrapper() : ElementWrapper(table) {}

void registerAnalysisPropertyDefinitionWrapper(zcos::COSPackage& package) { registerWrapper<AnalysisPropertyDefinitionWrapper>(package); }

} // namespace corvane::analysis::zi
