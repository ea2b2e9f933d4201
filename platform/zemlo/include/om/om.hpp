#pragma once

// Stand-in for the host's object functions: objects of host classes held in object arrays (class id
// zxOBJECT_CLASS), and the owned copies that native properties keep of host arrays.

#include "zcos/COSInterface.hpp"
#include "zcos/Interned.hpp"
#include "zx/zx.hpp"

#include <cstdint>

namespace zcos {
class COSClient;
}

// An owned copy of the array for a native property to keep (null for null). It survives
// zxDestroyArray; free it with zcos::property_array_deleter. Every call gives a new address.
zxArray_tag* omCopyArrayForPropertyContainment(zxArray_tag const* array);

// The array is an object of a host class (a handle or value object, or an empty object of a class).
bool omIsZCOS(zxArray_tag const* array);

// Element i of an object array as the host's object interface. Never null: the interface of a
// non-object, an empty object, a value object or a dropped object answers no native object.
zcos::COSInterfacePtr omGetArrayElement(zxArray_tag const* array, std::size_t i);

// The underlying built-in array of a value object (owned by the object; null for other arrays).
zxArray_tag* omGetUnderlyingArray(zxArray_tag const* array);
std::size_t omGetNumberOfElementsInUnderlyingArray(zxArray_tag const* array);

// A value object of the class over a copy of the underlying array; the class must be a value class
// whose built-in class is the array's.
zxArray_tag* omCreateBuiltinBasedArrayFromUnderlyingArray(zcos::COSInterned const& className, zxArray_tag const* underlying);
// A 0-by-0 object of the class.
zxArray_tag* omCreateZCOSEmpty(zcos::COSInterned const& className);
// Runs the class's constructor with the inputs and returns the new object.
zxArray_tag* omConstructObjectWithClient(zcos::COSInterned const& className, int nIn, zxArray_tag** ins,
                                         zcos::COSClient* client);

// Runs the method of the class (found up its class chain) with the inputs; the outputs belong to
// the caller. A failure of the method leaves as a zemlo::HostCallError.
void omCallMethod(zcos::COSInterned const& classId, zcos::COSInterned const& methodId, zcos::COSClient* client,
                  int nOut, zxArray_tag** outs, int nIn, zxArray_tag** ins, bool flag);

// Whether packages are set up on every load (the test switch is zemlo::fakehost::setUsingUSM).
bool omGetZcosUsingUSM();

zcos::COSClient* COSGetPublicClient();

namespace zcos {

// Frees a copy made by omCopyArrayForPropertyContainment (null is ignored).
void property_array_deleter(zxArray_tag const* array);

} // namespace zcos
