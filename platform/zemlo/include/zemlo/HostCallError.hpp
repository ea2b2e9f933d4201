#pragma once

// The one error a host script sees when a call into native code fails: the failure's identifier
// ("catalog:key", e.g. "qm0:messages:UniquenessConstraint" or "Zemlo:class:InvalidHandle") and its
// text. The fake host raises it for its own failures (a wrong array kind, an unknown method, ...)
// and turns every failure leaving a native call into it at the dispatch boundary.

#include <stdexcept>
#include <string>

namespace zemlo {

// The standard base of the native exception a host error was made from (tests tell a refusal of
// the framework, a std::runtime_error, from a fault such as a std::logic_error).
enum class NativeException { NONE, RUNTIME_ERROR, LOGIC_ERROR, BAD_ALLOC, OTHER_STANDARD, NOT_STANDARD };

class HostCallError : public std::runtime_error {
public:
    HostCallError(std::string id, std::string const& message, NativeException native = NativeException::NONE,
                  std::string nativeType = {});

    std::string const& id() const noexcept { return id_; }
    NativeException native() const noexcept { return native_; }
    // The native exception's dynamic type (typeid name); "" when none.
    std::string const& nativeType() const noexcept { return nativeType_; }

private:
    std::string id_;
    NativeException native_;
    std::string nativeType_;
};

// Inside a catch block: rethrows the exception in flight as a HostCallError carrying its
// identifier. Message exceptions give their "catalog:key"; a zemlo::HostError the identifier of the
// failure it carries; a HostCallError passes unchanged; any other exception gives
// "Zemlo:native:UnexpectedError" (std::bad_alloc: "Zemlo:native:OutOfMemory"), recording its
// standard base.
[[noreturn]] void rethrowAsHostCallError();

} // namespace zemlo
