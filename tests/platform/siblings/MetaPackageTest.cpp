// The places, names, indices and registrations of the sibling metapackages that the analysis
// metapackage and classes read.
#include "MetaPackageCorvane_architecture_model.hpp"
#include "MetaPackageCorvane_property.hpp"
#include "MetaPackageCorvane_services_proxy.hpp"
#include "corvane/architecture/model/design/Architecture.hpp"
#include "corvane/property/PropertySetOwner.hpp"
#include "corvane/property/PropertyUsage.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace meta = qm::zero::meta;
using corvane::standin::SiblingMetaPackage;

// Cuts each 16-bit unit down to one char. That keeps ASCII names such as those in the tables
// intact, but it is no general conversion.
std::string narrow(std::u16string const& s) { return std::string(s.begin(), s.end()); }

struct PropertyPlace {
    char const* package;
    // Counted within one metapackage, so a place means nothing without the package beside it.
    int place;
    char16_t const* owner; // qualified name of the owning class
    char16_t const* name;
    // Position among the features of the class, inherited ones included, and independent of the
    // place. It is -1 for propertyDef, which the numbering skips: initialValue has 5 and
    // propertyDefProxy, two places later, has 6.
    int index;
};

SiblingMetaPackage const& packageNamed(std::string const& name)
{
    if (name == "proxy") {
        return *MetaPackageCorvane_services_proxy::getInstance();
    }
    if (name == "property") {
        return *MetaPackageCorvane_property::getInstance();
    }
    // Any other name ends up here, including a mistyped one. A new package needs its own branch
    // above, or its rows would be checked against the architecture metapackage.
    return *MetaPackageCorvane_architecture_model::getInstance();
}

TEST(SiblingMetaPackages, PropertiesSitAtThePlacesTheAnalysisReads)
{
    PropertyPlace const rows[] = {
        {"property", 5, u"corvane.internal.NamedElement", u"p_Name", 2},
        {"property", 6, u"corvane.internal.NamedElement", u"p_ExternalUID", 3},
        {"property", 756, u"corvane.property.PropertySetOwner", u"p_PropertySets", 1},
        {"property", 804, u"corvane.property.PropertyUsage", u"initialValue", 5},
        {"property", 805, u"corvane.property.PropertyUsage", u"propertyDef", -1},
        {"property", 806, u"corvane.property.PropertyUsage", u"propertyDefProxy", 6},
        {"property", 807, u"corvane.property.PropertyUsage", u"propertySet", 7},
        {"property", 808, u"corvane.property.PropertyUsage", u"p_ValueTable", 8},
        {"property", 809, u"corvane.property.PropertyUsage", u"lastDefVersionSynced", 9},
        {"proxy", 52, u"corvane.services.proxy.ProxiableElement", u"elemProxy", 1},
        {"architecture", 11, u"corvane.architecture.model.design.Architecture", u"p_Components", 7},
        {"architecture", 22, u"corvane.architecture.model.design.BaseComponent", u"p_ArchitectureProxy", 8},
    };
    for (PropertyPlace const& row : rows) {
        SCOPED_TRACE(std::string(row.package) + " place " + std::to_string(row.place));
        meta::Property const& p = packageNamed(row.package).getProperty(row.place);
        // Guards the dereferences below. A failure leaves the whole test, so later rows go
        // unchecked, while the EXPECT lines let the loop run on.
        ASSERT_TRUE(p.getImpl());
        EXPECT_EQ(narrow(p->getName()), narrow(row.name));
        EXPECT_EQ(narrow(p->getOwningType()->getQualifiedName()), narrow(row.owner));
        EXPECT_EQ(p->getFeatureIndex(), row.index);
        // Both ways to a place have to give the identical implementation object, not just an equal
        // description.
        EXPECT_EQ(packageNamed(row.package).getPlace(row.place).getElementImpl(), p.getImpl());
    }
}

TEST(SiblingMetaPackages, ClassesAreRegisteredUnderTheirQualifiedNamesWithTheirFeatureCounts)
{
    struct Row {
        char16_t const* name;
        unsigned long featureCount;
        bool hasBuilder;
    };
    // The counts include inherited features and fit the indices tested above: the last feature of
    // PropertyUsage has index 9, and its count is 10. The flag tells whether a builder factory is
    // registered; instantiateBuilder on Architecture in BuilderChainTest depends on one.
    Row const rows[] = {
        {u"corvane.internal.NamedElement", 5, false},
        {u"corvane.property.PropertySetOwner", 2, false},
        {u"corvane.property.PropertyUsage", 10, true},
        {u"corvane.property.PropertyDefinition", 6, true},
        {u"corvane.property.PropertySetUsage", 7, true},
        {u"corvane.property.PropertySet", 6, true},
        {u"corvane.property.PropertyOwner", 5, false},
        {u"corvane.services.proxy.ProxySource", 2, true},
        {u"corvane.architecture.model.design.Architecture", 10, true},
        {u"corvane.architecture.model.design.BaseComponent", 10, false},
        {u"corvane.architecture.model.design.Component", 10, true},
        {u"corvane.architecture.model.design.ComponentPort", 8, true},
        {u"corvane.architecture.model.design.Port", 7, false},
        {u"corvane.architecture.model.design.BaseConnector", 9, false},
    };
    // The result is dropped because the call is made for its effect on the registry, ahead of the
    // lookups by name. The rows also name property and proxy classes, though this is the one
    // metapackage requested here.
    MetaPackageCorvane_architecture_model::getInstance();
    meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
    for (Row const& row : rows) {
        SCOPED_TRACE(narrow(row.name));
        meta::Class c = registry->getClass(row.name);
        ASSERT_TRUE(c.getImpl());
        EXPECT_EQ(c->getFeatureCount(), row.featureCount);
        EXPECT_EQ(c->getHostClassName(), narrow(row.name));
        // Compares the presence of a factory with the flag, so a factory that appears on a class
        // marked false fails as well as a missing one.
        EXPECT_EQ(c->getBuilderFactory() != nullptr, row.hasBuilder);
    }
    // This is the inheritance that lets a usage carry elemProxy, which ProxiableElement owns.
    EXPECT_TRUE(registry->getClass(u"corvane.property.PropertyUsage")
                    ->conformsTo(registry->getClass(u"corvane.services.proxy.ProxiableElement")));
    // The static accessor and the lookup by name must lead to the same class, since callers use
    // either.
    EXPECT_EQ(corvane::property::PropertyUsage::metaClass(), registry->getClass(u"corvane.property.PropertyUsage"));
}

TEST(SiblingMetaPackages, PortActionIsAThirtyTwoBitEnumerationWithRequestZero)
{
    meta::Enum e = meta::MetaRegistry::getInstance()->getEnum(u"corvane.architecture.model.core.PortAction");
    ASSERT_TRUE(e.getImpl());
    // The index 6 is the enum's own place in the architecture metapackage; enums and properties
    // are fetched by separate calls.
    EXPECT_EQ(e, MetaPackageCorvane_architecture_model::getInstance()->getEnum(6));
    // Asserted before the value is read, because the next line dereferences the literal.
    ASSERT_TRUE(e->getLiteralByName(u"REQUEST").getImpl());
    EXPECT_EQ(e->getLiteralByName(u"REQUEST")->getValue(), 0);
    EXPECT_TRUE(qm::zero::internal::isEnumType(e));
}

TEST(SiblingMetaPackages, RootPackagesCarryTheImportedUris)
{
    meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
    // The base is read from the registry, so the test fixes just the part after it. That part ends
    // in a version, which makes the lookup exact: a package registered under another version would
    // not be found by these strings.
    std::u16string const base = registry->getSchemaBase();
    EXPECT_EQ(registry->getRootPackage(base + u"/qm0/corvane_architecture_model/3.6"),
              MetaPackageCorvane_architecture_model::getInstance()->getRootPackage());
    EXPECT_EQ(registry->getRootPackage(base + u"/qm0/corvane_property/2.8"),
              MetaPackageCorvane_property::getInstance()->getRootPackage());
    EXPECT_EQ(registry->getRootPackage(base + u"/qm0/corvane_services_proxy/1.1"),
              MetaPackageCorvane_services_proxy::getInstance()->getRootPackage());
}

} // namespace
