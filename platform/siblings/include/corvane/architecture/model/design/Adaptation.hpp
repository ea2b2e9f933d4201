#pragma once
// An adaptation component.
#include "corvane/architecture/model/design/BaseComponent.hpp"

namespace corvane::architecture::model::design {

class Adaptation : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(Adaptation)
    static Adaptation create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class Adaptation::Impl : public BaseComponent::Impl {
public:
    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;
};

} // namespace corvane::architecture::model::design
