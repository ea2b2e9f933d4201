#pragma once

// Stand-in for the host's native array and error interface.

#include "zx/zx.hpp"

#include <cstddef>
#include <vector>

namespace plinthos::core::except {
class IUserException;
}

namespace matrix::detail {

// Raises the failure in the host as a host-language error: throws zemlo::HostError holding a
// clone of it. Returns only when a test told the fake host to (zemlo::fakehost::HostErrorCallReturns).
void do_legacy_zx_error(plinthos::core::except::IUserException const& error);

// A zero-filled numeric, logical or char array of the dimensions (e.g. {1, 36}).
zxArray_tag* do_create_numeric(std::vector<std::size_t> const& dims, zxClassID classId, zxComplexity complexity);
// A struct array of the dimensions with the field names.
zxArray_tag* do_create_struct(std::vector<std::size_t> const& dims, int nFields, char const* const* fieldNames);

namespace noninlined::zx_array_api {
// The array's host class name (see zxGetClassName).
char const* zxGetClassName(zxArray_tag const* array);
} // namespace noninlined::zx_array_api

} // namespace matrix::detail
