#include "corvane/services/proxy/ProxySource.hpp"

#include "MetaPackageCorvane_services_proxy.hpp"
#include "corvane/services/proxy/ProxyErrors.hpp"

namespace corvane::services::proxy {

using MP = MetaPackageCorvane_services_proxy;

namespace {
constexpr standin::FeatureRef features[] = {{ProxySource::Impl::PROXY, MP::PROXY_SOURCE_PROXY}};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(ProxySource, MetaPackageCorvane_services_proxy,
                                   MetaPackageCorvane_services_proxy::PROXY_SOURCE)

ProxySource ProxySource::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<ProxySource>(model, uuid);
}

ProxySource ProxySource::createProxySource(ProxiableElement const& target, qm::zero::ModelElement const& owner,
                                           ModelResolver const& resolver, bool)
{
    if (!target || !owner) {
        throw ProxyServiceError("a proxy source needs a live target and a live owner");
    }
    // The identity is taken before anything is made: for a usage it is its existing proxy target.
    boost::uuids::uuid const identity = target->getProxyIdentity();
    qm::zero::Model const model = owner->getModel();
    qm::zero::Transaction transaction = model->beginTransaction(false);
    ProxySource source = create(model);
    source->setProxy(Proxy::create(model, identity, resolver.getTargetModel()));
    transaction.commit();
    return source;
}

ProxySource::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : standin::SiblingImpl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

ProxySource::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid)
    : standin::SiblingImpl(builder.root(), uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
    applyPending(builder);
}

ProxySource::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class ProxySource::Impl::getMetaClass() const { return ProxySource::metaClass(); }

Proxy ProxySource::Impl::getProxy() const { return Proxy::from(elementAt(PROXY)); }

void ProxySource::Impl::setProxy(Proxy const& proxy) { setContainmentAt(PROXY, proxy); }

ProxiableElement ProxySource::Impl::getTarget() const
{
    Proxy const proxy = isAlive() ? getProxy() : Proxy();
    if (!proxy) {
        throw UnresolvedProxyError("the proxy cannot be resolved: the proxy source designates nothing");
    }
    ModelResolver const resolver(proxy->getModelIdentity(), getModelImpl()->getUUID());
    qm::zero::ModelElement found = resolver.resolve(proxy->getIdentity());
    // A proxy target stands for the element that contains it.
    if (ProxyTarget::from(found).getImpl()) {
        found = found->container();
    }
    ProxiableElement target = ProxiableElement::from(found);
    if (!target) {
        throw UnresolvedProxyError("the proxy cannot be resolved: its target is not a proxiable element");
    }
    return target;
}

void ProxySource::Impl::cascadeCreation(BuilderImpl& builder) { cascadePending(builder); }

ProxySource::Impl::BuilderImpl::BuilderImpl(qm::zero::ModelElement::Builder& root)
    : standin::LevelBuilder(root, ProxySource::metaClass())
{
}

ProxySource::Impl::BuilderImpl::~BuilderImpl() = default;

ProxySource::Builder::Builder(qm::zero::Model const& model)
    : qm::zero::ModelElement::Builder(model, Impl::FEATURE_COUNT), BuilderImpl(static_cast<qm::zero::ModelElement::Builder&>(*this))
{
}

ProxySource::Builder::Builder() : qm::zero::ModelElement::Builder(Impl::FEATURE_COUNT), BuilderImpl(static_cast<qm::zero::ModelElement::Builder&>(*this)) {}

ProxySource::Builder::~Builder() = default;

qm::zero::meta::Class ProxySource::Builder::getMetaClass() const { return ProxySource::metaClass(); }

void ProxySource::Builder::setOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value)
{
    if (!standin::markPending(*this, BuilderImpl::doSetOrAdd(property, value))) {
        qm::zero::ModelElement::Builder::setOrAdd(property, value);
    }
}

void ProxySource::Builder::setOrAdd(qm::zero::meta::Property const& property,
                                    std::unique_ptr<qm::zero::ModelElement::Builder>& builder)
{
    if (!standin::markPending(*this, BuilderImpl::doSetOrAdd(property, builder))) {
        qm::zero::ModelElement::Builder::setOrAdd(property, builder);
    }
}

qm::zero::ModelElement ProxySource::Builder::doCreate(bool noCascade, boost::uuids::uuid const& uuid)
{
    return standin::runCreate<ProxySource::Impl>(*this, static_cast<BuilderImpl&>(*this), noCascade, uuid);
}

} // namespace corvane::services::proxy
