// Property values and property set values: filing by name, the owned host-array copy, the
// dimensions sequence, undo records, builders and destruction.
#include "LeafTest.hpp"

#include <MetaPackageCorvane_property.hpp>

#include <functional>
#include <optional>

using namespace modeltest;

namespace {

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;
using Storage = ModelElement::Impl::Storage;

// Looks the type up by name in the registry, for values that are not built from a property's own
// type.
meta::Type primitive(char16_t const* name) {
    return meta::Type(meta::MetaRegistry::getInstance()->getPrimitiveType(name));
}

// The set comes before the subject because the subject is filed in it on construction. The array
// plays the caller's own array holding 2.5 and lives as long as the test.
struct Values : LeafFixture {
    PropertySetValue set = setValue(u"Set");
    PropertyValue subject = value(u"mass", set);
    HostArray array{2.5};

    // Makes a change record by hand: it copies one feature's present value and marks that feature
    // as changed. A test can then alter the element, call revertUnchanged and see whether the mark
    // survives. The index is the feature's place in the record, 9 for the cached value and 12 for
    // the dimensions, not its property number.
    std::unique_ptr<Storage> save(PropertyValue const& of, unsigned long index) const {
        std::unique_ptr<Storage> storage(of->createStorage());
        of->copyValue(storage.get(), index);
        storage->setChanged(index);
        return storage;
    }
};

template <class Map>
Entries namesIn(Map const& map) {
    return filed(map);
}

} // namespace

TEST_F(Values, TheDerivedUsageGoesToTheLinkAccessors) {
    meta::Property const& usage = property(198);
    EXPECT_FALSE(subject->hasPropertyValue(usage, Tag::PUBLIC_ACCESS)) << "a value made without usage";
    EXPECT_FALSE(subject->getPropertyValue(usage, Tag::PUBLIC_ACCESS).getValue<ModelElement>());
}

TEST_F(Values, ValuesAreFiledByNameAndReKeyedOnRename) {
    PropertyValue const length = value(u"length", set);
    PropertySetValue const other = setValue(u"Other");
    // A second mass is allowed here because names need to be unique within one set value, not
    // across the model.
    PropertyValue const stray = value(u"mass", other);
    EXPECT_EQ(namesIn(set->getValues()), (Entries{{u"length", u"length"}, {u"mass", u"mass"}}));

    length->setP_Name(u"width");
    EXPECT_EQ(namesIn(set->getValues()), (Entries{{u"mass", u"mass"}, {u"width", u"width"}}));
    // Looking up a name that is not filed gives an empty handle.
    EXPECT_FALSE(set->getValues()[u"length"]);

    struct Case {
        char const* what;
        std::function<void()> call;
    } const cases[] = {
        {"renamed to another value's name", [&] { length->setP_Name(u"mass"); }},
        {"moved into a set value that files its name", [&] { stray->setParent(set); }},
        {"created into a set value under a name it files",
         [&] {
             // The new value is given the name mass, which the set already files for subject, so
             // the clash comes from creating it rather than from a rename or a move.
             PropertyValue::Builder builder(model);
             builder.setOrAdd(internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME),
                              Value::createPrimitiveValue<std::u16string>(primitive(u"String"), u"mass"));
             set->createIntoValues(PropertyValue::BuilderWrapper(builder), {});
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefusedLeavingAllAsItWas(model, "UniquenessConstraint", c.call);
    }

    // The refused rename above left the name at width, so setting width again is no change.
    std::size_t const steps = model->getUndoDepth();
    length->setP_Name(u"width");
    EXPECT_EQ(model->getUndoDepth(), steps) << "the same name again opens no transaction";

    // Moving must take the value out of one map and file it in the other under its present name.
    // It fits because the other set files mass and not width.
    length->setParent(other);
    EXPECT_EQ(namesIn(set->getValues()), (Entries{{u"mass", u"mass"}}));
    EXPECT_EQ(namesIn(other->getValues()), (Entries{{u"mass", u"mass"}, {u"width", u"width"}}));
    EXPECT_EQ(length->getParent().getImpl(), other.getImpl());

    length->setParent(PropertySetValue());
    EXPECT_EQ(namesIn(other->getValues()), (Entries{{u"mass", u"mass"}}));
    EXPECT_FALSE(length->hasParent());
    length->setP_Name(u"mass"); // no owner, no key to check
    EXPECT_EQ(length->getP_Name(), u"mass");

    PropertyValue::Builder builder(model);
    // No parent is set on the builder; creating into the set supplies it.
    PropertyValue const made = set->createIntoValues(PropertyValue::BuilderWrapper(builder), {});
    EXPECT_EQ(set->getValues()[u""].getImpl(), made.getImpl());
    EXPECT_EQ(made->getParent().getImpl(), set.getImpl());
}

// The element never keeps the caller's array and frees every copy it made.
TEST_F(Values, TheCachedValueIsAnOwnedCopy) {
    // Copies are counted against this starting number, so arrays alive before the test do not
    // matter.
    std::size_t const copies = zemlo::fakehost::liveContainedCopies();
    subject->setCachedValue(array.array);
    zxArray_tag* const first = subject->getCachedValue();
    EXPECT_NE(first, array.array);
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies + 1);

    std::size_t steps = model->getUndoDepth();
    // The check goes by pointer. Handing back the array it already holds must not copy it or
    // record a step.
    subject->setCachedValue(first);
    EXPECT_EQ(subject->getCachedValue(), first) << "the pointer it holds changes nothing";
    EXPECT_EQ(model->getUndoDepth(), steps);

    {
        // The array lives in its own block and is gone before the value is read, so a borrowed
        // pointer would be caught below.
        HostArray equal(2.5);
        subject->setCachedValue(equal.array);
    }
    zxArray_tag* const second = subject->getCachedValue();
    EXPECT_NE(second, first) << "an equal array elsewhere is a change";
    EXPECT_EQ(scalarIn(second), 2.5) << "the caller's array is gone, the copy stays";
    EXPECT_EQ(model->getUndoDepth(), steps + 1);
    // Two copies are alive: the one in the element and the earlier one, which the undo record
    // holds.
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies + 2) << "the previous copy is freed (one kept for undo)";

    {
        HostArray other(7.0);
        subject->setCachedValue(other.array);
    }
    model->undo();
    EXPECT_EQ(scalarIn(subject->getCachedValue()), 2.5) << "undo gives the old copy back";
    model->redo();
    EXPECT_EQ(scalarIn(subject->getCachedValue()), 7.0);

    subject->setCachedValue(nullptr);
    EXPECT_EQ(subject->getCachedValue(), nullptr);
    // The depth is read again because the changes above have moved it.
    steps = model->getUndoDepth();
    subject->setCachedValue(nullptr);
    EXPECT_EQ(model->getUndoDepth(), steps) << "no array and no array again changes nothing";
    // The second null recorded nothing, so a single undo goes past the first one and brings back
    // 7.0.
    model->undo();
    EXPECT_EQ(scalarIn(subject->getCachedValue()), 7.0);

    // A change that ends with an array stays a change, even with an equal one; a change that
    // starts and ends with none is none.
    std::unique_ptr<Storage> const kept = save(subject, 9);
    // The value is 7.0 at this point, so null is chosen and the next call stores a fresh copy of
    // 2.5. The record therefore sees an array at both ends.
    subject->setCachedValue(subject->getCachedValue() == nullptr ? array.array : nullptr);
    subject->setCachedValue(array.array);
    kept->revertUnchanged(*subject);
    EXPECT_TRUE(kept->isChanged(9));
    // The record still answers 7.0 although the element now holds 2.5.
    EXPECT_EQ(scalarIn(kept->getOldValue(property(194), Tag::IN_MEMORY_ONLY).getValue<zxArray_tag*>()), 7.0)
        << "the old value borrows the record's own copy";
    PropertyValue const bare = value(u"bare");
    std::unique_ptr<Storage> const none = save(bare, 9);
    bare->setCachedValue(array.array);
    bare->setCachedValue(nullptr);
    // With no array at the start and none at the end, the mark that save put on the feature is
    // taken off.
    none->revertUnchanged(*bare);
    EXPECT_FALSE(none->isChanged(9));
}

TEST_F(Values, EveryCopyIsFreedWithItsHolder) {
    std::size_t const copies = zemlo::fakehost::liveContainedCopies();
    {
        // The scratch model is made inside the block so that its undo records, the builder and the
        // element are all released before the final count.
        Model const scratch = Model::create(u"scratch");
        PropertyValue::Builder builder(scratch);
        builder.setOrAdd(property(194), Value::createPrimitiveValue<zxArray_tag*>(property(194)->getType(), array.array));
        // Setting the feature twice must free the builder's first copy. Otherwise the count below
        // would be three above the start, not two.
        builder.setOrAdd(property(194), Value::createPrimitiveValue<zxArray_tag*>(property(194)->getType(), array.array));
        PropertyValue const built(static_cast<PropertyValue::Impl*>(builder.create({}).getImpl()));
        EXPECT_EQ(scalarIn(built->getCachedValue()), 2.5);
        EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies + 2) << "the builder's copy and the element's";
        // The copy passes to the undo record here, returns to the element on undo and is then held
        // through the destroy, so each of these holders is covered by the final count.
        built->setCachedValue(nullptr);
        scratch->undo();
        built->destroy();
    }
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies);
}

TEST_F(Values, DimensionsAreAPlainSequenceWithItsOwnUndo) {
    subject->getDimensionsMutable().push_back(2);
    Value const live = subject->getPropertyValue(property(197), Tag::IN_MEMORY_ONLY);
    // The cast brings both pointers to the same base type, so that comparing them tells whether it
    // is one object.
    EXPECT_EQ(live.getCollection(), static_cast<qm::zero::AbstractOwnedCollection*>(&subject->getDimensionsMutable()))
        << "reflection reads the sequence itself";
    subject->getDimensionsMutable().push_back(3);
    EXPECT_EQ(dimensionsOf(subject), (std::vector<unsigned long>{2, 3}));
    // Each push is a step of its own, so one undo takes away the 3 and keeps the 2.
    model->undo();
    EXPECT_EQ(dimensionsOf(subject), (std::vector<unsigned long>{2}));
    model->redo();

    struct Case {
        char const* what;
        std::function<void(PropertyValue const&)> change;
        std::vector<unsigned long> start;
        // Equal contents do not clear the mark: 2, 3 to 4 and back to 2, 3 stays changed. It is
        // cleared when the sequence is empty both at the start and at the end.
        bool staysChanged;
    } const cases[] = {
        {"2, 3 to 4 and back", [](PropertyValue const& v) {
             auto& d = v->getDimensionsMutable();
             d.clear();
             d.push_back(4);
             d.clear();
             d.push_back(2);
             d.push_back(3);
         }, {2, 3}, true},
        {"one size to another and back", [](PropertyValue const& v) {
             auto& d = v->getDimensionsMutable();
             d.clear();
             d.push_back(5);
             d.clear();
             d.push_back(4);
         }, {4}, true},
        {"empty to one and back", [](PropertyValue const& v) {
             v->getDimensionsMutable().push_back(1);
             v->getDimensionsMutable().clear();
         }, {}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The values may all be called v because none of them has a parent to file it.
        PropertyValue const v = value(u"v");
        for (unsigned long size : c.start) {
            v->getDimensionsMutable().push_back(size);
        }
        // The record is taken after the starting sizes are in and before the change, so it holds
        // the case's start.
        std::unique_ptr<Storage> const storage = save(v, 12);
        c.change(v);
        storage->revertUnchanged(*v);
        EXPECT_EQ(storage->isChanged(12), c.staysChanged);
        // Reverting works on the record's mark and leaves the element's own sequence as the change
        // left it.
        EXPECT_EQ(dimensionsOf(v), c.start);
    }

    PropertyValue::Builder builder(model);
    for (unsigned long size : {2ul, 3ul}) {
        // Repeated calls append here, one size per call, whereas a second cached value replaced
        // the first.
        builder.setOrAdd(property(197), Value::createPrimitiveValue<unsigned long>(primitive(u"UInteger64"), size));
    }
    PropertyValue const built(static_cast<PropertyValue::Impl*>(builder.create({}).getImpl()));
    EXPECT_EQ(dimensionsOf(built), (std::vector<unsigned long>{2, 3})) << "in call order";
}

TEST_F(Values, BuildersSetEveryFeatureAndMakeTheUsageProxy) {
    PropertyValue::Builder builder(model);
    AnalysisPropertyDefinition const definition = AnalysisPropertyDefinition::create(model);
    builder.setOrAdd(property(190), Value::createPrimitiveValue<bool>(property(190)->getType(), false));
    builder.setOrAdd(property(192), Value::createPrimitiveValue<bool>(property(192)->getType(), true));
    builder.setOrAdd(property(195), Value::createPrimitiveValue<std::u16string>(property(195)->getType(), u"1"));
    builder.setOrAdd(property(196), Value::createPrimitiveValue<std::u16string>(property(196)->getType(), u"m"));
    builder.setOrAdd(property(200), Value::createElementValue<AnalysisPropertyDefinition>(property(200), definition));
    std::unique_ptr<ModelElement::Builder> link(new proxy::ProxySource::Builder(model));
    builder.setOrAdd(property(199), link);
    // The pointer is passed by reference, and an accepted builder is moved out of it.
    EXPECT_FALSE(link) << "the proxy's builder was taken";
    std::unique_ptr<ModelElement::Builder> wrongClass(new PortInstance::Builder(model));
    // A port builder does not fit the usage proxy. The call must pass without throwing and must
    // not displace the proxy builder already taken, as the check for the proxy shows.
    builder.setOrAdd(property(199), wrongClass);

    PropertyValue const built(static_cast<PropertyValue::Impl*>(builder.create({}).getImpl()));
    EXPECT_FALSE(built->getCurrent());
    EXPECT_TRUE(built->getReadOnly());
    // This flag was not set on the builder, so the value starts out not dirty.
    EXPECT_FALSE(built->getIsDirty());
    EXPECT_EQ(built->getValue(), u"1");
    EXPECT_EQ(built->getUnits(), u"m");
    EXPECT_EQ(built->getDefinition().getImpl(), definition.getImpl());
    // The test stops here if there is no proxy, because the next line reaches through it.
    ASSERT_TRUE(built->getPropertyUsageProxy());
    EXPECT_EQ(built->getPropertyUsageProxy()->container().getImpl(), built.getImpl());

    PropertySetValue::Builder setBuilder(model);
    std::unique_ptr<ModelElement::Builder> child(new PropertyValue::Builder(model));
    // The child is also handed over as a builder, and creating the set value creates the child
    // with it.
    setBuilder.setOrAdd(property(173), child);
    PropertySetValue const builtSet(static_cast<PropertySetValue::Impl*>(setBuilder.create({}).getImpl()));
    EXPECT_EQ(builtSet->getValues().size(), 1u);
}

TEST_F(Values, DestroyingASetValueDestroysItsValues) {
    PropertyValue const length = value(u"length", set);
    proxy::ProxySource const link = proxy::ProxySource::create(model);
    // The proxy hangs two levels below the set, so the destroy has to go from the set through its
    // value to reach it.
    subject->setPropertyUsageProxy(link);
    LeafState const before = leaves(model);

    set->destroy();
    EXPECT_FALSE(subject);
    EXPECT_FALSE(length);
    EXPECT_FALSE(link) << "each value takes its proxy source with it";

    model->undo();
    EXPECT_EQ(leaves(model), before);
    // The handle taken before the destroy is good again, so undo revived the same element instead
    // of making a new one.
    EXPECT_TRUE(subject);
}

TEST_F(Values, TheDefinitionIsAPlainReference) {
    AnalysisPropertyDefinition const definition = AnalysisPropertyDefinition::create(model);
    subject->setDefinition(definition);
    EXPECT_TRUE(subject->hasDefinition());

    definition->destroy();
    // The handle tests false because the element is dead, yet it still points at the
    // implementation. That is why the pointer and the truth of the handle are checked apart.
    EXPECT_EQ(subject->getDefinition().getImpl(), definition.getImpl()) << "a dead definition of the model stays";
    EXPECT_FALSE(subject->getDefinition());

    Model const away = Model::create(u"away");
    AnalysisPropertyDefinition const far = AnalysisPropertyDefinition::create(away);
    subject->basicSetDefinition(far);
    far->destroy();
    // Here the pointer itself is empty, unlike the case above, where the definition belonged to
    // the same model.
    EXPECT_FALSE(subject->getDefinition().getImpl()) << "a dead definition of another model is dropped";

    // A live definition is set first, so that the conversion has a reference to drop.
    subject->setDefinition(AnalysisPropertyDefinition::create(model));
    boost::optional<qm::zero::ProxyId> id;
    subject->convertReferencesToProxies(false, id);
    EXPECT_FALSE(subject->m_definition.getImpl());
}

TEST_F(Values, SetValuesAreFiledByNameInTheirValueSet) {
    NodeInstance const n = node(u"n");
    ValueSet const values = valueSet(n, u"set-1");
    PropertySetValue const other = setValue(u"Other");
    // Set and Other are different names, so neither insert meets a collision.
    values->getValuesMutable().insert(set, qm::zero::CollisionResolution::THROW_ON_COLLISION);
    values->getValuesMutable().insert(other, qm::zero::CollisionResolution::THROW_ON_COLLISION);

    // The set value is held by a value set rather than by a parent set value, and the rename must
    // re-key it there.
    set->setP_Name(u"Mass");
    EXPECT_EQ(namesIn(values->getValues()), (Entries{{u"Mass", u"Mass"}, {u"Other", u"Other"}}));
    EXPECT_FALSE(values->getValues()[u"Set"]) << "the old name finds nothing";

    // The depth covers both calls below. Neither the refused rename nor the repeated name may
    // leave a step, or the undo after them would not reach the rename to Mass.
    std::size_t const steps = model->getUndoDepth();
    expectRefusedLeavingAllAsItWas(model, "UniquenessConstraint", [&] { other->setP_Name(u"Mass"); });
    set->setP_Name(u"Mass");
    EXPECT_EQ(model->getUndoDepth(), steps) << "the same name again opens no transaction";

    model->undo();
    EXPECT_EQ(namesIn(values->getValues()), (Entries{{u"Other", u"Other"}, {u"Set", u"Set"}}));

    PropertySetValue const loose = setValue(u"Loose");
    loose->setP_Name(u"Other");
    EXPECT_EQ(loose->getP_Name(), u"Other") << "held by no value set it takes any name";
}
