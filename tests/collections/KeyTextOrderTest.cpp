// Text keys compare as shared text, several units at a time, and a map entry's key compares
// through the units' address it keeps: every pair of a family of keys of lengths 0 to 13 that
// share a prefix and differ at one place (by a unit above or below, in the top bit, or an embedded
// U+0000), or only in length, orders as std::u16string orders them, whichever forms meet, and
// equal text is equal whether or not it is one block.

#include <qm/zero/SharedText.hpp>
#include <qm/zero/internal/FiledText.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using qm::zero::SharedText;
using qm::zero::internal::FiledText;

std::vector<std::u16string> family() {
    std::u16string const base = u"node-12345678";
    std::vector<std::u16string> keys;
    for (std::size_t length = 0; length <= base.size(); ++length) {
        std::u16string const prefix = base.substr(0, length);
        keys.push_back(prefix);
        for (std::size_t at = 0; at < length; ++at) {
            for (char16_t const unit : {char16_t(prefix[at] + 1), char16_t(prefix[at] - 1), char16_t(0x8000), char16_t(0xFFFF), char16_t(0)}) {
                std::u16string changed = prefix;
                changed[at] = unit;
                keys.push_back(changed);
            }
        }
    }
    return keys;
}

// Every ordering of keys[i] against keys[j] through each pair of forms.
void expectTextOrder(std::vector<std::u16string> const& keys) {
    std::vector<SharedText> const shared(keys.begin(), keys.end());
    std::vector<FiledText> filed;
    for (SharedText const& text : shared) {
        filed.emplace_back(text);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = 0; j < keys.size(); ++j) {
            std::strong_ordering const expected = keys[i].compare(keys[j]) <=> 0;
            bool const same = keys[i] == keys[j];
            ASSERT_EQ(shared[i] <=> shared[j], expected) << i << " against " << j;
            ASSERT_EQ(shared[i] <=> keys[j], expected) << i << " against the text of " << j;
            ASSERT_EQ(shared[i] == shared[j], same) << i << " against " << j;
            ASSERT_EQ(shared[i] == keys[j], same) << i << " against the text of " << j;
            ASSERT_EQ(filed[i] <=> filed[j], expected) << "filed " << i << " against filed " << j;
            ASSERT_EQ(filed[i] <=> shared[j], expected) << "filed " << i << " against " << j;
            ASSERT_EQ(shared[i] <=> filed[j], expected) << i << " against filed " << j;
            ASSERT_EQ(filed[i] <=> keys[j], expected) << "filed " << i << " against the text of " << j;
            ASSERT_EQ(filed[i] <=> std::u16string_view(keys[j]), expected) << "filed " << i << " against a view of " << j;
            ASSERT_EQ(filed[i] == filed[j], same) << "filed " << i << " against filed " << j;
        }
    }
}

TEST(KeyTextOrder, EveryPairOrdersAsTheTextDoes) { expectTextOrder(family()); }

// Keys too long for the filed key to keep their length beside the address (2^16 units and more)
// are compared through their blocks, in the same order, also against keys just short of that.
TEST(KeyTextOrder, KeysBeyondThePackedLengthOrderAsTheTextDoes) {
    std::size_t const packedLimit = std::size_t{1} << 16;
    std::u16string const longest(packedLimit + 8, u'n');
    std::vector<std::u16string> keys;
    for (std::size_t const length : {packedLimit - 1, packedLimit, packedLimit + 1, packedLimit + 8}) {
        std::u16string const prefix = longest.substr(0, length);
        keys.push_back(prefix);
        for (char16_t const unit : {u'm', u'o', char16_t(0)}) {
            std::u16string last = prefix;
            last.back() = unit;
            keys.push_back(last);
        }
    }
    keys.push_back(u"n");
    expectTextOrder(keys);
}

// A map entry's key found by units of the same text in another block, or by the text itself.
TEST(KeyTextOrder, EntryKeysFindTheirTextInAnyForm) {
    std::vector<std::u16string> keys = family();
    std::map<FiledText, std::size_t, std::less<>> entries;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        entries.emplace(SharedText(keys[i]), i);
    }
    std::vector<std::u16string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    ASSERT_EQ(entries.size(), sorted.size());
    auto entry = entries.begin();
    for (std::u16string const& text : sorted) {
        EXPECT_EQ(entry->first.str(), text);
        EXPECT_EQ(entries.find(text), entry);
        EXPECT_EQ(entries.find(SharedText(text)), entry);
        ++entry;
    }
}

} // namespace
