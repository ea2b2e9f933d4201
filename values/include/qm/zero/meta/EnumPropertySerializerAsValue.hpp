#pragma once

// Writes and reads an enumerator as its decimal number ("0").

#include <qm/zero/meta/DefaultPropertySerializer.hpp>
#include <qm/zero/meta/internal/EnumerationText.hpp>

namespace qm::zero::meta {

template <class T>
class EnumPropertySerializerAsValue : public DefaultPropertySerializer<T> {
public:
    using DefaultPropertySerializer<T>::DefaultPropertySerializer;
    ~EnumPropertySerializerAsValue() override = default;

    // The number whether or not a literal has it.
    std::u16string serializeTypedValue(T const& value) const override {
        return internal::decimalText(this->number(value));
    }

    // A malformed number raises boost::bad_lexical_cast from std::string to int; a well-formed
    // number no literal has raises it without types.
    T parseTypedValue(std::u16string const& text) const override {
        return static_cast<T>(internal::literalValueForNumber(this->getType(), internal::parseDecimal(text)));
    }
};

} // namespace qm::zero::meta
