#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

namespace corvane::analysis {
class ArchitectureInstance;
}

namespace corvane::analysis::zi {

class ArchitectureInstanceWrapper : public ElementWrapper<ArchitectureInstance> {
public:
    ArchitectureInstanceWrapper();
};

namespace {

// The metaclass by its place until the class's handle is written.
// The listener control and instance mapping (createListener, startListener, stopListener, addInstanceToMap,
// addInstanceForSpecification, deleteInstance) come with ArchitectureInstance::Impl.

constexpr DeclaredName declared[] = {
    {"newArchitectureInstance", true}, {"buildNode", false}, {"changeName", false}, {"populate", false},
    {"getPropertyUsagesForInstance", false}, {"addPropertySets", false}, {"getPropertyTypeDetails", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"ArchitectureInstance", &analysisMetaClass<MetaPackageCorvane_analysis_datamodel::ARCHITECTURE_INSTANCE>, nullptr, false, nullptr, {}, {}, {}, declared};

} // namespace

ArchitectureInstanceWrapper::ArchitectureInstanceWrapper() : ElementWrapper(table) {}

void registerArchitectureInstanceWrapper(zcos::COSPackage& package) { registerWrapper<ArchitectureInstanceWrapper>(package); }

} // namespace corvane::analysis::zi
