// Destroying an ArchitectureInstance: the host is told once with its model's identity, the
// listener lets go of everything it watched, a host failure undoes the destruction, and the
// instance and its listener, which hold each other, are freed once the models close.
#include "AnalysisFixture.hpp"

#include <zemlo/HostCallError.hpp>

#include <boost/uuid/uuid_io.hpp>

using namespace analysistest;

using Destruction = AnalysisFixture;

TEST_F(Destruction, TellsTheHostOnceWithTheModelIdentityAndStopsWatching) {
    instantiate(top);
    // The root is filed under top by hand, in addition to what instantiate files, so the
    // destruction has a root pair to remove as well.
    owner->addInstanceToMap(owner->getRoot(), top);
    // Destruction makes the owner let go of its listener. This extra pointer keeps the object
    // alive so that its map can still be inspected afterwards.
    std::shared_ptr<SpecificationListener> const listener = owner->getListener();
    ASSERT_EQ(spec.lib()->getListenerCount(), 1U);

    owner->destroy();
    EXPECT_FALSE(owner);
    std::vector<zemlo::test::HostValues> const calls = host.callsTo(INSTANCE_DELETED);
    ASSERT_EQ(calls.size(), 1U);
    // One recorded call with one argument: the host gets the identity text and nothing else.
    ASSERT_EQ(calls[0].size(), 1U);
    std::u16string const text = zemlo::test::Host::text(calls[0][0]);
    std::string const expected = boost::uuids::to_string(model->getUUID());
    // The text consists of hex digits and hyphens, so widening it character by character to UTF-16
    // is exact.
    EXPECT_EQ(text, std::u16string(expected.begin(), expected.end())) << "the model's identity, not the element's";
    // Shows that the two identities differ. Without this, the comparison above could not tell the
    // model's identity from the element's.
    EXPECT_NE(expected, boost::uuids::to_string(owner->getUUID()));

    EXPECT_EQ(listener->mapSize(), 0U) << "every instance and the root unmapped";
    EXPECT_EQ(spec.lib()->getListenerCount(), 0U) << "no report reaches a destroyed instance";
    EXPECT_FALSE(owner->getListener()) << "the listener is let go";
}

TEST_F(Destruction, TheTextIsTheModelIdentityInStorageOrder) {
    struct Case {
        boost::uuids::uuid identity;
        char16_t const* text;
    };
    // The bytes are written in the order they are stored, with no group swapped, and zeros are
    // kept. The second case would come out shorter if leading zeros were dropped.
    Case const cases[] = {
        {{{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0xf0, 0x0f, 0xa5, 0x5a, 0x00, 0x10, 0xfe, 0xff}},
         u"01234567-89ab-cdef-f00f-a55a0010feff"},
        {{{0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}}, u"ff000000-0000-0000-0000-000000000001"},
    };
    for (Case const& c : cases) {
        Model const other = Model::create(u"other", c.identity);
        ArchitectureInstance::create(other)->destroy();
        std::vector<zemlo::test::HostValues> const calls = host.callsTo(INSTANCE_DELETED);
        ASSERT_FALSE(calls.empty());
        // The host keeps the calls of earlier rounds, so the newest one is at the back.
        EXPECT_EQ(zemlo::test::Host::text(calls.back()[0]), c.text);
        other->close();
    }
}

TEST_F(Destruction, WithoutListenerOrResolvableSpecificationTheHostIsStillTold) {
    // No instance was added to the owner here, so there is no listener to detach, and the host
    // must be told all the same.
    owner->destroy();
    EXPECT_EQ(host.callsTo(INSTANCE_DELETED).size(), 1U);

    // A specification that no longer resolves: the instances' pairs go, the root's stays.
    ArchitectureInstance const second = ArchitectureInstance::create(model);
    // The architecture lives in a model of its own, so closing that model later leaves the
    // specification unresolvable while the analysis model stays open.
    Model const other = Model::create(u"other");
    design::Architecture const gone = spec.architecture(u"Gone", other);
    second->setSpecification(gone);
    Instance const node = second->addInstanceForSpecification(c1);
    Instance const root = NodeInstance::create(model);
    second->setRoot(root);
    // The root is filed under the architecture that is about to vanish. Its pair can only be found
    // again through that specification.
    second->addInstanceToMap(root, gone);
    std::shared_ptr<SpecificationListener> const listener = second->getListener();
    // Has to come before destroy: the destruction then meets a specification it cannot resolve. It
    // still removes the pair of the c1 instance and tells the host, but leaves the root's pair in
    // the map.
    other->close();
    second->destroy();
    EXPECT_EQ(host.callsTo(INSTANCE_DELETED).size(), 2U);
    EXPECT_TRUE(listener->instancesFor(sub).empty());
    EXPECT_EQ(listener->instancesFor(gone).size(), 1U);
}

TEST_F(Destruction, AHostFailureLeavesTheInstanceModelAsItWas) {
    instantiate(top);
    owner->addInstanceToMap(owner->getRoot(), top);
    std::shared_ptr<SpecificationListener> const listener = owner->getListener();
    // Keeps the order as well as the members, because the rollback must put the instances back
    // under sub in the same sequence.
    std::vector<ModelElement::Impl const*> const underSub = filedUnder(owner, sub);
    std::size_t const filed = listener->mapSize();
    std::size_t const instances = owner->getInstances().size();
    // The host now raises test:Refused when it is told. The error must reach the caller of destroy
    // with its identifier unchanged, and whatever was already removed must come back.
    host.failFunction(INSTANCE_DELETED, "test:Refused");

    EXPECT_EQ(zemlo::test::errorId([&] { owner->destroy(); }), "test:Refused");
    EXPECT_TRUE(owner);
    EXPECT_EQ(owner->getInstances().size(), instances);
    EXPECT_TRUE(owner->getRoot());
    // It must be the same listener object, not a new one with equal content, and it must be
    // registered with the library again exactly once.
    EXPECT_EQ(owner->getListener().get(), listener.get());
    EXPECT_EQ(listener->mapSize(), filed);
    EXPECT_EQ(filedUnder(owner, sub), underSub) << "refiled in the order they were";
    EXPECT_EQ(filedUnder(owner, top).size(), 1U);
    EXPECT_EQ(spec.lib()->getListenerCount(), 1U);

    host.removeFunction(INSTANCE_DELETED);
    // The failing function is replaced by one that accepts the call and returns nothing. The
    // second destroy then succeeds, which shows that the restored state was complete enough to be
    // taken apart again.
    host.onFunction(INSTANCE_DELETED, [](std::vector<zxArray_tag*> const&) { return zemlo::test::HostValues(); });
    owner->destroy();
    EXPECT_FALSE(owner);
    EXPECT_EQ(listener->mapSize(), 0U);
}

TEST_F(Destruction, ClosingTheModelsFreesTheInstanceAndItsListener) {
    // The count is static, not tied to one model, so it is taken before the second model exists
    // and must return to the same number after that model is closed.
    std::int64_t const before = Model::Impl::getLiveElementImplCount();
    // A weak pointer does not keep the listener alive, so expired tells whether the last owner has
    // gone.
    std::weak_ptr<SpecificationListener> listener;
    {
        Model const analysis = Model::create(u"second");
        ArchitectureInstance const second = ArchitectureInstance::create(analysis);
        second->setSpecification(top);
        second->addInstanceForSpecification(c1);
        second->addInstanceForSpecification(c1Out);
        listener = second->getListener();
        ASSERT_FALSE(listener.expired());
        // Dropping the handles at the end of the block would not be enough, since the instance and
        // the listener own each other. Closing the model breaks that ring.
        analysis->close();
    }
    EXPECT_TRUE(listener.expired()) << "the instance and its listener hold each other until the model closes";
    EXPECT_EQ(spec.lib()->getListenerCount(), 0U);
    EXPECT_EQ(Model::Impl::getLiveElementImplCount(), before);

    // Destroyed first and undone: the undo history holds the listener until the model closes.
    {
        Model const analysis = Model::create(u"third");
        ArchitectureInstance const third = ArchitectureInstance::create(analysis);
        third->addInstanceForSpecification(c1);
        listener = third->getListener();
        // Destroy lets go of the listener and undo brings the instance back with it, so the
        // history must have kept the listener in between. Closing the model has to release that
        // hold too.
        third->destroy();
        analysis->undo();
        EXPECT_TRUE(third);
        analysis->close();
    }
    EXPECT_TRUE(listener.expired());
    EXPECT_EQ(Model::Impl::getLiveElementImplCount(), before);
}
