// A seeded random history over instance models and what they hold: instances filed and renamed,
// value sets re-keyed, moved and linked to model value sets, property set values, mappings
// renamed and moved, usages, switches, names and cached wrappers, destructions; some steps
// refused, some transactions rolled back. Undoing all of it gives the start exactly, redoing all
// of it the end, and no host array copy is left behind.
#include "Soak.hpp"
#include "ContainerSupport.hpp"

#include <corvane/property/PropertySetUsage.hpp>
#include <zemlo/fakehost/FakeHost.hpp>
#include <zemlo/test/Host.hpp>

#include <algorithm>
#include <random>

using namespace containertest;
using corvane::property::PropertySetUsage;

namespace {

// The steps find instance models by scanning the model through all(), not through the owners
// array, because a step may destroy either of them and a later one create another.
struct History {
    Model model = Model::create(u"history");
    InstanceModel owners[2] = {InstanceModel::create(model), InstanceModel::create(model)};
    std::vector<PropertySetUsage> usages;
    std::mt19937 rng;

    // No step destroys a usage itself, so the step that toggles usages has three to pick from.
    explicit History(unsigned seed) : rng(seed) {
        for (int i = 0; i < 3; ++i) {
            usages.push_back(PropertySetUsage::create(model));
        }
    }

    // Gives an index from 0 to n - 1, so pick(3) is 0, 1 or 2. n must not be 0: n - 1 would wrap
    // round to the largest size_t. The distribution is made anew for each call, so the result
    // depends on the generator's state alone.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

    // The live elements of class X, in a fixed order.
    template <class X>
    std::vector<X> all() const {
        std::vector<X> out;
        for (ModelElement const& element : model->getElements()) {
            if (auto* impl = dynamic_cast<typename X::Impl*>(element.getImpl())) {
                out.emplace_back(impl);
            }
        }
        // Sorted by UUID so that a drawn index does not depend on the order in which getElements()
        // yields the elements.
        std::sort(out.begin(), out.end(), [](X const& a, X const& b) { return a->getUUID() < b->getUUID(); });
        return out;
    }

    // With no live element the result is an empty handle and no number is drawn. Callers either
    // test the handle or pass it on to a setter as the empty reference.
    template <class X>
    X any() {
        std::vector<X> const live = all<X>();
        return live.empty() ? X() : live[pick(live.size())];
    }

    InstanceModel anyOwner() {
        std::vector<InstanceModel> live = all<InstanceModel>();
        return live.empty() ? InstanceModel() : live[pick(live.size())];
    }

    // Few names, so that keys collide.
    std::u16string name() { return std::u16string(1, static_cast<char16_t>(u'a' + pick(3))); }

    // One draw picks the kind of step, and a step whose elements do not exist does nothing.
    // Nothing is caught here: a call that throws ends the step at that point and leaves the rest
    // to the caller.
    void step() {
        switch (pick(14)) {
        case 0:
            // Keeps the number of instance models at two or fewer: one is made only while fewer
            // than two live, and a node only once both do.
            if (all<InstanceModel>().size() < 2) {
                InstanceModel::create(model);
            } else if (InstanceModel const owner = anyOwner()) {
                NodeInstance const made = NodeInstance::create(model);
                made->setP_Name(name());
                made->setInstanceModel(owner);
            }
            break;
        case 1:
            if (NodeInstance const n = any<NodeInstance>()) {
                // A 1 renames and a 0 moves. The new name or owner may equal the present one, and
                // the owner may be empty when no instance model lives.
                pick(2) ? n->setP_Name(name()) : n->setInstanceModel(anyOwner());
            }
            break;
        case 2:
            if (NodeInstance const n = any<NodeInstance>()) {
                ValueSet const set = ValueSet::create(model);
                // The key is set before the instance, so the set is filed under its final key and
                // not filed first and re-keyed after.
                set->setParentSetUUID(name());
                set->setInstance(n);
            }
            break;
        case 3:
            if (ValueSet const set = any<ValueSet>()) {
                pick(2) ? set->setParentSetUUID(name()) : set->setInstance(any<NodeInstance>());
            }
            break;
        case 4:
            if (ValueSet const set = any<ValueSet>()) {
                set->setParentSet(any<ModelValueSet>());
            }
            break;
        case 5:
            if (ModelValueSet const list = any<ModelValueSet>()) {
                if (ValueSet const set = any<ValueSet>()) {
                    // Links from the list's side, where the case above links from the value set's.
                    // The set drawn may already be in the list.
                    list->getValueSetsMutable().push_back(set);
                }
            } else if (InstanceModel const owner = anyOwner()) {
                // Reached only when no model value set lives, so there is never more than one at a
                // time.
                ModelValueSet::create(model)->setInstanceModel(owner);
            }
            break;
        case 6:
            if (ModelValueSet const list = any<ModelValueSet>()) {
                // Moves in two draws of three, destroys in the third.
                pick(3) ? list->setInstanceModel(anyOwner()) : list->destroy();
            }
            break;
        case 7:
            if (ValueSet const set = any<ValueSet>()) {
                PropertySetValue::Builder builder;
                builder.setOrAdd(internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME),
                                 Value::createPrimitiveValue<std::u16string>(
                                     internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME)->getType(),
                                     name()));
                set->createIntoValues(PropertySetValue::BuilderWrapper(builder), boost::uuids::uuid());
            }
            break;
        case 8:
            if (InstanceModel const owner = anyOwner()) {
                PropertySetMapping const map = PropertySetMapping::create(model);
                map->setP_Name(name());
                map->setInstanceModel(owner);
            }
            break;
        case 9:
            if (PropertySetMapping const map = any<PropertySetMapping>()) {
                pick(2) ? map->setP_Name(name()) : map->setInstanceModel(anyOwner());
            }
            break;
        case 10:
            if (PropertySetMapping const map = any<PropertySetMapping>()) {
                auto& set = map->getUsagesMutable();
                PropertySetUsage const& usage = usages[pick(usages.size())];
                // Toggles the usage: if it is new, insert adds it; if it is already there, added
                // is false and the position found is erased. The check against end() covers an
                // insert that neither added nor found anything.
                auto const [position, added] = set.insert(usage);
                if (!added && position != set.end()) {
                    set.erase(position);
                }
            }
            break;
        case 11:
            if (InstanceModel const owner = anyOwner()) {
                switch (pick(4)) {
                case 0: owner->setIsStrict(pick(2) == 0); break;
                case 1: owner->setImmediateUpdate(pick(2) == 0); break;
                case 2: owner->setName(name()); break;
                default: {
                    // The array is freed at the end of this block, while the model keeps a copy of
                    // its own. The value is drawn even when the next draw clears the wrapper.
                    zemlo::test::HostValue const plain = zemlo::test::Host::dbl(static_cast<double>(pick(3)));
                    owner->setCachedWrapper(pick(3) ? plain.get() : nullptr);
                }
                }
            }
            break;
        case 12:
            // With both kinds live, a value is destroyed in 1/2 of the cases, a value set in 1/4
            // and nothing in 1/4, since the second draw happens only if the first spared the
            // value.
            if (PropertySetValue const value = any<PropertySetValue>(); value && pick(2) == 0) {
                value->destroy();
            } else if (ValueSet const set = any<ValueSet>(); set && pick(2) == 0) {
                set->destroy();
            }
            break;
        case 13:
            // With both live, the owner goes in 1/4 of the cases and a node in 1/3 of the
            // remaining 3/4, so 1/4 as well; half of these steps destroy nothing.
            if (InstanceModel const owner = anyOwner(); owner && pick(4) == 0) {
                owner->destroy();
            } else if (NodeInstance const n = any<NodeInstance>(); n && pick(3) == 0) {
                n->destroy();
            }
            break;
        }
    }
};

} // namespace

class ContainerRoundTrip : public ::testing::TestWithParam<unsigned> {};

TEST_P(ContainerRoundTrip, UndoAllThenRedoAll) {
    SCOPED_TRACE(soak::seedTrace(GetParam()));
    zemlo::test::Host host;
    std::size_t const copies = zemlo::fakehost::liveContainedCopies();
    {
        // The history lives in a block of its own: its model and undo records must be gone before
        // the copies are counted, and the host must still be there when they go.
        History h(GetParam());
        modeltest::expectRoundTrip(h, [&] { return snapshot(h.model); }, 30, 200);
    }
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies) << "every copy went with its model";
}

// A seed replays the same draws with the same standard library; another library may map the
// generator's numbers to other picks, as the standard does not fix the distribution's method.
INSTANTIATE_TEST_SUITE_P(Seeds, ContainerRoundTrip, ::testing::ValuesIn(soak::seeds({1u, 7u, 42u, 2026u, 99u, 314u})));
