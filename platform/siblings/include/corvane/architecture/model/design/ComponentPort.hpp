#pragma once
// A port of a component, standing for a port of the component's architecture
// (7 architecturePort, a reference).
#include "corvane/architecture/model/design/ArchitecturePort.hpp"

namespace corvane::architecture::model::design {

class ComponentPort : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(ComponentPort)
    static ComponentPort create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class ComponentPort::Impl : public Port::Impl {
public:
    static constexpr unsigned long FEATURE_COUNT = 8;
    static constexpr unsigned long ARCHITECTURE_PORT = 7;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    ArchitecturePort getArchitecturePort() const;
    void setArchitecturePort(ArchitecturePort const& port);

private:
    standin::Fields<standin::FeatureKind::REFERENCE> m_fields;
};

} // namespace corvane::architecture::model::design
