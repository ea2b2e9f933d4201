// The cached value of an instance's property by "Set.property": the walk through the first value
// set, its property set value and its property value, and every way it finds nothing.
#include "AnalysisFixture.hpp"

#include <zx/zx.hpp>

using namespace analysistest;

namespace {

// The specification side holds "Mass" with "mass" and "cg", applied to c1, and only "mass" gets a
// value. The members depend on each other from top to bottom: the usage needs the set, and the
// constructor body needs them all.
struct CachedValues : AnalysisFixture {
    corvane::property::PropertySet mass = spec.propertySet(u"Mass", {u"mass", u"cg"});
    corvane::property::PropertySetUsage use = spec.apply(c1, mass);
    // The fixture owns this array and frees it in its destructor. The stored value has an array of
    // its own, so the two are freed independently.
    zxArray_tag* five = zxCreateDoubleScalar(5.0);
    NodeInstance node;

    CachedValues() {
        // Must come before addValues, which takes the values of c1 over into the new instance.
        spec.setValue(c1, use, u"mass", five, u"kg");
        node = as<NodeInstance>(owner->addInstanceForSpecification(c1));
        addValues(node, c1);
    }
    ~CachedValues() override { zxDestroyArray(five); }

    PropertySetValue setValue(ValueSet const& set, std::u16string const& name) const {
        PropertySetValue const made = PropertySetValue::create(model);
        made->setP_Name(name);
        // A second set of the same name raises an error instead of replacing the first, so a slip
        // in a test's setup does not go unnoticed.
        set->getValuesMutable().insert(made, qm::zero::CollisionResolution::THROW_ON_COLLISION);
        return made;
    }
    PropertyValue value(PropertySetValue const& parent, std::u16string const& name) const {
        PropertyValue const made = PropertyValue::create(model);
        made->setP_Name(name);
        // Filed from the value's side: setting the parent also makes it appear among the parent's
        // values. The name is set first because it is the key there.
        made->setParent(parent);
        return made;
    }
    ValueSet valueSet(std::u16string const& key) const {
        ValueSet const made = ValueSet::create(model);
        made->setParentSetUUID(key);
        node->getPropertyValuesMutable().insert(made, qm::zero::CollisionResolution::THROW_ON_COLLISION);
        return made;
    }
};

} // namespace

TEST_F(CachedValues, SetDotPropertyFindsTheValuesOwnArray) {
    ValueSet const first = node->firstValueSet();
    ASSERT_TRUE(first);
    PropertyValue const stored = first->getValues()[u"Mass"]->getValues()[u"mass"];
    ASSERT_TRUE(stored);
    zxArray_tag* const found = node->getCachedValue(u"Mass.mass");
    // Comparing pointers shows that the caller gets the array the value still owns, so it must not
    // be destroyed by the caller.
    EXPECT_EQ(found, stored->getCachedValue()) << "the value's own array, not a copy";
    EXPECT_NE(found, five);
    EXPECT_EQ(zxGetScalar(found), 5.0);
    EXPECT_TRUE(node->hasValue(u"Mass.mass"));

    // A value without a cached array is found all the same.
    EXPECT_EQ(node->getCachedValue(u"Mass.cg"), nullptr);
    // A null array alone does not tell a missing value from one without an array. "Mass.cg" exists
    // and has none, so only hasValue can answer that.
    EXPECT_TRUE(node->hasValue(u"Mass.cg"));
}

TEST_F(CachedValues, NamesSplitAtTheLastDot) {
    ValueSet const first = node->firstValueSet();
    // A set name may itself contain a dot. "a.b.c" is split into set "a.b" and property "c" and is
    // found, while "a.b" looks for property "b" in a set "a" that does not exist.
    PropertySetValue const dotted = setValue(first, u"a.b");
    value(dotted, u"c");
    PropertySetValue const unnamed = setValue(first, u"");
    value(unnamed, u"prop");
    // Empty names are legal on both sides of the dot, so "Mass." finds this value and ".prop" the
    // one in the unnamed set. "prop" has no dot at all and finds nothing, although both sets have
    // a value of that name.
    value(first->getValues()[u"Mass"], u"");
    value(first->getValues()[u"Mass"], u"prop");

    struct Case {
        char16_t const* name;
        bool found;
    };
    Case const cases[] = {
        {u"a.b.c", true},   {u"a.b", false}, {u".prop", true}, {u"Mass.", true},
        {u"prop", false},   {u"", false},    {u"Mass.none", false}, {u"None.mass", false},
        {u"Mass.mass.", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        EXPECT_EQ(node->hasValue(c.name), c.found);
        if (!c.found) {
            EXPECT_EQ(node->getCachedValue(c.name), nullptr);
        }
    }
}

TEST_F(CachedValues, OnlyTheFirstValueSetInKeyOrderIsSearched) {
    // Kept as the class defines it: values in any other value set are not found.
    ValueSet const before = valueSet(u"0");
    // The keys "0" and "~" sort before and after the key of the instantiated set, so the order of
    // the keys decides, not the order of insertion.
    ValueSet const after = valueSet(u"~");
    PropertySetValue const early = setValue(before, u"Early");
    value(early, u"x");
    PropertySetValue const late = setValue(after, u"Late");
    value(late, u"y");
    EXPECT_TRUE(node->firstValueSet() == before);
    EXPECT_TRUE(node->hasValue(u"Early.x"));
    EXPECT_FALSE(node->hasValue(u"Late.y"));
    EXPECT_FALSE(node->hasValue(u"Mass.mass")) << "the instantiated set now comes second";
}

TEST_F(CachedValues, AnInstanceWithoutValueSetsFindsNothing) {
    // An instance of another class, made without any value set. The lookup must end quietly with
    // null and false, without raising an error.
    Instance const bare = PortInstance::create(model);
    EXPECT_FALSE(bare->firstValueSet());
    EXPECT_EQ(bare->getCachedValue(u"Mass.mass"), nullptr);
    EXPECT_FALSE(bare->hasValue(u"Mass.mass"));
}

TEST_F(CachedValues, AValueIsLinkedToItsUsageAcrossModels) {
    PropertyValue const stored = node->firstValueSet()->getValues()[u"Mass"]->getValues()[u"mass"];
    corvane::property::PropertyUsage const usage = spec.usage(use, u"mass");
    EXPECT_TRUE(same(stored->getUsage(), usage));
    // Kept to tell whether the link is rebuilt: setting the same usage leaves this source alive
    // and in place, and setting another one destroys it.
    corvane::services::proxy::ProxySource const source = stored->getPropertyUsageProxy();
    std::size_t const steps = model->getUndoDepth();
    stored->setUsage(usage);
    EXPECT_EQ(model->getUndoDepth(), steps) << "the same usage again changes nothing";
    EXPECT_TRUE(same(stored->getPropertyUsageProxy(), source));
    stored->setUsage(spec.usage(use, u"cg"));
    EXPECT_FALSE(source);
    EXPECT_TRUE(same(stored->getUsage(), spec.usage(use, u"cg")));

    // A value that never had a usage answers with null. That differs from the last check, where a
    // usage is recorded but can no longer be reached.
    EXPECT_FALSE(PropertyValue::create(model)->getUsage()) << "a value made without usage";
    // Both specification models are closed, so the recorded usage has nothing left to resolve to,
    // and the getter raises an error instead of returning null.
    spec.lib()->close();
    spec.spec()->close();
    EXPECT_THROW(stored->getUsage(), std::logic_error) << "the usage lets resolution failures through";
}
