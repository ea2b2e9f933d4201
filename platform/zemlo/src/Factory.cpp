// The class factory: method objects, signatures, property descriptions, adapters' defaults and
// text extraction.

#include "Array.hpp"
#include "zcos/factory/ClassInfo.hpp"
#include "zcos/factory/Impl.hpp"
#include "zcos/factory/RawScalar.hpp"
#include "zcos/factory/Strings.hpp"
#include "zemlo/HostCallError.hpp"

namespace zcos {

COSMethodSignature::COSMethodSignature(std::string argumentNames, std::string outputType,
                                       std::vector<std::string> inputTypes)
    : argumentNames_(std::move(argumentNames)), outputType_(std::move(outputType)), inputTypes_(std::move(inputTypes)) {}

COSMethodSignaturePtr COSMethodSignature::createMethodSignature(std::string argumentNames, std::string outputType,
                                                                std::vector<std::string> inputTypes) {
    return std::make_shared<COSMethodSignature>(std::move(argumentNames), std::move(outputType), std::move(inputTypes));
}

COSMethodInfo::~COSMethodInfo() = default;
char const* COSMethodInfo::getDescription() const { return ""; }
bool COSMethodInfo::isVisible() const { return true; }

} // namespace zcos

namespace zcos::factory {

ZcosMethod::ZcosMethod(char const* name, MethodAttributes attributes, char const* description)
    : name_(name ? name : ""), description_(description ? description : ""), attributes_(attributes) {}

ZcosMethod::~ZcosMethod() = default;

ZcosFactoryClassInfo::ZcosFactoryClassInfo(char const* shortName, char const* className)
    : shortName_(shortName ? shortName : ""), className_(className ? className : "") {}

std::u16string extractString(zxArray_tag const* array) {
    if (array == nullptr)
        return {};
    zxArray_tag const* text = array;
    if (array->classId == zxOBJECT_CLASS && array->form == zemlo::detail::ObjectForm::Value &&
        array->underlying != nullptr && array->underlying->classId == zxCHAR_CLASS)
        text = array->underlying;
    if (text->classId == zxCHAR_CLASS)
        return zxGetString_UTF16(text);
    if (zemlo::detail::elementCount(text->dims) == 0)
        return {};
    throw zemlo::HostCallError("Zemlo:convert:NotAString",
                               std::string("a ") + zxGetClassName(array) + " array is no text");
}

namespace detail {
void initStringDataTypes() {}
} // namespace detail

} // namespace zcos::factory

namespace zcos::factory::impl {

namespace {
std::string typeOf(char const* type) { return type == nullptr ? std::string() : std::string(type); }

void fill(char const* names, char const* output, std::vector<std::string> inputs, COSMethodSignaturePtr& signature) {
    signature = COSMethodSignature::createMethodSignature(typeOf(names), typeOf(output), std::move(inputs));
}
} // namespace

void Invoker::createSignature(char const* argumentNames, char const* outputType, COSMethodSignaturePtr& signature) {
    fill(argumentNames, outputType, {}, signature);
}

void Invoker::createSignature(char const* argumentNames, char const* outputType, char const* input1,
                              COSMethodSignaturePtr& signature) {
    fill(argumentNames, outputType, {typeOf(input1)}, signature);
}

void Invoker::createSignature(char const* argumentNames, char const* outputType, char const* input1,
                              char const* input2, COSMethodSignaturePtr& signature) {
    fill(argumentNames, outputType, {typeOf(input1), typeOf(input2)}, signature);
}

void Invoker::createSignature(char const* argumentNames, char const* outputType, char const* input1,
                              char const* input2, char const* input3, COSMethodSignaturePtr& signature) {
    fill(argumentNames, outputType, {typeOf(input1), typeOf(input2), typeOf(input3)}, signature);
}

MethodImpl::MethodImpl(char const* name, MethodAttributes attributes, char const* description, InvokerFunction invoker,
                       TargetFunction target)
    : ZcosMethod(name, attributes, description), invoker_(invoker), target_(target),
      instance_((attributes.getWord() & MethodAttributes::INSTANCE) != 0) {
    if (!instance_)
        setAttributes(MethodAttributes(attributes.getWord() | MethodAttributes::STATIC));
}

void MethodImpl::invoke(COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) {
    if (invoker_ == nullptr)
        throw zemlo::HostCallError("Zemlo:UndefinedMethod", std::string(getName()) + " has no body");
    invoker_(target_, instance_, nout, outs, nin, ins);
}

void validateSelfPointer(void const* self, void const*) {
    if (self == nullptr)
        throw zemlo::HostCallError("Zemlo:class:InvalidHandle", "Invalid or deleted object.");
}

Getter::~Getter() = default;

void Getter::release(zxArray_tag* value) {
    if (!isRawScalarType(getTypeString()))
        zxDestroyArray(value);
}

Enumeration<COSInterface*> Getter::getChildInterfaces(COSInterface const&) { return {}; }

Setter::~Setter() = default;

PropertyImplBase::PropertyImplBase(char const* name, char const* description, uint32_t attributes)
    : name_(name ? name : ""), description_(description ? description : ""), attributes_(attributes) {}

PropertyImpl::PropertyImpl(char const* name, char const* description, uint32_t attributes, Getter* getter,
                           Setter* setter)
    : PropertyImplBase(name, description, attributes), getter_(getter), setter_(setter) {}

COSDataTypePtr PropertyImpl::getDataType() const {
    char const* type = getter_ != nullptr ? getter_->getTypeString() : setter_ != nullptr ? setter_->getTypeString() : "";
    return std::make_shared<COSDataType const>(type);
}

zxArray_tag* PropertyImpl::get(COSInterface const& self) {
    if (getter_ == nullptr)
        throw zemlo::HostCallError("Zemlo:WriteOnlyProperty", std::string(getName()) + " cannot be read");
    return getter_->get(self);
}

void PropertyImpl::release(zxArray_tag* value) {
    if (getter_ != nullptr)
        getter_->release(value);
}

void PropertyImpl::set(COSInterface const& self, zxArray_tag* value) {
    if (setter_ == nullptr)
        throw zemlo::HostCallError("Zemlo:ReadOnlyProperty", std::string(getName()) + " is read-only");
    setter_->set(self, value);
}

} // namespace zcos::factory::impl
