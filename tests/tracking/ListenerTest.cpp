// The specification listener: one model listener per watched model, the map from specification
// elements to instances, the model listeners' attachment, and the listener as a value that is
// never persisted.
#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"
#include "corvane/analysis/SpecificationListener.hpp"

#include "qm/zero/meta/TransientOnlyPropertySerializer.hpp"

#include <corvane/standin/SpecFixture.hpp>
#include <qm/zero/meta/MetaRegistry.hpp>

#include <gtest/gtest.h>

#include "Soak.hpp"

#include <algorithm>
#include <list>
#include <map>
#include <random>
#include <typeinfo>

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
using qm::zero::Model;
using qm::zero::ModelElement;

namespace {

// The members build in declaration order: owner needs model, the architectures need spec, and
// listener needs owner. At the end of a test the destructor body closes the analysis model while
// every member still exists. The members then go in reverse order, so listener is destroyed before
// the architectures and the specification it may still be watching.
struct Tracking : ::testing::Test {
    corvane::standin::SpecFixture spec;
    Model model = Model::create(u"analysis");
    ArchitectureInstance owner = ArchitectureInstance::create(model);
    design::Architecture a = spec.architecture(u"A");
    design::Architecture b = spec.architecture(u"B");
    // This one is created in the lib model while a and b share spec's own model, so a test can
    // tell a listener per model from a listener per architecture.
    design::Architecture other = spec.architecture(u"Other", spec.lib());
    SpecificationListener listener{owner};

    ~Tracking() override { model->close(); }

    Instance instance() const { return NodeInstance::create(model); }

    // Instances are compared by the address of their Impl, in the order instancesFor yields them,
    // so an expectation checks identity and order together.
    std::vector<ModelElement::Impl const*> under(ModelElement const& key) const {
        std::vector<ModelElement::Impl const*> out;
        for (Instance const& i : listener.instancesFor(key)) {
            out.push_back(i.getImpl());
        }
        return out;
    }
};

using Impls = std::vector<ModelElement::Impl const*>;

} // namespace

TEST_F(Tracking, OneModelListenerServesEveryArchitectureOfItsModel) {
    // Creating only registers the model listener; it stays unattached until startListener. The
    // lookup goes by model, so the second createListener finds the existing entry and must return
    // the same pointer.
    listener.createListener(a);
    ModelListener const* const shared = listener.findListener(spec.spec());
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->isAttached());
    listener.createListener(b);
    EXPECT_EQ(listener.findListener(spec.spec()), shared);
    EXPECT_EQ(shared->getArchitecture().getImpl(), a.getImpl()) << "it keeps the first architecture";

    // Starting through b attaches the listener that was created for a, and stopping through a
    // detaches it for b as well. Stopping does not drop it, so hasListener(b) still holds
    // afterwards.
    listener.startListener(b);
    EXPECT_TRUE(shared->isAttached());
    listener.startListener(a);
    EXPECT_EQ(spec.spec()->getListenerCount(), 1U) << "started twice, attached once";
    listener.stopListener(a);
    EXPECT_FALSE(shared->isAttached());
    EXPECT_TRUE(listener.hasListener(b));

    // A model without a listener: nothing.
    listener.startListener(other);
    listener.stopListener(other);
    EXPECT_FALSE(listener.hasListener(other));
    EXPECT_EQ(spec.lib()->getListenerCount(), 0U);
}

TEST_F(Tracking, TheMapFilesEachPairOnceNewestFirst) {
    Instance const i1 = instance();
    Instance const i2 = instance();
    listener.addToMap(i1, a);
    listener.addToMap(i2, a);
    // Filing a pair again changes nothing, not even its place: i1 stays behind i2 instead of
    // moving to the front. The same instance under b is a separate pair.
    listener.addToMap(i1, a);
    listener.addToMap(i1, b);
    EXPECT_EQ(under(a), (Impls{i2.getImpl(), i1.getImpl()}));
    EXPECT_EQ(under(b), (Impls{i1.getImpl()}));
    // An empty instance or an empty element is ignored, so the size counts just (i1, a), (i2, a)
    // and (i1, b).
    listener.addToMap(Instance(), a);
    listener.addToMap(i1, ModelElement());
    EXPECT_EQ(listener.mapSize(), 3U);

    listener.removeFromMap(i2, b); // not filed
    listener.removeFromMap(i1, a);
    EXPECT_EQ(under(a), (Impls{i2.getImpl()}));
    EXPECT_EQ(under(b), (Impls{i1.getImpl()}));

    // Erasing an element drops all its pairs at once. Removing (i2, a) after that must do nothing,
    // and filing it again must yield one entry, which shows that no trace of the old pair blocks
    // it.
    listener.eraseSpecification(a);
    EXPECT_TRUE(under(a).empty());
    listener.removeFromMap(i2, a);
    listener.addToMap(i2, a);
    EXPECT_EQ(under(a), (Impls{i2.getImpl()})) << "a pair erased with its element can be filed again";
}

TEST_F(Tracking, ARemovalJournalRefilesErasedPairsWhereTheyWere) {
    Instance const i1 = instance();
    Instance const i2 = instance();
    Instance const i3 = instance();
    for (Instance const& i : {i1, i2, i3}) {
        listener.addToMap(i, a);
    }
    listener.addToMap(i2, b);
    // From here on removals are recorded. Taking i2 and i3 out leaves a with i1 alone; restoring
    // must put i3 back at the front and i2 between i3 and i1, and also refill b, which had become
    // empty.
    listener.openRemovalJournal();
    listener.removeFromMap(i2, a);
    listener.removeFromMap(i3, a);
    listener.removeFromMap(i2, b);
    listener.restoreRemovals();
    EXPECT_EQ(under(a), (Impls{i3.getImpl(), i2.getImpl(), i1.getImpl()}));
    EXPECT_EQ(under(b), (Impls{i2.getImpl()}));

    // Closing the journal makes the removals final, so the later restore finds nothing to do and
    // i1 stays out of a.
    listener.openRemovalJournal();
    listener.removeFromMap(i1, a);
    listener.closeRemovalJournal();
    listener.restoreRemovals();
    EXPECT_EQ(under(a), (Impls{i3.getImpl(), i2.getImpl()})) << "a closed journal restores nothing";
}

// Many elements and instances, filed, erased and refiled at random against lists kept beside:
// the map grows through several sizes and moves pairs back as others go, and every element must
// keep its own instances in their order. With few elements the lists are long; with many most
// hold one or two pairs, so elements come and go from the table of list ends all the time.
TEST_F(Tracking, ManyPairsFiledAndErasedAtRandomKeepEveryElementsOrder) {
    std::vector<Instance> instances;
    for (int i = 0; i < 600; ++i) {
        instances.push_back(instance());
    }
    // The expected lists hold bare Impl pointers, while removeFromMap takes an Instance; this
    // turns one into the other.
    std::map<ModelElement::Impl const*, Instance> byImpl;
    for (Instance const& i : instances) {
        byImpl.emplace(i.getImpl(), i);
    }
    for (std::ptrdiff_t const elementCount : {40, 400})
    for (unsigned const seed : soak::seeds({1, 2, 3})) {
        SCOPED_TRACE(soak::seedTrace(seed));
        SCOPED_TRACE(::testing::Message() << elementCount << " elements");
        // Elements are instances too: any element can be a key.
        std::vector<ModelElement> const elements(instances.begin(), instances.begin() + elementCount);
        // Each combination of element count and seed starts from an empty map of its own, so a
        // failing seed can be repeated alone.
        SpecificationListener map{owner};
        std::map<ModelElement::Impl const*, std::list<ModelElement::Impl const*>> expected;
        std::mt19937 random(seed);
        // The distribution includes both ends, hence n - 1. n must not be 0, as the subtraction
        // would wrap; callers test a list for emptiness before picking from it.
        auto const pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
        // A failed ASSERT returns from this lambda only, so calls to it are wrapped in
        // ASSERT_NO_FATAL_FAILURE to end the test too. The sum of the list lengths is compared
        // with mapSize to catch pairs that are counted but belong to no list, or the reverse.
        auto const check = [&] {
            std::size_t pairs = 0;
            for (ModelElement const& element : elements) {
                Impls filed;
                for (Instance const& i : map.instancesFor(element)) {
                    filed.push_back(i.getImpl());
                }
                std::list<ModelElement::Impl const*> const& want = expected[element.getImpl()];
                ASSERT_EQ(filed, Impls(want.begin(), want.end()));
                pairs += want.size();
            }
            ASSERT_EQ(map.mapSize(), pairs);
        };
        auto const remove = [&](ModelElement const& element, Instance const& instance) {
            map.removeFromMap(instance, element);
            expected[element.getImpl()].remove(instance.getImpl());
        };
        for (int step = 0; step < soak::steps(40); ++step) {
            for (int i = 0; i < 150; ++i) {
                ModelElement const& element = elements[pick(elements.size())];
                Instance const& instance = instances[pick(instances.size())];
                std::list<ModelElement::Impl const*>& want = expected[element.getImpl()];
                map.addToMap(instance, element);
                // Mirrors the map's rule: a pair already filed keeps its place, a new one goes to
                // the front.
                if (std::find(want.begin(), want.end(), instance.getImpl()) == want.end()) {
                    want.push_front(instance.getImpl());
                }
            }
            for (int i = 0; i < 100; ++i) {
                ModelElement const& element = elements[pick(elements.size())];
                std::list<ModelElement::Impl const*> const& want = expected[element.getImpl()];
                // About half the removals hit a filed pair. The rest take any instance, often one
                // not filed under the element, so removals without effect are exercised as well;
                // an empty list always takes that path.
                if (!want.empty() && pick(2) == 0) {
                    // One that is filed, from anywhere in the list.
                    auto const at = std::next(want.begin(), static_cast<std::ptrdiff_t>(pick(want.size())));
                    remove(element, byImpl.at(*at));
                } else {
                    remove(element, instances[pick(instances.size())]);
                }
            }
            ASSERT_NO_FATAL_FAILURE(check());
            // A journal: erased, then refiled where they were, or kept erased when closed.
            auto const before = expected;
            // The copy of the expected lists is taken before the journal opens, so it matches
            // exactly what a restore has to bring back. The journal must cover eraseSpecification
            // as well as single removals.
            map.openRemovalJournal();
            ModelElement const& gone = elements[pick(elements.size())];
            map.eraseSpecification(gone);
            expected[gone.getImpl()].clear();
            // An element may come up repeatedly, and the one just erased is skipped because its
            // list is empty, so up to 30 further pairs go.
            for (int i = 0; i < 30; ++i) {
                ModelElement const& element = elements[pick(elements.size())];
                std::list<ModelElement::Impl const*> const& want = expected[element.getImpl()];
                if (!want.empty()) {
                    auto const at = std::next(want.begin(), static_cast<std::ptrdiff_t>(pick(want.size())));
                    remove(element, byImpl.at(*at));
                }
            }
            if (pick(2) == 0) {
                map.restoreRemovals();
                // The whole earlier state is expected, order included. In the other branch the
                // expected lists already lack the removed pairs and stay as they are.
                expected = before;
            } else {
                map.closeRemovalJournal();
            }
            ASSERT_NO_FATAL_FAILURE(check());
        }
    }
}

TEST_F(Tracking, ModelListenerAttachesOnceAndLeavesItsModel) {
    {
        // Built directly rather than through createListener, so start, stop and destruction are
        // tested without the map of listeners. Leaving the block while attached shows that the
        // destructor detaches.
        ModelListener watching(&listener, a);
        watching.stop(); // before any start
        EXPECT_EQ(spec.spec()->getListenerCount(), 0U);
        watching.start();
        watching.start();
        EXPECT_EQ(spec.spec()->getListenerCount(), 1U);
        watching.stop();
        EXPECT_EQ(spec.spec()->getListenerCount(), 0U);
        watching.start();
        EXPECT_EQ(spec.spec()->getListenerCount(), 1U) << "attached again after a stop";
    }
    EXPECT_EQ(spec.spec()->getListenerCount(), 0U) << "destroyed attached: its holder goes";

    ModelListener watching(&listener, a);
    watching.start();
    // Unlike stop, detach is final: a later start has no model to attach to and leaves the
    // listener unattached.
    watching.detach();
    EXPECT_FALSE(watching.isAttached());
    watching.start();
    EXPECT_FALSE(watching.isAttached()) << "after detach there is nothing to watch";
}

TEST_F(Tracking, AWatchedModelThatClosesIsLeftAlone) {
    Model const gone = Model::create(u"gone");
    design::Architecture const there = spec.architecture(u"There", gone);
    ModelListener watching(&listener, there);
    watching.start();
    EXPECT_EQ(gone->getListenerCount(), 1U);
    // Closing the model ends the attachment from the model's side. The stop that follows, and the
    // destructor after it, must then cope with a model that is already closed.
    gone->close();
    EXPECT_FALSE(watching.isAttached());
    watching.stop();
}

TEST_F(Tracking, ListenersStopAllAndLeaveTheirModelsWhenDestroyed) {
    {
        SpecificationListener transient(owner);
        transient.createListener(a);
        transient.createListener(other);
        transient.startListener(a);
        transient.startListener(other);
        EXPECT_EQ(spec.spec()->getListenerCount(), 1U);
        EXPECT_EQ(spec.lib()->getListenerCount(), 1U);
        transient.stopAll();
        EXPECT_EQ(spec.spec()->getListenerCount() + spec.lib()->getListenerCount(), 0U);
        // stopAll keeps the model listeners, so one can be started again. It is left attached on
        // purpose: the count after the block reaches 0 only if destroying the
        // SpecificationListener detaches it.
        transient.startListener(a);
    }
    EXPECT_EQ(spec.spec()->getListenerCount(), 0U);
}

TEST(ListenerValue, IsNeverWrittenAndNeverReadBack) {
    using Pointer = std::shared_ptr<SpecificationListener>;
    auto* const package = MetaPackageCorvane_analysis_datamodel::getInstance();
    qm::zero::meta::PrimitiveType const& type =
        package->getPrimitiveType(MetaPackageCorvane_analysis_datamodel::SPECIFICATION_LISTENER);
    // The weave registers this name; the test does it for the value check.
    qm::zero::meta::MetaRegistry::getInstance()->registerTypeNames(
        type, "std::shared_ptr<corvane::analysis::SpecificationListener>", "", typeid(Pointer).name());

    qm::zero::meta::TransientOnlyPropertySerializer<Pointer> const serializer{qm::zero::meta::Type(type)};
    // A shared_ptr made from a null pointer with a deleter owns a control block although get()
    // returns null, so no real listener is needed here. The deleter does nothing.
    Pointer const held(static_cast<SpecificationListener*>(nullptr), [](SpecificationListener*) {});
    EXPECT_TRUE(serializer.serializeTypedValue(held).empty());
    EXPECT_TRUE(serializer.serializeValue(qm::zero::Value::createPrimitiveValue<Pointer>(type, held)).empty());
    // Reading ignores the text: whatever is stored, the result is a null pointer, through the
    // typed and the untyped call alike.
    EXPECT_FALSE(serializer.parseTypedValue(u"anything"));
    EXPECT_FALSE(serializer.parseValue(u"anything", type).getValue<Pointer>());
}
