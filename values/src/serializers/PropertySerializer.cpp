#include <qm/zero/meta/PropertySerializer.hpp>

#include <qm/zero/Value.hpp>

namespace qm::zero::meta {

// Defaults shared by every serializer.

boost::optional<std::u16string> PropertySerializer::serializeOptionalValue(Value const&) const {
    return boost::none;
}

Value PropertySerializer::toOptionalValue(Value const& value) const {
    return value;
}

void PropertySerializer::releaseValue(Value&&, Type const&) const {}

} // namespace qm::zero::meta
