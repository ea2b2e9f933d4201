#pragma once
// Base of every element a proxy source can designate. Its one feature, elemProxy (index 1), holds
// the element's ProxyTarget.
#include "corvane/services/proxy/ProxyTarget.hpp"

namespace corvane::services::proxy {

class ProxiableElement : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(ProxiableElement)
    class Constrainables;
};

class ProxiableElement::Impl : public standin::SiblingImpl {
public:
    class BuilderImpl;
    template <class B> class BuilderBase;
    static constexpr unsigned long FEATURE_COUNT = 2;
    static constexpr unsigned long ELEM_PROXY = 1;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    // --- sibling slots ---
    // The element's proxy target, made (and contained) on first use with a UUID derived from the
    // element's own, so that it is the same for the same element.
    virtual ProxyTarget getProxy();

    ProxyTarget getElemProxy() const;
    // The identity a proxy to this element records: the element's own UUID, or for elements that
    // are identified by their proxy target (property usages) that target's UUID.
    boost::uuids::uuid getProxyIdentity();
    bool isIdentifiedByProxyTarget() const noexcept { return m_identifiedByProxyTarget; }

    void cascadeCreation(BuilderImpl& builder);
    ProxiableElement This() const { return ProxiableElement(const_cast<Impl*>(this)); }

protected:
    // The fields most elements never set (this level's proxy target, the named level's external
    // UID and cached wrapper), made on the first write of a value; null until then.
    standin::SeldomFields const* seldomFields() const noexcept { return m_seldom.get(); }
    standin::FieldAddress seldomAddress(standin::FeatureKind kind, std::ptrdiff_t offset) const noexcept
    {
        return m_seldom.address(kind, offset);
    }

    bool m_identifiedByProxyTarget = false;

private:
    standin::SeldomBlock m_seldom;
};

class ProxiableElement::Impl::BuilderImpl : public standin::LevelBuilder {
public:
    explicit BuilderImpl(qm::zero::ModelElement::Builder& root);
    ~BuilderImpl() override;
};

template <class B>
class ProxiableElement::Impl::BuilderBase : public qm::zero::ModelElement::Builder,
                                            private ProxiableElement::Impl::BuilderImpl {
public:
    BuilderBase(qm::zero::Model const& model, unsigned long featureCount)
        : qm::zero::ModelElement::Builder(model, featureCount), BuilderImpl(static_cast<qm::zero::ModelElement::Builder&>(*this))
    {
    }
    explicit BuilderBase(unsigned long featureCount)
        : qm::zero::ModelElement::Builder(featureCount), BuilderImpl(static_cast<qm::zero::ModelElement::Builder&>(*this))
    {
    }
    void setOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value) override
    {
        if (!standin::markPending(*this, BuilderImpl::doSetOrAdd(property, value))) {
            qm::zero::ModelElement::Builder::setOrAdd(property, value);
        }
    }
    void setOrAdd(qm::zero::meta::Property const& property,
                  std::unique_ptr<qm::zero::ModelElement::Builder>& builder) override
    {
        if (!standin::markPending(*this, BuilderImpl::doSetOrAdd(property, builder))) {
            qm::zero::ModelElement::Builder::setOrAdd(property, builder);
        }
    }

protected:
    // Static, so that a higher level can hand it to its own BuilderImpl in its constructor's
    // initialisers (no member function may run on the builder before its bases are built).
    static ProxiableElement::Impl::BuilderImpl& proxiableElementLevel(BuilderBase& builder) noexcept { return builder; }
    ProxiableElement::Impl::BuilderImpl& proxiableElementLevel() noexcept { return *this; }
};

} // namespace corvane::services::proxy
