#pragma once
// The ordered containment list of Folder.children: a small element collection of the test model
// (it is not one of the system's reference collections). Changes run in the change bracket and keep
// the items' container end; the basic operations do no bookkeeping.
#include "qmtest/Item.hpp"

#include <vector>

namespace qmtest {

class ItemList final : public qm::zero::AbstractOwnedCollection {
public:
    ItemList(ModelElement::Impl* owner, meta::Property::Impl* property, meta::Property::Impl* opposite);
    ~ItemList() override;

    meta::Type getCollectionType() const override;
    bool empty() const override { return m_items.empty(); }
    void copyContents(qm::zero::AbstractOwnedCollection const& other) override;

    std::vector<Item> const& items() const noexcept { return m_items; }
    std::size_t size() const noexcept { return m_items.size(); }
    bool contains(Item const& item) const;
    long indexOf(Item const& item) const;

    // Appends (or inserts before index); an invalid or already held item is ignored.
    void push_back(Item const& item);
    void insert(std::size_t index, Item const& item);
    // Removes a held item (it becomes uncontained); nothing when not held.
    void erase(Item const& item);
    // Moves the item at from to position to.
    void move(std::size_t from, std::size_t to);

    void basicAdd(Item const& item);
    void basicRemove(Item const& item);
    void basicClear();
    void basicCopyValues(ItemList const* other);

private:
    void entered(Item const& item);
    meta::Property::Impl* m_opposite;
    std::vector<Item> m_items;
};

} // namespace qmtest
