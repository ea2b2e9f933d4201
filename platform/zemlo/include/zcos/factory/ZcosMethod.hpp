#pragma once

// Method objects of the class factory: a name, a description, a signature and an attribute word.

#include "zcos/COSMethodInfo.hpp"

#include <cstdint>
#include <string>

namespace zcos::factory {

// The attribute word of a method, read bit by bit.
class MethodAttributes {
public:
    static constexpr uint32_t NOT_LOCKED = 0x1;
    static constexpr uint32_t HIDDEN = 0x2;
    static constexpr uint32_t SEALED = 0x4;
    static constexpr uint32_t STATIC = 0x8;
    static constexpr uint32_t ABSTRACT = 0x10;
    static constexpr uint32_t DESTRUCTIBLE = 0x20;
    static constexpr uint32_t OVERRIDES_ALL_SIGNATURES = 0x200;
    // For a MethodImpl: the first input is the object itself.
    static constexpr uint32_t INSTANCE = 0x1000;

    constexpr MethodAttributes(uint32_t word = 0) noexcept : word_(word) {}
    constexpr uint32_t getWord() const noexcept { return word_; }

    bool isLocked() const noexcept { return (word_ & NOT_LOCKED) == 0; }
    bool isVisible() const noexcept { return (word_ & HIDDEN) == 0; }
    bool isSealed() const noexcept { return (word_ & SEALED) != 0; }
    bool isStatic() const noexcept { return (word_ & STATIC) != 0; }
    bool isAbstract() const noexcept { return (word_ & ABSTRACT) != 0; }
    bool isDestructible() const noexcept { return (word_ & DESTRUCTIBLE) != 0; }
    bool doesOverrideAllSignatures() const noexcept { return (word_ & OVERRIDES_ALL_SIGNATURES) != 0; }
    // 0x80 gives 1, else 0x100 gives 2, else 0x40 gives 5, else 0.
    int getMemberAccess() const noexcept {
        return (word_ & 0x80) ? 1 : (word_ & 0x100) ? 2 : (word_ & 0x40) ? 5 : 0;
    }

private:
    uint32_t word_;
};

// Subclasses define invoke.
class ZcosMethod : public COSMethodInfo {
public:
    ZcosMethod(char const* name, MethodAttributes attributes, char const* description);
    ~ZcosMethod() override;

    char const* getName() const override { return name_.c_str(); }
    char const* getDescription() const override { return description_.c_str(); }
    COSMethodSignaturePtr getMethodSignature() const override { return signature_; }
    bool isStatic() const override { return attributes_.isStatic(); }
    bool isVisible() const override { return attributes_.isVisible(); }
    MethodAttributes getAttributes() const noexcept { return attributes_; }

    // The signature slot, filled by Invoker::createSignature or createMethodSignature.
    COSMethodSignaturePtr& signature() noexcept { return signature_; }

protected:
    void setAttributes(MethodAttributes attributes) noexcept { attributes_ = attributes; }

private:
    std::string name_;
    std::string description_;
    COSMethodSignaturePtr signature_;
    MethodAttributes attributes_;
};

} // namespace zcos::factory
