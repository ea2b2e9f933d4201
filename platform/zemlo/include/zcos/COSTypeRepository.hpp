#pragma once

// Conversions the host applies to a value before it reaches a property of a declared type.

struct zxArray_tag;

namespace zcos {

class COSTypeConversion {
public:
    virtual ~COSTypeConversion();
    // A new array (the caller's) converted from the input.
    virtual zxArray_tag* convert(zxArray_tag const* input) const = 0;
};

class COSTypeRepository {
public:
    // Null when there is none.
    static COSTypeConversion* getConversion(char const* from, char const* to);
    // The repository owns the conversion; one already held for the pair is deleted.
    static void addConversion(char const* from, char const* to, COSTypeConversion* conversion);
    // Hands the conversion held for the pair back to the caller (null when none).
    static COSTypeConversion* removeConversion(char const* from, char const* to);
};

} // namespace zcos
