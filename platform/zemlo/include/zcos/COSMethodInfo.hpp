#pragma once

// Methods of host classes as the object system sees them: a name, a signature and an invoke
// operation.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct zxArray_tag;

namespace zcos {

class COSClient;
class COSMethodSignature;
using COSMethodSignaturePtr = std::shared_ptr<COSMethodSignature>;

// Argument names (one text, blank-separated), output type ("void" for none) and input types, with
// the number of trailing inputs that may be left out. Types are host class names or type strings
// such as "any", "char", "int64 scalar", "ZcosFactoryString scalar"; an empty type accepts anything.
class COSMethodSignature {
public:
    COSMethodSignature(std::string argumentNames, std::string outputType, std::vector<std::string> inputTypes);

    static COSMethodSignaturePtr createMethodSignature(std::string argumentNames, std::string outputType,
                                                       std::vector<std::string> inputTypes);

    std::string const& getArgumentNames() const noexcept { return argumentNames_; }
    std::string const& getOutputType() const noexcept { return outputType_; }
    std::vector<std::string> const& getInputTypes() const noexcept { return inputTypes_; }
    int getOptionalInputCount() const noexcept { return optionalInputs_; }
    void setOptionalInputCount(int count) noexcept { optionalInputs_ = count; }

private:
    std::string argumentNames_;
    std::string outputType_;
    std::vector<std::string> inputTypes_;
    int optionalInputs_ = 0;
};

class COSMethodInfo {
public:
    virtual ~COSMethodInfo();

    virtual char const* getName() const = 0;
    virtual char const* getDescription() const;
    virtual COSMethodSignaturePtr getMethodSignature() const = 0;
    // Static methods get no object as first input.
    virtual bool isStatic() const = 0;
    virtual bool isVisible() const;
    // nout is in/out: the outputs asked for, then those given. outs may be null when nothing is
    // wanted. Inputs stay the caller's; outputs become the caller's. For the scalar output types
    // (see zcos/factory/RawScalar.hpp) outs[0] carries the raw value, not an array.
    virtual void invoke(COSClient* context, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) = 0;
};

} // namespace zcos
