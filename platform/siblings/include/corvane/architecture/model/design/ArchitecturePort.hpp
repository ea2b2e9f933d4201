#pragma once
// A port of an architecture (held in its "p_Ports").
#include "corvane/architecture/model/design/Port.hpp"

namespace corvane::architecture::model::design {

class ArchitecturePort : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(ArchitecturePort)
    static ArchitecturePort create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class ArchitecturePort::Impl : public Port::Impl {
public:
    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;
};

} // namespace corvane::architecture::model::design
