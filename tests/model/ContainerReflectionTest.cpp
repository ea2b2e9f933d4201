// The instance model, the model value set, the value set and the property set mapping as classes:
// their identity and record sizes, their query terms, and the wrapper cleared by reflection.
#include "ContainerSupport.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <zemlo/test/Host.hpp>

using namespace containertest;

namespace {

// Members are built after the base and in the order written, so model and owner exist before the
// elements made from them, and the host is up before it makes the array. Only list is filed under
// owner, by modelValueSet(); set and map belong to the model alone.
struct Reflection : ContainerFixture {
    zemlo::test::Host host;
    zemlo::test::HostValue array = zemlo::test::Host::dbl(1);
    ValueSet set = ValueSet::create(model);
    ModelValueSet list = modelValueSet();
    PropertySetMapping map = PropertySetMapping::create(model);
};

} // namespace

// A wrapper value holding no array clears the wrapper.
TEST_F(Reflection, AWrapperValueHoldingNothingClearsTheWrapper) {
    // Property 96 is the cached wrapper's feature, so what is written through it here shows in
    // getCachedWrapper() at the end.
    meta::Property const& wrapper = property(96);
    owner->setPropertyValue(wrapper, Value::createPrimitiveValue<zxArray_tag*>(wrapper->getType(), array.get()),
                            Tag::PUBLIC_ACCESS);
    // Asserted, not just expected: had the first write stored nothing, the checks after the second
    // one would pass without showing that anything was cleared.
    ASSERT_TRUE(owner->hasPropertyValue(wrapper, Tag::PUBLIC_ACCESS));
    // The Value itself is present and typed as an array pointer; only the pointer in it is null.
    // This is the case of a value holding nothing, as opposed to passing no value.
    owner->setPropertyValue(wrapper, Value::createPrimitiveValue<zxArray_tag*>(wrapper->getType(), nullptr),
                            Tag::PUBLIC_ACCESS);
    EXPECT_FALSE(owner->hasPropertyValue(wrapper, Tag::PUBLIC_ACCESS));
    EXPECT_EQ(owner->getCachedWrapper(), nullptr);
}

// The metaclass, the class-wide UUID, the undo record sizes and the query accessors of each class.
TEST_F(Reflection, EachClassAnswersItsIdentityAndRecordSizes) {
    // The element is held as the base handle, so one loop reaches createStorage() and
    // createChanges() of the four classes through the same calls. The feature count is the
    // expected size of the storage record.
    struct Row {
        char const* name;
        ModelElement element;
        meta::Class metaClass;
        boost::uuids::uuid const& uuid;
        unsigned long featureCount;
    };
    Row const rows[] = {
        {"InstanceModel", owner, InstanceModel::metaClass(), InstanceModel::Uuid(), 10},
        {"ModelValueSet", list, ModelValueSet::metaClass(), ModelValueSet::Uuid(), 3},
        {"PropertySetMapping", map, PropertySetMapping::metaClass(), PropertySetMapping::Uuid(), 7},
        {"ValueSet", set, ValueSet::metaClass(), ValueSet::Uuid(), 5},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.element->getMetaClass(), row.metaClass);
        // The plain char name is widened one character at a time through the iterator range, which
        // holds for ASCII names only: "ValueSet" gives eight char16_t units.
        EXPECT_EQ(row.metaClass->getName(), std::u16string(row.name, row.name + std::char_traits<char>::length(row.name)));
        EXPECT_TRUE(row.uuid.is_nil());
        // Both create calls hand back raw pointers; the unique_ptrs take them over, so the records
        // are freed at the end of each round whether or not an expectation failed.
        std::unique_ptr<ModelElement::Impl::Storage> const storage(row.element->createStorage());
        std::unique_ptr<ModelElement::Impl::Changes> const changes(row.element->createChanges());
        EXPECT_EQ(storage->getFeatureCount(), row.featureCount);
        // The change record counts one less than the storage: 10 and 9 for InstanceModel, 3 and 2
        // for ModelValueSet. A feature added to a class therefore moves both numbers, and its row
        // needs one edit.
        EXPECT_EQ(changes->getCount(), row.featureCount - 1);
    }
}

// Each static accessor is one object holding its feature's property; the members of each class's
// constrainables are attached to that object and hold their properties in the stated order.
TEST_F(Reflection, QueryTermsHoldTheirFeaturesProperties) {
    using internal::propertyModelProperty;
    // One row per static accessor: the addresses from two separate calls, the property the
    // accessor holds and the one it should hold.
    struct Accessor {
        char const* what;
        void const* first;
        void const* second;
        meta::Property const& held;
        meta::Property const& expected;
    };
// The call is expanded three times, twice for its address and once for its property, so the
// accessor really runs again for each. Its source text becomes the trace, which names the failing
// accessor.
#define CORVANE_ACCESSOR(call, expected) {#call, &call, &call, call.getProperty(), expected}
    Accessor const accessors[] = {
        CORVANE_ACCESSOR(InstanceModel::immediateUpdate(), property(89)),
        CORVANE_ACCESSOR(InstanceModel::isStrict(), property(90)),
        CORVANE_ACCESSOR(InstanceModel::normalizeUnits(), property(91)),
        CORVANE_ACCESSOR(InstanceModel::p_Name(), property(95)), // the model's own name feature
        CORVANE_ACCESSOR(InstanceModel::p_PropertySets(),
                         propertyModelProperty(MetaPackageCorvane_property::PROPERTY_SET_OWNER_P_PROPERTY_SETS)),
        CORVANE_ACCESSOR(InstanceModel::instances(), property(92)),
        CORVANE_ACCESSOR(InstanceModel::modelValueSets(), property(93)),
        CORVANE_ACCESSOR(InstanceModel::mapping(), property(94)),
        CORVANE_ACCESSOR(ModelValueSet::instanceModel(), property(111)),
        CORVANE_ACCESSOR(ModelValueSet::valueSets(), property(110)),
        CORVANE_ACCESSOR(PropertySetMapping::p_Name(), propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME)),
        CORVANE_ACCESSOR(PropertySetMapping::p_ExternalUID(),
                         propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_EXTERNAL_UID)),
        CORVANE_ACCESSOR(PropertySetMapping::elemProxy(),
                         internal::proxyServicesProperty(MetaPackageCorvane_services_proxy::PROXIABLE_ELEMENT_ELEM_PROXY)),
        CORVANE_ACCESSOR(PropertySetMapping::instanceModel(), property(170)),
        CORVANE_ACCESSOR(PropertySetMapping::usages(), property(171)),
        CORVANE_ACCESSOR(ValueSet::parentSetUUID(), property(214)),
        CORVANE_ACCESSOR(ValueSet::parentSet(), property(213)),
        CORVANE_ACCESSOR(ValueSet::instance(), property(215)),
        CORVANE_ACCESSOR(ValueSet::values(), property(212)),
    };
#undef CORVANE_ACCESSOR
    for (Accessor const& a : accessors) {
        SCOPED_TRACE(a.what);
        // Equal addresses show that repeated calls return the same object and do not build a term
        // each time.
        EXPECT_EQ(a.first, a.second);
        // Checked before the comparison, so that a lookup that found no property cannot pass by
        // matching an equally empty held one.
        ASSERT_TRUE(a.expected.getImpl());
        EXPECT_EQ(a.held, a.expected);
    }

    // Adds nothing to AbstractQuery; it only gives the constrainables below a query to refer to.
    // It is declared before them and so outlives them.
    struct NoQuery : qm::zero::query::AbstractQuery {};
    NoQuery query;
    // make_pair deduces its types from the arguments, so without the cast the first would be a
    // NoQuery pointer instead of the base pointer.
    auto const mode = std::make_pair(static_cast<qm::zero::query::AbstractQuery*>(&query),
                                     qm::zero::query::SearchClassMatchMode::EXACT_CLASS);
    InstanceModel::Constrainables const modelTerms(mode);
    ModelValueSet::Constrainables const listTerms(mode);
    PropertySetMapping::Constrainables const mapTerms(mode);
    ValueSet::Constrainables const setTerms(mode);
    // The owner is kept as a reference to the base part of the terms, so terms of four different
    // classes fit in one table and their addresses can still be compared.
    struct Member {
        qm::zero::ModelElement::Constrainables const& owner;
        qm::zero::query::InstanceAttachment const& attachment;
        meta::Property const& held;
        int place;
    };
#define CORVANE_MEMBER(terms, member, place) {terms, terms.member.getAttachment(), terms.member.getProperty(), place}
    Member const members[] = {
        CORVANE_MEMBER(modelTerms, immediateUpdate, 89), CORVANE_MEMBER(modelTerms, isStrict, 90),
        CORVANE_MEMBER(modelTerms, normalizeUnits, 91),  CORVANE_MEMBER(modelTerms, p_Name, 95),
        CORVANE_MEMBER(modelTerms, instances, 92),       CORVANE_MEMBER(modelTerms, modelValueSets, 93),
        CORVANE_MEMBER(modelTerms, mapping, 94),         CORVANE_MEMBER(listTerms, instanceModel, 111),
        CORVANE_MEMBER(listTerms, valueSets, 110),       CORVANE_MEMBER(mapTerms, instanceModel, 170),
        CORVANE_MEMBER(mapTerms, usages, 171),           CORVANE_MEMBER(setTerms, parentSetUUID, 214),
        CORVANE_MEMBER(setTerms, parentSet, 213),        CORVANE_MEMBER(setTerms, instance, 215),
        CORVANE_MEMBER(setTerms, values, 212),
    };
#undef CORVANE_MEMBER
    for (Member const& m : members) {
        SCOPED_TRACE(m.place);
        // The attachment must point back at the very terms object the member sits in; equal
        // content in another object would not do.
        EXPECT_EQ(m.attachment.getConstrainables(), &m.owner);
        // The place serves twice, as the trace of a failure and as the index for property(): the
        // row for values checks against property(212).
        EXPECT_EQ(m.held, property(m.place));
    }
    // All four terms were built from the same mode pair, so the search class can only come from
    // the type of the constrainables.
    EXPECT_EQ(modelTerms.getSearchClass(), InstanceModel::metaClass());
    EXPECT_EQ(setTerms.getSearchClass(), ValueSet::metaClass());
    // Checked apart from the table, whose rows look their property up by place with property(),
    // while this one comes from the property package.
    EXPECT_EQ(modelTerms.p_PropertySets.getProperty(),
              propertyModelProperty(MetaPackageCorvane_property::PROPERTY_SET_OWNER_P_PROPERTY_SETS));
}
