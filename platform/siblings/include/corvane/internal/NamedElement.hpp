#pragma once
// The named-element layer: features 0 to 4 (0 the framework's, 1 elemProxy, 2 p_Name,
// 3 p_ExternalUID, 4 cachedWrapper), with the sibling operations in slot order.
#include "corvane/services/proxy/ProxiableElement.hpp"

namespace corvane::internal {

class NamedElement : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(NamedElement)
    class Constrainables;
};

class NamedElement::Impl : public services::proxy::ProxiableElement::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B> class BuilderBase;
    static constexpr unsigned long FEATURE_COUNT = 5;
    static constexpr unsigned long P_NAME = 2;
    static constexpr unsigned long P_EXTERNAL_UID = 3;
    static constexpr unsigned long CACHED_WRAPPER = 4;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid);
    ~Impl() override;
    // A rename by reflection goes through setP_Name, as a typed one does.
    void setPropertyValue(qm::zero::meta::Property const& property, qm::zero::Value const& value,
                          ReflectionPrivateTag const& tag) override;
    qm::zero::meta::Class getMetaClass() const override;

    // The key of every name-keyed map: a stable reference to the stored name. Read on every key
    // compare, so it reaches the field directly.
    std::u16string const& getP_Name() const noexcept { return m_fields.at<NAME_FIELD>().str(); }
    // The same name as shared text: the key that name-keyed maps file, a copy costing a count.
    qm::zero::SharedText const& getSharedP_Name() const noexcept { return m_fields.at<NAME_FIELD>(); }
    zxArray_tag const* getCachedWrapper() const noexcept
    {
        standin::SeldomFields const* const seldom = seldomFields();
        return seldom ? seldom->cachedWrapper.array : nullptr;
    }

    // --- sibling slots, in order (getProxy comes first, from ProxiableElement) ---
    virtual void setCachedWrapper(zxArray_tag const* wrapper);
    // Raises SiblingError on a proxy element; the same name changes nothing.
    virtual void setP_Name(std::u16string const& name);
    virtual std::u16string getName() const;
    virtual void setName(std::u16string const& name);
    virtual std::u16string getExternalUID() const;
    virtual void setExternalUID(std::u16string const& uid);
    virtual void remapAssociations();
    // Not offered by the stand-in: raises SiblingError.
    virtual NamedElement clone(qm::zero::Model const& target) const;
    virtual std::u16string getCVIdentifier() const;
    virtual bool shouldDestroyCachedWrapperOnSet() const;
    // Not offered by the stand-in: raises SiblingError.
    virtual void reparent(qm::zero::ModelElement const& newParent);

    void cascadeCreation(BuilderImpl& builder);
    NamedElement This() const { return NamedElement(const_cast<Impl*>(this)); }

private:
    // The name in place; the external UID and the cached wrapper are seldom fields of the level below.
    static constexpr std::size_t NAME_FIELD = 0;
    void declareLevel();
    standin::Fields<standin::FeatureKind::TEXT> m_fields;
};

class NamedElement::Impl::Storage : public standin::SiblingStorage {
public:
    using standin::SiblingStorage::SiblingStorage;
    ~Storage() override;
};

class NamedElement::Impl::BuilderImpl : public standin::LevelBuilder {
public:
    explicit BuilderImpl(services::proxy::ProxiableElement::Impl::BuilderImpl& below);
    ~BuilderImpl() override;
    services::proxy::ProxiableElement::Impl::BuilderImpl& belowLevel() const noexcept
    {
        return static_cast<services::proxy::ProxiableElement::Impl::BuilderImpl&>(*below());
    }
};

template <class B>
class NamedElement::Impl::BuilderBase : public services::proxy::ProxiableElement::Impl::BuilderBase<B>,
                                        private NamedElement::Impl::BuilderImpl {
    using Below = services::proxy::ProxiableElement::Impl::BuilderBase<B>;

public:
    BuilderBase(qm::zero::Model const& model, unsigned long featureCount)
        : Below(model, featureCount), NamedElement::Impl::BuilderImpl(Below::proxiableElementLevel(*this))
    {
    }
    explicit BuilderBase(unsigned long featureCount)
        : Below(featureCount), NamedElement::Impl::BuilderImpl(Below::proxiableElementLevel(*this))
    {
    }
    void setOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value) override
    {
        if (!standin::markPending(*this, NamedElement::Impl::BuilderImpl::doSetOrAdd(property, value))) {
            Below::setOrAdd(property, value);
        }
    }
    void setOrAdd(qm::zero::meta::Property const& property,
                  std::unique_ptr<qm::zero::ModelElement::Builder>& builder) override
    {
        if (!standin::markPending(*this, NamedElement::Impl::BuilderImpl::doSetOrAdd(property, builder))) {
            Below::setOrAdd(property, builder);
        }
    }

protected:
    // Static, so that a higher level can hand it to its own BuilderImpl in its constructor's
    // initialisers (no member function may run on the builder before its bases are built).
    static NamedElement::Impl::BuilderImpl& namedElementLevel(BuilderBase& builder) noexcept { return builder; }
    NamedElement::Impl::BuilderImpl& namedElementLevel() noexcept { return *this; }
};

} // namespace corvane::internal
