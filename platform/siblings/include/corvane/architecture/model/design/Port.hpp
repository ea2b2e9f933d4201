#pragma once
// A port (no features beyond the stereotype owner's).
#include "corvane/internal/Prototypable.hpp"

namespace corvane::architecture::model::design {

class Port : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(Port)
};

class Port::Impl : public internal::Prototypable::Impl {
public:
    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;
};

} // namespace corvane::architecture::model::design
