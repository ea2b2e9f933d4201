// The node tree: moving and renaming keep every keyed map right, a taken key changes nothing,
// destroying a node frees its children and takes its value sets, a failure inside an outer
// transaction leaves the model as it was.
#include "CountingHeap.hpp"
#include "ModelTest.hpp"
#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/internal/CollectionSlots.hpp"

#include <algorithm>

using namespace modeltest;

namespace {
using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

template <class Map>
Entries namesIn(Map const& map) {
    return filed(map);
}
} // namespace

using NodeTree = TreeFixture;

TEST_F(NodeTree, MovingFilesTheNodeUnderItsNameInOneParentAtATime) {
    NodeInstance const a = node(u"a");
    NodeInstance const b = node(u"b");
    NodeInstance const child = node(u"x", a);
    EXPECT_EQ(namesIn(a->getChildren()), (Entries{{u"x", u"x"}}));
    EXPECT_EQ(child->getParent().getImpl(), a.getImpl());

    child->setParent(b);
    EXPECT_TRUE(a->getChildren().empty());
    EXPECT_EQ(namesIn(b->getChildren()), (Entries{{u"x", u"x"}}));
    EXPECT_EQ(child->getParent().getImpl(), b.getImpl());

    std::size_t const steps = model->getUndoDepth();
    child->setParent(b);
    EXPECT_EQ(model->getUndoDepth(), steps) << "the same parent again opens no transaction";

    child->setParent(NodeInstance());
    EXPECT_TRUE(b->getChildren().empty());
    EXPECT_FALSE(child->hasParent());
}

TEST_F(NodeTree, RenamingReKeysTheNodeInItsParentAndItsInstanceModel) {
    NodeInstance const top = node(u"top");
    NodeInstance const child = node(u"x", top);
    NodeInstance const loose = node(u"loose");
    child->setP_Name(u"y");
    EXPECT_EQ(namesIn(top->getChildren()), (Entries{{u"y", u"y"}}));
    loose->setP_Name(u"y"); // the instance model takes equal names
    EXPECT_EQ(namesIn(owner->getInstances()), (Entries{{u"top", u"top"}, {u"y", u"y"}, {u"y", u"y"}}));

    std::size_t const steps = model->getUndoDepth();
    child->setP_Name(u"y");
    EXPECT_EQ(model->getUndoDepth(), steps) << "the same name again opens no transaction";
}

// Both maps file the node's name itself rather than copies of it, so a rename must leave the
// entries and journal entries that still name the old place with the old text: renames rolled
// back, undone and redone in steps file the node under the right name each time.
TEST_F(NodeTree, EntriesHoldTheNodesOwnNameAndOldPlacesKeepTheOldName) {
    NodeInstance const top = node(u"top");
    NodeInstance const child = node(u"the first name", top);
    auto entryOf = [&](auto const& map) {
        auto const& entries = map.elements();
        return std::find_if(entries.begin(), entries.end(),
                            [&](auto const& entry) { return entry.second.getImpl() == child.getImpl(); });
    };
    EXPECT_TRUE(entryOf(top->getChildren())->first.sameBlock(child->getSharedP_Name()));
    EXPECT_TRUE(entryOf(owner->getInstances())->first.sameBlock(child->getSharedP_Name()));

    Entries const first{{u"the first name", u"the first name"}};
    Entries const second{{u"the second name", u"the second name"}};
    Entries const third{{u"the third name", u"the third name"}};
    auto expectFiledAs = [&](Entries const& children, char const* step) {
        EXPECT_EQ(namesIn(top->getChildren()), children) << step;
        Entries all = children;
        all.emplace_back(u"top", u"top");
        std::sort(all.begin(), all.end());
        EXPECT_EQ(namesIn(owner->getInstances()), all) << step;
    };
    {
        qm::zero::Transaction rolledBack = model->beginTransaction(false);
        child->setP_Name(u"the second name");
        child->setP_Name(u"the third name");
    }
    expectFiledAs(first, "after the rollback");

    child->setP_Name(u"the second name");
    {
        qm::zero::Transaction both = model->beginTransaction(false);
        child->setP_Name(u"the third name");
        child->setP_Name(u"the first name");
        child->setP_Name(u"the third name");
        both.commit();
    }
    expectFiledAs(third, "after the renames");
    model->undo();
    expectFiledAs(second, "after one undo");
    model->undo();
    expectFiledAs(first, "after two undos");
    model->redo();
    expectFiledAs(second, "after a redo");
    model->redo();
    expectFiledAs(third, "after two redos");
    EXPECT_TRUE(entryOf(top->getChildren())->first.sameBlock(child->getSharedP_Name()));
}

// A row's key getter calls the name's member by name; getters given the general way (a pointer to
// the same member, a function answering a copy of the name, a function with state of its own) must
// file and find the same table of names in the same order: a shared prefix, lengths on both sides
// of four and eight units, a difference in the last unit only, a taken key refused. Collections
// share the getter they file with rather than copy it: an undo copy files with its original's,
// also once the original is gone, and a getter given with state is that very state, freed with
// the last collection holding it.
TEST_F(NodeTree, TheRowsKeyGetterFilesAsTheGeneralGettersDo) {
    using ChildMap = NodeInstance::Impl::ChildMap;
    using Row = NodeInstance::Impl::Features::Children;
    std::vector<std::u16string> const names{u"node-10",       u"node-1",        u"node-100", u"node-0", u"n",
                                            u"node",          u"node-12345678", u"node-12345679",
                                            u"node-1234567", u"Node-5",        u""};
    std::vector<NodeInstance> nodes;
    for (std::u16string const& name : names) {
        nodes.push_back(node(name));
    }
    NodeInstance const twin = node(u"node-1");
    qm::zero::ModelElement::CollectionPrivateTag const tag;
    auto* const property = Row::property().getImpl();
    auto* const opposite = Row::oppositeProperty().getImpl();
    auto const calls = std::make_shared<std::size_t>(0);
    auto const counting = [calls](NodeInstance::Impl* e) {
        ++*calls;
        return e->getSharedP_Name();
    };
    auto const publicly = [&](ChildMap::KeyGetter getter) {
        return std::make_unique<ChildMap>(tag, std::move(getter), nullptr, property, opposite);
    };
    struct Getter {
        char const* what;
        std::function<std::unique_ptr<ChildMap>()> make;
        bool filesTheNamesBlock;
        bool counts;
    };
    Getter const getters[] = {
        {"the row's", [] { return corvane::analysis::internal::makeCollection<Row>(nullptr); }, true, false},
        {"a pointer to the member",
         [&] { return publicly(ChildMap::KeyGetter(&corvane::internal::NamedElement::Impl::getSharedP_Name)); }, true,
         false},
        {"a function answering a copy",
         [&] { return publicly([](NodeInstance::Impl* e) { return qm::zero::SharedText(e->getP_Name()); }); }, false,
         false},
        {"a function with state", [&] { return publicly(counting); }, true, true},
    };

    std::vector<std::u16string> ordered = names;
    std::sort(ordered.begin(), ordered.end());
    for (Getter const& g : getters) {
        SCOPED_TRACE(g.what);
        std::unique_ptr<ChildMap> map = g.make();
        for (NodeInstance const& n : nodes) {
            map->basicAdd(n);
        }
        map->basicAdd(twin);
        std::vector<std::u16string> keys;
        for (auto const& [key, element] : map->elements()) {
            keys.push_back(key);
            EXPECT_EQ(key, element->getP_Name());
            // The empty name holds no block, whichever getter read it.
            EXPECT_EQ(key.sameBlock(element->getSharedP_Name()), key.empty() || g.filesTheNamesBlock);
        }
        EXPECT_EQ(keys, ordered);
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ((*map)[names[i]].getImpl(), nodes[i].getImpl()) << i;
            EXPECT_TRUE(map->getGenericInterface()->genericContains(nodes[i])) << i;
            EXPECT_EQ(map->getKeyGetter()(nodes[i].getImpl()), names[i]) << i;
        }
        EXPECT_FALSE(map->getGenericInterface()->genericContains(twin));
        EXPECT_FALSE((*map)[u"node-2"]);
        EXPECT_EQ(calls.use_count(), g.counts ? 3 : 2) << "the map holds one copy of the given getter";

        // The old value is realised when the live map goes; the copy then holds the getter alone.
        ChildMap::KeyGetter const* const held = &map->getKeyGetter();
        qm::zero::SavedCollection<ChildMap> saved;
        saved.save(*map);
        map->basicRemove(nodes[0]);
        map.reset();
        ChildMap& old = saved.oldCollection();
        EXPECT_EQ(&old.getKeyGetter(), held);
        std::size_t const callsBefore = *calls;
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(old[names[i]].getImpl(), nodes[i].getImpl()) << i;
            EXPECT_TRUE(old.getGenericInterface()->genericContains(nodes[i])) << i;
        }
        EXPECT_FALSE(old.getGenericInterface()->genericContains(twin));
        EXPECT_EQ(*calls > callsBefore, g.counts) << "the copy calls the given state";
    }
    EXPECT_EQ(calls.use_count(), 2) << "the last holder freed the given getter";
}

TEST_F(NodeTree, PortsAndConnectorsReKeyThemselvesInTheirNode) {
    NodeInstance const top = node(u"top");
    PortInstance const in = PortInstance::create(model);
    in->setP_Name(u"in");
    in->setParent(top);
    ConnectorInstance const wire = ConnectorInstance::create(model);
    wire->setP_Name(u"w");
    wire->setParent(top);
    in->setP_Name(u"input");
    wire->setP_Name(u"wire");
    EXPECT_EQ(namesIn(top->getPorts()), (Entries{{u"input", u"input"}}));
    EXPECT_EQ(namesIn(top->getConnectors()), (Entries{{u"wire", u"wire"}}));
    EXPECT_TRUE(top->getChildren().empty());
}

// Every refused move or rename leaves names, maps and the undo history as they were.
TEST_F(NodeTree, ATakenKeyIsRefusedBeforeAnythingChanges) {
    NodeInstance const a = node(u"a");
    NodeInstance const b = node(u"b");
    NodeInstance const first = node(u"x", a);
    NodeInstance const second = node(u"x", b);
    NodeInstance const sibling = node(u"y", a);
    PortInstance const p = PortInstance::create(model);
    p->setP_Name(u"p");
    p->setParent(a);
    PortInstance const q = PortInstance::create(model);
    q->setP_Name(u"q");
    q->setParent(a);

    struct Case {
        char const* what;
        std::function<void()> call;
    } const cases[] = {
        {"moving under a parent that files the name", [&] { second->setParent(a); }},
        {"renaming to a sibling's name", [&] { sibling->setP_Name(u"x"); }},
        {"renaming a port to another port's name", [&] { q->setP_Name(u"p"); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TreeState const before = snapshot(model, owner);
        std::size_t const steps = model->getUndoDepth();
        EXPECT_EQ(keyRaisedBy(c.call), "UniquenessConstraint");
        EXPECT_EQ(snapshot(model, owner), before);
        EXPECT_EQ(model->getUndoDepth(), steps);
    }
    EXPECT_EQ(namesIn(a->getPorts()), (Entries{{u"p", u"p"}, {u"q", u"q"}}));
}

// A handle kept past its element's destruction: linking to it is refused before anything changes,
// whatever kind of link (a paired reference, the container, a single containment, a plain
// reference).
TEST_F(NodeTree, LinksToADestroyedElementAreRefusedBeforeAnythingChanges) {
    NodeInstance const a = node(u"a");
    NodeInstance const child = node(u"x", a);
    NodeInstance const gone = node(u"gone");
    PortInstance const port = PortInstance::create(model);
    port->setP_Name(u"p");
    port->setParent(a);
    InstanceModel const goneModel = InstanceModel::create(model);
    proxy::ProxySource const goneLink = proxy::ProxySource::create(model);
    ConnectorInstance const wire = ConnectorInstance::create(model);
    PortInstance const gonePort = PortInstance::create(model);
    // A plain reference keeps naming its target after the target's destruction.
    ArchitectureInstance const architecture = ArchitectureInstance::create(model);
    NodeInstance const goneRoot = node(u"root");
    architecture->setRoot(goneRoot);
    for (ModelElement const& e : {ModelElement(gone), ModelElement(goneModel), ModelElement(goneLink),
                                  ModelElement(gonePort), ModelElement(goneRoot)})
        e->destroy();

    struct Case {
        char const* what;
        std::function<void()> call;
    } const cases[] = {
        {"a parent", [&] { child->setParent(gone); }},
        {"a port's parent", [&] { port->setParent(gone); }},
        {"the instance model, a container", [&] { child->setInstanceModel(goneModel); }},
        {"a contained proxy", [&] { child->setSpecificationProxy(goneLink); }},
        {"a connector's source", [&] { wire->setSource(gonePort); }},
        {"a plain reference, to the element it still names", [&] { architecture->setRoot(goneRoot); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TreeState const before = snapshot(model, owner);
        std::size_t const steps = model->getUndoDepth();
        EXPECT_EQ(keyRaisedBy(c.call), "CannotAddNonExistentObject");
        EXPECT_EQ(snapshot(model, owner), before);
        EXPECT_EQ(model->getUndoDepth(), steps);
    }
    EXPECT_EQ(child->getParent().getImpl(), a.getImpl());
    EXPECT_EQ(child->getInstanceModel().getImpl(), owner.getImpl());
    EXPECT_EQ(namesIn(a->getPorts()), (Entries{{u"p", u"p"}}));
}

TEST_F(NodeTree, DestroyingANodeFreesItsChildrenAndTakesItsValueSets) {
    NodeInstance const top = node(u"top");
    NodeInstance const middle = node(u"middle", top);
    NodeInstance const leaf = node(u"leaf", middle);
    PortInstance const port = PortInstance::create(model);
    port->setParent(middle);
    ValueSet const values = valueSet(middle, u"set-1");
    proxy::ProxySource const link = proxy::ProxySource::create(model);
    middle->setSpecificationProxy(link);
    TreeState const before = snapshot(model, owner);

    middle->destroy();
    EXPECT_FALSE(link) << "its proxy sources go with it";
    EXPECT_FALSE(middle);
    EXPECT_TRUE(leaf);
    EXPECT_FALSE(leaf->hasParent());
    EXPECT_TRUE(port);
    EXPECT_FALSE(port->getParent());
    EXPECT_FALSE(values) << "value sets live and die with their instance";
    EXPECT_TRUE(top->getChildren().empty());
    EXPECT_EQ(namesIn(owner->getInstances()), (Entries{{u"leaf", u"leaf"}, {u"top", u"top"}}));

    model->undo();
    EXPECT_EQ(snapshot(model, owner), before);
    EXPECT_TRUE(values);
}

TEST_F(NodeTree, AFailureInsideAnOuterTransactionLeavesTheModelAsBefore) {
    NodeInstance const a = node(u"a");
    NodeInstance const b = node(u"b");
    NodeInstance const child = node(u"x", a);
    valueSet(child, u"set-1");
    TreeState const before = snapshot(model, owner);

    {
        // Refused before its own transaction opens: the outer one goes on.
        Transaction outer = model->beginTransaction(false);
        child->setParent(b);
        EXPECT_EQ(keyRaisedBy([&] { node(u"x", a)->setParent(b); }), "UniquenessConstraint");
        outer.commit();
    }
    EXPECT_EQ(child->getParent().getImpl(), b.getImpl());
    model->undo();
    EXPECT_EQ(snapshot(model, owner), before);

    {
        // Refused after its own transaction opened: the outer one cannot commit and everything of
        // it goes back.
        Transaction outer = model->beginTransaction(false);
        child->setParent(b);
        child->setP_Name(u"renamed");
        ValueSet::Builder clash(model);
        clash.setOrAdd(property(214), Value::createPrimitiveValue<std::u16string>(property(214)->getType(), u"set-1"));
        EXPECT_EQ(keyRaisedBy([&] { child->createIntoPropertyValues(ValueSet::BuilderWrapper(clash), {}); }),
                  "UniquenessConstraint");
        EXPECT_THROW(outer.commit(), qm::zero::TransactionAborted);
    }
    EXPECT_EQ(snapshot(model, owner), before);
}

// The framework's hook hears of every collection the node holds, in feature order.
TEST_F(NodeTree, InvalidatingANodeReportsItsCollections) {
    NodeInstance const top = node(u"top");
    node(u"child", top);
    PortInstance::create(model)->setParent(top);
    valueSet(top, u"set");
    static std::vector<qm::zero::AbstractOwnedCollection*> heard;
    heard.clear();
    qm::zero::ElementImpl::m_callback = [](ModelElement::Impl*, qm::zero::AbstractOwnedCollection* collection) {
        heard.push_back(collection);
    };
    top->invalidate();
    qm::zero::ElementImpl::m_callback = nullptr;
    std::vector<qm::zero::AbstractOwnedCollection*> const expected = {
        &top->getConnectorsMutable(), &top->getPortsMutable(), &top->getChildrenMutable(),
        &top->getPropertyValuesMutable(), &top->getSourceInstancesMutable()};
    EXPECT_EQ(heard, expected) << "the node's own, then the instance's";
}

// A node's collections are made by whichever use comes first (a read-only getter, reflection, a
// filing that is then undone and redone); checks, invalidation without the hook and destruction
// of a node that never used one make nothing.
TEST_F(NodeTree, CollectionsAreMadeByTheirFirstUse) {
    using Features = NodeInstance::Impl::Features;
    using Tag = ModelElement::Impl::ReflectionPrivateTag;
    NodeInstance const top = node(u"top");
    NodeInstance::Impl const& impl = *top.getImpl();
    EXPECT_FALSE(top->hasChildren());
    EXPECT_FALSE(top->hasPorts());
    EXPECT_FALSE(top->hasSourceInstances());
    EXPECT_FALSE(impl.hasPropertyValue(property(129), Tag::PUBLIC_ACCESS));
    EXPECT_EQ(internal::existingCollection<Features::Children>(impl), nullptr);
    EXPECT_EQ(internal::existingCollection<Features::Ports>(impl), nullptr);

    EXPECT_TRUE(impl.getSourceInstances().empty());
    EXPECT_EQ(&impl.getSourceInstances(), &top->getSourceInstancesMutable()) << "made once";
    qm::zero::AbstractOwnedCollection const* const read =
        impl.getPropertyValue(property(129), Tag::PUBLIC_ACCESS).getCollection();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read, &impl.getChildren());
    EXPECT_TRUE(impl.getChildren().empty());

    // The first port is filed in the change that makes the map; undo empties that same map.
    PortInstance const port = PortInstance::create(model);
    port->setP_Name(u"in");
    port->setParent(top);
    auto const* const ports = internal::existingCollection<Features::Ports>(impl);
    ASSERT_NE(ports, nullptr);
    model->undo();
    EXPECT_EQ(internal::existingCollection<Features::Ports>(impl), ports);
    EXPECT_FALSE(top->hasPorts());
    EXPECT_FALSE(port->hasParent());
    model->redo();
    EXPECT_EQ(namesIn(top->getPorts()), (Entries{{u"in", u"in"}}));
    EXPECT_EQ(port->getParent().getImpl(), top.getImpl());

    NodeInstance const untouched = node(u"untouched");
    untouched->invalidate();
    EXPECT_EQ(internal::existingCollection<Features::Connectors>(*untouched.getImpl()), nullptr);
    node(u"leaf")->destroy();
}

// The collections a node seldom uses (its connectors and children, an instance's property values
// and source instances) share one block of slots: each is made alone by its own first use, in its
// own slot, as the collection of its own feature, and once, whether the others are made or not; a
// filing that makes one keeps it through undo and redo without making the others.
namespace seldom {

using Collection = qm::zero::AbstractOwnedCollection;
using NodeRows = NodeInstance::Impl::Features;
using InstanceRows = Instance::Impl::Features;

std::vector<Collection const*> existing(NodeInstance const& node) {
    NodeInstance::Impl const& impl = *node.getImpl();
    return {internal::existingCollection<NodeRows::Connectors>(impl),
            internal::existingCollection<NodeRows::Children>(impl),
            internal::existingCollection<InstanceRows::PropertyValues>(impl),
            internal::existingCollection<InstanceRows::SourceInstances>(impl)};
}

// The first uses, in the order of `existing`: a read, and a filing of one element into `node`.
struct FirstUse {
    char const* feature;
    qm::zero::meta::Property const& property;
    Collection const* (*read)(NodeInstance const&);
    void (*file)(TreeFixture const&, NodeInstance const&);
    std::size_t (*size)(NodeInstance const&);
};

std::vector<FirstUse> const& firstUses() {
    static std::vector<FirstUse> const uses = {
        {"connectors", NodeRows::Connectors::property(),
         [](NodeInstance const& n) -> Collection const* { return &n->getConnectors(); },
         [](TreeFixture const& f, NodeInstance const& n) {
             ConnectorInstance const wire = ConnectorInstance::create(f.model);
             wire->setP_Name(u"w");
             wire->setParent(n);
         },
         [](NodeInstance const& n) { return n->getConnectors().size(); }},
        {"children", NodeRows::Children::property(),
         [](NodeInstance const& n) -> Collection const* { return &n->getChildren(); },
         [](TreeFixture const& f, NodeInstance const& n) { f.node(u"c")->setParent(n); },
         [](NodeInstance const& n) { return n->getChildren().size(); }},
        {"propertyValues", InstanceRows::PropertyValues::property(),
         [](NodeInstance const& n) -> Collection const* { return &n->getPropertyValues(); },
         [](TreeFixture const& f, NodeInstance const& n) { f.valueSet(n, u"set"); },
         [](NodeInstance const& n) { return n->getPropertyValues().size(); }},
        {"sourceInstances", InstanceRows::SourceInstances::property(),
         [](NodeInstance const& n) -> Collection const* { return &n->getSourceInstances(); },
         [](TreeFixture const& f, NodeInstance const& n) { n->getSourceInstancesMutable().push_back(f.node(u"s")); },
         [](NodeInstance const& n) { return n->getSourceInstances().size(); }},
    };
    return uses;
}

} // namespace seldom

TEST_F(NodeTree, SeldomCollectionsAreEachMadeAloneInTheirOwnSlot) {
    using namespace seldom;
    std::size_t const count = firstUses().size();
    ASSERT_EQ(count, existing(node(u"any")).size());
    for (std::size_t i = 0; i < count; ++i) {
        FirstUse const& use = firstUses()[i];
        SCOPED_TRACE(use.feature);
        std::u16string const suffix(1, static_cast<char16_t>(u'0' + i));

        NodeInstance const fresh = node(u"fresh" + suffix);
        EXPECT_EQ(existing(fresh), std::vector<Collection const*>(count, nullptr));
        Collection const* const made = use.read(fresh);
        std::vector<Collection const*> expected(count, nullptr);
        expected[i] = made;
        EXPECT_EQ(existing(fresh), expected);
        EXPECT_EQ(use.read(fresh), made) << "made once";
        EXPECT_EQ(made->getCollectionProperty().getImpl(), use.property.getImpl());
        EXPECT_EQ(made->getOwner(), fresh.getImpl());

        // With the others made first, the first use makes its own and leaves theirs.
        NodeInstance const others = node(u"others" + suffix);
        std::vector<Collection const*> before(count, nullptr);
        for (std::size_t j = 0; j < count; ++j) {
            if (j != i) {
                before[j] = firstUses()[j].read(others);
            }
        }
        EXPECT_EQ(existing(others), before);
        Collection const* const last = use.read(others);
        before[i] = last;
        EXPECT_EQ(existing(others), before);
        EXPECT_EQ(last->getCollectionProperty().getImpl(), use.property.getImpl());

        // A filing makes it in its change; undo empties that same collection, redo refills it.
        NodeInstance const filed = node(u"filed" + suffix);
        use.file(*this, filed);
        Collection const* const filing = existing(filed)[i];
        ASSERT_NE(filing, nullptr);
        expected.assign(count, nullptr);
        expected[i] = filing;
        EXPECT_EQ(existing(filed), expected);
        EXPECT_EQ(use.size(filed), 1u);
        model->undo();
        EXPECT_EQ(existing(filed), expected);
        EXPECT_EQ(use.size(filed), 0u);
        model->redo();
        EXPECT_EQ(existing(filed), expected);
        EXPECT_EQ(use.size(filed), 1u);
    }
}

// Every allocation of a first use fails in turn, with none of the others made and with all of
// them made: nothing stays made or allocated and the others are untouched; then the use succeeds.
TEST_F(NodeTree, AFailedFirstUseOfASeldomCollectionLeavesNothing) {
    using namespace seldom;
    std::size_t const count = firstUses().size();
    for (bool const othersMade : {false, true}) {
        for (std::size_t i = 0; i < count; ++i) {
            FirstUse const& use = firstUses()[i];
            SCOPED_TRACE(std::string(use.feature) + (othersMade ? " after the others" : " alone"));
            bool succeeded = false;
            for (long failing = 0; !succeeded && failing < 64; ++failing) {
                SCOPED_TRACE(failing);
                NodeInstance const target = node(u"target");
                for (std::size_t j = 0; othersMade && j < count; ++j) {
                    if (j != i) {
                        firstUses()[j].read(target);
                    }
                }
                std::vector<Collection const*> const before = existing(target);
                long long const heap = corvane::bench::liveHeapBytes();
                succeeded = corvane::bench::completesWhenAllocationFails(failing, [&] { use.read(target); });
                if (!succeeded) {
                    EXPECT_EQ(existing(target), before);
                    EXPECT_EQ(corvane::bench::liveHeapBytes(), heap);
                }
                Collection const* const made = use.read(target);
                std::vector<Collection const*> expected = before;
                expected[i] = made;
                EXPECT_EQ(existing(target), expected);
                target->destroy();
            }
            EXPECT_TRUE(succeeded);
        }
    }
}
