#pragma once
// A named element that property sets can be applied to (no features of its own).
#include "corvane/internal/NamedElement.hpp"

namespace corvane::property {

class PropertyOwner : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(PropertyOwner)
};

class PropertyOwner::Impl : public internal::NamedElement::Impl {
public:
    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;
};

} // namespace corvane::property
