#pragma once

// The part every element collection shares over its standard container of element handles: the
// element class as collection type, emptiness, the unannounced clear and copy, and the bookkeeping of
// the other end for elements that enter or leave.

#include "qm/zero/internal/CollectionAccess.hpp"

#include <utility>

namespace qm::zero {

template <class T, class Container>
class TypedReferenceCollection : public ReferenceCollection {
public:
    using ElementType = T;
    using ContainerType = Container;

    meta::Type getCollectionType() const override { return meta::Type(T::metaClass()); }

    bool empty() const override { return container_.empty(); }

    // Announces the change but opens no Operation; no element loses its other end.
    void basicClear() override {
        modifying();
        container_.clear();
    }

    // `other` is a collection of the same instantiation. The copy is taken first, so copying from
    // this very collection keeps its contents.
    void basicCopyValues(ReferenceCollection const& other) override {
        Container copy(static_cast<TypedReferenceCollection const&>(other).container_);
        Operation operation(*this);
        modifying();
        container_.swap(copy);
        operation.commit();
    }

    Container const& elements() const noexcept { return container_; }

protected:
    TypedReferenceCollection(ModelElement::Impl* owner, meta::Property::Impl* property, meta::Property::Impl* opposite)
        : ReferenceCollection(owner, property, opposite) {}

    ModelElement::Impl* ownerImpl() const noexcept { return m_owner; }
    meta::Property::Impl* oppositeImpl() const noexcept { return m_opposite; }

    // Installs the collection's untyped view, deleting one installed before.
    void installGenericInterface(GenericCollectionInterface* view) noexcept {
        delete m_genericInterface;
        m_genericInterface = view;
    }

    // The owner takes the entered element: through the opposite feature when there is one, else as
    // its container when the feature is a containment. A collection without owner (an undo copy)
    // has nobody to record.
    void bookkeepEntering(ModelElement::Impl* element) {
        ModelElement::Impl* owner = ownerImpl();
        if (owner == nullptr) {
            return;
        }
        if (m_opposite != nullptr) {
            meta::Property const opposite = internal::propertyHandle(m_opposite);
            owner->_inverseAddThis(element, opposite, false);
        } else if (isComposite()) {
            owner->_setContainedByThis(element, getCollectionProperty());
        }
    }

    // The element forgets the owner: its opposite feature is cleared, or it becomes uncontained.
    // Called while the element is still held. An undo copy has no owner: its elements are live ones
    // whose ends belong to the live collection, so they are left alone.
    void bookkeepLeaving(ModelElement::Impl* element) {
        if (ownerImpl() == nullptr) {
            return;
        }
        if (m_opposite != nullptr) {
            ModelElement const owner = internal::elementHandle(ownerImpl());
            meta::Property const opposite = internal::propertyHandle(m_opposite);
            element->inverseRemove(owner, opposite);
        } else if (isComposite()) {
            element->basicSetContainer(nullptr, meta::Property(), ModelElement::Impl::NO_INDEX);
        }
    }

    // Mutable: sequences resolve proxies in place from their reading members.
    mutable Container container_;
};

} // namespace qm::zero
