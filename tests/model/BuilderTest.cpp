// Builders of NodeInstance down its levels: pending values and bits, what each level takes, the
// element's construction and cascade under one orchestrator, key clashes while building, and
// creation into a containment that fails.
#include "ModelTest.hpp"

#include <MetaPackageCorvane_property.hpp>

using namespace modeltest;

namespace {

// Reaches the protected levels of a node builder.
struct NodeBuilder : NodeInstance::Builder {
    using Builder::Builder;
    NodeInstance::Impl::BuilderImpl& nodeLevel() { return level(); }
    // The qualified call is needed because a plain level() gives the node's level. This one names
    // the base that holds the instance's level of the same builder.
    Instance::Impl::BuilderImpl& instanceLevel() { return Instance::Impl::BuilderBase<NodeInstance::Builder>::level(); }
};

// A proxy source builder that says when it goes.
struct WatchedSource : proxy::ProxySource::Builder {
    bool* gone;
    WatchedSource(Model const& model, bool* flag) : Builder(model), gone(flag) {}
    // Runs also when the builder is deleted through a pointer to ModelElement::Builder, which is
    // how the tests hold it. The flag therefore shows the moment a parent builder drops it.
    ~WatchedSource() override { *gone = true; }
};

// Property 214 is the key of a value set and lends its text type here. The same helper also serves
// for names, and as a value of the wrong type for the parent link.
Value text(std::u16string const& value) {
    return Value::createPrimitiveValue<std::u16string>(property(214)->getType(), value);
}

Value nodeValue(int place, NodeInstance const& node) { return Value::createElementValue<NodeInstance>(property(place), node); }

meta::Property const& nameProperty() {
    return internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME);
}

struct Builders : TreeFixture {
    NodeInstance parent = node(u"parent");

    // Goes through create, so the whole cascade of sub-builders runs. The downcast relies on the
    // builder being one for nodes.
    NodeInstance build(NodeInstance::Builder& builder) const {
        ModelElement const made = builder.create();
        return NodeInstance(static_cast<NodeInstance::Impl*>(made.getImpl()));
    }
};

} // namespace

TEST_F(Builders, PendingValuesReachTheElementAndItsFarEnds) {
    // The children exist before the builder does. They are given as references, unlike the proxy
    // source, which is handed over as a sub-builder.
    NodeInstance const c1 = NodeInstance::create(model);
    c1->setP_Name(u"c1");
    NodeInstance const c2 = NodeInstance::create(model);
    c2->setP_Name(u"c2");
    NodeBuilder builder(model);
    builder.setOrAdd(nameProperty(), text(u"built"));
    builder.setOrAdd(property(57), Value::createPrimitiveValue<bool>(property(57)->getType(), false));
    builder.setOrAdd(property(130), nodeValue(130, parent));
    builder.setOrAdd(property(129), nodeValue(129, c1));
    // Setting a collection feature again adds to it, where a single-valued feature would be
    // replaced: both c1 and c2 end up as children.
    builder.setOrAdd(property(129), nodeValue(129, c2));
    std::unique_ptr<ModelElement::Builder> source = std::make_unique<proxy::ProxySource::Builder>(model);
    builder.setOrAdd(property(132), source);
    EXPECT_FALSE(source) << "the containment took the sub-builder";
    // Among these, bits 11, 12 and 13 stand for the children, the parent and the specification
    // proxy. The places 129, 130 and 132 play no part in the numbering.
    for (unsigned long i : {2ul, 5ul, 11ul, 12ul, 13ul}) {
        EXPECT_TRUE(builder.getPendingBits().test(i)) << i;
    }

    std::size_t const steps = model->getUndoDepth();
    NodeInstance const made = build(builder);
    // The step also covers the other ends, the parent's list of children and the parent links of
    // c1 and c2, so one undo takes all of it back.
    EXPECT_EQ(model->getUndoDepth(), steps + 1) << "one creation, one change set";
    EXPECT_EQ(made->getP_Name(), u"built");
    // Reads the stored field through a member pointer, so the check does not depend on what a
    // getter might add.
    EXPECT_FALSE(made.getImpl()->*Instance::Impl::Features::Current::field);
    // The name has to be in place when the node is filed under its parent, since the parent's
    // children are looked up by name.
    EXPECT_EQ(parent->getChildren()[u"built"].getImpl(), made.getImpl());
    EXPECT_EQ(made->getChildren().size(), 2u);
    EXPECT_EQ(c2->getParent().getImpl(), made.getImpl());
    ASSERT_TRUE(made->getSpecificationProxy());
    EXPECT_EQ(made->getSpecificationProxy()->container().getImpl(), made.getImpl());
    EXPECT_FALSE(made->getArchitectureProxy());
}

TEST_F(Builders, OnlySetOrAddMarksAFeatureAsPending) {
    NodeBuilder builder(model);
    // Writes the pending value but not its bit. The getter goes by the bit, so it still answers
    // with the default, true, although false was written.
    builder.instanceLevel().doSetCurrent(false);
    EXPECT_TRUE(builder.instanceLevel().getCurrent()) << "doSet alone sets no bit";
    Value const no = Value::createPrimitiveValue<bool>(property(57)->getType(), false);
    Value const yes = Value::createPrimitiveValue<bool>(property(57)->getType(), true);
    builder.setOrAdd(property(57), no);
    builder.setOrAdd(property(57), yes);
    EXPECT_TRUE(builder.instanceLevel().getCurrent()) << "the last value set wins";
    // Clearing the pending children directly does not mark the feature either, so bit 11 stays
    // unset.
    builder.nodeLevel().doClearChildren();
    EXPECT_FALSE(builder.getPendingBits().test(11));
}

TEST_F(Builders, ALevelTakesOnlyItsOwnFeaturesOfTheirKind) {
    NodeBuilder builder(model);
    bool firstGone = false;
    bool secondGone = false;
    std::unique_ptr<ModelElement::Builder> first = std::make_unique<WatchedSource>(model, &firstGone);
    std::unique_ptr<ModelElement::Builder> second = std::make_unique<WatchedSource>(model, &secondGone);
    builder.setOrAdd(property(133), first);
    // A containment holds one sub-builder. Taking the second destroys the first at once, while the
    // second lives on inside the builder.
    builder.setOrAdd(property(133), second);
    EXPECT_TRUE(firstGone) << "a containment set twice lets the first sub-builder go";
    EXPECT_FALSE(secondGone);

    // A node builder cannot fill a proxy source containment. No level takes it, so bit 13 stays
    // clear and nothing of the wrong class is built.
    std::unique_ptr<ModelElement::Builder> wrongClass = std::make_unique<NodeInstance::Builder>(model);
    builder.setOrAdd(property(132), wrongClass);
    EXPECT_FALSE(builder.getPendingBits().test(13)) << "a sub-builder of another class is the framework's";

    // Values of a containment, the container and a collection given a builder are not a level's.
    EXPECT_EQ(builder.nodeLevel().doSetOrAdd(property(132), Value()), -1);
    // Property 59 is the container link of the instance level. As with the containment before it,
    // a plain value is refused with -1 and no error.
    EXPECT_EQ(builder.instanceLevel().doSetOrAdd(property(59), Value()), -1);
    std::unique_ptr<ModelElement::Builder> none;
    // Children are collected as references to existing nodes, so the collection does not accept a
    // builder, not even an empty one.
    EXPECT_EQ(builder.nodeLevel().doSetOrAdd(property(129), none), -1);
    // Property 57 belongs to the instance level, so the node level answers -1 although the builder
    // as a whole does take it.
    EXPECT_EQ(builder.nodeLevel().doSetOrAdd(property(57), Value()), -1) << "another level's feature";
    // Here the feature is the level's own but the value has the wrong type, which raises an error
    // instead of giving -1. The failed set must not leave bit 12 behind.
    EXPECT_EQ(keyRaisedBy([&] { builder.setOrAdd(property(130), text(u"x")); }), "CannotCastIncompatibleTypes");
    EXPECT_FALSE(builder.getPendingBits().test(12));
}

TEST_F(Builders, ChildrenAreMadeUnderTheOneOrchestrator) {
    NodeBuilder builder(model);
    for (char16_t const* key : {u"set-b", u"set-a"}) {
        auto set = std::make_unique<ValueSet::Builder>(model);
        set->setOrAdd(property(214), text(key));
        // setOrAdd takes the sub-builder as a reference to a base class pointer it can empty, so
        // the derived pointer is first moved into one of that type.
        std::unique_ptr<ModelElement::Builder> given = std::move(set);
        builder.setOrAdd(property(58), given);
    }
    std::unique_ptr<ModelElement::Builder> architecture = std::make_unique<proxy::ProxySource::Builder>(model);
    builder.setOrAdd(property(133), architecture);

    std::size_t const elements = model->getElementCount();
    std::size_t const steps = model->getUndoDepth();
    NodeInstance const made = build(builder);
    // Four new elements: the node, its two value sets and one proxy source.
    EXPECT_EQ(model->getElementCount(), elements + 4);
    EXPECT_EQ(model->getUndoDepth(), steps + 1);
    ASSERT_EQ(made->getPropertyValues().size(), 2u);
    EXPECT_EQ(made->getPropertyValues()[u"set-a"]->getInstance().getImpl(), made.getImpl());
    EXPECT_FALSE(made->getPropertyValues()[u"set-a"]->getUUID().is_nil()) << "children get fresh identities";
    EXPECT_EQ(made->getArchitectureProxy()->container().getImpl(), made.getImpl());

    // One undo removes the node and its three children together, because they were made in the
    // same change set.
    model->undo();
    EXPECT_EQ(model->getElementCount(), elements);
    EXPECT_FALSE(made);
}

TEST_F(Builders, UnderARunningOrchestratorABuilderMakesItsElementOnce) {
    NodeBuilder builder(model);
    // Opened before the first create, so both calls run under it. The second finds the element
    // already made for this builder and returns it instead of making another.
    ModelElement::Builder::Orchestrator orchestrator(builder);
    ModelElement const first = builder.create();
    ModelElement const second = builder.create();
    EXPECT_EQ(first.getImpl(), second.getImpl());
    // Under an orchestrator opened from outside, create does not finish the work itself. Whoever
    // opened it has to commit, or the creation goes back.
    orchestrator.commit();
    EXPECT_TRUE(first);
}

TEST_F(Builders, WithoutCascadeNoChildIsMade) {
    NodeBuilder builder(model);
    std::unique_ptr<ModelElement::Builder> source = std::make_unique<proxy::ProxySource::Builder>(model);
    builder.setOrAdd(property(132), source);
    std::size_t const elements = model->getElementCount();
    ModelElement::Builder::Orchestrator orchestrator(builder);
    // Calls the creation step directly, without the cascade that create runs. The pending
    // sub-builder is left alone, so the count grows by one and not by two.
    ModelElement const made = builder.doCreate(true, {});
    orchestrator.commit();
    EXPECT_EQ(model->getElementCount(), elements + 1);
    // Looks at the member itself, to be sure that no proxy source was attached at all.
    EXPECT_FALSE(static_cast<NodeInstance::Impl*>(made.getImpl())->m_specificationProxy);
}

// A clash found while the element is made stops the creation, and nothing of it stays.
TEST_F(Builders, AKeyClashWhileBuildingLeavesNothing) {
    NodeInstance const taken = node(u"taken", parent);
    // The two nodes can share a name as long as they are not children of the same node. The first
    // case brings them together under the one being built.
    NodeInstance const twin1 = node(u"twin");
    NodeInstance const twin2 = node(u"twin");
    struct Case {
        char const* what;
        // Fills a new builder for its case. Filling must succeed, since the clash is only to be
        // found by create.
        std::function<void(NodeBuilder&)> fill;
    } const cases[] = {
        {"two pending children of one name",
         [&](NodeBuilder& b) {
             b.setOrAdd(property(129), nodeValue(129, twin1));
             b.setOrAdd(property(129), nodeValue(129, twin2));
         }},
        {"a pending parent that files the name",
         [&](NodeBuilder& b) {
             // The parent already files a child called "taken", so linking the new node to it
             // fails after the node itself has been started.
             b.setOrAdd(nameProperty(), text(u"taken"));
             b.setOrAdd(property(130), nodeValue(130, parent));
         }},
        {"two pending value sets of one key",
         [&](NodeBuilder& b) {
             for (int i = 0; i < 2; ++i) {
                 // Both sub-builders carry the key "same". Nothing compares them while they are
                 // pending, so the clash comes up only when the second set is filed.
                 auto set = std::make_unique<ValueSet::Builder>(model);
                 set->setOrAdd(property(214), text(u"same"));
                 std::unique_ptr<ModelElement::Builder> given = std::move(set);
                 b.setOrAdd(property(58), given);
             }
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        NodeBuilder builder(model);
        c.fill(builder);
        // Taken after filling, so that it measures create alone. The snapshot covers the links of
        // the existing nodes, which the element count would miss.
        TreeState const before = snapshot(model, owner);
        std::size_t const elements = model->getElementCount();
        EXPECT_EQ(keyRaisedBy([&] { builder.create(); }), "UniquenessConstraint");
        EXPECT_EQ(model->getElementCount(), elements);
        EXPECT_EQ(snapshot(model, owner), before);
    }
}

TEST_F(Builders, CreatingIntoAProxyOrATakenKeyLeavesNoOrphan) {
    ValueSet const existing = valueSet(parent, u"held");
    Model const away = Model::create(u"away");
    // Stands for parent inside the other model. It is a proxy, so it must refuse to take new
    // contents.
    NodeInstance const stand = proxyOf(away, parent);
    ValueSet::Builder set(model);
    set.setOrAdd(property(214), text(u"held"));
    proxy::ProxySource::Builder source(away);
    struct Case {
        char const* what;
        // The model whose elements are counted around the call, so that an element created and
        // then not accepted would be noticed.
        Model where;
        std::function<void()> call;
        char const* key;
    } const cases[] = {
        {"value set into a proxy", away, [&] { stand->createIntoPropertyValues(ValueSet::BuilderWrapper(set), {}); },
         "CannotModifyProxy"},
        {"proxy source into a proxy", away,
         [&] { stand->createIntoSpecificationProxy(proxy::ProxySource::BuilderWrapper(source), {}); },
         "CannotModifyProxy"},
        {"value set under a taken key", model,
         [&] { parent->createIntoPropertyValues(ValueSet::BuilderWrapper(set), {}); }, "UniquenessConstraint"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t const elements = c.where->getElementCount();
        // The refusal comes when the new element is to be put into its place. As nothing has been
        // committed by then, the element must vanish along with the error.
        EXPECT_EQ(keyRaisedBy(c.call), c.key);
        EXPECT_EQ(c.where->getElementCount(), elements) << "the uncommitted creation went back";
    }
    // The set that held the key first is still the one filed under it.
    EXPECT_EQ(parent->getPropertyValues()[u"held"].getImpl(), existing.getImpl());

    // The counterpart: the same call with a free key succeeds, so the refusal above came from the
    // key and not from the way of creating.
    ValueSet::Builder fresh(model);
    fresh.setOrAdd(property(214), text(u"new"));
    ValueSet const made = parent->createIntoPropertyValues(ValueSet::BuilderWrapper(fresh), {});
    EXPECT_EQ(parent->getPropertyValues()[u"new"].getImpl(), made.getImpl());
}
