#pragma once

// Value marshalers: conversions between host arrays and the framework's values of one type.

#include "qm/zero/ModelElement.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct zxArray_tag;

namespace qm::zero {
class AbstractPrimitiveCollection;
}

namespace qm::zero::zi {

class ValueMarshaler {
public:
    virtual ~ValueMarshaler();

    virtual void initializeDependencies();
    // Host array of a plain-value collection's values.
    virtual zxArray_tag* fromCollection(AbstractPrimitiveCollection const& collection) const = 0;
    virtual zxArray_tag* fromValueVector(std::vector<Value> const& values) const = 0;
    // Host array of one value (the caller's).
    virtual zxArray_tag* valueToZxArray(Value const& value) const = 0;
    // A collection value through fromCollection, a single value through valueToZxArray.
    virtual zxArray_tag* toZxArray(Value const& value) const;
    // Frees a host array this marshaler produced.
    virtual void release(zxArray_tag* array) const;
    // One value from a host array.
    virtual Value zxArrayToValue(zxArray_tag const* array) const = 0;
    // By kind: ValueMeta::SEQUENCE and SET through toSequenceValue / toSetValue, else zxArrayToValue.
    virtual Value fromZxArray(zxArray_tag const* array, int32_t kind) const;
    virtual std::vector<Value> toValueVector(zxArray_tag const* array) const = 0;
    virtual Value toSequenceValue(zxArray_tag const* array) const = 0;
    virtual Value toSetValue(zxArray_tag const* array) const = 0;
    // The host type name of the values (also the data type of properties of the type).
    virtual std::string getHostClassName() const = 0;
    virtual bool isCorrectType(zxArray_tag const* array) const = 0;
    // The type, with a reference.
    virtual meta::Type getType() const = 0;
};

template <class T>
class AbstractTypedValueMarshaler : public ValueMarshaler {
public:
    AbstractTypedValueMarshaler(meta::Type type, std::string name) : type_(std::move(type)), name_(std::move(name)) {}
    meta::Type getType() const override { return type_; }
    std::string getHostClassName() const override { return name_; }

protected:
    std::string const& getName() const noexcept { return name_; }

private:
    meta::Type type_;
    std::string name_;
};

template <class T, class Policy>
class TypedValueMarshaler : public AbstractTypedValueMarshaler<T> {
public:
    using AbstractTypedValueMarshaler<T>::AbstractTypedValueMarshaler;
};

// The base type test: an object of the marshaler's host class.
template <class T>
class PolicyBasedValueMarshaler : public TypedValueMarshaler<T, void> {
public:
    using TypedValueMarshaler<T, void>::TypedValueMarshaler;
    bool isCorrectType(zxArray_tag const* array) const override;
};

bool isObjectOfClass(zxArray_tag const* array, std::string const& className);

template <class T>
bool PolicyBasedValueMarshaler<T>::isCorrectType(zxArray_tag const* array) const {
    return isObjectOfClass(array, this->getHostClassName());
}

// The marshaler of an enumeration of a native library: its operations are the library's, defined
// per enumeration.
template <class T>
class PolicyBasedEnumValueMarshaler : public PolicyBasedValueMarshaler<T> {
public:
    PolicyBasedEnumValueMarshaler(meta::Type type, std::string name);
    zxArray_tag* fromCollection(AbstractPrimitiveCollection const& collection) const override;
    zxArray_tag* fromValueVector(std::vector<Value> const& values) const override;
    zxArray_tag* valueToZxArray(Value const& value) const override;
    Value zxArrayToValue(zxArray_tag const* array) const override;
    std::vector<Value> toValueVector(zxArray_tag const* array) const override;
    Value toSequenceValue(zxArray_tag const* array) const override;
    Value toSetValue(zxArray_tag const* array) const override;
    std::string getHostClassName() const override;
    bool isCorrectType(zxArray_tag const* array) const override;
};

} // namespace qm::zero::zi
