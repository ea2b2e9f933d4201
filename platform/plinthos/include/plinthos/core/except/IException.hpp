#pragma once

// Stand-in for the exception library's interfaces. Message exceptions of the system derive from
// IMsgIDException; the library's own internal failures derive from IInternalException.

#include <boost/exception/exception.hpp>

#include <string>

namespace resource_core {
class BaseMsgID;
}

namespace plinthos::core::except {

// Concrete exceptions: Exception<Interface-or-Key, StandardBase, void>. The library supplies the
// specialisations over its own interfaces; message exceptions are specialised by their users.
template <class Key, class StandardBase, class Extra>
class Exception;

class IException : public boost::exception_detail::clone_base, public boost::exception {
public:
    // clone() and rethrow() come from clone_base and stay abstract.
    ~IException() noexcept override;

    // UTF-8 form of ToUstringImpl(), kept alive by this object.
    virtual char const* what() const noexcept;

    virtual std::u16string convert_str(std::u16string const& text) const;
    virtual std::u16string convert_str(std::string const& text) const;
    virtual std::u16string ToUstringImpl() const = 0;
    // Empty for exceptions that carry no message.
    virtual std::string GetID() const;

protected:
    IException() = default;
    IException(IException const&) = default;
    IException& operator=(IException const&) = default;

private:
    mutable std::string whatText_;
    mutable bool whatTextReady_ = false;
};

class IUserException : public IException {
public:
    ~IUserException() noexcept override;

    // The text of a user-facing failure is its message text.
    std::u16string ToUstringImpl() const override;
    virtual std::u16string GetUnicodeMessageTxt() const = 0;

protected:
    IUserException() = default;
    IUserException(IUserException const&) = default;
    IUserException& operator=(IUserException const&) = default;
};

class IMsgIDException : public IUserException {
public:
    ~IMsgIDException() noexcept override;

    // Catalog wording of the message, its arguments filled in.
    std::u16string GetUnicodeMessageTxt() const override;
    virtual resource_core::BaseMsgID const& GetBaseMsgIDObj() const = 0;

protected:
    IMsgIDException() = default;
    IMsgIDException(IMsgIDException const&) = default;
    IMsgIDException& operator=(IMsgIDException const&) = default;

    // The identifier under which a message is known: its catalog and key.
    std::string get_error_id(resource_core::BaseMsgID const& message) const;
};

class IInternalException : public IException {
public:
    ~IInternalException() noexcept override;

protected:
    IInternalException() = default;
    IInternalException(IInternalException const&) = default;
    IInternalException& operator=(IInternalException const&) = default;
};

} // namespace plinthos::core::except
