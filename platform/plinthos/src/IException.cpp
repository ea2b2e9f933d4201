#include "plinthos/core/except/IException.hpp"

#include "ustring/ustring.hpp"

namespace plinthos::core::except {

IException::~IException() noexcept = default;

char const* IException::what() const noexcept {
    // Built once, so that a pointer handed out stays valid for the object's life.
    if (!whatTextReady_) {
        try {
            whatText_ = ustring_to_utf8(ToUstringImpl());
            whatTextReady_ = true;
        } catch (...) {
            return "(the text of this exception could not be built)";
        }
    }
    return whatText_.c_str();
}

std::u16string IException::convert_str(std::u16string const& text) const { return text; }

std::u16string IException::convert_str(std::string const& text) const { return to_ustring(text); }

std::string IException::GetID() const { return {}; }

IUserException::~IUserException() noexcept = default;

std::u16string IUserException::ToUstringImpl() const { return GetUnicodeMessageTxt(); }

IMsgIDException::~IMsgIDException() noexcept = default;

IInternalException::~IInternalException() noexcept = default;

} // namespace plinthos::core::except
