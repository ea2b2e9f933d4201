#pragma once
// One property of a property set usage (features 0 to 9): 5 initialValue (contained Value),
// derived propertyDef (through 6 propertyDefProxy, a contained ProxySource), 7 propertySet (the
// containing PropertySetUsage), 8 p_ValueTable (contained), 9 lastDefVersionSynced. A usage is
// identified to proxy sources by its ProxyTarget, which it gets when it is created.
#include "corvane/internal/NamedElement.hpp"
#include "corvane/property/PropertyDefinition.hpp"
#include "corvane/services/proxy/ProxySource.hpp"

namespace corvane::property {

class PropertySetUsage;
class ValueTable;

class PropertyUsage : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(PropertyUsage)
    class Builder;
    class Constrainables;
    static PropertyUsage create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class PropertyUsage::Impl : public internal::NamedElement::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B> class BuilderBase;
    static constexpr unsigned long FEATURE_COUNT = 10;
    static constexpr unsigned long INITIAL_VALUE = 5;
    static constexpr unsigned long PROPERTY_DEF_PROXY = 6;
    static constexpr unsigned long PROPERTY_SET = 7;
    static constexpr unsigned long P_VALUE_TABLE = 8;
    static constexpr unsigned long LAST_DEF_VERSION_SYNCED = 9;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    property::Value getInitialValue() const;
    void setInitialValue(property::Value const& value);
    // The definition the usage stands for; empty when none is set or it cannot be reached.
    PropertyDefinition getPropertyDef() const;
    // Replaces propertyDefProxy by a new proxy source to the definition (nothing when it already
    // designates it).
    void setPropertyDef(PropertyDefinition const& definition);
    services::proxy::ProxySource getPropertyDefProxy() const;
    void setPropertyDefProxy(services::proxy::ProxySource const& source);
    PropertySetUsage getPropertySet() const;
    void setPropertySet(PropertySetUsage const& owner);
    ValueTable getP_ValueTable() const;
    void setP_ValueTable(ValueTable const& table);
    boost::uuids::uuid const& getLastDefVersionSynced() const;
    void setLastDefVersionSynced(boost::uuids::uuid const& version);

    void cascadeCreation(BuilderImpl& builder);
    PropertyUsage This() const { return PropertyUsage(const_cast<Impl*>(this)); }

private:
    void makeProxyTarget();

private:
    standin::Fields<standin::FeatureKind::CONTAINMENT, standin::FeatureKind::CONTAINMENT, standin::FeatureKind::CONTAINER, standin::FeatureKind::CONTAINMENT, standin::FeatureKind::UUID> m_fields;
};

class PropertyUsage::Impl::Storage : public internal::NamedElement::Impl::Storage {
public:
    using internal::NamedElement::Impl::Storage::Storage;
    ~Storage() override;
};

class PropertyUsage::Impl::BuilderImpl : public standin::LevelBuilder {
public:
    explicit BuilderImpl(internal::NamedElement::Impl::BuilderImpl& below);
    ~BuilderImpl() override;
    internal::NamedElement::Impl::BuilderImpl& belowLevel() const noexcept
    {
        return static_cast<internal::NamedElement::Impl::BuilderImpl&>(*below());
    }
};

template <class B>
class PropertyUsage::Impl::BuilderBase : public internal::NamedElement::Impl::BuilderBase<B>,
                                         private PropertyUsage::Impl::BuilderImpl {
    using Below = internal::NamedElement::Impl::BuilderBase<B>;

public:
    BuilderBase(qm::zero::Model const& model, unsigned long featureCount)
        : Below(model, featureCount), PropertyUsage::Impl::BuilderImpl(Below::namedElementLevel(*this))
    {
    }
    explicit BuilderBase(unsigned long featureCount)
        : Below(featureCount), PropertyUsage::Impl::BuilderImpl(Below::namedElementLevel(*this))
    {
    }
    void setOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value) override
    {
        if (!standin::markPending(*this, PropertyUsage::Impl::BuilderImpl::doSetOrAdd(property, value))) {
            Below::setOrAdd(property, value);
        }
    }
    void setOrAdd(qm::zero::meta::Property const& property,
                  std::unique_ptr<qm::zero::ModelElement::Builder>& builder) override
    {
        if (!standin::markPending(*this, PropertyUsage::Impl::BuilderImpl::doSetOrAdd(property, builder))) {
            Below::setOrAdd(property, builder);
        }
    }
    // Makes a plain PropertyUsage; subclasses' levels override it.
    qm::zero::ModelElement doCreate(bool noCascade, boost::uuids::uuid const& uuid) override
    {
        return standin::runCreate<PropertyUsage::Impl>(*this, propertyUsageLevel(*this), noCascade, uuid);
    }

protected:
    // Static, so that a higher level can hand it to its own BuilderImpl in its constructor's
    // initialisers (no member function may run on the builder before its bases are built).
    static PropertyUsage::Impl::BuilderImpl& propertyUsageLevel(BuilderBase& builder) noexcept { return builder; }
    PropertyUsage::Impl::BuilderImpl& propertyUsageLevel() noexcept { return *this; }
};

class PropertyUsage::Builder : public PropertyUsage::Impl::BuilderBase<PropertyUsage::Builder> {
public:
    explicit Builder(qm::zero::Model const& model);
    Builder();
    ~Builder() override;
    qm::zero::meta::Class getMetaClass() const override;
};

} // namespace corvane::property
