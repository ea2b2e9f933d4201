/*
 * Keeps an ordered list of Item handles, free of nulls and duplicates, for one property of an
 * owning element. insert() and erase() also update the other end of the relation, through
 * entered() or the item itself, while move() and the basic methods change just m_items. Changes
 * call modifying() before they touch m_items.
 */
#include "qmtest/Qmtest.hpp"

#include <algorithm>

namespace qmtest {

using qm::zero::AbstractOwnedCollection;

ItemList::ItemList(ModelElement::Impl* owner, meta::Property::Impl* property, meta::Property::Impl* opposite)
    : AbstractOwnedCollection(owner, property), m_opposite(opposite)
{
}

ItemList::~ItemList() = default;

meta::Type ItemList::getCollectionType() const { return Item::metaClass(); }

// The cast is unchecked, so other must be an ItemList.
void ItemList::copyContents(AbstractOwnedCollection const& other) { basicCopyValues(static_cast<ItemList const*>(&other)); }

bool ItemList::contains(Item const& item) const { return indexOf(item) >= 0; }

long ItemList::indexOf(Item const& item) const
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
}

void ItemList::push_back(Item const& item) { insert(m_items.size(), item); }

void ItemList::insert(std::size_t index, Item const& item)
{
    if (!item || contains(item)) {
        return;
    }
    // Checked before the operation begins, so a throw here leaves the list as it was.
    if (m_owner) {
        m_owner->checkCompatibleModel(item.toElement(), m_collectionProperty);
    }
    Operation operation(*this);
    modifying();
    // An index past the end is clamped: 9 in a list of two items inserts at 2, which appends.
    m_items.insert(m_items.begin() + static_cast<long>(std::min(index, m_items.size())), item);
    entered(item);
    operation.commit();
}

void ItemList::entered(Item const& item)
{
    if (!m_owner) {
        return;
    }
    // An opposite takes precedence over plain containment; with neither, the item learns nothing
    // of the list.
    if (m_opposite) {
        m_owner->_inverseAddThis(item.getImpl(), meta::Property(m_opposite), false);
    } else if (m_collectionProperty->isContainment()) {
        m_owner->_setContainedByThis(item.getImpl(), m_collectionProperty);
    }
}

void ItemList::erase(Item const& item)
{
    if (indexOf(item) < 0) {
        return;
    }
    // The argument may refer to an element of m_items, which the erase below would shift or
    // destroy, so a copy is used.
    Item held = item;
    Operation operation(*this);
    modifying();
    if (m_owner && m_opposite) {
        held->inverseRemove(ModelElement(m_owner), meta::Property(m_opposite));
    } else if (m_owner && m_collectionProperty->isContainment()) {
        held->basicSetContainer(nullptr, meta::Property(), ModelElement::Impl::NO_INDEX);
    }
    // Looked up only now, so that the list may already have changed, or lost the item, during the
    // calls on held.
    long const i = indexOf(held);
    if (i >= 0) {
        m_items.erase(m_items.begin() + i);
    }
    operation.commit();
}

void ItemList::move(std::size_t from, std::size_t to)
{
    if (from >= m_items.size() || to >= m_items.size() || from == to) {
        return;
    }
    Operation operation(*this);
    modifying();
    Item moved = m_items[from];
    m_items.erase(m_items.begin() + static_cast<long>(from));
    // The target is the final position: moving 0 to 2 in A B C D leaves B C D, then gives B C A D.
    m_items.insert(m_items.begin() + static_cast<long>(to), moved);
    operation.commit();
}

void ItemList::basicAdd(Item const& item)
{
    if (!item.getImpl() || contains(item)) {
        return;
    }
    Operation operation(*this);
    modifying();
    m_items.push_back(item);
    operation.commit();
}

void ItemList::basicRemove(Item const& item)
{
    long const i = indexOf(item);
    if (i < 0) {
        return;
    }
    Operation operation(*this);
    modifying();
    m_items.erase(m_items.begin() + i);
    operation.commit();
}

void ItemList::basicClear()
{
    modifying();
    m_items.clear();
}

void ItemList::basicCopyValues(ItemList const* other)
{
    Operation operation(*this);
    modifying();
    m_items = other ? other->m_items : std::vector<Item>();
    operation.commit();
}

} // namespace qmtest
