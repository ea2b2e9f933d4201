// The instance model's containers: instances under equal names in arrival order and re-filed on
// a rename, mappings by unique name, model value sets in order; creation into each of them,
// destruction of everything they hold, the builder level and the undo records of the switches.
// Property set mappings: placement, renaming, their set of usages.
#include "ContainerSupport.hpp"

#include <corvane/property/PropertySetUsage.hpp>

#include <functional>

using namespace containertest;
using corvane::property::PropertySetUsage;

namespace {

using Entries = std::vector<std::pair<std::u16string, std::string>>;

// The string is wrapped with the type of the property at the given place, so the value fits the
// feature it is later set on. Callers therefore pass the same place here and to setOrAdd.
Value text(int place, std::u16string const& value) {
    return Value::createPrimitiveValue<std::u16string>(property(place)->getType(), value);
}

// Does the same for names: the type is read from the named element's own name property, which is
// also the property that namedBuilder sets.
Value namedValue(std::u16string const& name) {
    meta::Property const& p = internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME);
    return Value::createPrimitiveValue<std::u16string>(p->getType(), name);
}

// A builder of class B whose element is named.
template <class B>
std::unique_ptr<B> namedBuilder(std::u16string const& name) {
    // The caller owns the builder. It is either wrapped by reference for a createInto call, and
    // must then outlive that call, or turned into a SubBuilder, which setOrAdd takes over.
    auto builder = std::make_unique<B>();
    builder->setOrAdd(internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME), namedValue(name));
    return builder;
}

using InstanceModels = ContainerFixture;

} // namespace

TEST_F(InstanceModels, HoldInstancesOfOneNameInTheOrderTheyCame) {
    NodeInstance const first = node(u"a");
    NodeInstance const b = node(u"b");
    NodeInstance const second = node(u"a");
    // Entries are sorted by name first and by arrival within one name, so b comes last although it
    // was made between the two instances named a.
    EXPECT_EQ(filed(owner->getInstances()), (Entries{{u"a", idOf(first)}, {u"a", idOf(second)}, {u"b", idOf(b)}}));

    std::size_t const before = steps();
    // Equal names are allowed, but the same pair of name and instance is not filed twice. The
    // repeated insert must also leave the undo history alone.
    owner->getInstancesMutable().insert(first);
    EXPECT_EQ(owner->getInstances().size(), 3u) << "the same instance under the same key is held once";
    EXPECT_EQ(steps(), before);
}

// Kept as the class states it: the multimap takes equal names, so a rename is never refused.
TEST_F(InstanceModels, ReFileARenamedInstanceAndAllowATakenName) {
    NodeInstance const a = node(u"a");
    NodeInstance const b = node(u"b");
    // The rename moves b from its old key to the end of the entries under a, behind the instance
    // already there.
    b->setP_Name(u"a");
    EXPECT_EQ(filed(owner->getInstances()), (Entries{{u"a", idOf(a)}, {u"a", idOf(b)}}));
    // Two instances now share the key a, so re-filing has to pick out the entry of this very
    // instance. Taking the first or every entry under the name could move or lose b.
    a->setP_Name(u"c");
    EXPECT_EQ(filed(owner->getInstances()), (Entries{{u"a", idOf(b)}, {u"c", idOf(a)}}));
    // Undo restores the position as well as the key: a stands before b again, whereas filing it
    // anew under the shared name would have put it behind.
    model->undo();
    EXPECT_EQ(filed(owner->getInstances()), (Entries{{u"a", idOf(a)}, {u"a", idOf(b)}}));
}

TEST_F(InstanceModels, MoveAnInstanceBetweenModels) {
    NodeInstance const a = node(u"a");
    InstanceModel const other = InstanceModel::create(model);
    // Setting the owner from the instance's side updates both containers: the instance leaves the
    // old model and is filed in the new one under its unchanged name.
    a->setInstanceModel(other);
    EXPECT_TRUE(owner->getInstances().empty());
    EXPECT_EQ(filed(other->getInstances()), (Entries{{u"a", idOf(a)}}));
    EXPECT_EQ(a->getInstanceModel().getImpl(), other.getImpl());
}

TEST_F(InstanceModels, CreateIntoEachContainer) {
    NodeInstance::Builder nodeBuilder;
    nodeBuilder.setOrAdd(internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME), namedValue(u"n"));
    // The new instance is filed under the name pending in its builder, and its link back to the
    // model is set by the same call.
    Instance const made = owner->createIntoInstances(internal::WrappedBuilder(nodeBuilder), boost::uuids::uuid());
    EXPECT_EQ(filed(owner->getInstances()), (Entries{{u"n", idOf(made)}}));
    EXPECT_EQ(made->getInstanceModel().getImpl(), owner.getImpl());

    ModelValueSet::Builder listBuilder;
    ModelValueSet const list = owner->createIntoModelValueSets(ModelValueSet::BuilderWrapper(listBuilder), boost::uuids::uuid());
    // Model value sets are kept as a plain sequence, so the expected list holds ids alone, without
    // a name to file under.
    EXPECT_EQ(listed(owner->getModelValueSets()), (std::vector<std::string>{idOf(list)}));

    auto const mapBuilder = namedBuilder<PropertySetMapping::Builder>(u"m");
    PropertySetMapping const map = owner->createIntoMapping(PropertySetMapping::BuilderWrapper(*mapBuilder), boost::uuids::uuid());
    EXPECT_EQ(filed(owner->getMapping()), (Entries{{u"m", idOf(map)}}));

    // A taken mapping name, or a builder of a class the feature cannot hold, leaves nothing behind.
    std::size_t const elements = model->getElements().size();
    // Both baselines are taken once, before the loop, because each refused call has to leave the
    // element count and the undo depth exactly as they were.
    std::size_t const before = steps();
    auto const again = namedBuilder<PropertySetMapping::Builder>(u"m");
    ValueSet::Builder foreign;
    // The key is the one carried by the raised error, so a case passes only if it is refused for
    // the expected reason and not for some other one.
    struct Case {
        char const* what;
        std::function<void()> call;
        char const* key;
    };
    Case const cases[] = {
        {"a taken mapping name",
         [&] { owner->createIntoMapping(PropertySetMapping::BuilderWrapper(*again), boost::uuids::uuid()); },
         "UniquenessConstraint"},
        {"a value set as an instance",
         [&] { owner->createIntoInstances(internal::WrappedBuilder(foreign), boost::uuids::uuid()); },
         "CannotAddIncompatibleTypes"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keyRaisedBy(c.call), c.key);
        // An element made before the refusal and left in the model would show up here, even though
        // no container holds it.
        EXPECT_EQ(model->getElements().size(), elements);
        EXPECT_EQ(steps(), before);
    }
    // The mapping that had the name first must survive the refused attempt and still be the one
    // found under m.
    EXPECT_EQ(filed(owner->getMapping()), (Entries{{u"m", idOf(map)}}));
}

TEST_F(InstanceModels, DestroyingOneDestroysEverythingItHolds) {
    NodeInstance const a = node(u"a");
    ValueSet const set = valueSet(a, u"S");
    ModelValueSet const list = modelValueSet();
    // The set is owned by the instance but also has the list as its parent set. Destruction
    // reaches both ends of this link, and undo has to join them again.
    set->setParentSet(list);
    PropertySetMapping const map = mapping(u"m");
    PropertySetUsage const usage = PropertySetUsage::create(model);
    map->getUsagesMutable().insert(usage);
    ContainerState const before = snapshot(model);

    owner->destroy();
    // Handles test false once their element is destroyed. The whole expression is false only if
    // all five are gone, so one survivor fails the check.
    EXPECT_FALSE(owner || a || set || list || map);
    EXPECT_TRUE(usage) << "usages are not owned";

    // A single undo brings everything back, which shows that the whole cascade was recorded as one
    // step.
    model->undo();
    EXPECT_TRUE(owner && a && set && list && map);
    // Comparing snapshots covers the state of the whole model, beyond the few handles checked
    // above.
    EXPECT_EQ(snapshot(model), before);
    EXPECT_EQ(set->getParentSet().getImpl(), list.getImpl());
}

TEST_F(InstanceModels, SwitchesAndNameAreTypedAttributesWhoseReturnIsNoChange) {
    // Setters and getters go through bool so that the name can run the same steps as the switches:
    // true stands for the name n, false for the empty name. False is thus the starting value in
    // every case.
    struct Case {
        char const* what;
        std::function<void(bool)> set;
        std::function<bool()> get;
    };
    Case const cases[] = {
        {"immediateUpdate", [&](bool v) { owner->setImmediateUpdate(v); }, [&] { return owner->getImmediateUpdate(); }},
        {"isStrict", [&](bool v) { owner->setIsStrict(v); }, [&] { return owner->getIsStrict(); }},
        {"normalizeUnits", [&](bool v) { owner->setNormalizeUnits(v); }, [&] { return owner->getNormalizeUnits(); }},
        {"p_Name", [&](bool v) { owner->setP_Name(v ? u"n" : u""); }, [&] { return owner->getP_Name() == u"n"; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t const before = steps();
        // False is already the stored value, so the setter must notice that nothing changes and
        // record no step.
        c.set(false);
        EXPECT_EQ(steps(), before) << "unchanged: no transaction";
        c.set(true);
        EXPECT_TRUE(c.get());
        EXPECT_EQ(steps(), before + 1);
        // Within one transaction the value goes from true to false and back to true. What counts
        // at commit is the saved value against the final one, not how many writes lay between.
        Transaction transaction = model->beginTransaction(false);
        c.set(false);
        c.set(true);
        transaction.commit();
        EXPECT_EQ(steps(), before + 1) << "back to the saved value: the change is dropped";
        // This undoes the earlier change from false to true. Had the dropped transaction left a
        // step, that step would be undone instead and the value would still be true.
        model->undo();
        EXPECT_FALSE(c.get());
    }
}

TEST_F(InstanceModels, ABuilderMakesAModelWithItsPendingValuesAndChildren) {
    InstanceModel::Builder empty(model);
    // The builder returns a general element handle, so its implementation pointer is cast down.
    // The static cast is valid only because this builder makes an instance model.
    InstanceModel const plain(static_cast<InstanceModel::Impl*>(empty.create(boost::uuids::uuid()).getImpl()));
    // A builder with no pending values gives a model with all switches off, an empty name and no
    // cached wrapper.
    EXPECT_FALSE(plain->getImmediateUpdate() || plain->getIsStrict() || plain->getNormalizeUnits());
    EXPECT_EQ(plain->getP_Name(), u"");
    EXPECT_EQ(plain->getCachedWrapper(), nullptr);

    InstanceModel::Builder builder(model);
    builder.setOrAdd(property(90), Value::createPrimitiveValue<bool>(property(90)->getType(), true));
    builder.setOrAdd(property(95), text(95, u"built"));
    // Both children carry the same name, so the built model must keep two entries under x.
    for (std::u16string const name : {u"x", u"x"}) {
        internal::SubBuilder child = namedBuilder<NodeInstance::Builder>(name);
        // Adding a child hands over its builder: the local handle is empty afterwards and must not
        // be used again. The same holds for the list and the mapping below.
        builder.setOrAdd(property(92), child);
        EXPECT_FALSE(child);
    }
    internal::SubBuilder list = std::make_unique<ModelValueSet::Builder>();
    builder.setOrAdd(property(93), list);
    internal::SubBuilder map = namedBuilder<PropertySetMapping::Builder>(u"m");
    builder.setOrAdd(property(94), map);
    EXPECT_FALSE(list || map);

    InstanceModel const built(static_cast<InstanceModel::Impl*>(builder.create(boost::uuids::uuid()).getImpl()));
    EXPECT_TRUE(built->getIsStrict());
    // Only the strict switch was set on the builder, so the other one checked here keeps its
    // default.
    EXPECT_FALSE(built->getImmediateUpdate());
    EXPECT_EQ(built->getName(), u"built");
    EXPECT_EQ(built->getInstances().size(), 2u) << "equal names are both held";
    EXPECT_EQ(built->getModelValueSets().size(), 1u);
    EXPECT_EQ(built->getMapping().size(), 1u);
    // Children made from pending builders are filed by name and also point back to the model that
    // was built with them.
    EXPECT_EQ(built->getMapping()[u"m"]->getInstanceModel().getImpl(), built.getImpl());
}

TEST_F(InstanceModels, ABuilderTakesOnlyWhatItsFeaturesHold) {
    InstanceModel::Builder builder(model);
    internal::SubBuilder foreign = std::make_unique<ValueSet::Builder>();
    // The unsuitable builder is not noted as pending, and the call raises nothing here. This
    // differs from createIntoInstances, which raises an error for the same kind of builder.
    builder.setOrAdd(property(92), foreign);
    EXPECT_FALSE(builder.getPendingBits().test(5)) << "a value set builder is no instance's";

    // Two pending mappings of one name are refused while the model is built.
    InstanceModel::Builder clash(model);
    // Both mappings are accepted while they are only pending. Their names are compared when create
    // files them into the new model.
    for (int i = 0; i < 2; ++i) {
        internal::SubBuilder map = namedBuilder<PropertySetMapping::Builder>(u"m");
        clash.setOrAdd(property(94), map);
    }
    std::size_t const elements = model->getElements().size();
    EXPECT_EQ(keyRaisedBy([&] { clash.create(boost::uuids::uuid()); }), "UniquenessConstraint");
    // The model under construction would count as an element too, so an unchanged count means that
    // neither it nor a mapping filed before the clash was left behind.
    EXPECT_EQ(model->getElements().size(), elements);
}

// --- property set mappings ---

using Mappings = ContainerFixture;

TEST_F(Mappings, ANewMappingHasNoOwnerAndNoUsages) {
    PropertySetMapping const map = PropertySetMapping::create(model);
    EXPECT_FALSE(map->getInstanceModel());
    EXPECT_FALSE(map->hasInstanceModel());
    EXPECT_TRUE(map->getUsages().empty());
    map->setP_Name(u"loose"); // no owner: only the name changes
    EXPECT_EQ(map->getP_Name(), u"loose");
}

TEST_F(Mappings, ATakenNameIsRefusedBeforeAnythingChanges) {
    PropertySetMapping const m = mapping(u"m");
    PropertySetMapping const n = mapping(u"n");
    InstanceModel const other = InstanceModel::create(model);
    PropertySetMapping const elsewhere = PropertySetMapping::create(model);
    // The name is set while the mapping has no owner, then it is placed. Names are unique within
    // one model only, so m can exist here and in the other model at once.
    elsewhere->setP_Name(u"m");
    elsewhere->setInstanceModel(other);
    struct Case {
        char const* what;
        std::function<void()> call;
    };
    // The cases reach the taken name by each route: the name setter, the typed owner setter and
    // the general property setter. All must run the same check.
    Case const cases[] = {
        {"renaming to a sibling's name", [&] { n->setP_Name(u"m"); }},
        {"placing into a model that files the name", [&] { elsewhere->setInstanceModel(owner); }},
        {"placing by reflection",
         [&] { elsewhere->setPropertyValue(property(170), Value::createElementValue<InstanceModel>(property(170), owner), Tag::PUBLIC_ACCESS); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t const before = steps();
        EXPECT_EQ(keyRaisedBy(c.call), "UniquenessConstraint");
        EXPECT_EQ(steps(), before);
        EXPECT_EQ(filed(owner->getMapping()), (Entries{{u"m", idOf(m)}, {u"n", idOf(n)}}));
        // The refusal has to come before the mapping leaves its old model. Otherwise it would end
        // up filed in neither.
        EXPECT_EQ(elsewhere->getInstanceModel().getImpl(), other.getImpl());
    }
    std::size_t const before = steps();
    // The mapping is already filed under m in this model, so the check must not treat it as a
    // clash with itself.
    m->setInstanceModel(owner);
    EXPECT_EQ(steps(), before) << "its own model again changes nothing";

    n->setP_Name(u"o");
    EXPECT_EQ(filed(owner->getMapping()), (Entries{{u"m", idOf(m)}, {u"o", idOf(n)}}));
}

TEST_F(Mappings, HoldEachUsageOnceAndOwnNone) {
    PropertySetUsage const u1 = PropertySetUsage::create(model);
    PropertySetUsage const u2 = PropertySetUsage::create(model);
    PropertySetMapping::Builder builder(model);
    // The list holds one usage twice and one empty handle: of four entries added, only u1 and u2
    // remain.
    for (PropertySetUsage const& u : {u1, u1, PropertySetUsage(), u2}) {
        builder.setOrAdd(property(171), Value::createElementValue<PropertySetUsage>(property(171), u));
    }
    PropertySetMapping const map(static_cast<PropertySetMapping::Impl*>(builder.create(boost::uuids::uuid()).getImpl()));
    EXPECT_EQ(map->getUsages().size(), 2u) << "the same usage once, an empty handle not at all";

    map->destroy();
    // Destroying the mapping ends its links to the usages, but the usages themselves live on.
    EXPECT_TRUE(u1 && u2);
}

TEST_F(Mappings, ConversionToProxiesEmptiesTheUsagesWhateverTheFlag) {
    for (bool const convert : {false, true}) {
        SCOPED_TRACE(convert);
        // Both mappings are filed in the same model, so each round needs its own name.
        PropertySetMapping const map = mapping(convert ? u"t" : u"f");
        map->getUsagesMutable().insert(PropertySetUsage::create(model));
        boost::optional<qm::zero::ProxyId> id;
        map->convertReferencesToProxies(convert, id);
        EXPECT_TRUE(map->m_usages->empty());
        EXPECT_FALSE(id) << "no usage is converted";
    }
}

TEST_F(Mappings, UsagesThatCameBackAreNotAChangeInTheCheapCasesOnly) {
    PropertySetMapping const map = mapping(u"m");
    PropertySetUsage const u1 = PropertySetUsage::create(model);
    PropertySetUsage const u2 = PropertySetUsage::create(model);
    PropertySetUsage const u3 = PropertySetUsage::create(model);
    auto& usages = map->getUsagesMutable();
    usages.insert(u1);
    std::size_t const before = steps();
    {
        Transaction transaction = model->beginTransaction(false);
        // Inserting a held usage returns the position of the existing entry, which is then erased.
        // The set goes from u1 to empty, then to u2, to empty, and back to u1.
        usages.erase(usages.insert(u1).first); // the position of a held usage
        usages.insert(u2);
        usages.erase(usages.insert(u2).first); // the position of a held usage
        usages.insert(u1);
        transaction.commit();
    }
    EXPECT_EQ(steps(), before) << "one usage, then another, then the first again";
    usages.insert(u2);
    std::size_t const two = steps();
    {
        Transaction transaction = model->beginTransaction(false);
        // After u3 is added and removed, the set again holds u1 and u2. With two usages held, the
        // contents are not compared with the saved ones, so the step is still recorded.
        usages.insert(u3);
        usages.erase(usages.insert(u3).first); // the position of a held usage
        transaction.commit();
    }
    EXPECT_EQ(steps(), two + 1) << "two are not compared";
}
