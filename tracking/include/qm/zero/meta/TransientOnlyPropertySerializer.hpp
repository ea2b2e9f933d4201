#pragma once

// The serializer of a type that is never persisted: every value is written as empty text and
// every text reads back as an empty value. The analysis registers it for the listener pointer.

#include <qm/zero/meta/DefaultPropertySerializer.hpp>

namespace qm::zero::meta {

template <class T>
class TransientOnlyPropertySerializer : public DefaultPropertySerializer<T> {
public:
    using DefaultPropertySerializer<T>::DefaultPropertySerializer;

    std::u16string serializeTypedValue(T const&) const override { return {}; }
    T parseTypedValue(std::u16string const&) const override { return T{}; }
};

} // namespace qm::zero::meta
