#pragma once

#include "qm0/messages/detail/MessageArgument.hpp"

namespace qm0::messages {

// An element's class does not conform to a collection's element class. Arguments (UTF-16): the
// qualified name of the offered element's class, then that of the collection's element class.
class CannotAddIncompatibleTypes : public resource_core::BaseMsgID {
public:
    template <std::same_as<std::u16string> Offered, std::same_as<std::u16string> Expected>
    CannotAddIncompatibleTypes(Offered const& offeredClassName, Expected const& expectedClassName)
        : BaseMsgID(detail::catalog, "CannotAddIncompatibleTypes", 2) {
        assignArgument(0, detail::toArgument(offeredClassName));
        assignArgument(1, detail::toArgument(expectedClassName));
    }
};

} // namespace qm0::messages
