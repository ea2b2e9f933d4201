#pragma once
// A component of an architecture: its ports (7 p_ComponentPorts), the link to its own architecture
// (8 "p_ArchitectureProxy", a contained proxy source, so the architecture may live in another
// model) and an owned architecture (9 ownedArchitecture; a variant's alternatives live there).
#include "corvane/architecture/model/design/Architecture.hpp"
#include "corvane/services/proxy/ProxySource.hpp"

namespace corvane::architecture::model::design {

class ComponentPort;

class BaseComponent : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(BaseComponent)
};

class BaseComponent::Impl : public internal::Prototypable::Impl {
public:
    static constexpr unsigned long FEATURE_COUNT = 10;
    static constexpr unsigned long P_COMPONENT_PORTS = 7;
    static constexpr unsigned long P_ARCHITECTURE_PROXY = 8;
    static constexpr unsigned long OWNED_ARCHITECTURE = 9;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    // The architecture that contains the component, or an empty handle.
    Architecture getContainingArchitecture() const;
    // The architecture the component stands for: the owned one, else the one its architecture
    // proxy designates; empty when there is none or it cannot be reached.
    Architecture getArchitecture() const;
    // Replaces the architecture proxy by a new proxy source to the architecture (a change of
    // "p_ArchitectureProxy"); nothing when it already designates it.
    void setArchitecture(Architecture const& architecture);
    services::proxy::ProxySource getP_ArchitectureProxy() const;
    void setP_ArchitectureProxy(services::proxy::ProxySource const& source);
    Architecture getOwnedArchitecture() const;
    // A new architecture named name, contained as the owned architecture, in one change.
    Architecture createOwnedArchitecture(std::u16string const& name);

    std::vector<ComponentPort> getPorts() const;
    // A new component port named name for the architecture port, appended in one change.
    ComponentPort addPort(std::u16string const& name, ArchitecturePort const& architecturePort);

private:
    standin::Fields<standin::FeatureKind::LIST, standin::FeatureKind::CONTAINMENT, standin::FeatureKind::CONTAINMENT> m_fields;
};

} // namespace corvane::architecture::model::design
