#pragma once
// Element reference collections: the interface through which the framework drives every
// collection of elements, and the untyped views. Only the four framework members of
// ReferenceCollection (checkCompatibleModel, isComposite, resolveProxy, peekResolveProxy) and the
// view destructors are defined here; every other member is the system's (collections/), so a
// program that uses these classes links the system's collection base.
#include "qm/zero/AbstractOwnedCollection.hpp"

#include <cstdint>
#include <vector>

namespace qm::zero {

class GenericCollectionInterface;

class ReferenceCollection : public AbstractOwnedCollection {
public:
    ~ReferenceCollection() override;
    void copyContents(AbstractOwnedCollection const& other) override;

    virtual void genericAdd(ModelElement const& element);
    virtual void genericRemove(ModelElement const& element);
    virtual std::vector<ModelElement> getAllValues() const = 0;
    virtual std::vector<ModelElement> getAllValuesAndProxies() const;
    virtual GenericCollectionInterface* getGenericInterface() const;
    virtual void replaceProxy(ModelElement const& element, unsigned long index) = 0;
    virtual void resolveAll() = 0;
    virtual void resolveLocal() = 0;
    virtual void basicAdd(ModelElement const& element) = 0;
    virtual void basicAddWithProxy(ModelElement const& element);
    virtual void basicRemove(ModelElement const& element) = 0;
    virtual void basicClear() = 0;
    virtual void basicCopyValues(ReferenceCollection const& other) = 0;
    virtual bool basicContainsProxyTo(ModelElement const& element) = 0;

    // --- framework members ---
    // Raises IncompatibleModelError, before anything changes, when the element may not be
    // referenced from the owner's model through the collection property: an element of another
    // model in a containment or in a property restricted to its own model. Returns for an empty
    // or dead element and in a collection without owner.
    void checkCompatibleModel(ModelElement::Impl* element) const;
    // The collection property is a containment.
    bool isComposite() const noexcept;
    // Model::Impl::resolveProxy / peekResolveProxy with the owner as requester (without owner, in
    // the proxy's own model).
    ModelElement resolveProxy(ModelElement const& proxy) const;
    ModelElement peekResolveProxy(ModelElement const& proxy) const;

    meta::Property::Impl* getOpposite() const noexcept { return m_opposite; }

protected:
    ReferenceCollection(ModelElement::Impl* owner, meta::Property::Impl* property, meta::Property::Impl* opposite) noexcept
        : AbstractOwnedCollection(owner, property), m_opposite(opposite)
    {
    }

    // Not counted: the metapackage keeps it alive.
    meta::Property::Impl* m_opposite;
    // Owned untyped view, installed by the concrete collection when first asked for.
    GenericCollectionInterface* m_genericInterface = nullptr;
};

class GenericCollectionInterface {
public:
    virtual ~GenericCollectionInterface() {}
    virtual unsigned long genericSize() const = 0;
    virtual void genericAdd(ModelElement const& element) = 0;
    virtual void genericEnsureAt(ModelElement const& element, unsigned long index);
    virtual void genericRemove(ModelElement const& element) = 0;
    virtual void genericClear() = 0;
    virtual void genericBasicClear() = 0;
    virtual bool genericContains(ModelElement const& element) const = 0;
    virtual bool isSequenceInterface() const;
    virtual bool isMapInterface() const;
    virtual bool isMultimapInterface() const;

protected:
    GenericCollectionInterface() noexcept = default;
};

class GenericSequenceInterface : public GenericCollectionInterface {
public:
    ~GenericSequenceInterface() override {}
    bool isSequenceInterface() const override;
    virtual ModelElement genericAt(unsigned long index) = 0;
    virtual void genericInsert(ModelElement const& element, unsigned long index) = 0;
    virtual void genericReplace(ModelElement const& element, unsigned long index) = 0;
    virtual void genericRemoveAt(unsigned long index) = 0;
    virtual int32_t genericIndexOf(ModelElement const& element) const = 0;

protected:
    GenericSequenceInterface() noexcept = default;
};

class GenericMapInterface : public GenericCollectionInterface {
public:
    ~GenericMapInterface() override {}
    bool isMapInterface() const override;
    virtual ModelElement genericGet(Value const& key) const = 0;
    virtual meta::Type getQualifierType() const = 0;
    virtual std::vector<Value> genericKeys() const = 0;

protected:
    GenericMapInterface() noexcept = default;
};

class GenericMultimapInterface : public GenericCollectionInterface {
public:
    ~GenericMultimapInterface() override {}
    bool isMultimapInterface() const override;
    virtual std::vector<ModelElement> genericGet(Value const& key) const = 0;
    virtual meta::Type getQualifierType() const = 0;
    virtual std::vector<Value> genericKeys() const = 0;

protected:
    GenericMultimapInterface() noexcept = default;
};

} // namespace qm::zero
