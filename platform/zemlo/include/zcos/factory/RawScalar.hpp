#pragma once

// Values of the scalar types ("logical scalar", "int32 scalar", "int64 scalar", "uint8 scalar")
// travel between the host and native methods and properties as their raw bits in the array
// pointer slot, not as arrays: getters return them, setters receive them, methods store them in
// outs[0]. Every other type travels as a host array.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

struct zxArray_tag;

namespace zcos::factory {

static_assert(sizeof(zxArray_tag*) >= sizeof(int64_t), "raw scalars need 64-bit slots");

inline bool isRawScalarType(std::string_view type) {
    return type == "logical scalar" || type == "int32 scalar" || type == "int64 scalar" || type == "uint8 scalar";
}

template <class T>
zxArray_tag* rawScalar(T value) {
    static_assert(std::is_arithmetic_v<T>);
    uint64_t bits = 0;
    if constexpr (std::is_same_v<T, bool>)
        bits = value ? 1 : 0;
    else
        bits = static_cast<uint64_t>(static_cast<int64_t>(value));
    zxArray_tag* slot = nullptr;
    std::memcpy(&slot, &bits, sizeof(bits));
    return slot;
}

template <class T>
T fromRawScalar(zxArray_tag const* slot) {
    static_assert(std::is_arithmetic_v<T>);
    uint64_t bits = 0;
    std::memcpy(&bits, &slot, sizeof(bits));
    if constexpr (std::is_same_v<T, bool>)
        return (bits & 0xff) != 0;
    else
        return static_cast<T>(static_cast<int64_t>(bits));
}

} // namespace zcos::factory
