#include "zemlo/HostError.hpp"

#include <typeinfo>

namespace zemlo {
namespace {

std::shared_ptr<plinthos::core::except::IUserException const> cloneOf(plinthos::core::except::IUserException const& error) {
    std::unique_ptr<boost::exception_detail::clone_base const> copy(error.clone());
    auto const* user = dynamic_cast<plinthos::core::except::IUserException const*>(copy.get());
    if (user == nullptr)
        throw std::bad_cast();
    copy.release();
    return std::shared_ptr<plinthos::core::except::IUserException const>(user);
}

} // namespace

HostError::HostError(plinthos::core::except::IUserException const& error)
    : std::runtime_error(std::string("host error: ") + error.what()), error_(cloneOf(error)) {}

} // namespace zemlo
