// Lifetimes across models: a seeded random mix of cross-model references, destroys, rollbacks,
// undo and redo, closing models and re-creating them under the same identity, with proxies
// resolved on the way. Run under AddressSanitizer it finds any access to a freed element or model;
// at the end every element implementation is gone.
#include "Soak.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace qm0test;

namespace {

struct World {
    std::mt19937 rng;
    std::array<boost::uuids::uuid, 3> ids{};
    std::array<Model, 3> models;
    std::vector<Item> kept; // handles the "host" keeps, alive or not

    explicit World(unsigned seed) : rng(seed)
    {
        for (std::size_t i = 0; i < models.size(); ++i) {
            models[i] = Model::create(u"world");
            ids[i] = models[i]->getUUID();
        }
    }
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }
    Model& anyModel() { return models[pick(models.size())]; }
    Item anyItem()
    {
        return kept.empty() ? Item() : kept[pick(kept.size())];
    }

    void step()
    {
        switch (pick(11)) {
        case 0:
        case 1:
            if (Model& m = anyModel()) {
                kept.push_back(Item::create(m));
            }
            break;
        case 2: {
            Item a = anyItem(), b = anyItem();
            if (a && b && a != b) {
                a->setPartner(b); // may cross models
            }
            break;
        }
        case 3: {
            Item a = anyItem(), b = anyItem();
            if (a) {
                a->setLink(b);
            }
            break;
        }
        case 4:
            if (Item a = anyItem()) {
                a->destroy();
            }
            break;
        case 5: {
            // Read through the resolving getters (proxies resolve or stay).
            for (Item const& i : kept) {
                if (i) {
                    (void)i->getPartner();
                    (void)i->getLink();
                }
            }
            break;
        }
        case 6: {
            Model& m = anyModel();
            if (m && m->canUndo()) {
                m->undo();
            }
            break;
        }
        case 7: {
            Model& m = anyModel();
            if (m && m->canRedo()) {
                m->redo();
            }
            break;
        }
        case 8: {
            std::size_t i = pick(models.size());
            if (models[i] && pick(4) == 0) {
                models[i]->close();
                // Re-created under the same identity: proxies elsewhere may find new elements.
                models[i] = Model::create(u"again", ids[i]);
            }
            break;
        }
        case 9: {
            Model& m = anyModel();
            if (m) {
                Transaction t = m->beginTransaction(false);
                for (int k = 0; k < 3; ++k) {
                    Item a = anyItem();
                    if (a && a->getModelImpl() == m.getImpl()) {
                        a->setSize(static_cast<long>(pick(9)));
                        if (pick(2)) {
                            a->destroy();
                        }
                    }
                }
                if (pick(2)) {
                    t.rollBack();
                } else {
                    t.commit();
                }
            }
            break;
        }
        case 10:
            if (!kept.empty() && pick(3) == 0) {
                kept.erase(kept.begin() + static_cast<long>(pick(kept.size()))); // the host lets go
            }
            break;
        }
    }
};

} // namespace

class LifetimeStress : public ::testing::TestWithParam<unsigned> {};

TEST_P(LifetimeStress, NoDanglingAndNothingLeft)
{
    MetaPackageQmtest::getInstance();
    int64_t const baseline = qm::zero::Model::Impl::getLiveElementImplCount();
    SCOPED_TRACE(soak::seedTrace(GetParam()));
    {
        World world(GetParam());
        int const steps = soak::steps(400);
        for (int i = 0; i < steps; ++i) {
            try {
                world.step();
            } catch (qm::zero::IncompatibleModelError const&) {
                // a partner in another model is allowed; a refusal here would be a fault
                ADD_FAILURE() << "cross-model partner refused";
            }
            // Every step ends every transaction it opened, in every model it reached.
            for (Model const& m : world.models) {
                ASSERT_FALSE(m && m->isTransactionOpen()) << "step " << i;
                if (m) {
                    ASSERT_EQ(m->getElements().size(), m->getElementCount()) << "step " << i;
                }
            }
            // The element directory finds every element implementation that exists, dead ones
            // included, after any mix of creations, deletions and revivals.
            for (Item const& e : world.kept) {
                qm::zero::Model::Impl* const m = e->getModelImpl();
                ASSERT_EQ(m->findElement(e->getUUID(), qm::zero::FindElementBehavior::INCLUDE_DEAD).getImpl(), e.getImpl())
                    << "step " << i;
                ASSERT_EQ(m->findElement(e->getUUID()).getImpl(), e ? e.getImpl() : nullptr) << "step " << i;
            }
        }
        for (Item const& i : world.kept) {
            if (i) {
                EXPECT_TRUE(i->getModelImpl()->isAlive());
            }
        }
    }
    EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), baseline);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LifetimeStress, ::testing::ValuesIn(soak::seeds({5u, 17u, 23u, 101u, 4242u, 90210u})));

// The element directory under the worst input it can get: UUIDs that differ only in a few bits of
// their first half, so that they start their probes at the same place (the first group, or the
// last, where the probes wrap) and agree in the bits a probe compares first. A seeded mix of
// creations (reusing the UUIDs of elements that are gone), destructions, undo and redo, and
// freeing of what the history held, checked after every step against what must be findable: live
// elements, dead ones that still exist, and nothing else.
class CollidingDirectory : public ::testing::TestWithParam<unsigned> {};

TEST_P(CollidingDirectory, FindsExactlyTheElementsThatExist)
{
    MetaPackageQmtest::getInstance();
    SCOPED_TRACE(soak::seedTrace(GetParam()));
    for (uint64_t const fill : {uint64_t{0}, ~uint64_t{0}}) {
        SCOPED_TRACE(fill == 0 ? "probes from the first group" : "probes from the last group");
        std::mt19937 rng(GetParam());
        auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
        auto idOf = [fill](std::size_t i) {
            boost::uuids::uuid u{};
            uint64_t const high = fill ^ (static_cast<uint64_t>(i + 1) << 40);
            std::memcpy(u.data, &high, sizeof high);
            return u;
        };
        constexpr std::size_t IDS = 160;
        Model model = Model::create(u"colliding");
        std::vector<Item> held(IDS); // the handle of each UUID's newest element, if any
        int const steps = soak::steps(1200);
        for (int step = 0; step < steps; ++step) {
            std::size_t const i = pick(IDS);
            switch (pick(6)) {
            case 0:
            case 1:
                if (!model->findElement(idOf(i))) {
                    held[i] = Item::create(model, idOf(i));
                }
                break;
            case 2:
                if (held[i]) {
                    held[i]->destroy();
                }
                break;
            case 3:
                if (model->canUndo()) {
                    model->undo();
                }
                break;
            case 4:
                if (model->canRedo()) {
                    model->redo();
                }
                break;
            default:
                if (pick(8) == 0) {
                    model->clearUndoHistory();
                }
                held[i] = Item(); // what nothing else holds is freed and leaves the directory
                break;
            }
            std::size_t live = 0;
            for (std::size_t k = 0; k < IDS; ++k) {
                ModelElement const any = model->findElement(idOf(k), qm::zero::FindElementBehavior::INCLUDE_DEAD);
                if (held[k].getImpl() != nullptr && held[k].getImpl()->isAlive()) {
                    ASSERT_EQ(any.getImpl(), held[k].getImpl()) << "step " << step << ", id " << k;
                }
                ModelElement const found = model->findElement(idOf(k));
                if (found) {
                    ASSERT_EQ(found->getUUID(), idOf(k)) << "step " << step;
                    ++live;
                } else {
                    ASSERT_TRUE(!any || !any->isAlive()) << "step " << step << ", id " << k;
                }
            }
            ASSERT_EQ(live, model->getElementCount()) << "step " << step;
            ASSERT_EQ(model->getElements().size(), live) << "step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CollidingDirectory, ::testing::ValuesIn(soak::seeds({3u, 29u, 777u})));

// New UUIDs drawn in batches mixed with given ones: batches committed or rolled back (their handles
// dropped at once, so that elements go before they are filed), given UUIDs of elements that exist
// or existed, destroys, undo and redo, and dropped history.
class DrawnAndGivenUuids : public ::testing::TestWithParam<unsigned> {};

TEST_P(DrawnAndGivenUuids, FindsExactlyTheElementsThatExist)
{
    MetaPackageQmtest::getInstance();
    int64_t const baseline = qm::zero::Model::Impl::getLiveElementImplCount();
    SCOPED_TRACE(soak::seedTrace(GetParam()));
    std::mt19937 rng(GetParam());
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    {
        Model model = Model::create(u"drawn");
        std::vector<boost::uuids::uuid> ids; // every UUID drawn for an element of the model
        std::vector<Item> held;              // per UUID, the handle of its newest element, if kept
        int const steps = soak::steps(500);
        for (int step = 0; step < steps; ++step) {
            switch (pick(6)) {
            case 0:
            case 1: {
                std::size_t const n = 1 + pick(40);
                bool commit = pick(3) != 0;
                std::vector<Item> made; // dropped after the transaction ends
                Transaction transaction = model->beginTransaction(false);
                for (std::size_t k = 0; k < n; ++k) {
                    made.push_back(Item::create(model));
                    ids.push_back(made.back()->getUUID());
                    held.push_back(commit || pick(2) == 0 ? made.back() : Item());
                    if (pick(8) == 0) {
                        // The refused creation dooms the batch.
                        EXPECT_THROW(Item::create(model, made[pick(made.size())]->getUUID()), qm::zero::DuplicateUuidError)
                            << "step " << step;
                        commit = false;
                    }
                }
                if (commit) {
                    transaction.commit();
                }
                break;
            }
            case 2:
                if (!ids.empty()) {
                    std::size_t const i = pick(ids.size());
                    if (model->findElement(ids[i])) {
                        EXPECT_THROW(Item::create(model, ids[i]), qm::zero::DuplicateUuidError) << "step " << step;
                    } else {
                        held[i] = Item::create(model, ids[i]);
                    }
                }
                break;
            case 3:
                if (!ids.empty()) {
                    if (Item const& item = held[pick(ids.size())]) {
                        item->destroy();
                    }
                }
                break;
            case 4:
                if (pick(2) == 0 && model->canUndo()) {
                    model->undo();
                } else if (model->canRedo()) {
                    model->redo();
                }
                break;
            default:
                if (pick(4) == 0) {
                    model->clearUndoHistory();
                }
                if (!ids.empty()) {
                    held[pick(ids.size())] = Item();
                }
                break;
            }
            std::size_t live = 0;
            for (std::size_t k = 0; k < ids.size(); ++k) {
                ModelElement const any = model->findElement(ids[k], qm::zero::FindElementBehavior::INCLUDE_DEAD);
                if (held[k].getImpl() != nullptr && held[k].getImpl()->isAlive()) {
                    ASSERT_EQ(any.getImpl(), held[k].getImpl()) << "step " << step << ", id " << k;
                }
                ModelElement const found = model->findElement(ids[k]);
                if (found) {
                    ASSERT_EQ(found->getUUID(), ids[k]) << "step " << step;
                    ++live;
                } else {
                    ASSERT_TRUE(!any || !any->isAlive()) << "step " << step << ", id " << k;
                }
            }
            ASSERT_EQ(live, model->getElementCount()) << "step " << step;
            ASSERT_EQ(model->getElements().size(), live) << "step " << step;
        }
    }
    EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), baseline);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawnAndGivenUuids, ::testing::ValuesIn(soak::seeds({7u, 61u, 1234u})));

// Elements made without a UUID get random version-4 ones: the fixed fields set, every other bit
// varying, no two alike, and each found again by its UUID.
TEST(NewUuids, AreRandomVersionFourDistinctAndFound)
{
    MetaPackageQmtest::getInstance();
    Model model = Model::create(u"uuids");
    constexpr std::size_t COUNT = 4096;
    std::vector<Item> items;
    std::set<boost::uuids::uuid> seen;
    std::array<uint8_t, 16> anySet{};
    std::array<uint8_t, 16> allSet;
    allSet.fill(0xff);
    Transaction transaction = model->beginTransaction(false);
    for (std::size_t i = 0; i < COUNT; ++i) {
        items.push_back(Item::create(model));
        boost::uuids::uuid const& u = items.back()->getUUID();
        ASSERT_EQ(u.version(), boost::uuids::uuid::version_random_number_based) << u;
        ASSERT_EQ(u.variant(), boost::uuids::uuid::variant_rfc_4122) << u;
        ASSERT_TRUE(seen.insert(u).second) << "repeated " << u;
        ASSERT_NE(std::memcmp(u.data, u.data + 8, 6), 0) << "halves alike " << u;
        for (std::size_t b = 0; b < 16; ++b) {
            anySet[b] |= u.data[b];
            allSet[b] &= u.data[b];
        }
    }
    transaction.commit();
    for (std::size_t b = 0; b < 16; ++b) {
        // Byte 6 keeps the version in its high nibble, byte 8 the variant in its two high bits.
        uint8_t const fixed = b == 6 ? 0xf0 : b == 8 ? 0xc0 : 0x00;
        EXPECT_EQ(anySet[b] | fixed, 0xff) << "byte " << b << " has bits never set";
        EXPECT_EQ(allSet[b] & ~fixed & 0xff, 0) << "byte " << b << " has bits always set";
    }
    for (Item const& item : items) {
        ASSERT_EQ(model->findElement(item->getUUID()).getImpl(), item.getImpl());
    }
}

// From about 400,000 elements on, the directory doubles where it grew by half and by a third:
// every element made across that change is found and listed once, found dead after a rollback,
// and gone once freed.
TEST(NewUuids, FoundAcrossTheLargeTablesGrowths)
{
    MetaPackageQmtest::getInstance();
    int64_t const baseline = qm::zero::Model::Impl::getLiveElementImplCount();
    constexpr std::size_t COUNT = 420000;
    Model model = Model::create(u"large");
    std::vector<Item> items;
    items.reserve(COUNT);
    {
        Transaction transaction = model->beginTransaction(false);
        for (std::size_t i = 0; i < COUNT; ++i) {
            items.push_back(Item::create(model));
        }
        for (Item const& item : items) {
            ASSERT_EQ(model->findElement(item->getUUID()).getImpl(), item.getImpl());
        }
        EXPECT_EQ(model->getElementCount(), COUNT);
        EXPECT_EQ(model->getElements().size(), COUNT);
    }
    EXPECT_EQ(model->getElementCount(), 0u);
    for (Item const& item : items) {
        ASSERT_FALSE(model->findElement(item->getUUID()));
        ASSERT_EQ(model->findElement(item->getUUID(), qm::zero::FindElementBehavior::INCLUDE_DEAD).getImpl(), item.getImpl());
    }
    std::vector<boost::uuids::uuid> ids;
    ids.reserve(COUNT);
    for (Item const& item : items) {
        ids.push_back(item->getUUID());
    }
    items = std::vector<Item>();
    for (boost::uuids::uuid const& id : ids) {
        ASSERT_FALSE(model->findElement(id, qm::zero::FindElementBehavior::INCLUDE_DEAD));
    }
    EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), baseline);
}

// Elements made without a UUID are filed in a batch some creations later; until then every reader
// must see them as filed. Each case runs at every count below, at and past a batch and across the
// table's first growths (by half and by a third in turn), and at a few larger ones.
TEST(NewUuids, UnfiledElementsAreFoundGuardedAndErased)
{
    MetaPackageQmtest::getInstance();
    int64_t const baseline = qm::zero::Model::Impl::getLiveElementImplCount();
    auto createMany = [](Model const& model, std::size_t n) {
        std::vector<Item> items;
        for (std::size_t i = 0; i < n; ++i) {
            items.push_back(Item::create(model));
            EXPECT_EQ(model->findElement(items.back()->getUUID()).getImpl(), items.back().getImpl()) << "item " << i;
        }
        return items;
    };
    auto expectAllFound = [](Model const& model, std::vector<Item> const& items) {
        for (Item const& item : items) {
            ASSERT_EQ(model->findElement(item->getUUID(), qm::zero::FindElementBehavior::INCLUDE_DEAD).getImpl(), item.getImpl());
        }
    };
    struct Case {
        char const* name;
        std::function<void(Model const&, std::size_t)> run;
    };
    std::vector<Case> const cases = {
        {"found and listed", [&](Model const& model, std::size_t n) {
             std::vector<Item> const items = createMany(model, n);
             expectAllFound(model, items);
             EXPECT_EQ(model->getElementCount(), n);
             std::vector<ModelElement> const listed = model->getElements();
             std::set<ModelElement::Impl*> distinct;
             for (ModelElement const& e : listed) {
                 distinct.insert(e.getImpl());
             }
             EXPECT_EQ(distinct.size(), n);
             EXPECT_EQ(listed.size(), n);
             expectAllFound(model, items);
         }},
        {"an explicit UUID of an unfiled one is refused", [&](Model const& model, std::size_t n) {
             std::vector<Item> const items = createMany(model, n);
             for (Item const& item : {items.front(), items.back()}) {
                 EXPECT_THROW(Item::create(model, item->getUUID()), qm::zero::DuplicateUuidError);
             }
             EXPECT_EQ(model->getElementCount(), n);
             expectAllFound(model, items);
         }},
        {"rolled back and freed before filing", [&](Model const& model, std::size_t n) {
             std::vector<boost::uuids::uuid> ids;
             {
                 Transaction transaction = model->beginTransaction(false);
                 for (Item const& item : createMany(model, n)) {
                     ids.push_back(item->getUUID());
                 }
             }
             for (boost::uuids::uuid const& id : ids) {
                 ASSERT_FALSE(model->findElement(id, qm::zero::FindElementBehavior::INCLUDE_DEAD));
             }
             EXPECT_EQ(model->getElementCount(), 0u);
             EXPECT_TRUE(model->getElements().empty());
             // Filing the next batch must not meet the freed ones.
             std::vector<Item> const next = createMany(model, n);
             expectAllFound(model, next);
             EXPECT_EQ(model->getElements().size(), n);
         }},
        {"a dead unfiled one's UUID taken by a new element", [&](Model const& model, std::size_t n) {
             std::vector<Item> dead;
             {
                 Transaction transaction = model->beginTransaction(false);
                 dead = createMany(model, n);
             }
             std::vector<Item> taken;
             for (Item const& item : dead) {
                 ASSERT_FALSE(item);
                 ASSERT_EQ(model->findElement(item->getUUID(), qm::zero::FindElementBehavior::INCLUDE_DEAD).getImpl(),
                           item.getImpl());
                 taken.push_back(Item::create(model, item->getUUID()));
             }
             expectAllFound(model, taken);
             EXPECT_EQ(model->getElements().size(), n);
             dead.clear();
             expectAllFound(model, taken);
         }},
        {"undone and redone", [&](Model const& model, std::size_t n) {
             std::vector<Item> items;
             {
                 Transaction transaction = model->beginTransaction(false);
                 items = createMany(model, n);
                 transaction.commit();
             }
             model->undo();
             EXPECT_EQ(model->getElementCount(), 0u);
             expectAllFound(model, items);
             model->redo();
             EXPECT_EQ(model->getElements().size(), n);
             for (Item const& item : items) {
                 ASSERT_EQ(model->findElement(item->getUUID()).getImpl(), item.getImpl());
             }
         }},
    };
    std::vector<std::size_t> counts;
    for (std::size_t n = 1; n <= 320; ++n) {
        counts.push_back(n);
    }
    counts.insert(counts.end(), {1000u, 4000u});
    for (Case const& c : cases) {
        for (std::size_t const n : counts) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n) + " elements");
            {
                Model model = Model::create(u"unfiled");
                c.run(model, n);
            }
            EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), baseline);
        }
    }
}
