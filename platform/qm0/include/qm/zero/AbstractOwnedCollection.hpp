#pragma once
// Base of every collection that holds a feature of an element (element and plain-value
// collections), with the change bracket through which every change of its contents runs.
#include "qm/zero/ModelElement.hpp"

namespace qm::zero {

class AbstractOwnedCollection {
public:
    // The change bracket. It opens a transaction on the owner's model (nested in an open one, or
    // its own when none is open) and commits it in commit(); destroyed without commit it ends the
    // change uncommitted, which rolls back everything of the outermost transaction. Without an
    // owner (undo copies) it does nothing.
    class Operation {
    public:
        explicit Operation(AbstractOwnedCollection& collection);
        ~Operation();
        Operation(Operation const&) = delete;
        Operation& operator=(Operation const&) = delete;
        void commit();

    private:
        Transaction m_transaction;
        Model::Impl* m_model = nullptr;
        AbstractOwnedCollection* m_collection = nullptr;
        bool m_committed = false;
    };

    virtual ~AbstractOwnedCollection();
    virtual meta::Type getCollectionType() const = 0;
    virtual bool empty() const = 0;
    virtual void copyContents(AbstractOwnedCollection const& other) = 0;

    // Announces the change to the owner (notifyModifying with the collection property's feature
    // index) so that undo and change reports see it; nothing without an owner.
    void modifying();
    meta::Property const& getCollectionProperty() const noexcept { return m_collectionProperty; }
    ModelElement::Impl* getOwner() const noexcept { return m_owner; }

    AbstractOwnedCollection(AbstractOwnedCollection const&) = delete;
    AbstractOwnedCollection& operator=(AbstractOwnedCollection const&) = delete;

protected:
    // The property is counted when given.
    AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property::Impl* property) noexcept
        : m_owner(owner), m_collectionProperty(property)
    {
    }
    AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property const& property) noexcept
        : m_owner(owner), m_collectionProperty(property)
    {
    }

    // Not counted: the owner outlives its collections. Null in undo copies.
    ModelElement::Impl* m_owner;
    meta::Property m_collectionProperty;
};

} // namespace qm::zero
