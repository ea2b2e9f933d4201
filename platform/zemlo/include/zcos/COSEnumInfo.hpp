#pragma once

struct zxArray_tag;

namespace zcos {

// One value of an enumeration class.
class COSEnumInfo {
public:
    virtual ~COSEnumInfo();
    virtual char const* getName() const = 0;
    // The host object of the value; it stays owned by this description.
    virtual zxArray_tag const* getValueObject() = 0;
};

} // namespace zcos
