// A seeded random history over the leaves of the instance tree (ports, connectors, property set
// values and property values, with the nodes they hang on) in many transactions, some refused and
// some rolled back: undoing all of it gives the start exactly, redoing all of it the end.
#include "Soak.hpp"
#include "LeafTest.hpp"

#include <algorithm>
#include <random>

using namespace modeltest;

namespace {

// Holds one model and the generator that drives its changes. Each choice below is drawn from
// `rng`, so a seed replays the same draws with the same standard library;
// `std::uniform_int_distribution` may draw differently in another one.
struct LeafHistory {
    Model model = Model::create(u"leaves");
    // Built from `model`, so it has to stay declared after it: members are initialised in
    // declaration order.
    InstanceModel owner = InstanceModel::create(model);
    std::mt19937 rng;
    HostArray arrays[3]{HostArray(1.0), HostArray(2.0), HostArray(3.0)};

    explicit LeafHistory(unsigned seed) : rng(seed) {}

    // The distribution's bounds are inclusive, hence `n - 1`: pick(3) gives 0, 1 or 2. `n` must be
    // at least 1, as 0 would wrap round to the largest `std::size_t`.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }
    bool chance(std::size_t oneIn) { return pick(oneIn) == 0; }

    template <class X>
    std::vector<X> all() const {
        std::vector<X> out;
        for (ModelElement const& element : model->getElements()) {
            // The cast also lets through elements of classes derived from `X::Impl`.
            if (auto* impl = dynamic_cast<typename X::Impl*>(element.getImpl())) {
                out.emplace_back(impl);
            }
        }
        // Sorting by UUID makes an index drawn by `any` independent of the order in which the
        // model lists its elements.
        std::sort(out.begin(), out.end(), [](X const& a, X const& b) { return a->getUUID() < b->getUUID(); });
        return out;
    }

    // Answers an empty handle when there is no such element, and otherwise one time in six. With
    // four elements each comes up 5 times in 24. Callers use the empty handle to clear a link or
    // to fall to their next branch. The emptiness test must come first, since `pick` cannot take
    // 0.
    template <class X>
    X any() {
        std::vector<X> const elements = all<X>();
        return elements.empty() || chance(6) ? X() : elements[pick(elements.size())];
    }

    // Few names, so that keys collide.
    std::u16string name() { return std::u16string(1, static_cast<char16_t>(u'a' + pick(3))); }

    // Makes one of sixteen kinds of change, equally likely. Nothing is caught here: a refused call
    // leaves the step at once, and what the step did before it is left for the caller to keep or
    // roll back.
    void step() {
        switch (pick(16)) {
        case 0: {
            NodeInstance const made = NodeInstance::create(model);
            made->setP_Name(name());
            made->setInstanceModel(owner);
            break;
        }
        case 1: {
            PortInstance const made = PortInstance::create(model);
            // Named before it is filed, so that the parent's map sees the drawn name and can
            // refuse a taken one.
            made->setP_Name(name());
            made->setInstanceModel(owner);
            made->setParent(any<NodeInstance>());
            break;
        }
        case 2: {
            ConnectorInstance const made = ConnectorInstance::create(model);
            made->setP_Name(name());
            // Source and destination are drawn separately, so they can be the same port, or either
            // can be empty.
            made->setSource(any<PortInstance>());
            made->setDest(any<PortInstance>());
            made->setParent(any<NodeInstance>());
            break;
        }
        case 3:
            if (PortInstance const p = any<PortInstance>()) {
                // A refusal here skips the action below, so a refused move changes neither.
                p->setParent(any<NodeInstance>());
                p->setAction(static_cast<PortAction>(pick(3)));
            }
            break;
        case 4:
            if (ConnectorInstance const c = any<ConnectorInstance>()) {
                switch (pick(3)) {
                case 0:
                    c->setSource(any<PortInstance>());
                    break;
                case 1:
                    c->setDest(any<PortInstance>());
                    break;
                default:
                    c->setParent(any<NodeInstance>());
                }
            }
            break;
        case 5:
            if (PortInstance const p = any<PortInstance>()) {
                p->setP_Name(name());
            } else if (ConnectorInstance const c = any<ConnectorInstance>()) {
                c->setP_Name(name());
            }
            break;
        case 6:
            // With nodes present, a value set is made 5 times in 12 (5/6 for a node, then 1/2).
            // The other 7 go to a set value, including the draws that gave no node.
            if (NodeInstance const n = any<NodeInstance>(); n && chance(2)) {
                ValueSet const made = ValueSet::create(model);
                made->setParentSetUUID(name());
                n->getPropertyValuesMutable().insert(made, qm::zero::CollisionResolution::THROW_ON_COLLISION);
            } else {
                setValue(name());
            }
            break;
        case 7: {
            PropertyValue const made = PropertyValue::create(model);
            made->setP_Name(name());
            made->setParent(any<PropertySetValue>());
            break;
        }
        case 8:
            if (PropertyValue const v = any<PropertyValue>()) {
                if (chance(2)) {
                    v->setParent(any<PropertySetValue>());
                } else {
                    v->setP_Name(name());
                }
            }
            break;
        case 9:
            if (PropertyValue const v = any<PropertyValue>()) {
                v->setCachedValue(chance(4) ? nullptr : arrays[pick(3)].array);
            }
            break;
        case 10:
            if (PropertyValue const v = any<PropertyValue>()) {
                // Clearing one time in three keeps the list short while still letting it reach
                // several entries.
                if (chance(3)) {
                    v->getDimensionsMutable().clear();
                } else {
                    v->getDimensionsMutable().push_back(pick(4));
                }
            }
            break;
        case 11:
            if (PropertyValue const v = any<PropertyValue>()) {
                v->setValue(name());
                v->setUnits(name());
                v->setReadOnly(chance(2));
                v->setIsDirty(chance(2));
                v->setCurrent(chance(2));
            }
            break;
        case 12:
            if (PropertyValue const v = any<PropertyValue>()) {
                // An empty handle takes the link away, so links are set, replaced and cleared over
                // a history.
                v->setPropertyUsageProxy(chance(2) ? proxy::ProxySource::create(model) : proxy::ProxySource());
                v->setDefinition(chance(2) ? AnalysisPropertyDefinition::create(model) : AnalysisPropertyDefinition());
            }
            break;
        case 13:
            if (PortInstance const p = any<PortInstance>()) {
                p->setSpecificationProxy(chance(2) ? proxy::ProxySource::create(model) : proxy::ProxySource());
            }
            break;
        case 14:
            // `s` stays in scope through the whole chain. When set values exist, 5 draws in 18
            // destroy one, 10 rename one, and the 3 that gave none go on to destroy a property
            // value.
            if (PropertySetValue const s = any<PropertySetValue>(); s && chance(3)) {
                s->destroy();
            } else if (s) {
                s->setP_Name(name());
            } else if (PropertyValue const v = any<PropertyValue>()) {
                v->destroy();
            }
            break;
        case 15:
            // Nodes come last and so are destroyed seldom: with all three kinds present, 7/12 ×
            // 1/6 × 5/6, about 8 times in 100.
            if (PortInstance const p = any<PortInstance>(); p && chance(2)) {
                p->destroy();
            } else if (ConnectorInstance const c = any<ConnectorInstance>()) {
                c->destroy();
            } else if (NodeInstance const n = any<NodeInstance>()) {
                n->destroy();
            }
            break;
        }
    }

    // A set value, filed in a value set now and then (a taken name refuses it there).
    void setValue(std::u16string const& named) {
        PropertySetValue const made = PropertySetValue::create(model);
        made->setP_Name(named);
        // This `owner` is a value set and hides the instance model of the same name for the rest
        // of the `if`.
        if (ValueSet const owner = any<ValueSet>(); owner && chance(2)) {
            owner->getValuesMutable().insert(made, qm::zero::CollisionResolution::THROW_ON_COLLISION);
        }
    }

    // One pair, so that a single comparison covers both the node tree and the leaves.
    std::pair<TreeState, LeafState> state() const { return {snapshot(model, owner), leaves(model)}; }
};

} // namespace

class LeafRoundTrip : public ::testing::TestWithParam<unsigned> {};

TEST_P(LeafRoundTrip, UndoAllThenRedoAll) {
    SCOPED_TRACE(soak::seedTrace(GetParam()));
    // Counted before the history starts, so copies already alive do not disturb the comparison at
    // the end.
    std::size_t const copies = zemlo::fakehost::liveContainedCopies();
    {
        // The inner block ends the history, with its handles and arrays, before the copies are
        // counted again.
        LeafHistory h(GetParam());
        expectRoundTrip(h, [&] { return h.state(); }, 30, 200);
        h.model->close();
    }
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies) << "every host-array copy went with its holder";
}

INSTANTIATE_TEST_SUITE_P(Seeds, LeafRoundTrip, ::testing::ValuesIn(soak::seeds({1u, 7u, 42u, 2026u, 9001u})));
