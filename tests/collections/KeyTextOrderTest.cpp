// Text keys compare as shared text, several units at a time: every pair of a family of keys of
// lengths 0 to 13 that share a prefix and differ at one place (by a unit above or below, or in the
// top bit), or only in length, orders as std::u16string orders them, and equal text is equal
// whether or not it is one block; `<` answers as the three-way compare does, and so does a search
// probe of the text from either side, noting exactly the equal text it met. A probe's descents of
// a tree of such keys (which skip the units the bounds met so far share with it) find the bounds
// and entries the text finds, and meet equal text exactly where the tree holds it.

#include <qm/zero/ReferenceAssociativeContainer.hpp>
#include <qm/zero/SharedText.hpp>

#include <gtest/gtest.h>

#include <compare>
#include <random>
#include <string>
#include <vector>

namespace {

using qm::zero::SharedText;
using qm::zero::TextProbe;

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

TEST(KeyTextOrder, EveryPairOrdersAsTheTextDoes) {
    std::vector<std::u16string> const keys = family();
    std::vector<SharedText> shared(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = 0; j < keys.size(); ++j) {
            std::strong_ordering const expected = keys[i].compare(keys[j]) <=> 0;
            ASSERT_EQ(shared[i] <=> shared[j], expected) << i << " against " << j;
            ASSERT_EQ(shared[i] <=> keys[j], expected) << i << " against the text of " << j;
            // The trees' searches ask `<` of two keys, which has a compare of its own.
            ASSERT_EQ(shared[i] < shared[j], keys[i] < keys[j]) << i << " before " << j;
            ASSERT_EQ(SharedText(keys[i]) < shared[i], false) << i << " before a copy of itself";
            ASSERT_EQ(shared[i] == shared[j], keys[i] == keys[j]) << i << " against " << j;
            ASSERT_EQ(shared[i] == keys[j], keys[i] == keys[j]) << i << " against the text of " << j;
            TextProbe const probe(shared[i]);
            ASSERT_EQ(probe < shared[j], keys[i] < keys[j]) << "probe " << i << " before " << j;
            ASSERT_EQ(probe.metEqual(), keys[i] == keys[j]) << "probe " << i << " met " << j;
            ASSERT_EQ(shared[j] < probe, keys[j] < keys[i]) << j << " before probe " << i;
            ASSERT_EQ(probe.metEqual(), keys[i] == keys[j]) << "probe " << i << " met " << j << " from the left";
        }
    }
}

TEST(KeyTextOrder, ProbesDescendToTheBoundsTheTextFinds) {
    using Tree = qm::zero::internal::MultimapEntries<std::u16string, int>;
    std::vector<std::u16string> const keys = family();
    for (unsigned const seed : {1U, 2U, 3U}) {
        // About half the family, some keys twice, filed in a shuffled order so that the trees differ.
        std::mt19937 random(seed);
        std::vector<std::u16string> filed;
        for (std::u16string const& key : keys) {
            for (unsigned n = random() % 3; n > 0; --n) {
                filed.push_back(key);
            }
        }
        std::shuffle(filed.begin(), filed.end(), random);
        Tree tree;
        for (std::u16string const& key : filed) {
            tree.emplace(SharedText(key), 0);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            SharedText const key(keys[i]);
            bool const held = tree.count(key) > 0;
            TextProbe const upper(key);
            ASSERT_EQ(tree.upper_bound(upper), tree.upper_bound(key)) << "seed " << seed << ", key " << i;
            ASSERT_EQ(upper.metEqual(), held) << "seed " << seed << ", key " << i;
            TextProbe const lower(key);
            ASSERT_EQ(tree.lower_bound(lower), tree.lower_bound(key)) << "seed " << seed << ", key " << i;
            ASSERT_EQ(lower.metEqual(), held) << "seed " << seed << ", key " << i;
            ASSERT_EQ(tree.find(TextProbe(std::u16string_view(keys[i]))), tree.find(key)) << "seed " << seed << ", key " << i;
        }
    }
}

} // namespace
