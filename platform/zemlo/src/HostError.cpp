#include "zemlo/HostError.hpp"

#include <new>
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

HostCallError::HostCallError(std::string id, std::string const& message, NativeException native,
                             std::string nativeType)
    : std::runtime_error(message), id_(std::move(id)), native_(native), nativeType_(std::move(nativeType)) {}

HostError::HostError(plinthos::core::except::IUserException const& error)
    : HostCallError(error.GetID(), std::string("host error: ") + error.what()), error_(cloneOf(error)) {}

void rethrowAsHostCallError() {
    try {
        throw;
    } catch (HostCallError const&) {
        throw;
    } catch (plinthos::core::except::IException const& error) {
        std::string id = error.GetID();
        throw HostCallError(id.empty() ? "Zemlo:native:UnexpectedError" : id, error.what());
    } catch (std::bad_alloc const& error) {
        throw HostCallError("Zemlo:native:OutOfMemory", error.what(), NativeException::BAD_ALLOC, typeid(error).name());
    } catch (std::runtime_error const& error) {
        throw HostCallError("Zemlo:native:UnexpectedError", error.what(), NativeException::RUNTIME_ERROR,
                            typeid(error).name());
    } catch (std::logic_error const& error) {
        throw HostCallError("Zemlo:native:UnexpectedError", error.what(), NativeException::LOGIC_ERROR,
                            typeid(error).name());
    } catch (std::exception const& error) {
        throw HostCallError("Zemlo:native:UnexpectedError", error.what(), NativeException::OTHER_STANDARD,
                            typeid(error).name());
    } catch (...) {
        throw HostCallError("Zemlo:native:UnexpectedError", "unknown native exception", NativeException::NOT_STANDARD);
    }
}

} // namespace zemlo
