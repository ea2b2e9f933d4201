#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"

namespace corvane::analysis::zi {

class ConnectorInstanceWrapper : public ElementWrapper<ConnectorInstance> {
public:
    ConnectorInstanceWrapper();
};

namespace {

constexpr DeclaredName declared[] = {
    {"populate", false},
    {"constructName", false},
    {"findPropertyUsage", false},
    {"updateDetails", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{
    "ConnectorInstance", &ConnectorInstance::metaClass, nullptr, false, nullptr, {}, {}, {}, declared};

} // namespace

ConnectorInstanceWrapper::ConnectorInstanceWrapper() : ElementWrapper(table) {}

void registerConnectorInstanceWrapper(zcos::COSPackage& package) { registerWrapper<ConnectorInstanceWrapper>(package); }

} // namespace corvane::analysis::zi
