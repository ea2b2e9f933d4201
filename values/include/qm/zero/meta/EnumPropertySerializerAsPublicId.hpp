#pragma once

// Writes and reads an enumerator as its literal's public identifier, or its name when the literal
// has none.

#include <qm/zero/meta/DefaultPropertySerializer.hpp>
#include <qm/zero/meta/internal/EnumerationText.hpp>

namespace qm::zero::meta {

template <class T>
class EnumPropertySerializerAsPublicId : public DefaultPropertySerializer<T> {
public:
    using DefaultPropertySerializer<T>::DefaultPropertySerializer;
    ~EnumPropertySerializerAsPublicId() override = default;

    std::u16string serializeTypedValue(T const& value) const override {
        return internal::literalPublicIdFor(this->getType(), this->number(value));
    }

    // The enumeration's own lookup by public identifier; boost::bad_lexical_cast on a miss.
    T parseTypedValue(std::u16string const& text) const override {
        return static_cast<T>(internal::literalValueForPublicId(this->getType(), text));
    }
};

} // namespace qm::zero::meta
