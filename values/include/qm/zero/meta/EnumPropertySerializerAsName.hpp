#pragma once

// Writes and reads an enumerator as the name of its literal ("INDEPENDENT").

#include <qm/zero/meta/DefaultPropertySerializer.hpp>
#include <qm/zero/meta/internal/EnumerationText.hpp>

namespace qm::zero::meta {

template <class T>
class EnumPropertySerializerAsName : public DefaultPropertySerializer<T> {
public:
    using DefaultPropertySerializer<T>::DefaultPropertySerializer;
    ~EnumPropertySerializerAsName() override = default;

    // Empty text for an enumerator no literal has.
    std::u16string serializeTypedValue(T const& value) const override {
        return internal::literalNameFor(this->getType(), this->number(value));
    }

    // Exact, case-sensitive name; boost::bad_lexical_cast for a text that names no literal.
    T parseTypedValue(std::u16string const& text) const override {
        return static_cast<T>(internal::literalValueForName(this->getType(), text));
    }
};

} // namespace qm::zero::meta
