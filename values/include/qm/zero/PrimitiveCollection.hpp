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

    ~PrimitiveCollection() override = default;

    meta::Type getCollectionType() const override { return internal::PrimitiveElementType<T>::get(); }
    bool empty() const override { return m_values.empty(); }
    unsigned long size() const override { return static_cast<unsigned long>(m_values.size()); }

    void clear() override {
        // Reported even when there is nothing to remove.
        AbstractOwnedCollection::Operation operation(*this);
        modifying();
        m_values.clear();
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
        operation.commit();
    }

    // The datum of an untyped argument; a value of another type is refused before any change.
    static T readDatum(Value const& value) { return value.getValue<T>(); }

    Container m_values;
};

} // namespace qm::zero
