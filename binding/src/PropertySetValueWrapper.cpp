#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

namespace corvane::analysis {
class PropertySetValue;
}

namespace corvane::analysis::zi {

class PropertySetValueWrapper : public ElementWrapper<PropertySetValue> {
public:
    PropertySetValueWrapper();
};

namespace {

// The metaclass by its place until the class's handle is written.

constexpr DeclaredName declared[] = {
    {"setPropertyValue", false}, {"getPropertyValue", false}, {"populate", false}, {"createFromUsage", true},
    {"update", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"PropertySetValue", &analysisMetaClass<MetaPackageCorvane_analysis_datamodel::PROPERTY_SET_VALUE>, nullptr, false, nullptr, {}, {}, {}, declared};

} // namespace

PropertySetValueWrapper::PropertySetValueWrapper() : ElementWrapper(table) {}

void registerPropertySetValueWrapper(zcos::COSPackage& package) { registerWrapper<PropertySetValueWrapper>(package); }

} // namespace corvane::analysis::zi
