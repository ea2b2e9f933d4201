// Undo records of Instance and NodeInstance: what each feature saves, restores and answers as its
// old value, when a change counts as none, and undo and redo through the model.
#include "ModelTest.hpp"

#include <functional>
#include <memory>

using namespace modeltest;

namespace {

using Storage = ModelElement::Impl::Storage;

// subject is the node whose features are saved and changed. other is a spare node that serves as
// parent, child or source instance.
struct UndoRecords : TreeFixture {
    NodeInstance subject = node(u"subject");
    NodeInstance other = node(u"other");

    // A record of the features, as the framework makes it before they change.
    std::unique_ptr<Storage> save(std::initializer_list<unsigned long> indexes) const {
        std::unique_ptr<Storage> storage(subject->createStorage());
        for (unsigned long i : indexes) {
            // The value is copied and then marked as changed; a feature without the mark answers
            // no old value. The copy is of the present state, so save has to run before the change
            // under test.
            subject->copyValue(storage.get(), i);
            storage->setChanged(i);
        }
        return storage;
    }
};

// One feature: how to change it and how to read it for comparison.
struct Change {
    char const* name;
    int place;
    // A feature has two numbers: place finds its property in the package table, index its slot in
    // the undo record. children, for example, is property 129 and slot 11.
    unsigned long index;
    std::function<void(UndoRecords&)> change;
};

// Collections with an opposite end are changed from there: connectors, ports and children grow
// because the other element sets its parent. A row so checks that the subject's own record follows
// a change made elsewhere.
std::vector<Change> const CHANGES = {
    {"current", 57, 5, [](UndoRecords& f) { f.subject->setCurrent(false); }},
    {"propertyValues", 58, 6, [](UndoRecords& f) { f.valueSet(f.subject, u"set"); }},
    {"sourceInstances", 60, 8, [](UndoRecords& f) { f.subject->getSourceInstancesMutable().push_back(f.other); }},
    {"connectors", 127, 9, [](UndoRecords& f) { ConnectorInstance::create(f.model)->setParent(f.subject); }},
    {"ports", 128, 10, [](UndoRecords& f) { PortInstance::create(f.model)->setParent(f.subject); }},
    {"children", 129, 11, [](UndoRecords& f) { f.other->setParent(f.subject); }},
    {"parent", 130, 12, [](UndoRecords& f) { f.subject->setParent(f.other); }},
    {"specificationProxy", 132, 13,
     [](UndoRecords& f) { f.subject->setSpecificationProxy(proxy::ProxySource::create(f.model)); }},
    {"architectureProxy", 133, 14,
     [](UndoRecords& f) { f.subject->setArchitectureProxy(proxy::ProxySource::create(f.model)); }},
};

} // namespace

TEST_F(UndoRecords, StorageAndChangeRecordCoverEveryFeature) {
    std::unique_ptr<Storage> const storage(subject->createStorage());
    std::unique_ptr<ModelElement::Impl::Changes> const changes(subject->createChanges());
    EXPECT_EQ(storage->getFeatureCount(), 15u);
    // The two numbers differ for one set of features: 15 features have the indexes 0 to 14, and
    // the change record counts up to the highest index.
    EXPECT_EQ(changes->getCount(), 14u) << "the feature count minus one";
    EXPECT_TRUE(changes->covers(14)) << "the framework reads it as the highest index";
    EXPECT_EQ(storage->getMetaClassOfElement(), NodeInstance::metaClass());
    std::unique_ptr<Storage> const setStorage(valueSet(subject, u"s")->createStorage());
    EXPECT_EQ(setStorage->getFeatureCount(), 5u);
}

// Per feature: the record answers the old value, restores it, and the model's undo and redo take
// the change back and forth.
TEST_F(UndoRecords, EveryFeatureIsSavedRestoredAndAnswered) {
    for (Change const& c : CHANGES) {
        SCOPED_TRACE(c.name);
        meta::Property const& p = property(c.place);
        Value const old = subject->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
        // Copied into a vector before the change, so the later comparison does not depend on what
        // the change does to the collection.
        std::vector<ModelElement> const oldElements =
            old.getCollection() ? static_cast<qm::zero::ReferenceCollection*>(old.getCollection())->getAllValues()
                                : std::vector<ModelElement>();
        TreeState const before = snapshot(model, owner);
        // This record is made by hand and checked by itself. The undo and redo further down work
        // on the records the model made.
        std::unique_ptr<Storage> const storage = save({c.index});
        c.change(*this);
        TreeState const after = snapshot(model, owner);
        // Without a visible change the undo and redo checks would pass for nothing, so the test
        // stops here.
        ASSERT_NE(after, before);

        Value const answered = storage->getOldValue(p, Tag::IN_MEMORY_ONLY);
        if (auto* saved = static_cast<qm::zero::ReferenceCollection*>(answered.getCollection())) {
            EXPECT_EQ(saved->getAllValues(), oldElements);
            // No owner means that the answer is a detached copy and not the subject's live
            // collection.
            EXPECT_EQ(saved->getOwner(), nullptr);
        } else {
            EXPECT_TRUE(answered.equals(old));
        }

        model->undo();
        EXPECT_EQ(snapshot(model, owner), before);
        // Redo leaves the change in place, so the next row starts from a subject that already
        // carries it.
        model->redo();
        EXPECT_EQ(snapshot(model, owner), after);
    }
}

// A change that comes back to the old value counts as none, judged in the cheap cases only; an
// empty collection counts as unchanged whether or not anybody read the old value before.
TEST_F(UndoRecords, RevertUnchangedClearsOnlyWhatCameBack) {
    NodeInstance const c1 = node(u"c1");
    NodeInstance const c2 = node(u"c2");
    NodeInstance const c3 = node(u"c3");
    // before sets up the state that is saved, roundTrip runs after the saving, and changed tells
    // whether a mark is expected to remain.
    struct Case {
        char const* what;
        std::function<void()> before;
        std::function<void()> roundTrip;
        bool readOldValue;
        bool changed;
    } const cases[] = {
        {"attribute set back", [] {}, [&] { subject->setCurrent(false); subject->setCurrent(true); }, false, false},
        {"parent set back", [] {}, [&] { subject->setParent(other); subject->setParent(NodeInstance()); }, false, false},
        {"attribute changed", [] {}, [&] { subject->setCurrent(false); }, false, true},
        {"empty map, added and removed", [] {}, [&] { c1->setParent(subject); c1->setParent(NodeInstance()); }, false, false},
        {"the same, old value read first", [] {}, [&] { c1->setParent(subject); c1->setParent(NodeInstance()); }, true, false},
        {"one child, replaced and back", [&] { c1->setParent(subject); },
         [&] { c1->setParent(NodeInstance()); c2->setParent(subject); c2->setParent(NodeInstance()); c1->setParent(subject); },
         false, false},
        {"two children, a third and back", [&] { c2->setParent(subject); },
         [&] { c3->setParent(subject); c3->setParent(NodeInstance()); }, false, true},
    };
    // The rows share one subject and depend on their order. The one-child row leaves c1 in place,
    // and the last row adds c2 to it, so two children are saved there. Moving a row changes what
    // the later ones start from.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        unsigned long const indexes[] = {5, 11, 12};
        // Marks all three features, whichever of them the row touches. For a row that expects no
        // change, the marks of the untouched features have to go as well.
        std::unique_ptr<Storage> const storage = save({5, 11, 12});
        c.roundTrip();
        if (c.readOldValue) {
            storage->getOldValue(property(129), Tag::IN_MEMORY_ONLY);
        }
        storage->revertUnchanged(*subject);
        bool anyChanged = false;
        for (unsigned long i : indexes) {
            anyChanged = anyChanged || storage->isChanged(i);
        }
        EXPECT_EQ(anyChanged, c.changed);
    }
}

TEST_F(UndoRecords, AnEmptyCollectionSavesNothingAndAnswersAnEmptyOne) {
    std::unique_ptr<Storage> const storage = save({11});
    other->setParent(subject);
    Value const old = storage->getOldValue(property(129), Tag::IN_MEMORY_ONLY);
    auto* const saved = static_cast<qm::zero::ReferenceCollection*>(old.getCollection());
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->empty());
    // Puts back slot 11 of the subject and nothing else. The parent held by other belongs to
    // other's own record.
    subject->copyStateFromStorage(storage.get());
    EXPECT_TRUE(childrenOf(subject).empty()) << "nothing saved restores an empty map";
    EXPECT_FALSE(storage->getOldValue(property(130), Tag::IN_MEMORY_ONLY).getKind())
        << "a feature without its changed bit answers no value of its own";
}

TEST_F(UndoRecords, UndoingTheFirstValueSetLeavesTheMapEmpty) {
    ValueSet set;
    {
        // One transaction around creating, keying and filing the set, so that the single undo
        // below takes all of it back.
        Transaction transaction = model->beginTransaction(false);
        set = valueSet(subject, u"first");
        transaction.commit();
    }
    model->undo();
    EXPECT_FALSE(subject->hasPropertyValues());
    // The creation was undone too, so the handle tests false. After the redo the same object is
    // filed again, which is why its address can be compared.
    EXPECT_FALSE(set);
    model->redo();
    EXPECT_EQ(subject->getPropertyValues()[u"first"].getImpl(), set.getImpl());
}
