// The sibling builder levels as the analysis classes use them: pending values through the levels,
// contained children created in cascade, refused sub-builders, and a level added on top.
#include "Support.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "corvane/property/PropertySetOwner.hpp"

#include <boost/uuid/uuid_generators.hpp>

namespace {

using namespace siblingtest;
using MP = MetaPackageCorvane_property;
using corvane::services::proxy::ProxySource;

// A class on the property-set-owner layer, built as the analysis builds its instance models.
class Owner : public property::PropertySetOwner::Impl {
public:
    using property::PropertySetOwner::Impl::Impl;
};

class OwnerBuilder : public property::PropertySetOwner::Impl::BuilderBase<OwnerBuilder> {
public:
    // Owner adds no features of its own, so the feature count of the property-set-owner layer is
    // passed on as it stands. A subclass with extra features would have to pass its own larger
    // count.
    explicit OwnerBuilder(Model const& model) : BuilderBase(model, property::PropertySetOwner::Impl::FEATURE_COUNT) {}
    qm::zero::meta::Class getMetaClass() const override { return property::PropertySetOwner::metaClass(); }
    ModelElement doCreate(bool noCascade, boost::uuids::uuid const& uuid) override
    {
        // The template argument picks the class to construct, and the second argument is the level
        // handed to it. Owner inherits the layer's constructors, so the layer's own level fits
        // without a wrapper, unlike Named below.
        return corvane::standin::runCreate<Owner>(*this, propertySetOwnerLevel(*this), noCascade, uuid);
    }
};

// A class on the named-element layer with a builder level of its own, as the analysis instances.
class Named : public corvane::internal::NamedElement::Impl {
public:
    // Holds a reference and no values: pending values stay in the level below. The reference is
    // bound once, so the level it names has to live as long as this one; in NamedLevel both are
    // parts of the same builder object.
    struct BuilderImpl {
        corvane::internal::NamedElement::Impl::BuilderImpl& below;
    };
    Named(BuilderImpl& level, boost::uuids::uuid const& uuid) : corvane::internal::NamedElement::Impl(level.below, uuid) {}
    // Hides the inherited cascadeCreation, which takes the lower level's type. It unwraps the
    // level just as the constructor does, so both steps of a creation work on the same pending
    // values.
    void cascadeCreation(BuilderImpl& level) { corvane::internal::NamedElement::Impl::cascadeCreation(level.below); }
};

// The order of the bases matters. C++ constructs them as listed here, whatever the initializer
// list says, so Base already exists when its named-element level is taken for the reference in
// Named::BuilderImpl. Swapping them would take that level from a base not yet constructed.
template <class B>
class NamedLevel : public corvane::internal::NamedElement::Impl::BuilderBase<B>, private Named::BuilderImpl {
    using Base = corvane::internal::NamedElement::Impl::BuilderBase<B>;

public:
    explicit NamedLevel(Model const& model)
        : Base(model, corvane::internal::NamedElement::Impl::FEATURE_COUNT),
          Named::BuilderImpl{Base::namedElementLevel(*this)}
    {
    }
    ModelElement doCreate(bool noCascade, boost::uuids::uuid const& uuid) override
    {
        // The cast names the private base, which is accessible inside this class. It selects the
        // type that Named's constructor and cascadeCreation take, where a bare *this would leave
        // the choice between the two bases open.
        return corvane::standin::runCreate<Named>(*this, static_cast<Named::BuilderImpl&>(*this), noCascade, uuid);
    }
};

class NamedBuilder : public NamedLevel<NamedBuilder> {
public:
    using NamedLevel::NamedLevel;
    // Named has no metaclass of its own and goes by that of NamedElement. That class is registered
    // without a builder factory, so this builder is constructed directly and not through
    // instantiateBuilder.
    qm::zero::meta::Class getMetaClass() const override { return corvane::internal::NamedElement::metaClass(); }
};

TEST(SiblingBuilders, ALevelOnTopOfTheNamedElementLayerPassesTheNameDown)
{
    corvane::standin::SpecFixture f;
    MP const& mp = *MP::getInstance();
    NamedBuilder builder(f.spec());
    builder.setOrAdd(mp.getProperty(MP::NAMED_ELEMENT_P_NAME), valueOf(mp.getProperty(5), std::u16string(u"n1")));
    builder.setOrAdd(mp.getProperty(MP::NAMED_ELEMENT_P_EXTERNAL_UID), valueOf(mp.getProperty(6), std::u16string(u"x-1")));
    ModelElement const created = builder.create();
    // Checked first and fatally, because the static_casts below are valid only if the created
    // implementation really is a Named.
    ASSERT_NE(dynamic_cast<Named*>(created.getImpl()), nullptr);
    EXPECT_EQ(static_cast<Named*>(created.getImpl())->getP_Name(), u"n1");
    EXPECT_EQ(static_cast<Named*>(created.getImpl())->getExternalUID(), u"x-1");
}

TEST(SiblingBuilders, PendingValuesReachTheirLevelsAndChildrenAreCreatedInCascade)
{
    corvane::standin::SpecFixture f;
    MP const& mp = *MP::getInstance();
    property::PropertyUsage::Builder builder(f.spec());
    builder.setOrAdd(mp.getProperty(MP::NAMED_ELEMENT_P_NAME), valueOf(mp.getProperty(5), std::u16string(u"mass")));
    // Held in a named variable of the base builder type, so that the test can look at the pointer
    // after the call and see who owns the child builder.
    std::unique_ptr<ModelElement::Builder> child = std::make_unique<ProxySource::Builder>();
    builder.setOrAdd(mp.getProperty(MP::PROPERTY_USAGE_PROPERTY_DEF_PROXY), child);
    EXPECT_FALSE(child); // taken by the usage level
    std::unique_ptr<ModelElement::Builder> wrongClass = std::make_unique<ProxySource::Builder>();
    // A refused builder is consumed as well: the pointer comes back empty, so a caller can't offer
    // it again under another property. The refusal shows up in the pending bits, where
    // INITIAL_VALUE stays clear.
    builder.setOrAdd(mp.getProperty(MP::PROPERTY_USAGE_INITIAL_VALUE), wrongClass);
    EXPECT_FALSE(wrongClass); // refused by every level, deleted by the framework

    // The bits are numbered by the feature constants of the class, not by metapackage places:
    // propertyDefProxy, for example, sits at place 806 but has feature index 6.
    EXPECT_TRUE(builder.getPendingBits().test(property::PropertyUsage::Impl::P_NAME));
    EXPECT_TRUE(builder.getPendingBits().test(property::PropertyUsage::Impl::PROPERTY_DEF_PROXY));
    EXPECT_FALSE(builder.getPendingBits().test(property::PropertyUsage::Impl::INITIAL_VALUE));

    // The log starts before create(), so the creation is what it records. A single report means
    // that the usage and both cascaded children arrived in one change.
    ReportLog log(f.spec());
    property::PropertyUsage const usage = property::PropertyUsage::from(builder.create());
    ASSERT_TRUE(usage);
    EXPECT_EQ(usage->getP_Name(), u"mass");
    EXPECT_TRUE(usage->getPropertyDefProxy());
    EXPECT_EQ(usage->getPropertyDefProxy()->container(), ModelElement(usage));
    EXPECT_TRUE(usage->getElemProxy()); // identified by its proxy target from the start
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(log.reports.back()->getCreatedElements().size(), 3u); // usage, proxy target, proxy source
}

TEST(SiblingBuilders, ALevelOnTopOfTheOwnerLayerCreatesItsClass)
{
    corvane::standin::SpecFixture f;
    OwnerBuilder builder(f.spec());
    ModelElement const created = builder.create();
    ASSERT_TRUE(created);
    EXPECT_NE(dynamic_cast<Owner*>(created.getImpl()), nullptr);
    // The set is first created on its own and then added, so the container and containment feature
    // checked below come from the add call. Place 756 is p_PropertySets of the owner layer.
    auto const set = property::PropertySetUsage::create(f.spec());
    static_cast<Owner*>(created.getImpl())->addP_PropertySet(set);
    EXPECT_EQ(set->container(), created);
    EXPECT_EQ(set->containmentFeature(), MP::getInstance()->getProperty(756));
}

TEST(SiblingBuilders, EveryConcreteClassHasABuilderForValuesAndProxies)
{
    corvane::standin::SpecFixture f;
    MP const& mp = *MP::getInstance();
    // Here the builder comes from the factory registered with the metaclass, so the test knows
    // just the general builder type, and the name has to travel as a property value.
    std::unique_ptr<ModelElement::Builder> builder =
        qm::zero::meta::Class::Impl::instantiateBuilder(design::Architecture::metaClass(), f.spec());
    ASSERT_TRUE(builder);
    builder->setOrAdd(mp.getProperty(MP::NAMED_ELEMENT_P_NAME), valueOf(mp.getProperty(5), std::u16string(u"Top")));
    ReportLog log(f.spec());
    design::Architecture const top = design::Architecture::from(builder->create());
    ASSERT_TRUE(top);
    EXPECT_EQ(top->getP_Name(), u"Top");
    EXPECT_EQ(log.reports.size(), 1u);

    // A proxy of a sibling class, as a collection that reads a link of another model holds it.
    qm::zero::ProxyId const id{{u"3f0a1b2c-4d5e-4f60-8a7b-9c0d1e2f3a4b", u"corvane.property.PropertySetUsage"},
                               std::u16string(u"6a1f2e30-0000-4000-8000-000000000002")};
    // The metaclass argument and the qualified name inside the id refer to the same class,
    // PropertySetUsage. The log is still listening, so its count staying at one shows that making
    // the proxy reported nothing.
    ModelElement const proxy = f.spec()->createProxy(property::PropertySetUsage::metaClass(), id);
    ASSERT_TRUE(property::PropertySetUsage::from(proxy).getImpl());
    EXPECT_TRUE(proxy->isProxy());
    EXPECT_EQ(log.reports.size(), 1u); // proxies are in no change set
}

} // namespace
