#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/PropertyValue.hpp"

namespace corvane::analysis::zi {

class PropertyValueWrapper : public ElementWrapper<PropertyValue> {
public:
    PropertyValueWrapper();
};

namespace {


constexpr DeclaredName declared[] = {
    {"getAsZxArray", false},
    {"setAsZxArray", false},
    {"createFromUsage", true},
    {"update", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"PropertyValue",
                       &PropertyValue::metaClass,
                       nullptr,
                       false,
                       nullptr,
                       {},
                       {},
                       {},
                       declared};

} // namespace

PropertyValueWrapper::PropertyValueWrapper() : ElementWrapper(table) {}

void registerPropertyValueWrapper(zcos::COSPackage& package) { registerWrapper<PropertyValueWrapper>(package); }

} // namespace corvane::analysis::zi
