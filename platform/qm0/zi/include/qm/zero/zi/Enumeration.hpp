#pragma once

// Enumerations of a native library as host value classes over "int32": the record base, the
// constructor, the value descriptions and the conversion of texts to values.

#include "qm/zero/ModelElement.hpp"
#include "zcos/COSClassDescription.hpp"
#include "zcos/COSEnumInfo.hpp"
#include "zcos/COSTypeRepository.hpp"
#include "zcos/factory/ClassInfo.hpp"

#include <cstdint>
#include <string>

namespace zcos {
class COSClass;
class COSClient;
} // namespace zcos

namespace qm::zero::zi {

template <class E>
class QM0EnumInfo : public zcos::factory::NonHandleClassInfo<E, E> {
public:
    using zcos::factory::NonHandleClassInfo<E, E>::NonHandleClassInfo;
};

namespace internal {

// The constructor of an enumeration class: runs the constructor of its built-in superclass (the
// method the superclass lists under its own name) with the inputs; the built-in array it gives in
// outs[0] becomes the value. A missing superclass or constructor raises "Zemlo:UndefinedMethod".
class EnumConstructor : public zcos::COSMethodInfo {
public:
    EnumConstructor(zcos::COSClassDescription& description, std::string superclassName);
    char const* getName() const override { return name_.c_str(); }
    zcos::COSMethodSignaturePtr getMethodSignature() const override { return signature_; }
    bool isStatic() const override { return true; }
    void invoke(zcos::COSClient* context, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override;

    zcos::COSMethodSignaturePtr& signature() noexcept { return signature_; }
    std::string const& getSuperclassName() const noexcept { return superclass_; }

private:
    std::string name_;
    std::string superclass_;
    zcos::COSMethodSignaturePtr signature_;
};

// One value of an enumeration class, with its host object made on first use and kept.
class EnumValue : public zcos::COSEnumInfo {
public:
    EnumValue(char const* name, zcos::COSClassDescription& description, zcos::COSClient* client, int32_t value);
    ~EnumValue() override;
    char const* getName() const override { return name_.c_str(); }
    int32_t getValue() const noexcept { return value_; }
    // The 1-by-1 object of the class holding the value, built with omConstructObjectWithClient.
    zxArray_tag const* getValueObject() override;

private:
    std::string name_;
    zcos::COSInterned className_;
    zcos::COSClient* client_;
    int32_t value_;
    zxArray_tag* cached_ = nullptr;
};

} // namespace internal

template <class E>
class Ctor : public internal::EnumConstructor {
public:
    using internal::EnumConstructor::EnumConstructor;
};

template <class E>
class QM0EnumValueInfo : public internal::EnumValue {
public:
    using internal::EnumValue::EnumValue;
};

// Turns text-like host values (a char row, a "string" object, a cell of those) into values of the
// enumeration class by literal name; a name that is no literal raises
// "Zemlo:convert:UnknownLiteral". Other values pass unchanged (as a copy).
class FromAnyAsStringTypeConverter : public zcos::COSTypeConversion {
public:
    FromAnyAsStringTypeConverter(zcos::COSClass* hostClass, meta::Enum const& enumeration);
    zxArray_tag* convert(zxArray_tag const* input) const override;

private:
    zcos::COSInterned className_;
    meta::Enum enumeration_;
};

} // namespace qm::zero::zi
