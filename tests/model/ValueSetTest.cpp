// Value sets and model value sets: a value set re-filed in its instance under a new key, a taken
// key refused with nothing changed, the link between a value set and its model value set kept
// from both ends, moves between owners, destruction, proxy conversion and the undo records of
// their collections.
#include "ContainerSupport.hpp"

#include <functional>

using namespace containertest;

namespace {

using Entries = std::vector<std::pair<std::u16string, std::string>>;

struct ValueSets : ContainerFixture {
    NodeInstance instance = node(u"instance");

    // Makes a value directly inside the set, filed there under its name. A second call with the
    // same set and name is refused with UniquenessConstraint.
    PropertySetValue psv(ValueSet const& set, std::u16string const& name) const {
        PropertySetValue::Builder builder;
        builder.setOrAdd(internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME),
                         Value::createPrimitiveValue<std::u16string>(
                             internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME)->getType(), name));
        return set->createIntoValues(PropertySetValue::BuilderWrapper(builder), boost::uuids::uuid());
    }
};

} // namespace

TEST_F(ValueSets, AreReFiledInTheirInstanceWhenTheKeyChanges) {
    ValueSet const a = valueSet(instance, u"A");
    ValueSet const b = valueSet(instance, u"B");
    // The key is an attribute of the value set, and the map of its instance files by it. The
    // setter has to move the entry along, or a lookup by the new key would miss the set.
    b->setParentSetUUID(u"C");
    EXPECT_EQ(filed(instance->getPropertyValues()), (Entries{{u"A", idOf(a)}, {u"C", idOf(b)}}));
    EXPECT_FALSE(instance->getPropertyValues()[u"B"]) << "the old key finds nothing";
    EXPECT_EQ(b->getInstance().getImpl(), instance.getImpl());

    std::size_t const before = steps();
    b->setParentSetUUID(u"C");
    EXPECT_EQ(steps(), before) << "the same key again opens no transaction";

    // A single undo restores both the attribute and the place in the map; redo moves both forward
    // again.
    model->undo();
    EXPECT_EQ(filed(instance->getPropertyValues()), (Entries{{u"A", idOf(a)}, {u"B", idOf(b)}}));
    model->redo();
    EXPECT_EQ(filed(instance->getPropertyValues()), (Entries{{u"A", idOf(a)}, {u"C", idOf(b)}}));

    // Outside an instance any key is taken, also one a value set of an instance holds.
    ValueSet const loose = ValueSet::create(model);
    loose->setParentSetUUID(u"A");
    EXPECT_EQ(loose->getParentSetUUID(), u"A");
}

TEST_F(ValueSets, ATakenKeyIsRefusedBeforeAnythingChanges) {
    ValueSet const a = valueSet(instance, u"A");
    ValueSet const b = valueSet(instance, u"B");
    NodeInstance const other = node(u"other");
    // The same key as a, but in another instance. Keys need to differ within one instance only, so
    // this is allowed until the set is moved.
    ValueSet const elsewhere = valueSet(other, u"A");
    struct Case {
        char const* what;
        std::function<void()> call;
    };
    // Three ways to the same clash: the key changes, the owner changes, or the key changes by
    // reflection. Each has to be checked before it writes.
    Case const cases[] = {
        {"re-keying to a key of a sibling", [&] { b->setParentSetUUID(u"A"); }},
        {"moving into an instance that files the key", [&] { elsewhere->setInstance(instance); }},
        {"reflection re-keying", [&] {
             b->setPropertyValue(property(214), Value::createPrimitiveValue<std::u16string>(property(214)->getType(), u"A"),
                                 Tag::PUBLIC_ACCESS);
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t const before = steps();
        EXPECT_EQ(keyRaisedBy(c.call), "UniquenessConstraint");
        // The rows work on the same sets, so all of the state is compared after each one. A
        // refusal that left something behind would also distort the next row.
        EXPECT_EQ(steps(), before);
        EXPECT_EQ(filed(instance->getPropertyValues()), (Entries{{u"A", idOf(a)}, {u"B", idOf(b)}}));
        EXPECT_EQ(filed(other->getPropertyValues()), (Entries{{u"A", idOf(elsewhere)}}));
        EXPECT_EQ(b->getParentSetUUID(), u"B");
        EXPECT_EQ(elsewhere->getInstance().getImpl(), other.getImpl());
    }
}

TEST_F(ValueSets, MoveBetweenInstancesUnderTheirKey) {
    ValueSet const set = valueSet(instance, u"A");
    NodeInstance const other = node(u"other");
    // One call takes the set out of its old instance and files it in the new one, with the key
    // unchanged.
    set->setInstance(other);
    EXPECT_TRUE(instance->getPropertyValues().empty());
    EXPECT_EQ(filed(other->getPropertyValues()), (Entries{{u"A", idOf(set)}}));
    EXPECT_TRUE(set->hasInstance());

    // A null instance takes the set out of the map but does not destroy it, as the questions put
    // to it below show.
    set->setInstance(Instance());
    EXPECT_TRUE(other->getPropertyValues().empty());
    EXPECT_FALSE(set->hasInstance());
    EXPECT_FALSE(set->getInstance());
}

TEST_F(ValueSets, AreLinkedToTheirModelValueSetFromBothEnds) {
    ModelValueSet const first = modelValueSet();
    ModelValueSet const second = modelValueSet();
    ValueSet const a = valueSet(instance, u"A");
    ValueSet const b = valueSet(instance, u"B");

    // The link has two ends, the field in the value set and the list in the model value set.
    // Changing one has to update the other, so each direction is tried once.
    a->setParentSet(first);                         // from the value set
    first->getValueSetsMutable().push_back(b);      // from the list
    EXPECT_EQ(listed(first->getValueSets()), (std::vector<std::string>{idOf(a), idOf(b)}));
    EXPECT_EQ(a->getParentSet().getImpl(), first.getImpl());
    EXPECT_EQ(b->getParentSet().getImpl(), first.getImpl());

    // A value set has one parent set at a time, so linking it to second also takes it off the list
    // of first.
    a->setParentSet(second);
    EXPECT_EQ(listed(first->getValueSets()), (std::vector<std::string>{idOf(b)}));
    EXPECT_EQ(listed(second->getValueSets()), (std::vector<std::string>{idOf(a)}));

    // first holds b alone at this point, so the first entry is b. Erasing it from the list must
    // clear the field in b.
    first->getValueSetsMutable().erase(first->getValueSetsMutable().begin());
    EXPECT_FALSE(b->hasParentSet());

    std::size_t const before = steps();
    a->setParentSet(second);
    EXPECT_EQ(steps(), before) << "the same parent set again opens no transaction";
    // Null unlinks here, unlike a null specification target, which is ignored.
    a->setParentSet(ModelValueSet());
    EXPECT_TRUE(second->getValueSets().empty());
    EXPECT_FALSE(a->hasParentSet());
}

TEST_F(ValueSets, ModelValueSetsMoveToTheEndOfTheirNewModelsList) {
    ModelValueSet const first = modelValueSet();
    ModelValueSet const second = modelValueSet();
    InstanceModel const otherModel = InstanceModel::create(model);
    ModelValueSet const there = ModelValueSet::create(model);
    // Filed before first is moved over, so the expected order, there and then first, shows that a
    // newcomer goes to the end.
    there->setInstanceModel(otherModel);

    first->setInstanceModel(otherModel);
    EXPECT_EQ(listed(owner->getModelValueSets()), (std::vector<std::string>{idOf(second)}));
    EXPECT_EQ(listed(otherModel->getModelValueSets()), (std::vector<std::string>{idOf(there), idOf(first)}));
    EXPECT_EQ(first->getInstanceModel().getImpl(), otherModel.getImpl());

    std::size_t const before = steps();
    first->setInstanceModel(otherModel);
    EXPECT_EQ(steps(), before) << "the same owner again opens no transaction";

    // Without an owner the model value set lives on as a top-level element.
    first->setInstanceModel(InstanceModel());
    EXPECT_TRUE(first->isTopLevel());
    EXPECT_FALSE(first->hasInstanceModel());
    EXPECT_EQ(listed(otherModel->getModelValueSets()), (std::vector<std::string>{idOf(there)}));
}

TEST_F(ValueSets, DestroyingAModelValueSetLeavesItsValueSetsWithoutParentSet) {
    ModelValueSet const list = modelValueSet();
    ValueSet const a = valueSet(instance, u"A");
    ValueSet const b = valueSet(instance, u"B");
    a->setParentSet(list);
    b->setParentSet(list);

    list->destroy();
    // Membership in the list is a link and not ownership, so destroying the list clears the field
    // in each member and leaves the members alive.
    EXPECT_TRUE(a && b) << "the value sets belong to their instance";
    EXPECT_FALSE(a->hasParentSet());
    EXPECT_FALSE(b->getParentSet());
    EXPECT_TRUE(owner->getModelValueSets().empty());

    // One undo brings back the element, both ends of its links and its place in the owner's list.
    // The members return in their old order, a before b.
    model->undo();
    EXPECT_TRUE(list);
    EXPECT_EQ(listed(list->getValueSets()), (std::vector<std::string>{idOf(a), idOf(b)}));
    EXPECT_EQ(a->getParentSet().getImpl(), list.getImpl());
    EXPECT_EQ(listed(owner->getModelValueSets()), (std::vector<std::string>{idOf(list)}));
}

TEST_F(ValueSets, DestroyingAValueSetDestroysItsValuesAndLeavesItsLists) {
    ModelValueSet const list = modelValueSet();
    ValueSet const set = valueSet(instance, u"A");
    set->setParentSet(list);
    PropertySetValue const x = psv(set, u"x");
    PropertySetValue const y = psv(set, u"y");
    EXPECT_EQ(filed(set->getValues()), (Entries{{u"x", idOf(x)}, {u"y", idOf(y)}}));
    // The set is the container of its values. That ownership is why they go with it below, while
    // the model value set only loses an entry.
    EXPECT_EQ(x->container().getImpl(), set.getImpl());

    set->destroy();
    // Tests false only if both values are gone; one survivor would be enough to fail.
    EXPECT_FALSE(x || y);
    EXPECT_TRUE(list->getValueSets().empty());
    EXPECT_TRUE(instance->getPropertyValues().empty());
}

TEST_F(ValueSets, ATakenValueNameIsRefusedAndTheNewValueIsTakenBack) {
    ValueSet const set = valueSet(instance, u"A");
    psv(set, u"x");
    // Taken after the first x is filed, so it counts that value. The refused second one must leave
    // the number unchanged.
    std::size_t const elements = model->getElements().size();
    std::size_t const before = steps();
    EXPECT_EQ(keyRaisedBy([&] { psv(set, u"x"); }), "UniquenessConstraint");
    EXPECT_EQ(model->getElements().size(), elements) << "the transaction ended uncommitted";
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(set->getValues().size(), 1u);

    // A builder of another class makes nothing a value set can hold.
    ModelValueSet::Builder other;
    // The wrapper accepts a builder of any class, so the mismatch shows up only when the value is
    // made.
    EXPECT_EQ(keyRaisedBy([&] {
                  set->createIntoValues(PropertySetValue::BuilderWrapper(other), boost::uuids::uuid());
              }),
              "CannotAddIncompatibleTypes");
    EXPECT_EQ(model->getElements().size(), elements);
}

TEST_F(ValueSets, ADestroyedParentSetComesBackFromItsOwnModelOnly) {
    ValueSet const set = valueSet(instance, u"A");
    ModelValueSet const here = modelValueSet();
    set->setParentSet(here);
    here->destroy();
    // Destroying the target had cleared the link, so the dead handle is put back through the basic
    // setter to see what the getter makes of it.
    set->basicSetParentSet(here);
    EXPECT_EQ(set->getParentSet().getImpl(), here.getImpl()) << "a dead target of the same model stays";
    // The handle still points at the same object, as the line above shows, yet tests false because
    // that object is dead. Comparing addresses and testing the handle answer two different
    // questions.
    EXPECT_FALSE(set->getParentSet());

    Model const away = Model::create(u"away");
    ModelValueSet const there = ModelValueSet::create(away);
    set->setParentSet(there);
    EXPECT_EQ(listed(there->getValueSets()), (std::vector<std::string>{idOf(set)}));
    there->destroy();
    set->basicSetParentSet(there);
    EXPECT_EQ(set->getParentSet().getImpl(), nullptr) << "a dead target of another model is dropped";
    // The stored field is empty as well, so the dead object of the other model is not just hidden
    // by the getter.
    EXPECT_EQ(set->m_parentSet.getImpl(), nullptr);
}

TEST_F(ValueSets, ConversionToProxiesEmptiesTheLinksAndComputesTheIdentityOnlyWhenNeeded) {
    ModelValueSet const list = modelValueSet();
    ValueSet const own = valueSet(instance, u"A");
    own->setParentSet(list);

    // The list's members all live in its model: nothing to convert, no identity computed.
    boost::optional<qm::zero::ProxyId> id;
    // id is filled by the conversion when a reference has to be turned into a proxy. Here it must
    // come back unset.
    list->convertReferencesToProxies(true, id);
    EXPECT_FALSE(id);
    EXPECT_TRUE(list->m_valueSets->empty());

    // The value set's link is dropped without notification; its values stay.
    psv(own, u"x");
    // The conversion above emptied the list, so the link is set again for the second half, this
    // time on the value set's side.
    own->basicSetParentSet(list);
    // Read after the basic setter, so that the comparison below covers the conversion and nothing
    // before it.
    std::size_t const unrecorded = model->getUnrecordedChangeCount();
    own->convertReferencesToProxies(false, id);
    EXPECT_FALSE(id);
    EXPECT_FALSE(own->hasParentSet());
    // Links are dropped by the conversion, but contained values are part of the set and have to
    // stay with it.
    EXPECT_EQ(own->m_values->size(), 1u) << "an owned collection is not cleared";
    EXPECT_EQ(model->getUnrecordedChangeCount(), unrecorded);

    // (A member of another model is handed to the framework's conversion, which needs the
    // classes' builder factories: registered with the rest of the weave.)
}

TEST_F(ValueSets, ModelValueSetsReadTheirListUnresolvedAndReflectionResolvesIt) {
    Model const away = Model::create(u"away");
    ModelValueSet const list = ModelValueSet::create(away);
    ValueSet const far = ValueSet::create(model);
    far->setParentSet(list);
    ValueSet const stand = proxyOf(away, far);
    // The list is refilled through the basic calls so that it holds the proxy and nothing else.
    // far, the real element, lives in the other model.
    list->m_valueSets->basicClear();
    list->m_valueSets->basicAdd(stand);

    // The plain getter hands out the stored proxy as it is. A caller that needs the real element
    // cannot take the entries from here unresolved.
    EXPECT_EQ(list->getValueSets().getAllValuesAndProxies().front().getImpl(), stand.getImpl());
    // The result is dropped on purpose: the read resolves the entry and stores it back, so the
    // list holds far in place of the proxy afterwards.
    list->getPropertyValue(property(110), Tag::PUBLIC_ACCESS);
    EXPECT_EQ(list->m_valueSets->getAllValuesAndProxies().front().getImpl(), far.getImpl());
}

// A change set whose collections came back to where they started leaves no undo step; a list of
// two that came back is not compared and stays a change.
TEST_F(ValueSets, CollectionsThatCameBackAreNotAChangeInTheCheapCasesOnly) {
    ModelValueSet const list = modelValueSet();
    ValueSet const a = valueSet(instance, u"A");
    ValueSet const b = valueSet(instance, u"B");
    // Returns how many undo steps the change added: 0 if the commit found nothing changed, 1 if
    // the change set was kept. The count is read after the commit, as an open transaction would
    // not show it yet.
    auto inOneTransaction = [&](std::function<void()> const& change) {
        std::size_t const before = steps();
        Transaction transaction = model->beginTransaction(false);
        change();
        transaction.commit();
        return steps() - before;
    };
    EXPECT_EQ(inOneTransaction([&] { a->setParentSet(list); a->setParentSet(ModelValueSet()); }), 0u) << "empty, then empty";
    // Sets the starting size for the next check. The list holds one entry from here on, and two
    // once b is linked further down.
    a->setParentSet(list);
    EXPECT_EQ(inOneTransaction([&] { a->setParentSet(ModelValueSet()); a->setParentSet(list); }), 0u) << "one, then the same one";
    b->setParentSet(list);
    // b leaves and returns to the end, so the list reads a, b as before. It still counts as a
    // change, because lists of two are not compared.
    EXPECT_EQ(inOneTransaction([&] { b->setParentSet(ModelValueSet()); b->setParentSet(list); }), 1u) << "two are not compared";

    // The same for the map of values: one value out and back in the same transaction.
    PropertySetValue const x = psv(a, u"x");
    EXPECT_EQ(inOneTransaction([&] {
                  auto& values = a->getValuesMutable();
                  // x is the map's single entry, so the first one is x. Leaving the map does not
                  // destroy it, and the same object is filed again before the commit.
                  values.erase(values.begin());
                  values.insert(x, qm::zero::CollisionResolution::THROW_ON_COLLISION);
              }),
              0u);
    EXPECT_EQ(filed(a->getValues()), (Entries{{u"x", idOf(x)}}));
}

TEST_F(ValueSets, BuildersSetKeysLinksAndValues) {
    ModelValueSet const list = modelValueSet();
    ValueSet::Builder builder(model);
    builder.setOrAdd(property(214), Value::createPrimitiveValue<std::u16string>(property(214)->getType(), u"K"));
    // Property 213 is the link to the model value set, 214 above is the key, and 212 below holds
    // the values.
    builder.setOrAdd(property(213), Value::createElementValue<ModelValueSet>(property(213), list));
    for (std::u16string const name : {u"x", u"y"}) {
        auto child = std::make_unique<PropertySetValue::Builder>();
        child->setOrAdd(internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME),
                        Value::createPrimitiveValue<std::u16string>(
                            internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME)->getType(), name));
        internal::SubBuilder sub = std::move(child);
        // Passing sub hands the child builder over: it is taken out of the variable, which is
        // empty afterwards. A builder of the wrong class is not taken up as a value, as the
        // refusing builder below shows.
        builder.setOrAdd(property(212), sub);
        EXPECT_FALSE(sub) << "the value set's builder took it";
    }
    // Four calls set three bits: the key, the link, and one bit shared by both values.
    EXPECT_EQ(builder.getPendingBits().count(), 3u);
    ValueSet::Builder refusing(model);
    internal::SubBuilder foreign = std::make_unique<ModelValueSet::Builder>();
    refusing.setOrAdd(property(212), foreign);
    EXPECT_FALSE(refusing.getPendingBits().test(1)) << "a builder of another class is the framework's, not this level's";

    // The cast is unchecked and holds because this builder makes value sets.
    ValueSet const built(static_cast<ValueSet::Impl*>(builder.create(boost::uuids::uuid()).getImpl()));
    EXPECT_EQ(built->getParentSetUUID(), u"K");
    EXPECT_EQ(built->getParentSet().getImpl(), list.getImpl());
    // The builder went through the link's two ends as the setter does, so the list knows the new
    // set too.
    EXPECT_EQ(listed(list->getValueSets()), (std::vector<std::string>{idOf(built)}));
    EXPECT_EQ(built->getValues().size(), 2u);

    // A model value set's builder takes value sets as values; one holding none adds nothing.
    ModelValueSet::Builder listBuilder(model);
    listBuilder.setOrAdd(property(110), Value::createElementValue<ValueSet>(property(110), built));
    listBuilder.setOrAdd(property(110), Value::createElementValue<ValueSet>(property(110), ValueSet()));
    // The bit comes from the first call. The null value set in the second adds no entry, as the
    // list with one member shows below.
    EXPECT_TRUE(listBuilder.getPendingBits().test(1));
    ModelValueSet const builtList(static_cast<ModelValueSet::Impl*>(listBuilder.create(boost::uuids::uuid()).getImpl()));
    EXPECT_EQ(listed(builtList->getValueSets()), (std::vector<std::string>{idOf(built)}));
    EXPECT_EQ(built->getParentSet().getImpl(), builtList.getImpl());
    // built can have one parent set, so being taken into the new list removed it from the old one.
    EXPECT_TRUE(list->getValueSets().empty());
}

TEST_F(ValueSets, ABuilderRefusesTwoValuesOfOneName) {
    ValueSet::Builder builder(model);
    // Neither child is given a name, so the two share the same default. The builder accepts both;
    // the clash comes out when the set is created.
    for (int i = 0; i < 2; ++i) {
        internal::SubBuilder child = std::make_unique<PropertySetValue::Builder>();
        builder.setOrAdd(property(212), child);
    }
    std::size_t const elements = model->getElements().size();
    EXPECT_EQ(keyRaisedBy([&] { builder.create(boost::uuids::uuid()); }), "UniquenessConstraint");
    // The refusal comes in the middle of building, after work on the set has begun. The count
    // shows that neither the set nor its first value stays in the model.
    EXPECT_EQ(model->getElements().size(), elements);
}
