#pragma once
// A component with alternatives: the components of its owned architecture.
#include "corvane/architecture/model/design/BaseComponent.hpp"

namespace corvane::architecture::model::design {

class VariantComponent : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(VariantComponent)
    static VariantComponent create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class VariantComponent::Impl : public BaseComponent::Impl {
public:
    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;
};

} // namespace corvane::architecture::model::design
