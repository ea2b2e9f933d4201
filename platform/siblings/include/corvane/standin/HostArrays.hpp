#pragma once
// Owned copies of host arrays kept by sibling elements (a named element's cached wrapper, a
// value's cached value). Copying and freeing are the host runtime's; a program that links it
// installs its two functions once. Until then a non-null array cannot be stored.
struct zxArray_tag;

namespace corvane::standin {

struct HostArrayFunctions {
    zxArray_tag* (*copy)(zxArray_tag const*) = nullptr;
    void (*release)(zxArray_tag*) = nullptr;
};

void installHostArrayFunctions(HostArrayFunctions functions) noexcept;
HostArrayFunctions const& hostArrayFunctions() noexcept;

// An owned copy (null for null); raises SiblingError when no host runtime is installed.
zxArray_tag* copyHostArray(zxArray_tag const* array);
void releaseHostArray(zxArray_tag* array) noexcept;

} // namespace corvane::standin
