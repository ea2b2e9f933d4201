// The instance model's name and its cached host wrapper: an owned copy, replaced, freed, released
// or deleted on the host side exactly as often as it should be, across undo and destruction.
#include "ContainerSupport.hpp"

#include <om/om.hpp>
#include <zemlo/HostCallError.hpp>
#include <zemlo/fakehost/FakeHost.hpp>
#include <zemlo/test/Host.hpp>

using namespace containertest;
using zemlo::test::HostValue;
using zemlo::test::HostValues;

namespace {

struct CachedWrapper : ::testing::Test {
    // The host outlives every model of the test.
    zemlo::test::Host host;
    std::vector<void*> deleted; // the natives of the host objects "delete" ran on
    int first = 1, second = 2;
    Model model = Model::create(u"instances");
    InstanceModel owner = InstanceModel::create(model);

    CachedWrapper() {
        host.defineStubClass("test.Wrapper");
        host.defineHostMethod("test.Wrapper", "delete", [this](std::vector<zxArray_tag*> const& ins) {
            deleted.push_back(zemlo::fakehost::nativeOf(ins.at(0)));
            return HostValues{};
        });
    }

    HostValue object(int& native) { return host.announce(&native, "test.Wrapper"); }
    std::size_t steps() const { return model->getUndoDepth(); }
};

} // namespace

TEST_F(CachedWrapper, TheSameStoredPointerChangesNothing) {
    HostValue const w = object(first);
    owner->setCachedWrapper(w.get());
    zxArray_tag* const held = owner->getCachedWrapper();
    EXPECT_NE(held, w.get()) << "the model holds a copy of its own";
    std::size_t const before = steps();
    owner->setCachedWrapper(held);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(owner->getCachedWrapper(), held);
    EXPECT_TRUE(deleted.empty());

    // The array given before is not the stored pointer: storing it again is a change.
    owner->setCachedWrapper(w.get());
    EXPECT_NE(owner->getCachedWrapper(), held);
    EXPECT_TRUE(deleted.empty()) << "it designates the object held: no reason to delete it";
}

TEST_F(CachedWrapper, ANewWrapperHasTheHeldHostObjectDeletedOnceBeforeItIsStored) {
    HostValue const w1 = object(first);
    HostValue const w2 = object(second);
    owner->setCachedWrapper(w1.get());
    std::size_t const before = steps();
    owner->setCachedWrapper(w2.get());
    EXPECT_EQ(deleted, (std::vector<void*>{&first}));
    EXPECT_TRUE(zxAreMatricesEqual(owner->getCachedWrapper(), w2.get()));
    EXPECT_EQ(steps(), before + 2) << "the clearing and the new copy, one transaction each";

    // A plain host array held is freed, not deleted, and replaced in one transaction.
    HostValue const plain = zemlo::test::Host::dbl(3);
    owner->setCachedWrapper(plain.get());
    std::size_t const plainSteps = steps();
    owner->setCachedWrapper(w1.get());
    EXPECT_EQ(deleted.size(), 2u) << "w2's object went when the plain array came";
    EXPECT_EQ(steps(), plainSteps + 1);
}

TEST_F(CachedWrapper, AnotherArrayOfTheHeldObjectDoesNotDeleteIt) {
    HostValue const w = object(first);
    HostValue const same = object(first); // a second array designating the same host object
    ASSERT_NE(w.get(), same.get());
    owner->setCachedWrapper(w.get());
    owner->setCachedWrapper(same.get());
    EXPECT_TRUE(deleted.empty());
    EXPECT_TRUE(zxAreMatricesEqual(owner->getCachedWrapper(), same.get()));
}

TEST_F(CachedWrapper, NullFreesTheCopyWithoutAskingTheHost) {
    std::size_t const copies = zemlo::fakehost::liveContainedCopies();
    HostValue const w = object(first);
    owner->setCachedWrapper(w.get());
    owner->setCachedWrapper(nullptr);
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(owner->getCachedWrapper(), nullptr);
    model->clearUndoHistory(); // the undo records keep copies of their own
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies);
}

TEST_F(CachedWrapper, DestroyDeletesAHostObjectAndLeavesAPlainArray) {
    HostValue const plain = zemlo::test::Host::dbl(3);
    owner->setCachedWrapper(plain.get());
    zxArray_tag* const held = owner->getCachedWrapper();
    std::size_t const before = steps();
    owner->destroyCachedWrapper();
    EXPECT_EQ(owner->getCachedWrapper(), held) << "a plain array stays cached";
    EXPECT_EQ(steps(), before);

    HostValue const w = object(first);
    owner->setCachedWrapper(w.get());
    owner->destroyCachedWrapper();
    EXPECT_EQ(deleted, (std::vector<void*>{&first}));
    EXPECT_EQ(owner->getCachedWrapper(), nullptr);
    owner->destroyCachedWrapper();
    EXPECT_EQ(deleted.size(), 1u) << "the second call finds nothing";
}

TEST_F(CachedWrapper, DestroyingTheInstanceModelDeletesItsHostObject) {
    HostValue const w = object(first);
    owner->setCachedWrapper(w.get());
    owner->destroy();
    EXPECT_EQ(deleted, (std::vector<void*>{&first}));
    EXPECT_FALSE(owner);
}

// A proxy cannot clear its field: it is refused before the host deletes anything, so no deleted
// object is kept and deleted again later.
TEST_F(CachedWrapper, AProxyIsRefusedBeforeTheHostDeletesAnything) {
    Model const away = Model::create(u"away");
    InstanceModel const stand = proxyOf(away, owner);
    HostValue const w = object(first);
    stand->m_cachedWrapper = internal::HostArrayCopy(w.get());
    zxArray_tag* const held = stand->getCachedWrapper();
    EXPECT_EQ(keyRaisedBy([&] { stand->destroyCachedWrapper(); }), "CannotModifyProxy");
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(stand->getCachedWrapper(), held);
    EXPECT_EQ(keyRaisedBy([&] { stand->setCachedWrapper(nullptr); }), "CannotModifyProxy");
    EXPECT_EQ(keyRaisedBy([&] { stand->setName(u"x"); }), "CannotModifyProxy");
    stand->m_cachedWrapper = internal::HostArrayCopy();
}

TEST_F(CachedWrapper, AFailingDeleteLeavesTheWrapperCached) {
    host.defineHostMethod("test.Wrapper", "delete", [](std::vector<zxArray_tag*> const&) -> HostValues {
        throw zemlo::HostCallError("test:delete:Failed", "delete failed");
    });
    HostValue const w1 = object(first);
    HostValue const w2 = object(second);
    owner->setCachedWrapper(w1.get());
    zxArray_tag* const held = owner->getCachedWrapper();
    std::size_t const before = steps();
    EXPECT_EQ(zemlo::test::errorId([&] { owner->setCachedWrapper(w2.get()); }), "test:delete:Failed");
    EXPECT_EQ(owner->getCachedWrapper(), held);
    EXPECT_EQ(steps(), before);
}

// Kept as the class states it: release hands the copy to the caller, who frees it.
TEST_F(CachedWrapper, ReleaseHandsTheCopyToTheCaller) {
    HostValue const w = object(first);
    owner->setCachedWrapper(w.get());
    model->clearUndoHistory();
    std::size_t const copies = zemlo::fakehost::liveContainedCopies();
    zxArray_tag* const taken = owner->getCachedWrapper();
    std::size_t const before = steps();
    owner->releaseCachedWrapper();
    EXPECT_EQ(owner->getCachedWrapper(), nullptr);
    EXPECT_EQ(steps(), before) << "no transaction";
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies) << "not freed";
    owner->setCachedWrapper(nullptr);
    EXPECT_EQ(steps(), before) << "the field is null already";
    owner->destroy();
    EXPECT_TRUE(deleted.empty()) << "the released object is the caller's";
    zcos::property_array_deleter(taken);
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies - 1);
}

TEST_F(CachedWrapper, UndoAndRedoRestoreCopiesOfTheirOwn) {
    HostValue const w = object(first);
    owner->setCachedWrapper(w.get());
    model->undo();
    EXPECT_EQ(owner->getCachedWrapper(), nullptr);
    model->redo();
    ASSERT_NE(owner->getCachedWrapper(), nullptr);
    EXPECT_TRUE(zxAreMatricesEqual(owner->getCachedWrapper(), w.get()));
    EXPECT_TRUE(deleted.empty());

    // Set and cleared in one transaction: both empty, nothing to record.
    InstanceModel const bare = InstanceModel::create(model);
    std::size_t const before = steps();
    Transaction transaction = model->beginTransaction(false);
    bare->setCachedWrapper(w.get());
    bare->setCachedWrapper(nullptr);
    transaction.commit();
    EXPECT_EQ(steps(), before);
    // Set again to a copy of the same array: a copy of its own, so a change.
    Transaction again = model->beginTransaction(false);
    owner->setCachedWrapper(w.get());
    again.commit();
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(CachedWrapper, NoCopyOutlivesItsModel) {
    std::size_t const copies = zemlo::fakehost::liveContainedCopies();
    {
        Model const other = Model::create(u"other");
        InstanceModel const held = InstanceModel::create(other);
        HostValue const plain = zemlo::test::Host::dbl(3);
        held->setCachedWrapper(plain.get());
        held->setCachedWrapper(zemlo::test::Host::dbl(4).get());
        other->undo();
        InstanceModel::Builder builder(other);
        builder.setOrAdd(property(96), Value::createPrimitiveValue<zxArray_tag*>(property(96)->getType(), plain.get()));
        InstanceModel const built(static_cast<InstanceModel::Impl*>(builder.create(boost::uuids::uuid()).getImpl()));
        EXPECT_TRUE(zxAreMatricesEqual(built->getCachedWrapper(), plain.get()));
        EXPECT_NE(built->getCachedWrapper(), plain.get());
    }
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies);
}

TEST_F(CachedWrapper, TheNameIsAPlainFeatureWithoutKey) {
    EXPECT_EQ(owner->getName(), u"");
    owner->setName(u"m");
    InstanceModel const twin = InstanceModel::create(model);
    twin->setP_Name(u"m"); // nothing files instance models by name
    EXPECT_EQ(twin->getName(), u"m");
    std::size_t const before = steps();
    owner->setName(u"m");
    EXPECT_EQ(steps(), before);
    model->undo();
    EXPECT_EQ(twin->getName(), u"");
}
