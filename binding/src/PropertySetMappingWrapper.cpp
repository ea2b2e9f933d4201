#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/PropertySetMapping.hpp"

namespace corvane::analysis::zi {

class PropertySetMappingWrapper : public ElementWrapper<PropertySetMapping> {
public:
    PropertySetMappingWrapper();
};

namespace {


// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"PropertySetMapping",
                       &PropertySetMapping::metaClass,
                       nullptr,
                       false,
                       nullptr,
                       {},
                       {},
                       {},
                       {}};

} // namespace

PropertySetMappingWrapper::PropertySetMappingWrapper() : ElementWrapper(table) {}

void registerPropertySetMappingWrapper(zcos::COSPackage& package) {
    registerWrapper<PropertySetMappingWrapper>(package);
}

} // namespace corvane::analysis::zi
