/*
 * Declares a model element that keeps a list of property set usages, together with the builder
 * level that fills it at creation. Values set on a builder go first to this level's BuilderImpl
 * and reach the root model element builder only when the level does not take them. The
 * implementation is then constructed from that BuilderImpl, and the same object is the argument of
 * cascadeCreation.
 */
#pragma once
// An element that holds property set usages directly (features 0 and 1: 1 "p_PropertySets").
#include "corvane/standin/Sibling.hpp"

#include <vector>

namespace corvane::property {

// Declared only, so code that uses the returned usages must include PropertySetUsage.hpp itself.
class PropertySetUsage;

class PropertySetOwner : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(PropertySetOwner)
    class Constrainables;
};

class PropertySetOwner::Impl : public standin::SiblingImpl {
public:
    class Storage;
    class BuilderImpl;
    template <class B> class BuilderBase;
    static constexpr unsigned long FEATURE_COUNT = 2;
    // Index 1, because this class sits directly on SiblingImpl; Prototypable, which is a named
    // element, has its property sets at index 5, so the two constants are not interchangeable.
    static constexpr unsigned long P_PROPERTY_SETS = 1;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    std::vector<PropertySetUsage> getP_PropertySets() const;
    // Appends (and contains) a usage.
    void addP_PropertySet(PropertySetUsage const& usage);

    // --- sibling slots ---
    virtual bool isPropertySetApplied(std::u16string const& setName) const;
    virtual void initializePostLoad();

    void cascadeCreation(BuilderImpl& builder);

private:
    // One LIST slot for feature 1; feature 0 has no slot at this level.
    standin::Fields<standin::FeatureKind::LIST> m_fields;
};

class PropertySetOwner::Impl::Storage : public standin::SiblingStorage {
public:
    using standin::SiblingStorage::SiblingStorage;
    ~Storage() override;
};

class PropertySetOwner::Impl::BuilderImpl : public standin::LevelBuilder {
public:
    explicit BuilderImpl(qm::zero::ModelElement::Builder& root);
    ~BuilderImpl() override;
};

// The order of the bases matters: the root Builder must be constructed before BuilderImpl, which
// receives a reference to it. BuilderImpl is a private base, so derived levels reach it through
// propertySetOwnerLevel.
template <class B>
class PropertySetOwner::Impl::BuilderBase : public qm::zero::ModelElement::Builder,
                                            private PropertySetOwner::Impl::BuilderImpl {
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
    // The pointer is passed by reference and offered twice: when this level declines it, the root
    // builder gets the same pointer, so it must still hold the child builder at that point.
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
    static PropertySetOwner::Impl::BuilderImpl& propertySetOwnerLevel(BuilderBase& builder) noexcept { return builder; }
    PropertySetOwner::Impl::BuilderImpl& propertySetOwnerLevel() noexcept { return *this; }
};

} // namespace corvane::property
