#include "plinthos/core/except/bad_alloc.hpp"

namespace plinthos::core::except {

Exception<IInternalException, std::bad_alloc, void>::~Exception() noexcept = default;

char const* Exception<IInternalException, std::bad_alloc, void>::what() const noexcept { return IException::what(); }

std::u16string Exception<IInternalException, std::bad_alloc, void>::ToUstringImpl() const {
    // The standard part's own text, not this object's what(), which is built from this function.
    return convert_str(std::string(std::bad_alloc::what()));
}

namespace detail {

bad_alloc_impl::internal::~internal() noexcept = default;

boost::exception_detail::clone_base const* bad_alloc_impl::internal::clone() const { return new internal(*this); }

void bad_alloc_impl::internal::rethrow() const { throw *this; }

bad_alloc_impl::~bad_alloc_impl() noexcept = default;

char const* bad_alloc_impl::what() const noexcept { return internal_.what(); }

} // namespace detail

boost::exception_detail::clone_impl<detail::bad_alloc_impl> bad_alloc() {
    return boost::exception_detail::clone_impl<detail::bad_alloc_impl>(detail::bad_alloc_impl());
}

} // namespace plinthos::core::except
