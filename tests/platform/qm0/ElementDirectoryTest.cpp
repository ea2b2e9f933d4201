// The element directory on its own, against a reference map: seeded mixes of filing (drawn and
// given UUIDs), finding, replacing an element by another under its UUID, erasing and listing, with
// elements whose addresses keep the hash bits beside them and elements whose addresses leave no
// room (kept bare), in a directory whose bits cover the table and in one whose bits cover only its
// first groups, so that the growths past them read the elements' UUIDs.
#include "ElementDirectory.hpp"

#include "Support.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace qm0test;
using qm::zero::internal::BasicElementDirectory;
using Element = qm::zero::ModelElement::Impl;

namespace {

// An element whose block starts 8 bytes past a 16-byte boundary: its address has no low bits free.
class Offset : public Element {
public:
    Offset(Model const& model, boost::uuids::uuid const& uuid) : Element(model, uuid) {}
    ~Offset() override
    {
        m_refCount = REFCOUNT_DELETING;
        std::atomic_thread_fence(std::memory_order_seq_cst);
    }
    static void* operator new(std::size_t size) { return static_cast<char*>(::operator new(size + 8)) + 8; }
    static void operator delete(void* block) noexcept { ::operator delete(static_cast<char*>(block) - 8); }
};

ModelElement make(Model const& model, boost::uuids::uuid const& uuid, bool offset)
{
    ModelElement element = offset ? ModelElement(new Offset(model, uuid)) : ModelElement(Item::create(model, uuid).getImpl());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(element.getImpl()) % 16 != 0, offset);
    return element;
}

enum class Ids { RANDOM, SAME_START_FIRST, SAME_START_LAST };
enum class Kinds { ALIGNED, OFFSET, MIXED };

// UUIDs whose hashes agree in their top 29 bits and their seven low ones (the second half zero,
// the first varying only in bits the hash folds into neither), so that every probe starts in the
// same group, the first or the last, and compares the same control byte.
boost::uuids::uuid idOf(Ids ids, std::size_t i, std::mt19937_64& rng)
{
    boost::uuids::uuid u{};
    if (ids == Ids::RANDOM) {
        uint64_t const words[2] = {rng(), rng()};
        std::memcpy(u.data, words, sizeof words);
        return u;
    }
    uint64_t const fill = ids == Ids::SAME_START_FIRST ? 0 : ~uint64_t{0} << 43;
    uint64_t const first = fill | (static_cast<uint64_t>(i + 1) << 8);
    std::memcpy(u.data, &first, sizeof first);
    return u;
}

struct Case {
    char const* name;
    void (*run)(Ids, Kinds, std::size_t, unsigned);
};

template <class Directory>
void runMix(Ids ids, Kinds kinds, std::size_t count, unsigned seed)
{
    std::mt19937_64 rng(seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    // Two elements per UUID, in two models, one of each kind when mixed.
    Model first = Model::create(u"first");
    Model second = Model::create(u"second");
    std::vector<boost::uuids::uuid> uuids;
    std::vector<ModelElement> one, other;
    for (std::size_t i = 0; i < count; ++i) {
        uuids.push_back(idOf(ids, i, rng));
        bool const offset = kinds == Kinds::OFFSET || (kinds == Kinds::MIXED && i % 2 == 0);
        one.push_back(make(first, uuids.back(), offset));
        other.push_back(make(second, uuids.back(), kinds == Kinds::MIXED ? !offset : offset));
    }
    // The models' own directories filed them too, bare or not, across their growths.
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(first->findElement(uuids[i]).getImpl(), one[i].getImpl()) << "id " << i;
        ASSERT_EQ(second->findElement(uuids[i]).getImpl(), other[i].getImpl()) << "id " << i;
    }
    Directory directory;
    std::map<std::size_t, Element*> filed; // by index of the UUID
    auto expectFound = [&](std::size_t i, int step) {
        auto const it = filed.find(i);
        ASSERT_EQ(directory.find(uuids[i]), it == filed.end() ? nullptr : it->second) << "step " << step << ", id " << i;
    };
    // Every step checks the UUID it touched; every sixteenth all of them and the listing.
    auto check = [&](std::size_t touched, int step) {
        ASSERT_EQ(directory.size(), filed.size()) << "step " << step;
        expectFound(touched, step);
        if (step % 16 == 0) {
            for (std::size_t i = 0; i < count; ++i) {
                expectFound(i, step);
            }
            std::multiset<Element*> listed;
            directory.forEach([&](Element* element) { listed.insert(element); });
            std::multiset<Element*> expected;
            for (auto const& [i, element] : filed) {
                expected.insert(element);
            }
            ASSERT_EQ(listed, expected) << "step " << step;
        }
    };
    int const steps = static_cast<int>(count) * 8;
    for (int step = 0; step < steps; ++step) {
        std::size_t const i = pick(count);
        Element* const mine = (pick(2) == 0 ? one : other)[i].getImpl();
        auto const it = filed.find(i);
        // Filing outweighs erasing, so that the table grows through its first counts.
        switch (pick(8)) {
        case 0:
        case 1:
        case 2:
            if (it == filed.end()) {
                directory.insertDrawn(mine);
                filed[i] = mine;
            }
            break;
        case 3:
        case 4: {
            bool inserted = false;
            auto const slot = directory.findOrInsert(mine, inserted);
            ASSERT_EQ(inserted, it == filed.end()) << "step " << step;
            ASSERT_EQ(slot.get(), inserted ? mine : it->second) << "step " << step;
            if (!inserted && pick(2) == 0) {
                slot.set(mine);
            }
            filed[i] = slot.get();
            break;
        }
        case 5:
            // Only the element filed goes; the other one under its UUID is not there to erase.
            directory.erase(mine);
            if (it != filed.end() && it->second == mine) {
                filed.erase(it);
            }
            break;
        default:
            if (it != filed.end() && pick(3) == 0) {
                directory.erase(it->second);
                filed.erase(it);
            }
            break;
        }
        check(i, step);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    for (auto const& [i, element] : filed) {
        directory.erase(element);
    }
    EXPECT_EQ(directory.size(), 0u);
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(directory.find(uuids[i]), nullptr);
    }
}

class ElementDirectoryMix : public ::testing::TestWithParam<unsigned> {};

TEST_P(ElementDirectoryMix, FindsListsAndErasesExactlyWhatWasFiled)
{
    MetaPackageQmtest::getInstance();
    int64_t const baseline = qm::zero::Model::Impl::getLiveElementImplCount();
    // Three bits cover eight groups (56 elements): past them every growth reads the UUIDs.
    static_assert(BasicElementDirectory<3>::COVERED_GROUPS == 8);
    std::vector<Case> const cases = {
        {"bits covering the table", &runMix<qm::zero::internal::ElementDirectory>},
        {"bits covering eight groups", &runMix<BasicElementDirectory<3>>},
    };
    for (Case const& c : cases) {
        for (Ids const ids : {Ids::RANDOM, Ids::SAME_START_FIRST, Ids::SAME_START_LAST}) {
            for (Kinds const kinds : {Kinds::ALIGNED, Kinds::OFFSET, Kinds::MIXED}) {
                for (std::size_t const count : {std::size_t{40}, std::size_t{300}}) {
                    SCOPED_TRACE(testing::Message() << c.name << ", ids " << static_cast<int>(ids) << ", kinds "
                                                    << static_cast<int>(kinds) << ", " << count << " UUIDs, seed " << GetParam());
                    c.run(ids, kinds, count, GetParam());
                    if (HasFatalFailure()) {
                        return;
                    }
                }
            }
        }
    }
    EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), baseline);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ElementDirectoryMix, ::testing::Values(1u, 2u, 3u));

} // namespace
