#pragma once

// The fake host's array representation, shared by its pieces; never seen by the system.

#include "zx/zx.hpp"

#include <memory>
#include <string>
#include <vector>

namespace zemlo::detail {

class HostObject;

enum class ObjectForm { None, Handle, Value };

} // namespace zemlo::detail

struct zxArray_tag {
    zxClassID classId = zxDOUBLE_CLASS;
    std::vector<std::size_t> dims;
    int32_t varType = 0;
    // A copy made for property containment: only property_array_deleter frees it.
    bool contained = false;
    // Numeric, logical and char data, column-major.
    std::vector<unsigned char> data;
    // Cell: one owned array per element. Struct: element-major, one owned array per field.
    std::vector<zxArray_tag*> slots;
    std::vector<std::string> fields;
    // Objects: the class, and either one shared handle object per element or an owned underlying
    // array (value objects). An empty object of a class has neither.
    std::string className;
    zemlo::detail::ObjectForm form = zemlo::detail::ObjectForm::None;
    std::vector<std::shared_ptr<zemlo::detail::HostObject>> objects;
    zxArray_tag* underlying = nullptr;
};

namespace zemlo::detail {

[[noreturn]] void fail(char const* key, std::string const& message);

// Checked access: a null array raises.
zxArray_tag const& checked(zxArray_tag const* array, char const* what);
zxArray_tag& checked(zxArray_tag* array, char const* what);

zxArray_tag* newArray(zxClassID classId, std::vector<std::size_t> dims);
zxArray_tag* createNumeric(std::vector<std::size_t> dims, zxClassID classId, zxComplexity complexity);
zxArray_tag* createStruct(std::vector<std::size_t> dims, int nFields, char const* const* fieldNames);
std::size_t elementCount(std::vector<std::size_t> const& dims);
// A deep copy; handle objects stay shared.
zxArray_tag* copyOf(zxArray_tag const& array);
void freeArray(zxArray_tag* array) noexcept;

// Built-in class of the name ("double", "int32", ...); zxUNKNOWN_CLASS for others.
zxClassID builtinClassOf(std::string const& name);
char const* builtinClassName(zxClassID classId);

// The host class is the named class or a subclass of it (as far as the object system knows it).
bool conformsTo(std::string const& className, std::string const& baseName);

std::size_t& liveArrayCount() noexcept;
std::size_t& liveContainedCopyCount() noexcept;

} // namespace zemlo::detail
