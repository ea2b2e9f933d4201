#pragma once

// Text forms of one enumerator, shared by the enumeration serializers. The literals are read
// afresh on every call, in the enumeration's literal order (ascending by name).

#include <cstdint>
#include <string>

#include <qm/zero/meta/Meta.hpp>

namespace qm::zero::meta::internal {

// The name of the first literal with that value; empty text when none has it.
std::u16string literalNameFor(Type const& enumeration, int32_t value);

// The public identifier of the first literal with that value, or its name when it has none;
// empty text when no literal has the value.
std::u16string literalPublicIdFor(Type const& enumeration, int32_t value);

// The value of the literal named exactly `name`; boost::bad_lexical_cast without types otherwise.
int32_t literalValueForName(Type const& enumeration, std::u16string const& name);

// The value of the literal the enumeration finds for `publicId`; boost::bad_lexical_cast without
// types otherwise.
int32_t literalValueForPublicId(Type const& enumeration, std::u16string const& publicId);

// `number` when some literal has that value; boost::bad_lexical_cast without types otherwise.
int32_t literalValueForNumber(Type const& enumeration, int32_t number);

// Decimal text of a signed 32-bit number, "-" first when negative, never grouped: persisted text
// must not depend on the process locale.
std::u16string decimalText(int32_t number);

// An optional "+" or "-", then decimal digits only, within the signed 32-bit range; anything else
// raises boost::bad_lexical_cast from std::string to int. Independent of the process locale.
int32_t parseDecimal(std::u16string const& text);

} // namespace qm::zero::meta::internal
