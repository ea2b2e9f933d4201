/*
 * Supports enumeration classes in the host: construction is forwarded to the constructor of the
 * builtin superclass, a literal's host object is built on first request and cached, and literal
 * names are converted to enumeration arrays. The values handled here are int32. Temporary arrays
 * are destroyed on the failure paths too, before the error goes on.
 */
#include "qm/zero/zi/Enumeration.hpp"

#include "qm/zero/QM0.hpp"
#include "om/om.hpp"
#include "zcos/COSClass.hpp"
#include "zcos/factory/Strings.hpp"
#include "ustring/ustring.hpp"
#include "zemlo/HostCallError.hpp"

#include <vector>

namespace qm::zero::zi {
namespace internal {

namespace {
// "a.b.Color" gives "Color"; a name without a dot is returned whole.
std::string shortNameOf(std::string const& name) {
    std::size_t const dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}
} // namespace

EnumConstructor::EnumConstructor(zcos::COSClassDescription& description, std::string superclassName)
    : name_(shortNameOf(description.getName().str())), superclass_(std::move(superclassName)) {}

void EnumConstructor::invoke(zcos::COSClient* context, int32_t& nout, zxArray_tag** outs, int32_t nin,
                             zxArray_tag** ins) {
    zcos::COSClass* builtin = zcos::COSClass::getClass(zcos::internal::makeInterned(superclass_), nullptr);
    // The constructor is the method that carries the class's own name, hence the lookup of
    // superclass_ inside superclass_. A missing class and a missing constructor raise the same
    // error.
    zcos::COSMethodInfo* constructor = builtin ? builtin->getDescription().findMethod(superclass_) : nullptr;
    if (constructor == nullptr)
        throw zemlo::HostCallError("Zemlo:UndefinedMethod", "no constructor of " + superclass_);
    constructor->invoke(context, nout, outs, nin, ins);
}

EnumValue::EnumValue(char const* name, zcos::COSClassDescription& description, zcos::COSClient* client, int32_t value)
    : name_(name ? name : ""), className_(description.getName()), client_(client), value_(value) {}

EnumValue::~EnumValue() { zxDestroyArray(cached_); }

// The result stays owned by this object, whose destructor destroys it, so callers must not free
// it. cached_ is set after construction has succeeded; a failed attempt leaves it null and the
// next call tries again.
zxArray_tag const* EnumValue::getValueObject() {
    if (cached_ != nullptr)
        return cached_;
    zxArray_tag* scalar = zxCreateNumericScalar(zxINT32_CLASS, value_);
    zxArray_tag* object = nullptr;
    try {
        object = omConstructObjectWithClient(className_, 1, &scalar, client_);
    } catch (...) {
        zxDestroyArray(scalar);
        throw;
    }
    zxDestroyArray(scalar);
    cached_ = object;
    return cached_;
}

} // namespace internal

FromAnyAsStringTypeConverter::FromAnyAsStringTypeConverter(zcos::COSClass* hostClass, meta::Enum const& enumeration)
    : className_(hostClass ? hostClass->getName() : zcos::COSInterned()), enumeration_(enumeration) {}

// Text, or a cell holding nothing but text, is looked up by name; other input comes back as a
// shared copy. Either way the caller gets an array of its own, or null for null input.
zxArray_tag* FromAnyAsStringTypeConverter::convert(zxArray_tag const* input) const {
    if (input == nullptr)
        return nullptr;
    std::vector<std::u16string> names;
    if (zxIsChar(input) || zxIsA(input, "string")) {
        names.push_back(zcos::factory::extractString(input));
    } else if (zxIsCell(input)) {
        for (std::size_t i = 0; i < zxGetNumberOfElements(input); ++i) {
            zxArray_tag const* item = zxGetCell(input, i);
            // One item that is no text makes the whole cell pass through unconverted, even when
            // earlier names were already collected.
            if (!(zxIsChar(item) || zxIsA(item, "string")))
                return zxCreateSharedDataCopy(input);
            names.push_back(zcos::factory::extractString(item));
        }
    } else {
        return zxCreateSharedDataCopy(input);
    }
    // The result is a row whatever the cell's shape: two names with the values 4 and 1 give the
    // int32 row [4 1], and an empty cell gives 1 by 0.
    zxArray_tag* values = zxCreateNumericMatrix(1, names.size(), zxINT32_CLASS, zxREAL);
    try {
        for (std::size_t i = 0; i < names.size(); ++i) {
            meta::EnumLiteral const literal = enumeration_ ? enumeration_->getLiteralByName(names[i]) : meta::EnumLiteral();
            if (!literal)
                throw zemlo::HostCallError("Zemlo:convert:UnknownLiteral",
                                           "no literal " + ustring_to_utf8(names[i]) + " in " + className_.str());
            static_cast<int32_t*>(zxGetData(values))[i] = literal->getValue();
        }
        zxArray_tag* object = omCreateBuiltinBasedArrayFromUnderlyingArray(className_, values);
        zxDestroyArray(values);
        return object;
    } catch (...) {
        zxDestroyArray(values);
        throw;
    }
}

} // namespace qm::zero::zi
