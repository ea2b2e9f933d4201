#pragma once
// Owned copies of host arrays kept by sibling elements (a named element's cached wrapper, a
// value's cached value). Copying and freeing are the host runtime's: where platform/zemlo offers
// omCopyArrayForPropertyContainment and zcos::property_array_deleter, they are installed from the
// start; a test may install others. With none installed a non-null array cannot be stored.
struct zxArray_tag;

namespace corvane::standin {

struct HostArrayFunctions {
    zxArray_tag* (*copy)(zxArray_tag const*) = nullptr;
    void (*release)(zxArray_tag const*) = nullptr;
};

void installHostArrayFunctions(HostArrayFunctions functions) noexcept;
HostArrayFunctions const& hostArrayFunctions() noexcept;

// An owned copy (null for null); raises SiblingError when no host runtime is installed.
zxArray_tag* copyHostArray(zxArray_tag const* array);
void releaseHostArray(zxArray_tag* array) noexcept;

} // namespace corvane::standin
