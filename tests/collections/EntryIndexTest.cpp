// The multimap's entry index on its own: every element's entries found, each once, across the
// table's growth, its rebuilds when erased slots fill it, tables smaller than a probe group,
// probes that wrap from the last slot to the first, and keys growing past the size from which
// their entries are indexed and shrinking back, checked against a plain list of the entries; and
// the number of slots it takes for a given number of entries.

#include "Soak.hpp"

#include <qm/zero/internal/MultimapEntryIndex.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

using qm::zero::ModelElement;

// A handle that only carries an address: the index reads elements from the entries and never
// looks into them.
struct AddressHandle {
    ModelElement::Impl* impl = nullptr;
    ModelElement::Impl* getImpl() const noexcept { return impl; }
};

using Entries = std::multimap<int, AddressHandle>;
using Index = qm::zero::internal::MultimapEntryIndex<Entries>;
using Table = qm::zero::internal::EntryTable<Entries::iterator>;

ModelElement::Impl* elementAt(std::size_t i) {
    // Aligned like allocated elements, so that the hash sees the addresses it is made for.
    return reinterpret_cast<ModelElement::Impl*>(std::uintptr_t{0x7f0000100000} + 96 * i);
}

struct Case {
    char const* name;
    std::size_t elements; // distinct elements in play
    int keys;             // distinct keys they are filed under
    int steps;
};

class EntryIndexRun : public ::testing::TestWithParam<Case> {};

// Random filings (some elements twice under one key, as the far end's basicAdd may) and
// removals; after each step the element touched, and every so often every element, is looked up
// under every key and compared with the plain list.
TEST_P(EntryIndexRun, FindsEveryEntryOnceThroughGrowthRebuildsAndWraps) {
    Case const c = GetParam();
    for (unsigned const seed : soak::seeds({1, 2, 3})) {
        SCOPED_TRACE(soak::seedTrace(seed));
        std::mt19937 random(seed);
        Entries entries;
        Index index;
        std::vector<std::pair<int, ModelElement::Impl*>> expected;

        auto count = [&](int key, ModelElement::Impl* element) {
            return std::count(expected.begin(), expected.end(), std::make_pair(key, element));
        };
        auto check = [&](ModelElement::Impl* element) {
            for (int key = 0; key < c.keys; ++key) {
                auto const filed = count(key, element);
                auto const found = index.find(entries, key, element);
                ASSERT_EQ(found != entries.end(), filed > 0) << "key " << key;
                if (filed > 0) {
                    EXPECT_EQ(found->first, key);
                    EXPECT_EQ(found->second.impl, element);
                }
                EXPECT_EQ(index.filedOnce(entries, key, element), filed == 1) << "key " << key;
            }
        };

        // A key's entries all have a slot or none has, and all have past the index's crowd.
        auto checkSlots = [&](int key) {
            auto const [first, last] = entries.equal_range(key);
            auto const under = std::distance(first, last);
            std::ptrdiff_t indexed = 0;
            for (auto it = first; it != last; ++it) {
                indexed += index.indexes(it) ? 1 : 0;
            }
            ASSERT_TRUE(indexed == 0 || indexed == under) << "key " << key << ": " << indexed << " of " << under;
            if (under > static_cast<std::ptrdiff_t>(Index::CROWD)) {
                ASSERT_EQ(indexed, under) << "key " << key;
            }
        };

        int const steps = soak::steps(c.steps);
        for (int step = 0; step < steps; ++step) {
            ModelElement::Impl* const element = elementAt(random() % c.elements);
            int const key = static_cast<int>(random() % static_cast<unsigned>(c.keys));
            // Filing wins a little over removal, so the tables grow and then churn at their size.
            if (random() % 5 < 3 || expected.empty()) {
                if (random() % 2 == 0) {
                    index.fileLast(entries, key, AddressHandle{element});
                } else {
                    index.file(entries, entries.lower_bound(key), key, AddressHandle{element});
                }
                expected.emplace_back(key, element);
            } else {
                auto const& [goneKey, gone] = expected[random() % expected.size()];
                auto const entry = index.find(entries, goneKey, gone);
                ASSERT_NE(entry, entries.end());
                auto const e = std::find(expected.begin(), expected.end(), std::make_pair(goneKey, gone));
                std::ptrdiff_t const at = e - expected.begin();
                index.unfile(entries, entry);
                checkSlots(goneKey);
                expected.erase(expected.begin() + at);
                check(expected.empty() ? element : elementAt(random() % c.elements));
            }
            check(element);
            checkSlots(key);
            ASSERT_EQ(entries.size(), expected.size());
            if (step % 500 == 0 || step == steps - 1) {
                for (std::size_t i = 0; i < c.elements; ++i) {
                    check(elementAt(i));
                }
                for (int k = 0; k < c.keys; ++k) {
                    checkSlots(k);
                }
            }
            if (::testing::Test::HasFailure()) {
                FAIL() << "at step " << step;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, EntryIndexRun,
                         ::testing::Values(Case{"smallerThanAGroup", 5, 2, 400}, Case{"aboutOneGroup", 14, 2, 1500},
                                           Case{"someGroups", 60, 3, 3000}, Case{"manyGroups", 1500, 4, 12000},
                                           Case{"keysAroundTheCrowd", 40, 60, 4000}),
                         [](auto const& info) { return std::string(info.param.name); });

// The table keeps at most seven entries in eight slots: the smallest power of two (eight or more)
// that does. At 10^5 entries that is 2^17 slots.
TEST(EntryTable, TakesTheFewestSlotsForSevenEighthsLoad) {
    struct Load {
        std::size_t entries;
        std::size_t slots;
    };
    for (Load const load : {Load{1, 8}, Load{7, 8}, Load{8, 16}, Load{14, 16}, Load{15, 32}, Load{100000, 131072},
                            Load{114688, 131072}, Load{114689, 262144}}) {
        Entries entries;
        std::vector<Entries::iterator> filed;
        for (std::size_t i = 0; i < load.entries; ++i) {
            filed.push_back(entries.emplace(0, AddressHandle{elementAt(i)}));
        }
        Table grown;
        for (auto const entry : filed) {
            grown.insert(entry->second.impl, entry);
        }
        Table reserved;
        reserved.reserve(load.entries);
        EXPECT_EQ(grown.capacity(), load.slots) << load.entries << " entries filed one by one";
        EXPECT_EQ(reserved.capacity(), load.slots) << load.entries << " entries reserved";
    }
}

} // namespace
