// The library's catalogs: the wording of every message it can be asked to show.

#include "plinthos/core/except/IException.hpp"

#include "resource_core/BaseMsgID.hpp"
#include "ustring/ustring.hpp"

#include <array>
#include <string_view>

namespace plinthos::core::except {
namespace {

struct CatalogEntry {
    std::string_view catalog;
    std::string_view key;
    std::u16string_view text; // {n} shows argument n
};

constexpr std::array catalogEntries{
    CatalogEntry{"qm0:messages", "NoSuchType", u"There is no type named '{0}'."},
    CatalogEntry{"qm0:messages", "InvalidValue", u"The value is not valid here."},
    CatalogEntry{"qm0:messages", "CannotCastIncompatibleTypes",
                 u"A value of type '{0}' cannot be converted to the type asked for."},
    CatalogEntry{"qm0:messages", "CannotCreateWithoutModel", u"An element cannot be created without a model."},
    CatalogEntry{"qm0:messages", "CannotModifyProxy", u"A proxy element cannot be modified."},
    CatalogEntry{"qm0:messages", "UniquenessConstraint", u"Another element already holds this key."},
    CatalogEntry{"qm0:messages", "CannotCreateCrossModelAssociation",
                 u"This association cannot refer to an element of another model."},
    CatalogEntry{"qm0:messages", "CannotAddIncompatibleTypes",
                 u"An element of class '{0}' cannot be added to a collection of '{1}'."},
    CatalogEntry{"qm0:messages", "CannotAddNonExistentObject", u"An element that does not exist cannot be added."},
    CatalogEntry{"qm0:messages", "CannotAddSecondObject", u"The collection already holds this element."},
    CatalogEntry{"Zemlo:class", "InvalidHandle", u"Invalid or deleted object."},
};

std::u16string argumentText(resource_core::BaseMsgID::Argument const& argument) {
    switch (argument.index()) {
    case 0: {
        std::string const digits = std::to_string(std::get<0>(argument));
        return std::u16string(digits.begin(), digits.end());
    }
    case 1:
        return to_ustring(std::get<1>(argument));
    default:
        return std::get<2>(argument);
    }
}

std::u16string fillIn(std::u16string_view text, std::vector<resource_core::BaseMsgID::Argument> const& arguments) {
    std::u16string result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t const open = text.find(u'{', pos);
        std::size_t const close = open == std::u16string_view::npos ? open : text.find(u'}', open);
        if (close == std::u16string_view::npos) {
            result.append(text.substr(pos));
            break;
        }
        result.append(text.substr(pos, open - pos));
        std::size_t index = 0;
        bool digitsOnly = close > open + 1;
        for (std::size_t i = open + 1; i < close && digitsOnly; ++i) {
            digitsOnly = text[i] >= u'0' && text[i] <= u'9';
            index = index * 10 + static_cast<std::size_t>(text[i] - u'0');
        }
        if (digitsOnly && index < arguments.size())
            result.append(argumentText(arguments[index]));
        else
            result.append(text.substr(open, close + 1 - open));
        pos = close + 1;
    }
    return result;
}

} // namespace

std::u16string IMsgIDException::GetUnicodeMessageTxt() const {
    resource_core::BaseMsgID const& message = GetBaseMsgIDObj();
    for (CatalogEntry const& entry : catalogEntries) {
        if (entry.catalog == message.getCatalog() && entry.key == message.getKey())
            return fillIn(entry.text, message.getArguments());
    }
    // A message no catalog words: show its identity and every argument, in order.
    std::u16string result = to_ustring(message.getCatalog() + ":" + message.getKey());
    char16_t const* separator = u" (";
    for (auto const& argument : message.getArguments()) {
        result += separator;
        result += argumentText(argument);
        separator = u", ";
    }
    if (!message.getArguments().empty())
        result += u')';
    return result;
}

std::string IMsgIDException::get_error_id(resource_core::BaseMsgID const& message) const {
    return message.getCatalog() + ":" + message.getKey();
}

} // namespace plinthos::core::except
