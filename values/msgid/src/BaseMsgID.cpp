#include "resource_core/BaseMsgID.hpp"

namespace resource_core {

BaseMsgID::BaseMsgID(std::string_view catalog, std::string_view key, std::uint32_t count)
    : arguments_(count, Argument(std::in_place_index<0>, 0L)), catalog_(catalog), key_(key) {}

} // namespace resource_core
