#pragma once

// The exception that carries a message: one class per message key.

#include "plinthos/core/except/IException.hpp"
#include "resource_core/BaseMsgID.hpp"

#include <concepts>
#include <exception>
#include <string>

namespace plinthos::core::except {

template <class Key>
    requires std::derived_from<Key, resource_core::BaseMsgID>
class Exception<Key, std::exception, void> : public IMsgIDException, public std::exception {
public:
    // The exception owns a copy of the message; the raiser's key may go away at once.
    explicit Exception(Key const& message) : message_(message), errorId_(get_error_id(message)) {}

    // Shares the attached error information with the source, copies everything else.
    Exception(Exception const&) = default;
    Exception& operator=(Exception const&) = delete;
    ~Exception() noexcept override = default;

    // The caller owns the copy.
    boost::exception_detail::clone_base const* clone() const override { return new Exception(*this); }
    [[noreturn]] void rethrow() const override { throw Exception(*this); }

    // One text through every base.
    char const* what() const noexcept override { return IException::what(); }

    std::string GetID() const override { return errorId_; }
    resource_core::BaseMsgID const& GetBaseMsgIDObj() const override { return message_; }

private:
    Key const message_;
    std::string const errorId_;
};

} // namespace plinthos::core::except
