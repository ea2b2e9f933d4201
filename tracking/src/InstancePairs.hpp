#pragma once

// The pairs of the specification listener's map, (element, instance), each once, in one
// open-addressing table probed linearly; the pairs filed under one element form a list, newest
// first, threaded through the table by slot numbers. A pair is one 24-byte slot holding the
// instance counted: no allocation of its own, where a node of a hash map and one of a list took
// 64 bytes and two allocations. Slot numbers rather than addresses of the neighbours: a step along
// a list needs no search, and the links take half the room; a slot that moves (growth, an erase
// closing its probe run) mends the links to it. Each list's ends, by element, are a second table
// of the same kind.

#include "corvane/analysis/Instance.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

namespace corvane::analysis::internal {

// Both listener tables probe linearly from a full 64-bit mix of addresses (their low bits are the
// allocator's alignment), grow at 7/8 load and close the hole an erase leaves by moving the later
// slots of its probe run back, so no slot is ever marked erased and a search stops at the first
// free one.
inline std::uint64_t mixAddress(std::uint64_t h) noexcept {
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDULL;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 33);
}

// A block of slots and the count of those in use. The capacity grows by half and by a third in
// turn (8, 12, 16, 24, ...), not by doubling: a table just past a growth is 58% full instead of
// 44%, so at 10^3 and 10^4 components the listener keeps 12 to 15 bytes per instance less. A
// hash picks its slot by the high half of its product with the capacity, which any capacity takes.
// Table is the derived table: Table::isFree(slot) and table.homeOf(slot) say where a slot stands.
template <class Slot, class Table>
class ProbeTable {
public:
    std::size_t size() const noexcept { return m_size; }

    void clear() noexcept {
        m_slots.reset();
        m_capacity = 0;
        m_size = 0;
    }

protected:
    std::size_t capacity() const noexcept { return m_capacity; }
    bool fullAfterOneMore() const noexcept { return (m_size + 1) * 8 > m_capacity * 7; }
    std::size_t grown() const noexcept {
        if (m_capacity == 0) {
            return 8;
        }
        return (m_capacity & (m_capacity - 1)) == 0 ? m_capacity / 2 * 3 : m_capacity / 3 * 4;
    }

    std::size_t slotOf(std::uint64_t hash) const noexcept {
        __extension__ using Wide = unsigned __int128;
        return static_cast<std::size_t>((static_cast<Wide>(hash) * m_capacity) >> 64);
    }
    std::size_t after(std::size_t i) const noexcept { return i + 1 == m_capacity ? 0 : i + 1; }
    // How far `from` lies past `to` along the probe order.
    std::size_t past(std::size_t from, std::size_t to) const noexcept {
        return from >= to ? from - to : from + m_capacity - to;
    }

    // The first free slot from i on.
    std::size_t firstFree(std::size_t i) const noexcept {
        while (!Table::isFree(m_slots[i])) {
            i = after(i);
        }
        return i;
    }

    // Moves every slot into a new empty block of the capacity (moved(from, to) is told of each).
    // The new block is made before any slot moves, so a failed growth leaves the table as it was.
    template <class Moved>
    void rehash(std::size_t newCapacity, Moved moved) {
        std::size_t const oldCapacity = m_capacity;
        auto slots = std::make_unique<Slot[]>(newCapacity);
        std::unique_ptr<Slot[]> const old = std::exchange(m_slots, std::move(slots));
        m_capacity = newCapacity;
        for (std::size_t i = 0; i < oldCapacity; ++i) {
            if (!Table::isFree(old[i])) {
                std::size_t const j = firstFree(table().homeOf(old[i]));
                m_slots[j] = std::move(old[i]);
                moved(i, j);
            }
        }
    }

    // Frees m_slots[hole]: each later slot of the run whose way from its home crosses the hole
    // moves into it (moved(to) is told of each), and its own place becomes the hole.
    template <class Moved>
    void freeSlot(std::size_t hole, Moved moved) noexcept {
        m_slots[hole] = Slot();
        --m_size;
        for (std::size_t i = after(hole); !Table::isFree(m_slots[i]); i = after(i)) {
            if (past(i, table().homeOf(m_slots[i])) >= past(i, hole)) {
                m_slots[hole] = std::move(m_slots[i]);
                m_slots[i] = Slot();
                moved(hole);
                hole = i;
            }
        }
    }

    std::unique_ptr<Slot[]> m_slots;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;

private:
    Table const& table() const noexcept { return static_cast<Table const&>(*this); }
};

struct InstancePair {
    using Element = qm::zero::ModelElement::Impl const*;
    using Link = std::uint32_t;
    static constexpr Link NONE = UINT32_MAX;

    Element specification = nullptr; // null: a free slot
    Instance instance;
    Link newer = NONE; // the slot of the instance filed after this one under the same element
    Link older = NONE; // that of the one filed before it
};
static_assert(sizeof(InstancePair) == 24);

class InstancePairs : public ProbeTable<InstancePair, InstancePairs> {
public:
    using Pair = InstancePair;
    using Element = Pair::Element;
    using Link = Pair::Link;
    static constexpr Link NONE = Pair::NONE;

    InstancePairs() = default;
    InstancePairs(InstancePairs const&) = delete;
    InstancePairs& operator=(InstancePairs const&) = delete;

    Pair* find(Element specification, Element instance) noexcept {
        if (m_size == 0) {
            return nullptr;
        }
        for (std::size_t i = home(specification, instance);; i = after(i)) {
            Pair& slot = m_slots[i];
            if (slot.specification == nullptr) {
                return nullptr;
            }
            if (slot.specification == specification && slot.instance.getImpl() == instance) {
                return &slot;
            }
        }
    }
    Pair const* find(Element specification, Element instance) const noexcept {
        return const_cast<InstancePairs*>(this)->find(specification, instance);
    }

    Link linkOf(Pair const* pair) const noexcept {
        return pair == nullptr ? NONE : static_cast<Link>(pair - m_slots.get());
    }
    Pair& at(Link link) noexcept { return m_slots[link]; }
    Pair const& at(Link link) const noexcept { return m_slots[link]; }
    // The instance of a linked slot, null for none.
    Element instanceAt(Link link) const noexcept { return link == NONE ? nullptr : m_slots[link].instance.getImpl(); }

    // Room for one more pair, so that the insert after it cannot fail. Links are only stable until
    // the next call.
    void reserveOne() {
        if (fullAfterOneMore()) {
            // Every slot number must stay below NONE.
            if (capacity() >= (std::size_t{1} << 31)) {
                throw std::length_error("too many instance pairs");
            }
            auto moved = std::make_unique<Link[]>(capacity());
            rehash(grown(), [&moved](std::size_t from, std::size_t to) { moved[from] = static_cast<Link>(to); });
            for (std::size_t j = 0; j < capacity(); ++j) {
                Pair& pair = m_slots[j];
                if (!isFree(pair)) {
                    pair.newer = pair.newer == NONE ? NONE : moved[pair.newer];
                    pair.older = pair.older == NONE ? NONE : moved[pair.older];
                }
            }
        }
    }

    // A pair not filed yet, between the given neighbours (NONE at an end of the list); after
    // reserveOne.
    Pair& insert(Element specification, Instance const& instance, Link newer, Link older) noexcept {
        std::size_t const i = firstFree(home(specification, instance.getImpl()));
        Pair& slot = m_slots[i];
        slot.specification = specification;
        slot.instance = instance;
        slot.newer = newer;
        slot.older = older;
        relink(static_cast<Link>(i));
        ++m_size;
        return slot;
    }

    // Takes the pair out of its list and frees its slot; later slots of its probe run move back,
    // so no slot is ever marked erased and a search stops at the first free one. The instance's
    // count is handed to the caller, to be dropped once the caller's own state is whole again.
    [[nodiscard]] Instance erase(Pair& pair) noexcept {
        if (pair.newer != NONE) {
            m_slots[pair.newer].older = pair.older;
        }
        if (pair.older != NONE) {
            m_slots[pair.older].newer = pair.newer;
        }
        std::size_t const hole = static_cast<std::size_t>(&pair - m_slots.get());
        Instance dropped = std::move(pair.instance);
        freeSlot(hole, [this](std::size_t to) { relink(static_cast<Link>(to)); });
        return dropped;
    }

private:
    // The neighbours of the pair in the slot link to that slot.
    void relink(Link link) noexcept {
        Pair const& pair = m_slots[link];
        if (pair.newer != NONE) {
            m_slots[pair.newer].older = link;
        }
        if (pair.older != NONE) {
            m_slots[pair.older].newer = link;
        }
    }

    std::size_t home(Element specification, Element instance) const noexcept {
        // Both addresses through a full 64-bit mix: their low bits are the allocator's alignment,
        // and the pairs of one element must spread as well as those of one instance.
        auto const a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(specification));
        auto const b = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(instance));
        return slotOf(mixAddress(a ^ (b * 0x9E3779B97F4A7C15ULL)));
    }

    friend class ProbeTable<InstancePair, InstancePairs>;
    static bool isFree(Pair const& slot) noexcept { return slot.specification == nullptr; }
    std::size_t homeOf(Pair const& slot) const noexcept { return home(slot.specification, slot.instance.getImpl()); }
};

// The ends of each element's list (its newest and oldest instance), by element, in one table of
// 24-byte slots: the element counted, then the two instances, which never move. A node of a
// standard hash map with its bucket took about 54 bytes per element at 10^5 elements.
struct ListEnds {
    qm::zero::ModelElement specification; // null: a free slot (an element destroyed since still counts)
    qm::zero::ModelElement::Impl const* newest = nullptr;
    qm::zero::ModelElement::Impl const* oldest = nullptr;
};
static_assert(sizeof(ListEnds) == 24);

class SpecificationEnds : public ProbeTable<ListEnds, SpecificationEnds> {
public:
    using Element = qm::zero::ModelElement::Impl const*;
    using Ends = ListEnds;

    SpecificationEnds() = default;
    SpecificationEnds(SpecificationEnds const&) = delete;
    SpecificationEnds& operator=(SpecificationEnds const&) = delete;

    // Entries are only stable until the next fileUnder or erase.
    Ends* find(Element specification) noexcept {
        if (m_size == 0) {
            return nullptr;
        }
        for (std::size_t i = home(specification);; i = after(i)) {
            Ends& slot = m_slots[i];
            if (slot.specification.getImpl() == nullptr) {
                return nullptr;
            }
            if (slot.specification.getImpl() == specification) {
                return &slot;
            }
        }
    }

    // The element's entry, made with both ends null when it has none.
    Ends& fileUnder(qm::zero::ModelElement const& specification) {
        if (Ends* const filed = find(specification.getImpl())) {
            return *filed;
        }
        if (fullAfterOneMore()) {
            rehash(grown(), [](std::size_t, std::size_t) {});
        }
        std::size_t const i = firstFree(home(specification.getImpl()));
        m_slots[i].specification = specification;
        ++m_size;
        return m_slots[i];
    }

    // The element's count is dropped once the table is whole again.
    void erase(Ends& ends) noexcept {
        std::size_t const hole = static_cast<std::size_t>(&ends - m_slots.get());
        qm::zero::ModelElement const dropped = std::move(ends.specification);
        freeSlot(hole, [](std::size_t) {});
    }

private:
    friend class ProbeTable<ListEnds, SpecificationEnds>;
    static bool isFree(Ends const& slot) noexcept { return slot.specification.getImpl() == nullptr; }
    std::size_t homeOf(Ends const& slot) const noexcept { return home(slot.specification.getImpl()); }

    std::size_t home(Element specification) const noexcept {
        return slotOf(mixAddress(reinterpret_cast<std::uintptr_t>(specification)));
    }
};

} // namespace corvane::analysis::internal
