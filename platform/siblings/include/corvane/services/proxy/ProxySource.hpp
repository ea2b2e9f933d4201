#pragma once
// A link to an element of (possibly) another model: an ordinary element, contained by its owner,
// holding a Proxy that records the target's identity and the target's model.
#include "corvane/services/proxy/ModelResolver.hpp"
#include "corvane/services/proxy/ProxiableElement.hpp"
#include "corvane/services/proxy/Proxy.hpp"

namespace corvane::services::proxy {

class ProxySource : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(ProxySource)
    class Builder;
    class BuilderWrapper;

    static ProxySource create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
    // A new proxy source in the owner's model, designating target: its Proxy records the target's
    // proxy identity (ProxiableElement::Impl::getProxyIdentity) and the resolver's target model.
    // Source and proxy are made in one change of the owner's model; the source is left top-level
    // for the owner to contain. The flag is recorded nowhere. Raises ProxyServiceError for an empty
    // or dead target or owner.
    static ProxySource createProxySource(ProxiableElement const& target, qm::zero::ModelElement const& owner,
                                         ModelResolver const& resolver, bool flag);
};

class ProxySource::Impl : public standin::SiblingImpl {
public:
    class BuilderImpl;
    static constexpr unsigned long FEATURE_COUNT = 2;
    static constexpr unsigned long PROXY = 1;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    Proxy getProxy() const;
    void setProxy(Proxy const& proxy);
    // The element the source designates. Raises UnresolvedProxyError when the source has no proxy,
    // is no longer alive, or its target's model or element is gone; the resolver's errors pass.
    ProxiableElement getTarget() const;

    void cascadeCreation(BuilderImpl& builder);
    ProxySource This() const { return ProxySource(const_cast<Impl*>(this)); }

private:
    standin::Fields<standin::FeatureKind::CONTAINMENT> m_fields;
};

class ProxySource::Impl::BuilderImpl : public standin::LevelBuilder {
public:
    explicit BuilderImpl(qm::zero::ModelElement::Builder& root);
    ~BuilderImpl() override;
};

class ProxySource::Builder : public qm::zero::ModelElement::Builder, private ProxySource::Impl::BuilderImpl {
public:
    explicit Builder(qm::zero::Model const& model);
    Builder();
    ~Builder() override;
    qm::zero::meta::Class getMetaClass() const override;
    void setOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value) override;
    void setOrAdd(qm::zero::meta::Property const& property,
                  std::unique_ptr<qm::zero::ModelElement::Builder>& builder) override;
    qm::zero::ModelElement doCreate(bool noCascade, boost::uuids::uuid const& uuid) override;
};

// The argument of the createInto members of proxy-source features: access to a builder the
// caller owns.
class ProxySource::BuilderWrapper {
public:
    explicit BuilderWrapper(qm::zero::ModelElement::Builder& builder) noexcept : m_builder(&builder) {}
    qm::zero::ModelElement::Builder& getBuilder() const noexcept { return *m_builder; }

private:
    qm::zero::ModelElement::Builder* m_builder;
};

} // namespace corvane::services::proxy
