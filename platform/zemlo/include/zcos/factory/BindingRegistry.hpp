#pragma once

// One host object per native object.

#include "zcos/Interned.hpp"

struct zxArray_tag;

namespace zcos::factory::basic {

class BindingRegistry {
public:
    // A new array (the caller's) referring to the host object of the native object: the one
    // already bound to it (isNew false), else a new one of the class (isNew true). A null native
    // object gives a 0-by-0 object of the class and registers nothing (isNew false).
    static zxArray_tag* announce(void* native, COSInterned const& className, bool& isNew);
    // Binds the native object to the object under construction (a 1-by-1 object the host made for
    // a constructor call).
    static void announceForConstructor(void* native, COSInterned const& className, zxArray_tag* underConstruction,
                                       bool flag);
    // Forgets the native object; whether it was registered.
    static bool remove(void* native);
};

} // namespace zcos::factory::basic
