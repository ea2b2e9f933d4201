#pragma once
// Hash functors of the framework.
#include <boost/uuid/uuid.hpp>

#include <cstddef>

struct zxArray_tag;

namespace qm::zero::services::hashers {

template <class T, class Enable = void> struct QM0Hasher;

template <> struct QM0Hasher<boost::uuids::uuid, void> {
    std::size_t operator()(boost::uuids::uuid const& uuid) const noexcept;
};

// Hashes the handle (the array's address), not the array's contents.
template <> struct QM0Hasher<zxArray_tag*, void> {
    std::size_t operator()(zxArray_tag* array) const noexcept;
};

} // namespace qm::zero::services::hashers
