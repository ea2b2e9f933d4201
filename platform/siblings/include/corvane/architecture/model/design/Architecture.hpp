#pragma once
// An architecture: components (7 "p_Components"), architecture ports (8 "p_Ports") and connectors
// (9 "p_Connectors"), each an ordered containment. It may be the own architecture of a component
// that contains it.
#include "corvane/internal/Prototypable.hpp"

#include <vector>

namespace corvane::architecture::model::design {

class ArchitecturePort;
class BaseComponent;
class BaseConnector;
class Component;
class Connector;
class Port;
class VariantComponent;

class Architecture : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(Architecture)
    static Architecture create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class Architecture::Impl : public internal::Prototypable::Impl {
public:
    static constexpr unsigned long FEATURE_COUNT = 10;
    static constexpr unsigned long P_COMPONENTS = 7;
    static constexpr unsigned long P_PORTS = 8;
    static constexpr unsigned long P_CONNECTORS = 9;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    std::vector<BaseComponent> getComponents() const;
    std::vector<ArchitecturePort> getPorts() const;
    std::vector<BaseConnector> getConnectors() const;
    // The component that contains this architecture as its own, or an empty handle.
    BaseComponent getOwningComponent() const;

    // Each creates the element, names it and appends it, in one change.
    Component addComponent(std::u16string const& name);
    VariantComponent addVariantComponent(std::u16string const& name);
    ArchitecturePort addPort(std::u16string const& name);
    Connector addConnector(std::u16string const& name, Port const& source, Port const& destination);
    // Appends (and contains) an existing component, moving it from its old architecture.
    void addExistingComponent(BaseComponent const& component);

private:
    standin::Fields<standin::FeatureKind::LIST, standin::FeatureKind::LIST, standin::FeatureKind::LIST> m_fields;
};

} // namespace corvane::architecture::model::design
