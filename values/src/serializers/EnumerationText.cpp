#include <qm/zero/meta/internal/EnumerationText.hpp>

#include <limits>
#include <string>
#include <typeinfo>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <boost/throw_exception.hpp>

namespace qm::zero::meta::internal {

namespace {

// The first literal, in literal order, with that value; an empty handle when none has it (or the
// type is no enumeration).
EnumLiteral firstLiteralWithValue(Type const& enumeration, int32_t value) {
    Enum const e(enumeration);
    if (!e)
        return EnumLiteral();
    for (EnumLiteral const& literal : e->getLiterals()) {
        if (literal && literal->getValue() == value)
            return literal;
    }
    return EnumLiteral();
}

[[noreturn]] void raiseNoLiteral() {
    // Made without source and target types, as for any text that names no literal.
    throw boost::bad_lexical_cast();
}

[[noreturn]] void raiseMalformedNumber() {
    boost::throw_exception(boost::bad_lexical_cast(typeid(std::string), typeid(int)));
}

} // namespace

std::u16string literalNameFor(Type const& enumeration, int32_t value) {
    EnumLiteral const literal = firstLiteralWithValue(enumeration, value);
    return literal ? literal->getName() : std::u16string();
}

std::u16string literalPublicIdFor(Type const& enumeration, int32_t value) {
    EnumLiteral const literal = firstLiteralWithValue(enumeration, value);
    if (!literal)
        return std::u16string();
    auto const& publicId = literal->getPublicId();
    return publicId ? *publicId : literal->getName();
}

int32_t literalValueForName(Type const& enumeration, std::u16string const& name) {
    Enum const e(enumeration);
    if (e) {
        // Exact and case-sensitive, the comparison that orders the literals.
        for (EnumLiteral const& literal : e->getLiterals()) {
            if (literal && literal->getName() == name)
                return literal->getValue();
        }
    }
    raiseNoLiteral();
}

int32_t literalValueForPublicId(Type const& enumeration, std::u16string const& publicId) {
    Enum const e(enumeration);
    if (e) {
        EnumLiteral const literal = e->getLiteralByPublicId(publicId);
        if (literal)
            return literal->getValue();
    }
    raiseNoLiteral();
}

int32_t literalValueForNumber(Type const& enumeration, int32_t number) {
    if (!firstLiteralWithValue(enumeration, number))
        raiseNoLiteral();
    return number;
}

std::u16string decimalText(int32_t number) {
    // Widened first so that the lowest number has a magnitude.
    long long magnitude = number;
    bool const negative = magnitude < 0;
    if (negative)
        magnitude = -magnitude;
    char16_t digits[12];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::u16string text;
    text.reserve(count + 1);
    if (negative)
        text.push_back(u'-');
    while (count > 0)
        text.push_back(digits[--count]);
    return text;
}

int32_t parseDecimal(std::u16string const& text) {
    std::size_t position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == u'+' || text[position] == u'-')) {
        negative = text[position] == u'-';
        ++position;
    }
    if (position == text.size())
        raiseMalformedNumber();
    // The magnitude is bounded by the range of the sign read, so the lowest value is accepted.
    long long accumulated = 0;
    long long const limit = negative ? -static_cast<long long>(std::numeric_limits<int32_t>::min())
                                     : static_cast<long long>(std::numeric_limits<int32_t>::max());
    for (; position < text.size(); ++position) {
        char16_t const c = text[position];
        if (c < u'0' || c > u'9')
            raiseMalformedNumber();
        accumulated = accumulated * 10 + (c - u'0');
        if (accumulated > limit)
            raiseMalformedNumber();
    }
    return static_cast<int32_t>(negative ? -accumulated : accumulated);
}

} // namespace qm::zero::meta::internal
