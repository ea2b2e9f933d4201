#include "corvane/services/proxy/ProxiableElement.hpp"

#include "MetaPackageCorvane_services_proxy.hpp"

#include <boost/uuid/name_generator.hpp>

#include <cstddef>

namespace corvane::services::proxy {

using MP = MetaPackageCorvane_services_proxy;

namespace {
constexpr standin::FeatureRef features[] = {{ProxiableElement::Impl::ELEM_PROXY, MP::PROXIABLE_ELEMENT_ELEM_PROXY}};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(ProxiableElement, MetaPackageCorvane_services_proxy,
                                   MetaPackageCorvane_services_proxy::PROXIABLE_ELEMENT)

ProxiableElement::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : standin::SiblingImpl(model, uuid)
{
    if (!adoptCachedLayout(layout)) {
        standin::FieldAddress const fields[] = {seldomAddress(standin::FeatureKind::CONTAINMENT, offsetof(standin::SeldomFields, elemProxy))};
        declareFeatures(layout, *MP::getInstance(), features, fields);
    }
}

ProxiableElement::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid)
    : standin::SiblingImpl(builder.root(), uuid)
{
    standin::FieldAddress const fields[] = {seldomAddress(standin::FeatureKind::CONTAINMENT, offsetof(standin::SeldomFields, elemProxy))};
    declareFeatures(layout, *MP::getInstance(), features, fields);
    applyPending(builder);
}

ProxiableElement::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class ProxiableElement::Impl::getMetaClass() const { return ProxiableElement::metaClass(); }

ProxyTarget ProxiableElement::Impl::getElemProxy() const
{
    standin::SeldomFields const* const seldom = seldomFields();
    return seldom ? ProxyTarget::from(resolvedIn(seldom->elemProxy)) : ProxyTarget();
}

ProxyTarget ProxiableElement::Impl::getProxy()
{
    if (ProxyTarget existing = getElemProxy()) {
        return existing;
    }
    checkNotProxy("making a proxy target");
    // Derived from the element's UUID, so the same element always gets the same target identity.
    boost::uuids::uuid const id = boost::uuids::name_generator_sha1(getUUID())("elemProxy");
    qm::zero::Transaction transaction = m_model->beginTransaction(false);
    ProxyTarget target = ProxyTarget::create(getModel(), id);
    setContainmentAt(ELEM_PROXY, target);
    transaction.commit();
    return target;
}

boost::uuids::uuid ProxiableElement::Impl::getProxyIdentity()
{
    return m_identifiedByProxyTarget ? getProxy()->getUUID() : getUUID();
}

void ProxiableElement::Impl::cascadeCreation(BuilderImpl& builder) { cascadePending(builder); }

ProxiableElement::Impl::BuilderImpl::BuilderImpl(qm::zero::ModelElement::Builder& root)
    : standin::LevelBuilder(root, ProxiableElement::metaClass())
{
}

ProxiableElement::Impl::BuilderImpl::~BuilderImpl() = default;

} // namespace corvane::services::proxy
