#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/NodeInstance.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>

namespace corvane::analysis::zi {

class NodeInstanceWrapper : public ElementWrapper<NodeInstance> {
public:
    using GetArchitecture = NativeMethod<&NodeInstance::Impl::getArchitecture>;
    NodeInstanceWrapper();
};

namespace {

MethodRow const methods[] = {
    {"getArchitecture",
     0,
     hostClassOf<architecture::model::design::Architecture>(),
     {},
     0,
     &makeMethod<NodeInstanceWrapper::GetArchitecture>},
};

constexpr DeclaredName declared[] = {
    {"addPortFromSpecification", false},
    {"addConnectorFromSpecification", false},
    {"addNodeFromSpecification", false},
    {"populate", false},
    {"findPropertyUsage", false},
    {"findInstanceFromQualifiedNameArray", false},
    {"findConnectorInstanceFromEnds", false},
    {"findInstanceFromQualifiedName", false},
    {"instanceExists", false},
    {"changeName", false},
    {"updateDetails", false},
    {"buildNode", false},
    {"populateDescendants", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"NodeInstance", &NodeInstance::metaClass, nullptr, false, nullptr, {}, {}, methods, declared};

} // namespace

NodeInstanceWrapper::NodeInstanceWrapper() : ElementWrapper(table) {}

void registerNodeInstanceWrapper(zcos::COSPackage& package) { registerWrapper<NodeInstanceWrapper>(package); }

} // namespace corvane::analysis::zi
