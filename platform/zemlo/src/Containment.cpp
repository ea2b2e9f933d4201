#include "om/om.hpp"

#include "Array.hpp"

zxArray_tag* omCopyArrayForPropertyContainment(zxArray_tag const* array) {
    if (array == nullptr)
        return nullptr;
    zxArray_tag* copy = zemlo::detail::copyOf(*array);
    copy->contained = true;
    ++zemlo::detail::liveContainedCopyCount();
    return copy;
}


void zcos::property_array_deleter(zxArray_tag const* array) {
    zemlo::detail::freeArray(const_cast<zxArray_tag*>(array));
}
