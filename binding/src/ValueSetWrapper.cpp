#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ValueSet.hpp"

namespace corvane::analysis::zi {

class ValueSetWrapper : public ElementWrapper<ValueSet> {
public:
    ValueSetWrapper();
};

namespace {

constexpr DeclaredName declared[] = {
    {"setPropertyValue", false}, {"getPropertyValue", false}, {"populate", false},    {"isConnector", false},
    {"isPort", false},           {"isComponent", false},      {"getChildren", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"ValueSet", &ValueSet::metaClass, "qm.zero.ModelElement", false, nullptr, {}, {}, {}, declared};

} // namespace

ValueSetWrapper::ValueSetWrapper() : ElementWrapper(table) {}

void registerValueSetWrapper(zcos::COSPackage& package) { registerWrapper<ValueSetWrapper>(package); }

} // namespace corvane::analysis::zi
