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

#include <typeinfo>

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
using qm::zero::Model;
using qm::zero::ModelElement;

namespace {

struct Tracking : ::testing::Test {
    corvane::standin::SpecFixture spec;
    Model model = Model::create(u"analysis");
    ArchitectureInstance owner = ArchitectureInstance::create(model);
    design::Architecture a = spec.architecture(u"A");
    design::Architecture b = spec.architecture(u"B");
    design::Architecture other = spec.architecture(u"Other", spec.lib());
    SpecificationListener listener{owner};

    ~Tracking() override { model->close(); }

    Instance instance() const { return NodeInstance::create(model); }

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
    listener.createListener(a);
    ModelListener const* const shared = listener.findListener(spec.spec());
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->isAttached());
    listener.createListener(b);
    EXPECT_EQ(listener.findListener(spec.spec()), shared);
    EXPECT_EQ(shared->getArchitecture().getImpl(), a.getImpl()) << "it keeps the first architecture";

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
    listener.addToMap(i1, a);
    listener.addToMap(i1, b);
    EXPECT_EQ(under(a), (Impls{i2.getImpl(), i1.getImpl()}));
    EXPECT_EQ(under(b), (Impls{i1.getImpl()}));
    listener.addToMap(Instance(), a);
    listener.addToMap(i1, ModelElement());
    EXPECT_EQ(listener.mapSize(), 3U);

    listener.removeFromMap(i2, b); // not filed
    listener.removeFromMap(i1, a);
    EXPECT_EQ(under(a), (Impls{i2.getImpl()}));
    EXPECT_EQ(under(b), (Impls{i1.getImpl()}));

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
    listener.openRemovalJournal();
    listener.removeFromMap(i2, a);
    listener.removeFromMap(i3, a);
    listener.removeFromMap(i2, b);
    listener.restoreRemovals();
    EXPECT_EQ(under(a), (Impls{i3.getImpl(), i2.getImpl(), i1.getImpl()}));
    EXPECT_EQ(under(b), (Impls{i2.getImpl()}));

    listener.openRemovalJournal();
    listener.removeFromMap(i1, a);
    listener.closeRemovalJournal();
    listener.restoreRemovals();
    EXPECT_EQ(under(a), (Impls{i3.getImpl(), i2.getImpl()})) << "a closed journal restores nothing";
}

TEST_F(Tracking, ModelListenerAttachesOnceAndLeavesItsModel) {
    {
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
    Pointer const held(static_cast<SpecificationListener*>(nullptr), [](SpecificationListener*) {});
    EXPECT_TRUE(serializer.serializeTypedValue(held).empty());
    EXPECT_TRUE(serializer.serializeValue(qm::zero::Value::createPrimitiveValue<Pointer>(type, held)).empty());
    EXPECT_FALSE(serializer.parseTypedValue(u"anything"));
    EXPECT_FALSE(serializer.parseValue(u"anything", type).getValue<Pointer>());
}
