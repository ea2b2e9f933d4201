#pragma once

// Stand-in for the exception library's allocation-failure exception.

#include "plinthos/core/except/IException.hpp"

#include <new>

namespace plinthos::core::except {

template <>
class Exception<IInternalException, std::bad_alloc, void> : public IInternalException, public std::bad_alloc {
public:
    ~Exception() noexcept override;

    char const* what() const noexcept override;
    // The standard library's own allocation-failure text.
    std::u16string ToUstringImpl() const override;

protected:
    Exception() = default;
    Exception(Exception const&) = default;
    Exception& operator=(Exception const&) = default;
};

namespace detail {

class bad_alloc_impl : public std::bad_alloc {
public:
    class internal : public Exception<IInternalException, std::bad_alloc, void> {
    public:
        internal() = default;
        internal(internal const&) = default;
        ~internal() noexcept override;

        boost::exception_detail::clone_base const* clone() const override;
        [[noreturn]] void rethrow() const override;
    };

    bad_alloc_impl() = default;
    bad_alloc_impl(bad_alloc_impl const&) = default;
    ~bad_alloc_impl() noexcept override;

    // The text of the internal exception.
    char const* what() const noexcept override;

private:
    internal internal_;
};

} // namespace detail

// The exception thrown when an allocation of the library's users yields nothing.
boost::exception_detail::clone_impl<detail::bad_alloc_impl> bad_alloc();

} // namespace plinthos::core::except
