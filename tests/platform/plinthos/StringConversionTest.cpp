/*
 * Checks conversion between UTF-8 and UTF-16 in both directions: valid text must survive the round
 * trip unchanged, and malformed input must come out as U+FFFD instead of raising an error.
 */
#include "ustring/ustring.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringConversion, RoundTripsEveryPlane) {
    // ASCII, two-unit, three-unit and four-unit (surrogate pair) characters.
    std::u16string const text = u"Ab\u00e9\u20ac\U0001F600";
    std::string const utf8 = ustring_to_utf8(text);
    EXPECT_EQ(utf8, "Ab\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(to_ustring(utf8), text);
    // The explicit length 3 keeps the embedded NUL; a conversion that stopped at a terminator
    // would yield just "a".
    EXPECT_EQ(to_ustring(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(StringConversion, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        char const* label;
        std::string utf8;
        std::u16string expected;
    } const cases[] = {
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence at the end", "a\xE2\x82", u"a\uFFFD"},
        {"sequence broken by ASCII", "\xE2x", u"\uFFFDx"},
        {"overlong encoding", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond the last plane", "\xF4\x90\x80\x80", u"\uFFFD"},
    };
    // A bad sequence counts once, not once per byte: the four bytes F4 90 80 80 give a single
    // U+FFFD.
    for (auto const& c : cases)
        EXPECT_EQ(to_ustring(c.utf8), c.expected) << c.label;

    // The expected literal is split before b because a hex escape swallows all hex digits that
    // follow, and b is one.
    EXPECT_EQ(ustring_to_utf8(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(ustring_to_utf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

} // namespace
