#pragma once

// What every element collection does whatever its element class: the change bracket, the untyped
// view, and the other end of an element that enters or leaves. Compiled once, not per class and
// collection kind.

#include "qm/zero/ReferenceCollection.hpp"

#include <type_traits>
#include <utility>

namespace qm::zero::internal {

class ElementCollectionBase : public ReferenceCollection {
public:
    // The untyped view, made on the first request and kept until the collection goes: most
    // collections are never driven untyped, and a view per collection was a heap block each.
    GenericCollectionInterface* getGenericInterface() const override;

protected:
    ElementCollectionBase(ModelElement::Impl* owner, meta::Property::Impl* property, meta::Property::Impl* opposite) noexcept
        : ReferenceCollection(owner, property, opposite) {}

    ModelElement::Impl* ownerImpl() const noexcept { return m_owner; }
    meta::Property::Impl* oppositeImpl() const noexcept { return getOpposite(); }

    // An empty block of the concrete collection's seldom parts.
    virtual SeldomParts* newSeldomParts() const = 0;
    // The seldom block, made when missing; a failed allocation changes nothing.
    SeldomParts& seldomParts() const {
        if (SeldomParts* const block = seldomBlock()) {
            return *block;
        }
        SeldomParts* const block = newSeldomParts();
        setSeldomBlock(block);
        return *block;
    }

    // Every change of the contents: one Operation, announced before the change, committed after
    // it; an exception leaves the Operation uncommitted for its end to take the change back.
    template <class Change>
    decltype(auto) changing(Change&& change) {
        Operation operation(*this);
        modifying();
        if constexpr (std::is_void_v<std::invoke_result_t<Change&>>) {
            change();
            operation.commit();
        } else {
            auto result = change();
            operation.commit();
            return result;
        }
    }

    // A new untyped view of this collection, for getGenericInterface to keep.
    virtual GenericCollectionInterface* makeGenericInterface() = 0;

    // The owner takes the entered element: through the opposite feature when there is one, else as
    // its container when the feature is a containment. A collection without owner (an undo copy)
    // has nobody to record.
    void bookkeepEntering(ModelElement::Impl* element);

    // The element forgets the owner: its opposite feature is cleared, or it becomes uncontained.
    // Called while the element is still held. An undo copy has no owner: its elements are live ones
    // whose ends belong to the live collection, so they are left alone.
    void bookkeepLeaving(ModelElement::Impl* element);
};

} // namespace qm::zero::internal
