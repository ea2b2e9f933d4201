// A seeded random history of node creations, moves, renames, value sets and destructions in many
// transactions, some refused and some rolled back: undoing all of it gives the start exactly,
// redoing all of it the end.
#include "Soak.hpp"
#include "ModelTest.hpp"

#include <algorithm>
#include <random>

using namespace modeltest;

namespace {

// Members are built in the order they are declared: owner is created in model, so model has to
// stay above it.
struct History {
    Model model = Model::create(u"history");
    InstanceModel owner = InstanceModel::create(model);
    std::mt19937 rng;

    explicit History(unsigned seed) : rng(seed) {}

    // Draws from 0 to n - 1 with equal chance. n must be at least 1, because for 0 the upper bound
    // would wrap round to the largest size_t.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

    std::vector<NodeInstance> nodes() const {
        std::vector<NodeInstance> out;
        for (ModelElement const& element : model->getElements()) {
            if (auto* impl = dynamic_cast<NodeInstance::Impl*>(element.getImpl())) {
                out.emplace_back(impl);
            }
        }
        // Sorted by UUID, so that a drawn index does not depend on the order in which the model
        // lists its elements.
        std::sort(out.begin(), out.end(), [](NodeInstance const& a, NodeInstance const& b) { return a->getUUID() < b->getUUID(); });
        return out;
    }

    // Few names, so that keys collide.
    std::u16string name() { return std::u16string(1, static_cast<char16_t>(u'a' + pick(4))); }

    // Eight equally likely draws, two of which create a node. Destruction needs a second draw of
    // one in two, so it comes up in about one step of sixteen and the tree tends to grow.
    void step() {
        std::vector<NodeInstance> const all = nodes();
        // Gives a null handle while there are no nodes, hence the test in each case. The list was
        // taken before the step, so a node made in this step cannot be drawn as its own parent.
        auto any = [&] { return all.empty() ? NodeInstance() : all[pick(all.size())]; };
        switch (pick(8)) {
        case 0:
        case 1: {
            NodeInstance const made = NodeInstance::create(model);
            made->setP_Name(name());
            made->setInstanceModel(owner);
            if (NodeInstance const parent = any()) {
                made->setParent(parent);
            }
            break;
        }
        case 2:
            if (NodeInstance const n = any()) {
                NodeInstance const p = any();
                // Rules out p being n itself and nothing more: p may still lie below n or already
                // have a child of that name. One draw in four detaches n instead.
                if (p != n) {
                    n->setParent(pick(4) == 0 ? NodeInstance() : p);
                }
            }
            break;
        case 3:
            if (NodeInstance const n = any()) {
                n->setP_Name(name());
            }
            break;
        case 4:
            if (NodeInstance const n = any()) {
                ValueSet const set = ValueSet::create(model);
                // The key is one of four letters, so a node has room for four sets at most and a
                // repeated key collides.
                set->setParentSetUUID(name());
                n->getPropertyValuesMutable().insert(set, qm::zero::CollisionResolution::THROW_ON_COLLISION);
            }
            break;
        case 5:
            if (NodeInstance const n = any()) {
                n->setCurrent(pick(2) == 0);
                n->getSourceInstancesMutable().push_back(any());
            }
            break;
        case 6:
            if (NodeInstance const n = any()) {
                n->setSpecificationProxy(pick(2) ? proxy::ProxySource::create(model) : proxy::ProxySource());
            }
            break;
        case 7:
            if (NodeInstance const n = any(); n && pick(2) == 0) {
                n->destroy();
            }
            break;
        }
    }
};

} // namespace

class NodeRoundTrip : public ::testing::TestWithParam<unsigned> {};

TEST_P(NodeRoundTrip, UndoAllThenRedoAll) {
    SCOPED_TRACE(soak::seedTrace(GetParam()));
    History h(GetParam());
    // The snapshot function reads through a reference to h, so every call describes the model as
    // it stands at that moment.
    expectRoundTrip(h, [&] { return snapshot(h.model, h.owner); }, 20, 150);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NodeRoundTrip, ::testing::ValuesIn(soak::seeds({1u, 7u, 42u, 2026u})));
