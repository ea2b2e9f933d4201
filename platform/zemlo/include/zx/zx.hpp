#pragma once

// Stand-in for the host's array interface. A host array is opaque: create it with the functions
// below, read it through the accessors, free it with zxDestroyArray. Every array owns what it holds
// (cells, struct fields, the underlying array of a value object); handle objects are shared between
// the arrays that refer to them.
//
// Bad input (a null array, a wrong kind, an index out of range, an unknown field) raises
// zemlo::HostCallError; it never corrupts an array.

#include <cstddef>
#include <cstdint>
#include <string>

struct zxArray_tag;

// Class ids. 1, 2, 4, 9, 12 and 18 are the host's; the others are this host's choice.
enum zxClassID : int {
    zxUNKNOWN_CLASS = 0,
    zxCELL_CLASS = 1,
    zxSTRUCT_CLASS = 2,
    zxLOGICAL_CLASS = 3,
    zxCHAR_CLASS = 4,
    zxDOUBLE_CLASS = 6,
    zxUINT8_CLASS = 9,
    zxINT32_CLASS = 12,
    zxINT64_CLASS = 14,
    zxUINT64_CLASS = 15,
    // An object array: 2 with bit 16 set.
    zxOBJECT_CLASS = 18,
};

enum zxComplexity : int { zxREAL = 0, zxCOMPLEX = 1 };

// --- creation (the caller owns the result) ---

// Zero-filled m-by-n numeric, logical or char matrix. Only real data: zxCOMPLEX is refused.
zxArray_tag* zxCreateNumericMatrix(std::size_t m, std::size_t n, zxClassID classId, zxComplexity complexity);
// 1-by-1 numeric or logical array holding the value converted to the class (as the host converts:
// truncation towards zero, then the low bits).
zxArray_tag* zxCreateNumericScalar(zxClassID classId, double value);
zxArray_tag* zxCreateDoubleScalar(double value);
zxArray_tag* zxCreateLogicalScalar(bool value);
// A 1-by-N char row of the UTF-16 text up to its terminating zero; "" or null gives a 0-by-0 char
// array.
zxArray_tag* zxCreateString_UTF16(char16_t const* text);
// m-by-n cell array; every cell starts as a 0-by-0 double.
zxArray_tag* zxCreateCellMatrix(std::size_t m, std::size_t n);
// m-by-n struct array with the given field names; every field starts as a 0-by-0 double.
zxArray_tag* zxCreateStructMatrix(std::size_t m, std::size_t n, int nFields, char const* const* fieldNames);
// An independent copy of the array's value (handle objects stay shared: a copy refers to the same
// objects).
zxArray_tag* zxCreateSharedDataCopy(zxArray_tag const* array);
zxArray_tag* zxDuplicateArray(zxArray_tag const* array);

// Frees the array and what it owns; null is ignored. A copy made for property containment
// (omCopyArrayForPropertyContainment) belongs to its property and is left alone: only
// zcos::property_array_deleter frees it.
void zxDestroyArray(zxArray_tag* array);

// --- shape and kind ---
zxClassID zxGetClassID(zxArray_tag const* array);
std::size_t zxGetM(zxArray_tag const* array);
std::size_t zxGetN(zxArray_tag const* array);
std::size_t zxGetNumberOfDimensions(zxArray_tag const* array);
std::size_t const* zxGetDimensions(zxArray_tag const* array);
// The product of the dimensions; an array without dimensions counts as one element.
std::size_t zxGetNumberOfElements(zxArray_tag const* array);
std::size_t zxGetElementSize(zxArray_tag const* array);
bool zxIsEmpty(zxArray_tag const* array);
bool zxIsNumeric(zxArray_tag const* array);
bool zxIsChar(zxArray_tag const* array);
bool zxIsCell(zxArray_tag const* array);
bool zxIsStruct(zxArray_tag const* array);
bool zxIsLogical(zxArray_tag const* array);
// The host class name of an array: "double", "char", "cell", "struct", "logical", "uint8",
// "int32", "int64", "uint64", or an object's class name.
char const* zxGetClassName(zxArray_tag const* array);
// The array's class is exactly the named one.
bool zxIsClass(zxArray_tag const* array, char const* className);
// The array's class is the named one or a subclass of it (objects); "numeric" matches every
// numeric class.
bool zxIsA(zxArray_tag const* array, char const* className);
// Same class, dimensions and data; cells and fields compared in depth, handle objects by identity.
bool zxAreMatricesEqual(zxArray_tag const* a, zxArray_tag const* b);

// A 32-bit code every array keeps; 0 unless set.
int32_t zxGetVarType(zxArray_tag const* array);
void zxSetVarType(zxArray_tag* array, int32_t varType);

// --- data ---
// The elements of a numeric, logical or char array, column-major (char data is char16_t); null
// for an empty one. Other kinds are refused.
void* zxGetData(zxArray_tag* array);
void const* zxGetData(zxArray_tag const* array);
// Element i of a numeric or logical array as a double.
double zxGetScalarAt(zxArray_tag const* array, std::size_t i);
double zxGetScalar(zxArray_tag const* array);
// The UTF-16 text of a char array (all its elements, column-major).
std::u16string zxGetString_UTF16(zxArray_tag const* array);

// --- cells ---
zxArray_tag* zxGetCell(zxArray_tag const* cell, std::size_t i);
// Stores value in cell i; the cell takes ownership and frees the value held before. A null value
// stores a 0-by-0 double.
void zxSetCell(zxArray_tag* cell, std::size_t i, zxArray_tag* value);

// --- structs ---
int zxGetNumberOfFields(zxArray_tag const* structArray);
char const* zxGetFieldNameByNumber(zxArray_tag const* structArray, int k);
// -1 when the struct has no such field.
int zxGetFieldNumber(zxArray_tag const* structArray, char const* fieldName);
zxArray_tag* zxGetFieldByNumber(zxArray_tag const* structArray, std::size_t i, int k);
// Null when the struct has no such field.
zxArray_tag* zxGetField(zxArray_tag const* structArray, std::size_t i, char const* fieldName);
// Stores value in field k of element i; the struct takes ownership and frees the value held before.
// On bad input it raises before taking anything: the value stays the caller's.
void zxSetFieldByNumber(zxArray_tag* structArray, std::size_t i, int k, zxArray_tag* value);
