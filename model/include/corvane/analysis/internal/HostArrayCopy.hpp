#pragma once

// The field of an attribute of host-array type: an owned copy of a host array, made with the host's
// copy for property containment and freed with its deleter. Copying the field makes a new copy (an
// undo record keeps its own), so no two owners ever free one array. Values of the feature carry the
// pointer itself, borrowed: such a value is valid until the field next changes.

#include <type_traits>
#include <utility>

struct zxArray_tag;

namespace corvane::analysis::internal {

class HostArrayCopy {
public:
    HostArrayCopy() noexcept = default;
    // A copy of the array, which stays the caller's (null for null).
    explicit HostArrayCopy(zxArray_tag const* array);
    HostArrayCopy(HostArrayCopy const& other) : HostArrayCopy(other.m_array) {}
    HostArrayCopy(HostArrayCopy&& other) noexcept : m_array(std::exchange(other.m_array, nullptr)) {}
    // The new copy is made before the held one is freed.
    HostArrayCopy& operator=(HostArrayCopy other) noexcept {
        std::swap(m_array, other.m_array);
        return *this;
    }
    ~HostArrayCopy();

    zxArray_tag* get() const noexcept { return m_array; }
    // Hands the copy over without freeing it.
    zxArray_tag* release() noexcept { return std::exchange(m_array, nullptr); }

    // The same copy (so two copies of one array differ).
    friend bool operator==(HostArrayCopy const& a, HostArrayCopy const& b) noexcept { return a.m_array == b.m_array; }

private:
    zxArray_tag* m_array = nullptr;
};

template <class T>
inline constexpr bool isHostArrayField = false;
template <>
inline constexpr bool isHostArrayField<HostArrayCopy> = true;

// The type an attribute's field passes as in values: the field's own type, or the host-array
// pointer for a host-array field.
template <class T>
using ValueTypeOfField = std::conditional_t<isHostArrayField<T>, zxArray_tag*, T>;

template <class T>
decltype(auto) valueOfField(T const& field) {
    if constexpr (isHostArrayField<T>) {
        return field.get();
    } else {
        return (field);
    }
}

// A field from a value read as ValueTypeOfField<T>.
template <class T>
T fieldFromValue(ValueTypeOfField<T> const& value) {
    return T(value);
}

} // namespace corvane::analysis::internal
