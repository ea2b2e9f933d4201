#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"

namespace corvane::analysis::zi {

class AnalysisPropertyDefinitionWrapper : public ElementWrapper<AnalysisPropertyDefinition> {
public:
    AnalysisPropertyDefinitionWrapper();
};

namespace {

// "make" (static, attributes 8) follows with its own method class: it has no object to check.

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"AnalysisPropertyDefinition",
                       &AnalysisPropertyDefinition::metaClass,
                       nullptr,
                       false,
                       nullptr,
                       {},
                       {},
                       {},
                       {}};

} // namespace

AnalysisPropertyDefinitionWrapper::AnalysisPropertyDefinitionWrapper() : ElementWrapper(table) {}

void registerAnalysisPropertyDefinitionWrapper(zcos::COSPackage& package) {
    registerWrapper<AnalysisPropertyDefinitionWrapper>(package);
}

} // namespace corvane::analysis::zi
