#pragma once

// Shared layer of the plain-value collections: the values themselves, the element type and the
// untyped reads and writes, in which values travel as single qm::zero::Value.

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <qm/zero/AbstractPrimitiveCollection.hpp>
#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/internal/UndoJournal.hpp>

#include <memory>
#include <utility>

namespace qm::zero {

namespace internal {

// The type of a collection's elements.
template <class T>
struct PrimitiveElementType;

// Unsigned 64-bit numbers: the "UInteger64" standard type, looked up once and then held.
template <>
struct PrimitiveElementType<unsigned long> {
    static meta::Type get() {
        static meta::Type const type = standardType(StandardType::UINTEGER64);
        return type;
    }
};

// Enumerations are looked up by name every time, as the value checks do.
template <RegisteredEnumeration E>
struct PrimitiveElementType<E> {
    static meta::Type get() { return registeredType(EnumerationName<E>::value); }
};

// Positions handed in by callers are kept inside the collection; one outside is refused before
// anything changes rather than read or written out of bounds. Hosts hand in indexes such as -1
// taken as unsigned, so the test never adds to the position.
[[noreturn]] inline void raiseOutsidePosition(std::size_t position, std::size_t size) {
    throw std::out_of_range("position " + std::to_string(position) + " outside a sequence of " +
                            std::to_string(size) + " values");
}

// A position that holds a value: below the size.
inline void checkValuePosition(std::size_t position, std::size_t size) {
    if (position >= size)
        raiseOutsidePosition(position, size);
}

// A position to insert before: up to the size.
inline void checkInsertPosition(std::size_t position, std::size_t size) {
    if (position > size)
        raiseOutsidePosition(position, size);
}

} // namespace internal

template <class T, class Container>
class PrimitiveCollection : public AbstractPrimitiveCollection {
public:
    using value_type = T;
    using container_type = Container;

    // --- undo journal (see SavedCollection.hpp) ---
    using JournalDomain = PrimitiveCollection;
    using Journal = internal::UndoJournal<PrimitiveCollection>;
    static constexpr bool SEQUENCE = requires(Container& c) { c.push_back(std::declval<T>()); };

    enum class Edit : std::uint8_t { INSERT, ERASE, ASSIGN, WHOLE };

    // One undo edit: a value at an index (sequences; sets find it by itself), or whole contents.
    struct JournalEntry {
        Edit kind;
        std::size_t index;
        T value;
        std::unique_ptr<Container> whole;
        // An assignment's value that the restore displaces.
        T placed{};

        JournalEntry clone() const {
            return JournalEntry{kind, index, value, whole ? std::make_unique<Container>(*whole) : nullptr, placed};
        }
    };

    // Plain-value collections keep their changed bit unless both old and new are empty.
    static constexpr bool COMPARES_SINGLE_ENTRY = false;
    static bool sameSingleEntry(PrimitiveCollection const&, PrimitiveCollection const&) { return false; }

    JournalEntry applyJournalEntry(JournalEntry& entry) {
        switch (entry.kind) {
        case Edit::INSERT:
            if constexpr (SEQUENCE) {
                m_values.insert(m_values.begin() + static_cast<std::ptrdiff_t>(entry.index), entry.value);
            } else {
                m_values.insert(entry.value);
            }
            return JournalEntry{Edit::ERASE, entry.index, std::move(entry.value), nullptr, T()};
        case Edit::ERASE:
            if constexpr (SEQUENCE) {
                m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(entry.index));
            } else {
                m_values.erase(entry.value);
            }
            return JournalEntry{Edit::INSERT, entry.index, std::move(entry.value), nullptr, T()};
        case Edit::ASSIGN: {
            T restored = entry.value;
            if constexpr (SEQUENCE) {
                std::swap(m_values[entry.index], entry.value);
            }
            return JournalEntry{Edit::ASSIGN, entry.index, std::move(entry.value), nullptr, std::move(restored)};
        }
        case Edit::WHOLE:
        default:
            m_values.swap(*entry.whole);
            return JournalEntry{Edit::WHOLE, 0, T(), std::move(entry.whole), T()};
        }
    }

    JournalEntry swapContents(PrimitiveCollection& other) {
        auto displaced = std::make_unique<Container>();
        displaced->swap(m_values);
        m_values.swap(other.m_values);
        return JournalEntry{Edit::WHOLE, 0, T(), std::move(displaced), T()};
    }

    static bool undoes(JournalEntry const& later, JournalEntry const& earlier) {
        if (later.index != earlier.index) {
            return false;
        }
        if (later.kind == Edit::ASSIGN && earlier.kind == Edit::ASSIGN) {
            return later.value == earlier.placed && later.placed == earlier.value;
        }
        bool const pair = (later.kind == Edit::INSERT && earlier.kind == Edit::ERASE) ||
                          (later.kind == Edit::ERASE && earlier.kind == Edit::INSERT);
        return pair && later.value == earlier.value;
    }

    std::unique_ptr<PrimitiveCollection> ownerlessCopy() const {
        std::unique_ptr<PrimitiveCollection> copy(newOwnerless());
        copy->m_values = m_values;
        return copy;
    }

    std::size_t journalSize() const noexcept { return m_values.size(); }
    static constexpr std::size_t journalPending() noexcept { return 0; }
    Journal*& newestJournal() const noexcept { return m_journal; }
    void journalRestored() noexcept {}

    ~PrimitiveCollection() override { Journal::liveDestroyed(m_journal, false); }

    meta::Type getCollectionType() const override { return internal::PrimitiveElementType<T>::get(); }
    bool empty() const override { return m_values.empty(); }
    unsigned long size() const override { return static_cast<unsigned long>(m_values.size()); }

    void clear() override {
        // Reported even when there is nothing to remove.
        AbstractOwnedCollection::Operation operation(*this);
        modifying();
        Container cleared;
        m_values.swap(cleared);
        noteReplaced(std::move(cleared));
        operation.commit();
    }

    // One single value per element, in the collection's order; none while the element type is
    // unknown to the registry.
    std::vector<Value> getAllValues() const override {
        std::vector<Value> values;
        meta::Type const type = getCollectionType();
        if (!type)
            return values;
        values.reserve(m_values.size());
        for (T const& datum : m_values)
            values.push_back(Value::createPrimitiveValue<T>(type, datum));
        return values;
    }

    // The stored values, read-only.
    Container const& values() const noexcept { return m_values; }

protected:
    PrimitiveCollection(ModelElement::Impl* owner, meta::Property::Impl* property)
        : AbstractPrimitiveCollection(owner, property) {}

    // Replaces the values by a copy of `other`'s, duplicates included.
    void assignValues(Container const& other) {
        Container copy(other);
        AbstractOwnedCollection::Operation operation(*this);
        modifying();
        m_values.swap(copy);
        noteReplaced(std::move(copy));
        operation.commit();
    }

    // An empty collection of the same kind and property, without owner.
    virtual PrimitiveCollection* newOwnerless() const = 0;
    // The most derived collection calls this first in its destructor (see TypedReferenceCollection).
    void releaseJournals() noexcept { Journal::liveDestroyed(m_journal, true); }

    // Journal entries for changes just made; nothing when no undo record saves this collection.
    void note(Edit kind, std::size_t index, T const& value, T const& placed = T()) const {
        if (m_journal != nullptr) {
            m_journal->record(JournalEntry{kind, index, value, nullptr, placed});
        }
    }
    void noteReplaced(Container&& displaced) const {
        if (m_journal != nullptr) {
            m_journal->record(JournalEntry{Edit::WHOLE, 0, T(), std::make_unique<Container>(std::move(displaced)), T()});
        }
    }

    // The datum of an untyped argument; a value of another type is refused before any change.
    static T readDatum(Value const& value) { return value.getValue<T>(); }

    Container m_values;

private:
    // The newest undo journal saving this collection, or null.
    mutable Journal* m_journal = nullptr;
};

} // namespace qm::zero
