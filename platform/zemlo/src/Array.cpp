#include "Array.hpp"

#include "zemlo/HostCallError.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zemlo::detail {

void fail(char const* key, std::string const& message) {
    throw HostCallError(std::string("Zemlo:array:") + key, message);
}

zxArray_tag const& checked(zxArray_tag const* array, char const* what) {
    if (array == nullptr)
        fail("NullArray", std::string(what) + ": no array given");
    return *array;
}

zxArray_tag& checked(zxArray_tag* array, char const* what) {
    if (array == nullptr)
        fail("NullArray", std::string(what) + ": no array given");
    return *array;
}

std::size_t& liveArrayCount() noexcept {
    static std::size_t count = 0;
    return count;
}

std::size_t& liveContainedCopyCount() noexcept {
    static std::size_t count = 0;
    return count;
}

std::size_t elementCount(std::vector<std::size_t> const& dims) {
    std::size_t count = 1;
    for (std::size_t d : dims) {
        if (d != 0 && count > std::numeric_limits<std::size_t>::max() / d)
            fail("TooLarge", "array dimensions overflow");
        count *= d;
    }
    return count;
}

namespace {

std::size_t elementSizeOf(zxClassID classId) {
    switch (classId) {
    case zxLOGICAL_CLASS:
    case zxUINT8_CLASS:
        return 1;
    case zxCHAR_CLASS:
        return sizeof(char16_t);
    case zxINT32_CLASS:
        return 4;
    case zxDOUBLE_CLASS:
    case zxINT64_CLASS:
    case zxUINT64_CLASS:
        return 8;
    default:
        return 0;
    }
}

bool hasData(zxClassID classId) { return elementSizeOf(classId) != 0; }

zxArray_tag* emptyDouble() { return newArray(zxDOUBLE_CLASS, {0, 0}); }

zxArray_tag const& ofKind(zxArray_tag const* array, zxClassID classId, char const* what) {
    zxArray_tag const& a = checked(array, what);
    if (a.classId != classId)
        fail("WrongKind", std::string(what) + ": the array is of class " + zxGetClassName(array));
    return a;
}

std::size_t checkedIndex(std::size_t i, std::size_t count, char const* what) {
    if (i >= count)
        fail("IndexOutOfRange", std::string(what) + ": index " + std::to_string(i) + " of " + std::to_string(count));
    return i;
}

template <class T>
void store(zxArray_tag& a, std::size_t i, double value) {
    T converted{};
    if constexpr (std::is_same_v<T, double>) {
        converted = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        converted = value != 0;
    } else {
        // Truncate, then keep the low bits; NaN and infinities give 0.
        double const whole = std::trunc(value);
        if (std::isfinite(whole) && std::fabs(whole) < 9.2e18)
            converted = static_cast<T>(static_cast<int64_t>(whole));
        else if (std::isfinite(whole) && whole > 0 && whole < 1.8e19)
            converted = static_cast<T>(static_cast<uint64_t>(whole));
    }
    std::memcpy(a.data.data() + i * sizeof(T), &converted, sizeof(T));
}

template <class T>
double load(zxArray_tag const& a, std::size_t i) {
    T value;
    std::memcpy(&value, a.data.data() + i * sizeof(T), sizeof(T));
    return static_cast<double>(value);
}

} // namespace

zxArray_tag* newArray(zxClassID classId, std::vector<std::size_t> dims) {
    std::size_t const count = elementCount(dims);
    auto* a = new zxArray_tag;
    a->classId = classId;
    a->dims = std::move(dims);
    std::size_t const size = elementSizeOf(classId);
    if (size != 0) {
        if (count > std::numeric_limits<std::size_t>::max() / size) {
            delete a;
            fail("TooLarge", "array too large");
        }
        a->data.assign(count * size, 0);
    }
    ++liveArrayCount();
    return a;
}

zxArray_tag* copyOf(zxArray_tag const& array) {
    auto* a = new zxArray_tag;
    ++liveArrayCount();
    a->classId = array.classId;
    a->dims = array.dims;
    a->varType = array.varType;
    a->data = array.data;
    a->fields = array.fields;
    a->className = array.className;
    a->form = array.form;
    a->objects = array.objects;
    try {
        a->slots.reserve(array.slots.size());
        for (zxArray_tag const* slot : array.slots)
            a->slots.push_back(copyOf(*slot));
        if (array.underlying != nullptr)
            a->underlying = copyOf(*array.underlying);
    } catch (...) {
        freeArray(a);
        throw;
    }
    return a;
}

void freeArray(zxArray_tag* array) noexcept {
    if (array == nullptr)
        return;
    for (zxArray_tag* slot : array->slots)
        freeArray(slot);
    freeArray(array->underlying);
    if (array->contained)
        --liveContainedCopyCount();
    --liveArrayCount();
    delete array; // the last array holding a handle object releases it here
}

zxClassID builtinClassOf(std::string const& name) {
    static constexpr zxClassID ids[] = {zxCELL_CLASS, zxSTRUCT_CLASS, zxLOGICAL_CLASS, zxCHAR_CLASS, zxDOUBLE_CLASS,
                                        zxUINT8_CLASS, zxINT32_CLASS, zxINT64_CLASS, zxUINT64_CLASS};
    for (zxClassID id : ids)
        if (name == builtinClassName(id))
            return id;
    return zxUNKNOWN_CLASS;
}

char const* builtinClassName(zxClassID classId) {
    switch (classId) {
    case zxCELL_CLASS: return "cell";
    case zxSTRUCT_CLASS: return "struct";
    case zxLOGICAL_CLASS: return "logical";
    case zxCHAR_CLASS: return "char";
    case zxDOUBLE_CLASS: return "double";
    case zxUINT8_CLASS: return "uint8";
    case zxINT32_CLASS: return "int32";
    case zxINT64_CLASS: return "int64";
    case zxUINT64_CLASS: return "uint64";
    default: return "";
    }
}

zxArray_tag* createNumeric(std::vector<std::size_t> dims, zxClassID classId, zxComplexity complexity) {
    if (complexity != zxREAL)
        fail("ComplexNotSupported", "numeric creation: complex data is not supported");
    if (!hasData(classId))
        fail("WrongKind", "numeric creation: class " + std::to_string(classId) + " holds no numeric data");
    return newArray(classId, std::move(dims));
}

zxArray_tag* createStruct(std::vector<std::size_t> dims, int nFields, char const* const* fieldNames) {
    if (nFields < 0 || (nFields > 0 && fieldNames == nullptr))
        fail("InvalidFieldNames", "struct creation: no field names given");
    std::vector<std::string> names;
    for (int k = 0; k < nFields; ++k) {
        if (fieldNames[k] == nullptr || *fieldNames[k] == '\0')
            fail("InvalidFieldNames", "struct creation: an empty field name");
        if (std::find(names.begin(), names.end(), fieldNames[k]) != names.end())
            fail("InvalidFieldNames", std::string("struct creation: duplicate field ") + fieldNames[k]);
        names.emplace_back(fieldNames[k]);
    }
    zxArray_tag* a = newArray(zxSTRUCT_CLASS, std::move(dims));
    a->fields = std::move(names);
    try {
        std::size_t const count = elementCount(a->dims) * a->fields.size();
        a->slots.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            a->slots.push_back(emptyDouble());
    } catch (...) {
        freeArray(a);
        throw;
    }
    return a;
}

} // namespace zemlo::detail

using namespace zemlo::detail;

zxArray_tag* zxCreateNumericMatrix(std::size_t m, std::size_t n, zxClassID classId, zxComplexity complexity) {
    return createNumeric({m, n}, classId, complexity);
}

zxArray_tag* zxCreateNumericScalar(zxClassID classId, double value) {
    if (!hasData(classId) || classId == zxCHAR_CLASS)
        fail("WrongKind", "zxCreateNumericScalar: class " + std::to_string(classId) + " is not numeric");
    zxArray_tag* a = newArray(classId, {1, 1});
    switch (classId) {
    case zxLOGICAL_CLASS: store<bool>(*a, 0, value); break;
    case zxDOUBLE_CLASS: store<double>(*a, 0, value); break;
    case zxUINT8_CLASS: store<uint8_t>(*a, 0, value); break;
    case zxINT32_CLASS: store<int32_t>(*a, 0, value); break;
    case zxINT64_CLASS: store<int64_t>(*a, 0, value); break;
    default: store<uint64_t>(*a, 0, value); break;
    }
    return a;
}

zxArray_tag* zxCreateDoubleScalar(double value) { return zxCreateNumericScalar(zxDOUBLE_CLASS, value); }

zxArray_tag* zxCreateLogicalScalar(bool value) { return zxCreateNumericScalar(zxLOGICAL_CLASS, value ? 1 : 0); }

zxArray_tag* zxCreateString_UTF16(char16_t const* text) {
    std::size_t const length = text == nullptr ? 0 : std::char_traits<char16_t>::length(text);
    zxArray_tag* a = length == 0 ? newArray(zxCHAR_CLASS, {0, 0}) : newArray(zxCHAR_CLASS, {1, length});
    if (length != 0)
        std::memcpy(a->data.data(), text, length * sizeof(char16_t));
    return a;
}

zxArray_tag* zxCreateCellMatrix(std::size_t m, std::size_t n) {
    zxArray_tag* a = newArray(zxCELL_CLASS, {m, n});
    try {
        std::size_t const count = elementCount(a->dims);
        a->slots.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            a->slots.push_back(emptyDouble());
    } catch (...) {
        freeArray(a);
        throw;
    }
    return a;
}

zxArray_tag* zxCreateStructMatrix(std::size_t m, std::size_t n, int nFields, char const* const* fieldNames) {
    return createStruct({m, n}, nFields, fieldNames);
}

zxArray_tag* zxCreateSharedDataCopy(zxArray_tag const* array) {
    return copyOf(checked(array, "zxCreateSharedDataCopy"));
}

zxArray_tag* zxDuplicateArray(zxArray_tag const* array) { return copyOf(checked(array, "zxDuplicateArray")); }

void zxDestroyArray(zxArray_tag* array) {
    if (array == nullptr || array->contained)
        return;
    freeArray(array);
}

zxClassID zxGetClassID(zxArray_tag const* array) { return checked(array, "zxGetClassID").classId; }

std::size_t zxGetM(zxArray_tag const* array) {
    zxArray_tag const& a = checked(array, "zxGetM");
    return a.dims.empty() ? 1 : a.dims[0];
}

std::size_t zxGetN(zxArray_tag const* array) {
    zxArray_tag const& a = checked(array, "zxGetN");
    if (a.dims.size() < 2)
        return 1;
    std::size_t n = 1;
    for (std::size_t k = 1; k < a.dims.size(); ++k)
        n *= a.dims[k];
    return n;
}

std::size_t zxGetNumberOfDimensions(zxArray_tag const* array) {
    return checked(array, "zxGetNumberOfDimensions").dims.size();
}

std::size_t const* zxGetDimensions(zxArray_tag const* array) {
    return checked(array, "zxGetDimensions").dims.data();
}

std::size_t zxGetNumberOfElements(zxArray_tag const* array) {
    return elementCount(checked(array, "zxGetNumberOfElements").dims);
}

std::size_t zxGetElementSize(zxArray_tag const* array) { return elementSizeOf(checked(array, "zxGetElementSize").classId); }

bool zxIsEmpty(zxArray_tag const* array) { return zxGetNumberOfElements(array) == 0; }

bool zxIsNumeric(zxArray_tag const* array) {
    zxClassID const id = zxGetClassID(array);
    return hasData(id) && id != zxCHAR_CLASS && id != zxLOGICAL_CLASS;
}

bool zxIsChar(zxArray_tag const* array) { return zxGetClassID(array) == zxCHAR_CLASS; }
bool zxIsCell(zxArray_tag const* array) { return zxGetClassID(array) == zxCELL_CLASS; }
bool zxIsStruct(zxArray_tag const* array) { return zxGetClassID(array) == zxSTRUCT_CLASS; }
bool zxIsLogical(zxArray_tag const* array) { return zxGetClassID(array) == zxLOGICAL_CLASS; }

char const* zxGetClassName(zxArray_tag const* array) {
    zxArray_tag const& a = checked(array, "zxGetClassName");
    return a.classId == zxOBJECT_CLASS ? a.className.c_str() : builtinClassName(a.classId);
}

bool zxIsClass(zxArray_tag const* array, char const* className) {
    return array != nullptr && className != nullptr && std::strcmp(zxGetClassName(array), className) == 0;
}

bool zxAreMatricesEqual(zxArray_tag const* a, zxArray_tag const* b) {
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->classId != b->classId || elementCount(a->dims) != elementCount(b->dims))
        return false;
    // Trailing singleton dimensions and "no dimensions" (one element) compare alike.
    auto shape = [](zxArray_tag const* x) {
        std::vector<std::size_t> d = x->dims.empty() ? std::vector<std::size_t>{1, 1} : x->dims;
        while (d.size() > 2 && d.back() == 1)
            d.pop_back();
        if (d.size() == 1)
            d.push_back(1);
        return d;
    };
    if (shape(a) != shape(b) || a->data != b->data || a->fields != b->fields || a->className != b->className ||
        a->form != b->form || a->objects != b->objects || a->slots.size() != b->slots.size())
        return false;
    for (std::size_t i = 0; i < a->slots.size(); ++i)
        if (!zxAreMatricesEqual(a->slots[i], b->slots[i]))
            return false;
    if ((a->underlying == nullptr) != (b->underlying == nullptr))
        return false;
    return a->underlying == nullptr || zxAreMatricesEqual(a->underlying, b->underlying);
}

int32_t zxGetVarType(zxArray_tag const* array) { return checked(array, "zxGetVarType").varType; }

void zxSetVarType(zxArray_tag* array, int32_t varType) { checked(array, "zxSetVarType").varType = varType; }

void const* zxGetData(zxArray_tag const* array) {
    zxArray_tag const& a = checked(array, "zxGetData");
    if (!hasData(a.classId))
        fail("WrongKind", std::string("zxGetData: an array of class ") + zxGetClassName(array) + " has no plain data");
    return a.data.empty() ? nullptr : a.data.data();
}

void* zxGetData(zxArray_tag* array) {
    return const_cast<void*>(zxGetData(static_cast<zxArray_tag const*>(array)));
}

double zxGetScalarAt(zxArray_tag const* array, std::size_t i) {
    zxArray_tag const& a = checked(array, "zxGetScalarAt");
    if (!hasData(a.classId) || a.classId == zxCHAR_CLASS)
        fail("WrongKind", std::string("zxGetScalarAt: an array of class ") + zxGetClassName(array) + " is not numeric");
    checkedIndex(i, elementCount(a.dims), "zxGetScalarAt");
    switch (a.classId) {
    case zxLOGICAL_CLASS: return a.data[i] != 0 ? 1 : 0;
    case zxDOUBLE_CLASS: return load<double>(a, i);
    case zxUINT8_CLASS: return load<uint8_t>(a, i);
    case zxINT32_CLASS: return load<int32_t>(a, i);
    case zxINT64_CLASS: return load<int64_t>(a, i);
    default: return load<uint64_t>(a, i);
    }
}

double zxGetScalar(zxArray_tag const* array) { return zxGetScalarAt(array, 0); }

std::u16string zxGetString_UTF16(zxArray_tag const* array) {
    zxArray_tag const& a = ofKind(array, zxCHAR_CLASS, "zxGetString_UTF16");
    std::u16string text(a.data.size() / sizeof(char16_t), u'\0');
    if (!text.empty())
        std::memcpy(text.data(), a.data.data(), a.data.size());
    return text;
}

zxArray_tag* zxGetCell(zxArray_tag const* cell, std::size_t i) {
    zxArray_tag const& a = ofKind(cell, zxCELL_CLASS, "zxGetCell");
    return a.slots[checkedIndex(i, a.slots.size(), "zxGetCell")];
}

void zxSetCell(zxArray_tag* cell, std::size_t i, zxArray_tag* value) {
    ofKind(cell, zxCELL_CLASS, "zxSetCell");
    checkedIndex(i, cell->slots.size(), "zxSetCell");
    if (value == cell->slots[i])
        return;
    zxArray_tag* stored = value != nullptr ? value : emptyDouble();
    freeArray(cell->slots[i]);
    cell->slots[i] = stored;
}

int zxGetNumberOfFields(zxArray_tag const* structArray) {
    return static_cast<int>(ofKind(structArray, zxSTRUCT_CLASS, "zxGetNumberOfFields").fields.size());
}

char const* zxGetFieldNameByNumber(zxArray_tag const* structArray, int k) {
    zxArray_tag const& a = ofKind(structArray, zxSTRUCT_CLASS, "zxGetFieldNameByNumber");
    if (k < 0)
        fail("IndexOutOfRange", "zxGetFieldNameByNumber: negative field number");
    return a.fields[checkedIndex(static_cast<std::size_t>(k), a.fields.size(), "zxGetFieldNameByNumber")].c_str();
}

int zxGetFieldNumber(zxArray_tag const* structArray, char const* fieldName) {
    zxArray_tag const& a = ofKind(structArray, zxSTRUCT_CLASS, "zxGetFieldNumber");
    if (fieldName == nullptr)
        return -1;
    auto it = std::find(a.fields.begin(), a.fields.end(), fieldName);
    return it == a.fields.end() ? -1 : static_cast<int>(it - a.fields.begin());
}

namespace {

std::size_t fieldSlot(zxArray_tag const& a, std::size_t i, int k, char const* what) {
    checkedIndex(i, elementCount(a.dims), what);
    if (k < 0)
        fail("IndexOutOfRange", std::string(what) + ": negative field number");
    checkedIndex(static_cast<std::size_t>(k), a.fields.size(), what);
    return i * a.fields.size() + static_cast<std::size_t>(k);
}

} // namespace

zxArray_tag* zxGetFieldByNumber(zxArray_tag const* structArray, std::size_t i, int k) {
    zxArray_tag const& a = ofKind(structArray, zxSTRUCT_CLASS, "zxGetFieldByNumber");
    return a.slots[fieldSlot(a, i, k, "zxGetFieldByNumber")];
}

zxArray_tag* zxGetField(zxArray_tag const* structArray, std::size_t i, char const* fieldName) {
    int const k = zxGetFieldNumber(structArray, fieldName);
    return k < 0 ? nullptr : zxGetFieldByNumber(structArray, i, k);
}

void zxSetFieldByNumber(zxArray_tag* structArray, std::size_t i, int k, zxArray_tag* value) {
    ofKind(structArray, zxSTRUCT_CLASS, "zxSetFieldByNumber");
    std::size_t const slot = fieldSlot(*structArray, i, k, "zxSetFieldByNumber");
    if (value == structArray->slots[slot])
        return;
    zxArray_tag* stored = value != nullptr ? value : emptyDouble();
    freeArray(structArray->slots[slot]);
    structArray->slots[slot] = stored;
}

bool zxIsA(zxArray_tag const* array, char const* className) {
    if (array == nullptr || className == nullptr)
        return false;
    if (std::strcmp(className, "numeric") == 0)
        return zxIsNumeric(array);
    if (array->classId != zxOBJECT_CLASS)
        return std::strcmp(builtinClassName(array->classId), className) == 0;
    return conformsTo(array->className, className);
}
