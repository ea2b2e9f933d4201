// Lifetimes across models: a seeded random mix of cross-model references, destroys, rollbacks,
// undo and redo, closing models and re-creating them under the same identity, with proxies
// resolved on the way. Run under AddressSanitizer it finds any access to a freed element or model;
// at the end every element implementation is gone.
#include "Soak.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>

#include <array>
#include <random>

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
