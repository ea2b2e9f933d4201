#pragma once
// A plain component.
#include "corvane/architecture/model/design/BaseComponent.hpp"

namespace corvane::architecture::model::design {

class Component : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(Component)
    static Component create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class Component::Impl : public BaseComponent::Impl {
public:
    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;
};

} // namespace corvane::architecture::model::design
