#pragma once
// The proxy representative of a proxiable element: a featureless element contained by it
// (ProxiableElement.elemProxy), whose UUID stands for the element where the element's own UUID
// does not (property usages).
#include "corvane/standin/Sibling.hpp"

namespace corvane::services::proxy {

class ProxyTarget : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(ProxyTarget)
    static ProxyTarget create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class ProxyTarget::Impl : public qm::zero::ModelElement::Impl {
public:
    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;
};

} // namespace corvane::services::proxy
