#include "corvane/services/proxy/ProxySource.hpp"

#include "MetaPackageCorvane_services_proxy.hpp"
#include "corvane/services/proxy/ProxyErrors.hpp"

#include <cstdint>
#include <cstring>
#include <new>

namespace corvane::services::proxy {

using MP = MetaPackageCorvane_services_proxy;

namespace {
constexpr standin::FeatureRef features[] = {{ProxySource::Impl::PROXY, MP::PROXY_SOURCE_PROXY}};
standin::LayoutCache layout;

// A link made by createProxySource: the source and its proxy in one block, one allocation where
// there were two. Each stays an element of its own with its own count, and either may outlive the
// other (a proxy moved out of its source, a handle kept on either), so the block goes with the
// second of the two. A part whose element has gone has its first word zeroed; a live element's
// first word is its virtual table pointer, never zero.
struct LinkBlock {
    static constexpr std::size_t PROXY_OFFSET =
        (sizeof(ProxySource::Impl) + alignof(Proxy::Impl) - 1) / alignof(Proxy::Impl) * alignof(Proxy::Impl);
    static constexpr std::size_t SIZE = PROXY_OFFSET + sizeof(Proxy::Impl);

    static void* sourcePart(void* block) noexcept { return block; }
    static void* proxyPart(void* block) noexcept { return static_cast<unsigned char*>(block) + PROXY_OFFSET; }
    static void* blockOfProxy(void* proxy) noexcept { return static_cast<unsigned char*>(proxy) - PROXY_OFFSET; }

    static void markGone(void* part) noexcept
    {
        std::uintptr_t const gone = 0;
        std::memcpy(part, &gone, sizeof gone);
    }
    static bool isGone(void const* part) noexcept
    {
        std::uintptr_t word = 0;
        std::memcpy(&word, part, sizeof word);
        return word == 0;
    }
    // After one part's element has gone: frees the block when the other one has too.
    static void release(void* block, void* part, void const* other) noexcept
    {
        markGone(part);
        if (isGone(other)) {
            ::operator delete(block);
        }
    }
};

class LinkSource final : public ProxySource::Impl {
public:
    using ProxySource::Impl::Impl;
    static void operator delete(void* part) noexcept
    {
        LinkBlock::release(part, LinkBlock::sourcePart(part), LinkBlock::proxyPart(part));
    }
};

class LinkProxy final : public Proxy::Impl {
public:
    using Proxy::Impl::Impl;
    static void operator delete(void* part) noexcept
    {
        void* const block = LinkBlock::blockOfProxy(part);
        LinkBlock::release(block, part, LinkBlock::sourcePart(block));
    }
};
// The parts are laid out by their bases' sizes.
static_assert(sizeof(LinkSource) == sizeof(ProxySource::Impl) && sizeof(LinkProxy) == sizeof(Proxy::Impl));
static_assert(alignof(LinkSource) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
// The two 64-byte element bases with the source's handle and the proxy's identity: one 152-byte
// allocator block (the next size up is 168).
static_assert(sizeof(void*) != 8 || LinkBlock::SIZE <= 152, "a link grew past its allocator block");
} // namespace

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
    void* const block = ::operator new(LinkBlock::SIZE);
    // The proxy's part counts as gone until it is made, so that a source that goes first (its
    // notification failing) frees the block rather than reading raw memory.
    LinkBlock::markGone(LinkBlock::proxyPart(block));
    ProxySource source;
    try {
        source = ProxySource(::new (LinkBlock::sourcePart(block)) LinkSource(model, boost::uuids::uuid()));
    } catch (...) {
        ::operator delete(block);
        throw;
    }
    source->notifyCreated();
    // From here the source owns the block with the proxy's part; a proxy that fails to be made
    // leaves its part gone, and the rollback of the transaction takes the source and the block.
    Proxy proxy;
    try {
        proxy = Proxy(::new (LinkBlock::proxyPart(block))
                          LinkProxy(model, boost::uuids::uuid(), identity, resolver.getTargetModel()));
    } catch (...) {
        LinkBlock::markGone(LinkBlock::proxyPart(block));
        throw;
    }
    proxy->notifyCreated();
    source->setProxy(proxy);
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

Proxy ProxySource::Impl::getProxy() const { return Proxy::from(resolvedIn(m_fields.at<0>())); }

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
