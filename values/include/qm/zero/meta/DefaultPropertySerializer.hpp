#pragma once

// Typed layer of the serializers of an enumeration or of a shared pointer held as a primitive value
// (the listener): everything but the text of one datum, which each concrete serializer supplies.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/optional.hpp>

#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/meta/PropertySerializer.hpp>

namespace qm::zero::meta {

namespace internal {

template <class T>
inline constexpr bool isSharedPointer = false;
template <class L>
inline constexpr bool isSharedPointer<std::shared_ptr<L>> = true;

} // namespace internal

template <class T>
class DefaultPropertySerializer : public PropertySerializer {
    static_assert(qm::zero::internal::RegisteredEnumeration<T> || internal::isSharedPointer<T>,
                  "the typed serializer layer is made for enumerations and shared pointers");

public:
    explicit DefaultPropertySerializer(Type const& type) : m_type(type) {}
    ~DefaultPropertySerializer() override = default;

    DefaultPropertySerializer(DefaultPropertySerializer const&) = delete;
    DefaultPropertySerializer& operator=(DefaultPropertySerializer const&) = delete;

    std::u16string serializeValue(Value const& value) const override {
        return serializeTypedValue(value.getValue<T>());
    }

    Value parseValue(std::u16string const& text, Type const& type) const override {
        return Value::createPrimitiveValue<T>(type, parseTypedValue(text));
    }

    // Always holds a value: an empty text is parsed like any other.
    Value parseOptionalValue(std::u16string const& text, Type const& type) const override {
        Value value = single(type, parseTypedValue(text));
        value.checkCompatible<boost::optional<T>>();
        return value;
    }

    Value createEmptyOptionalValue(Type const& type) const override {
        return Value(ValueMeta(type, ValueMeta::NO_VALUE));
    }

    Value createDefaultValue(Type const& type) const override { return Value::createPrimitiveValue<T>(type, T{}); }

    Value combineAsUnmanagedSequenceValue(Type const& type, std::vector<Value> const& values) const override {
        std::vector<T> data;
        data.reserve(values.size());
        for (Value const& value : values)
            data.push_back(value.getValue<T>());
        return standalone(type, ValueMeta::SEQUENCE, std::move(data));
    }

    // Equal data collapse into one; the set is ordered ascending (pointers by address).
    Value combineAsUnmanagedSetValue(Type const& type, std::vector<Value> const& values) const override {
        std::set<T> data;
        for (Value const& value : values)
            data.insert(value.getValue<T>());
        return standalone(type, ValueMeta::SET, std::move(data));
    }

    virtual std::u16string serializeTypedValue(T const& value) const = 0;
    virtual T parseTypedValue(std::u16string const& text) const = 0;

    Type const& getType() const noexcept { return m_type; }

protected:
    static int32_t number(T value)
        requires qm::zero::internal::RegisteredEnumeration<T>
    {
        return static_cast<int32_t>(value);
    }

private:
    // Unchecked, so that the caller checks it as the optional form; an enumerator becomes its cell.
    static Value single(Type const& type, T datum) {
        using Stored = qm::zero::internal::StoredAs<T>;
        return qm::zero::internal::makeSingleValue(type, std::make_unique<typename Stored::type>(Stored::cell(datum)));
    }

    template <class Container>
    static Value standalone(Type const& type, int32_t kind, Container&& data) {
        using C = std::decay_t<Container>;
        auto payload = std::make_unique<C>(std::move(data));
        Value value(ValueMeta(type, kind), payload.release(), &Value::genericDeleter<C>, &Value::genericCloner<C>,
                    &Value::genericComparator<C>, nullptr, &Value::genericHasher<C>);
        value.setUnmanaged();
        value.setExtractor(&Value::typeMapperBasedExtractor<C>);
        // A failing check destroys the value, and its container, before the error leaves.
        value.checkCompatible<C>();
        return value;
    }

    Type m_type;
};

} // namespace qm::zero::meta
