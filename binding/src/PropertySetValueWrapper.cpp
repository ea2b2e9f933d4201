#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/PropertySetValue.hpp"

namespace corvane::analysis::zi {

class PropertySetValueWrapper : public ElementWrapper<PropertySetValue> {
public:
    PropertySetValueWrapper();
};

namespace {


constexpr DeclaredName declared[] = {
    {"setPropertyValue", false}, {"getPropertyValue", false}, {"populate", false},
    {"createFromUsage", true},   {"update", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"PropertySetValue",
                       &PropertySetValue::metaClass,
                       nullptr,
                       false,
                       nullptr,
                       {},
                       {},
                       {},
                       declared};

} // namespace

PropertySetValueWrapper::PropertySetValueWrapper() : ElementWrapper(table) {}

void registerPropertySetValueWrapper(zcos::COSPackage& package) { registerWrapper<PropertySetValueWrapper>(package); }

} // namespace corvane::analysis::zi
