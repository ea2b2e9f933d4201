/*
 * Implements a model element that declares no sibling features, so its Impl builds directly on the
 * framework's element base and sets up no feature layout.
 */
#include "corvane/services/proxy/ProxyTarget.hpp"

#include "MetaPackageCorvane_services_proxy.hpp"

namespace corvane::services::proxy {

CORVANE_SIBLING_HANDLE_DEFINITIONS(ProxyTarget, MetaPackageCorvane_services_proxy,
                                   MetaPackageCorvane_services_proxy::PROXY_TARGET)

ProxyTarget ProxyTarget::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<ProxyTarget>(model, uuid);
}

ProxyTarget::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : qm::zero::ModelElement::Impl(model, uuid)
{
}

ProxyTarget::Impl::~Impl()
{
    // Set here because this class has no SiblingImpl base whose beginDestruction would do it; the
    // count must read as deleting before the base destructor starts.
    m_refCount = REFCOUNT_DELETING;
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

qm::zero::meta::Class ProxyTarget::Impl::getMetaClass() const { return metaClass(); }

} // namespace corvane::services::proxy
