#pragma once
// Element reference collections: the interface through which the framework drives every
// collection of elements, and the untyped views. Only the four framework members of
// ReferenceCollection (checkCompatibleModel, isComposite, resolveProxy, peekResolveProxy) and the
// view destructors are defined here; every other member is the system's (collections/), so a
// program that uses these classes links the system's collection base.
#include "qm/zero/AbstractOwnedCollection.hpp"

#include <cassert>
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

    // The collection property's opposite, read from the metamodel rather than kept in every
    // collection; none for a collection made without it.
    meta::Property::Impl* getOpposite() const noexcept {
        meta::Property::Impl* const property = m_collectionProperty.getImpl();
        return property != nullptr && (m_seldomWord & WITHOUT_OPPOSITE) == 0 ? property->getOppositeImpl() : nullptr;
    }

protected:
    // `opposite` is the property's own opposite (the metamodel pairs the two) or null, as in a
    // collection the framework's factory makes.
    ReferenceCollection(ModelElement::Impl* owner, meta::Property::Impl* property, meta::Property::Impl* opposite) noexcept
        : AbstractOwnedCollection(owner, property), m_seldomWord(opposite == nullptr ? WITHOUT_OPPOSITE : 0)
    {
        assert(opposite == nullptr || opposite == getOpposite());
    }

    // What most collections never make: the untyped view and the part the concrete collection's
    // kind adds (a sequence's filter, a keyed or unordered collection's pending proxies), in one
    // block made on the first use of any of them and kept until the collection goes. One word in
    // every collection instead of one per part.
    struct SeldomParts {
        SeldomParts() noexcept = default;
        SeldomParts(SeldomParts const&) = delete;
        SeldomParts& operator=(SeldomParts const&) = delete;
        virtual ~SeldomParts();
        // Owned; installed by the concrete collection when first asked for.
        GenericCollectionInterface* view = nullptr;
    };
    // The block, null until its first part is made.
    SeldomParts* seldomBlock() const noexcept { return reinterpret_cast<SeldomParts*>(m_seldomWord & ~WITHOUT_OPPOSITE); }
    // Puts the block's address in place (the caller owns the block it replaces).
    void setSeldomBlock(SeldomParts* block) const noexcept {
        m_seldomWord = reinterpret_cast<std::uintptr_t>(block) | (m_seldomWord & WITHOUT_OPPOSITE);
    }

private:
    static constexpr std::uintptr_t WITHOUT_OPPOSITE = 1;
    // The owned block's address (blocks are aligned, so the lowest bit is free) and, in that bit,
    // whether the collection was made without its property's opposite: the opposite costs no
    // word of its own.
    mutable std::uintptr_t m_seldomWord;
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
