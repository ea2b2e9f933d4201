#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

namespace corvane::analysis {
class PropertyValue;
}

namespace corvane::analysis::zi {

class PropertyValueWrapper : public ElementWrapper<PropertyValue> {
public:
    PropertyValueWrapper();
};

namespace {

// The metaclass by its place until the class's handle is written.

constexpr DeclaredName declared[] = {
    {"getAsZxArray", false}, {"setAsZxArray", false}, {"createFromUsage", true}, {"update", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"PropertyValue", &analysisMetaClass<MetaPackageCorvane_analysis_datamodel::PROPERTY_VALUE>, nullptr, false, nullptr, {}, {}, {}, declared};

} // namespace

PropertyValueWrapper::PropertyValueWrapper() : ElementWrapper(table) {}

void registerPropertyValueWrapper(zcos::COSPackage& package) { registerWrapper<PropertyValueWrapper>(package); }

} // namespace corvane::analysis::zi
