#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

namespace corvane::analysis {
class PropertySetMapping;
}

namespace corvane::analysis::zi {

class PropertySetMappingWrapper : public ElementWrapper<PropertySetMapping> {
public:
    PropertySetMappingWrapper();
};

namespace {

// The metaclass by its place until the class's handle is written.

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"PropertySetMapping", &analysisMetaClass<MetaPackageCorvane_analysis_datamodel::PROPERTY_SET_MAPPING>, nullptr, false, nullptr, {}, {}, {}, {}};

} // namespace

PropertySetMappingWrapper::PropertySetMappingWrapper() : ElementWrapper(table) {}

void registerPropertySetMappingWrapper(zcos::COSPackage& package) { registerWrapper<PropertySetMappingWrapper>(package); }

} // namespace corvane::analysis::zi
