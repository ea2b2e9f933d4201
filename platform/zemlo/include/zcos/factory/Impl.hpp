#pragma once

// Building blocks of the class factory: function-bodied methods, signatures, property
// descriptions with getter and setter adapters, and the self check.

#include "zcos/COSPropInfo.hpp"
#include "zcos/Enumeration.hpp"
#include "zcos/factory/ZcosMethod.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace zcos::factory::impl {

// The target of a function-bodied method, cast back by its invoker.
using TargetFunction = void (*)();
// Runs a function-bodied method: the target and the call's arguments.
using InvokerFunction = void (*)(TargetFunction target, bool instance, int32_t& nout, zxArray_tag** outs, int32_t nin,
                                 zxArray_tag** ins);

class Invoker {
public:
    // Fills the signature from the argument names, output type and input types; a null type is "".
    static void createSignature(char const* argumentNames, char const* outputType, COSMethodSignaturePtr& signature);
    static void createSignature(char const* argumentNames, char const* outputType, char const* input1,
                                COSMethodSignaturePtr& signature);
    static void createSignature(char const* argumentNames, char const* outputType, char const* input1,
                                char const* input2, COSMethodSignaturePtr& signature);
    static void createSignature(char const* argumentNames, char const* outputType, char const* input1,
                                char const* input2, char const* input3, COSMethodSignaturePtr& signature);
};

// A method with a function body. Without MethodAttributes::INSTANCE in the word the method is
// made static; with it, the instance flag is set.
class MethodImpl : public ZcosMethod {
public:
    MethodImpl(char const* name, MethodAttributes attributes, char const* description, InvokerFunction invoker,
               TargetFunction target);

    // Calls the invoker with the target and the arguments.
    void invoke(COSClient* context, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override;

    bool isInstance() const noexcept { return instance_; }
    InvokerFunction getInvoker() const noexcept { return invoker_; }
    TargetFunction getTarget() const noexcept { return target_; }

private:
    InvokerFunction invoker_;
    TargetFunction target_;
    bool instance_;
};

// A null self raises the host error "Zemlo:class:InvalidHandle"; the second argument (the invoker
// or adapter asking) is not read.
void validateSelfPointer(void const* self, void const* asker = nullptr);
template <class Asker>
void validateSelfPointer(void const* self, Asker const&) {
    validateSelfPointer(self);
}
// A value self (an enumeration's integer) always passes.
template <class Value, class Asker = std::nullptr_t>
    requires std::is_integral_v<Value>
void validateSelfPointer(Value, Asker const& = nullptr) {}

class Getter {
public:
    virtual ~Getter();
    // The value for the object (a host array, or the raw value for the scalar types).
    virtual zxArray_tag* get(COSInterface const& self) = 0;
    virtual char const* getTypeString() const = 0;
    // Frees a value get produced: host arrays are destroyed, raw scalars need nothing.
    virtual void release(zxArray_tag* value);
    virtual Enumeration<COSInterface*> getChildInterfaces(COSInterface const& self);
};

class Setter {
public:
    virtual ~Setter();
    virtual void set(COSInterface const& self, zxArray_tag* value) = 0;
    virtual char const* getTypeString() const = 0;
};

// Adapters over a plain accessor function of the native class X. The accessors and the
// conversions are the native library's: it defines get, set and getTypeString per instance.
template <class T, class X>
class AdaptedClassGetter : public Getter {
public:
    using Accessor = T (*)(X const&);
    explicit AdaptedClassGetter(Accessor accessor) noexcept : accessor_(accessor) {}
    zxArray_tag* get(COSInterface const& self) override;
    char const* getTypeString() const override;
    Accessor getAccessor() const noexcept { return accessor_; }

private:
    Accessor accessor_;
};

template <class T, class X>
class AdaptedClassSetter : public Setter {
public:
    using Accessor = void (*)(X const&, T);
    explicit AdaptedClassSetter(Accessor accessor) noexcept : accessor_(accessor) {}
    void set(COSInterface const& self, zxArray_tag* value) override;
    char const* getTypeString() const override;
    Accessor getAccessor() const noexcept { return accessor_; }

private:
    Accessor accessor_;
};

// A property description: name, description and attribute word (0 or COSPropInfo::HIDDEN).
class PropertyImplBase : public COSPropInfo {
public:
    PropertyImplBase(char const* name, char const* description, uint32_t attributes);
    char const* getName() const override { return name_.c_str(); }
    char const* getDescription() const noexcept { return description_.c_str(); }
    uint32_t getAttributes() const override { return attributes_; }

private:
    std::string name_;
    std::string description_;
    uint32_t attributes_;
};

// A property over owned adapters; without a setter it is read-only.
class PropertyImpl : public PropertyImplBase {
public:
    PropertyImpl(char const* name, char const* description, uint32_t attributes, Getter* getter, Setter* setter);

    COSDataTypePtr getDataType() const override;
    bool isReadOnly() const override { return setter_ == nullptr; }
    zxArray_tag* get(COSInterface const& self) override;
    void release(zxArray_tag* value) override;
    // A read-only property raises "Zemlo:ReadOnlyProperty".
    void set(COSInterface const& self, zxArray_tag* value) override;

    Getter* getGetter() const noexcept { return getter_.get(); }
    Setter* getSetter() const noexcept { return setter_.get(); }

private:
    std::unique_ptr<Getter> getter_;
    std::unique_ptr<Setter> setter_;
};

} // namespace zcos::factory::impl
