#pragma once

// The class record base of a native library's element class X: a handle class whose release the
// library defines (releaseObject: forget the native object, drop the host's reference).

#include "zcos/factory/ClassInfo.hpp"

namespace qm::zero::zi {

template <class X>
class QM0WrapperInfo : public zcos::factory::HandleClassInfo<X, false> {
public:
    using zcos::factory::HandleClassInfo<X, false>::HandleClassInfo;
    void releaseObject(void* native) override; // defined by the library
};

} // namespace qm::zero::zi
