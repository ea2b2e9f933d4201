#include "MetaPackageCorvane_property.hpp"

#include "MetaPackageCorvane_services_proxy.hpp"
#include "corvane/property/PropertySetUsage.hpp"
#include "corvane/property/PropertyUsage.hpp"
#include "corvane/property/ValueTable.hpp"

namespace {

using K = corvane::standin::FeatureKind;
using MP = MetaPackageCorvane_property;
using Row = corvane::standin::SiblingMetaPackage;

std::unique_ptr<qm::zero::ModelElement::Builder> makePropertyUsageBuilder(qm::zero::Model const& model)
{
    return std::make_unique<corvane::property::PropertyUsage::Builder>(model);
}

constexpr int INTERNAL = 2;
constexpr int PROPERTY = 3;

constexpr Row::PackageRow packages[] = {
    {MP::ROOT, u"", -1},
    {1, u"corvane", MP::ROOT},
    {INTERNAL, u"internal", 1},
    {PROPERTY, u"property", 1},
};
Row::ClassRow const classes[] = {
    {MP::NAMED_ELEMENT, u"NamedElement", INTERNAL, true, "c0a70006-0000-4000-8000-000000000004",
     u"corvane.services.proxy.ProxiableElement", nullptr},
    {MP::PROTOTYPABLE, u"Prototypable", INTERNAL, true, "c0a70006-0000-4000-8000-000000000008",
     u"corvane.property.PropertyOwner", nullptr},
    {MP::PROPERTY_OWNER, u"PropertyOwner", PROPERTY, true, "c0a70006-0000-4000-8000-000000000020",
     u"corvane.internal.NamedElement", nullptr},
    {MP::PROPERTY_SET, u"PropertySet", PROPERTY, false, "c0a70006-0000-4000-8000-000000000030",
     u"corvane.internal.NamedElement", &corvane::standin::makeSiblingBuilder<corvane::property::PropertySet>},
    {MP::PROPERTY_DEFINITION, u"PropertyDefinition", PROPERTY, false, "c0a70006-0000-4000-8000-000000000040",
     u"corvane.internal.NamedElement", &corvane::standin::makeSiblingBuilder<corvane::property::PropertyDefinition>},
    {MP::PROPERTY_SET_USAGE, u"PropertySetUsage", PROPERTY, false, "c0a70006-0000-4000-8000-000000000050",
     u"corvane.internal.NamedElement", &corvane::standin::makeSiblingBuilder<corvane::property::PropertySetUsage>},
    {MP::VALUE_TABLE, u"ValueTable", PROPERTY, false, "c0a70006-0000-4000-8000-000000000060", nullptr, &corvane::standin::makeSiblingBuilder<corvane::property::ValueTable>},
    {MP::VALUE_TABLE_ENTRY, u"ValueTableEntry", PROPERTY, false, "c0a70006-0000-4000-8000-000000000070", nullptr,
     &corvane::standin::makeSiblingBuilder<corvane::property::ValueTableEntry>},
    {MP::VALUE, u"Value", PROPERTY, false, "c0a70006-0000-4000-8000-000000000080", nullptr, &corvane::standin::makeSiblingBuilder<corvane::property::Value>},
    {MP::PROPERTY_SET_OWNER, u"PropertySetOwner", PROPERTY, true, "c0a70006-0000-4000-8000-000000000755", nullptr,
     nullptr},
    {MP::PROPERTY_USAGE, u"PropertyUsage", PROPERTY, false, "c0a70006-0000-4000-8000-000000000803",
     u"corvane.internal.NamedElement", &makePropertyUsageBuilder},
};
constexpr Row::PropertyRow properties[] = {
    {MP::NAMED_ELEMENT_P_NAME, MP::NAMED_ELEMENT, u"p_Name", K::TEXT, 2, u"String", -1,
     "c0a70006-0000-4000-8000-000000000005"},
    {MP::NAMED_ELEMENT_P_EXTERNAL_UID, MP::NAMED_ELEMENT, u"p_ExternalUID", K::TEXT, 3, u"String", -1,
     "c0a70006-0000-4000-8000-000000000006"},
    {MP::NAMED_ELEMENT_CACHED_WRAPPER, MP::NAMED_ELEMENT, u"cachedWrapper", K::HOST_ARRAY, 4, u"ZxArray", -1,
     "c0a70006-0000-4000-8000-000000000007"},
    {MP::PROTOTYPABLE_P_PROPERTY_SETS, MP::PROTOTYPABLE, u"p_PropertySets", K::LIST, 5,
     u"corvane.property.PropertySetUsage", -1, "c0a70006-0000-4000-8000-000000000009"},
    {MP::PROTOTYPABLE_STEREOTYPABLE, MP::PROTOTYPABLE, u"stereotypable", K::BOOLEAN, 6, u"Boolean", -1,
     "c0a70006-0000-4000-8000-000000000010"},
    {MP::PROPERTY_SET_DEFINITIONS, MP::PROPERTY_SET, u"definitions", K::LIST, 5,
     u"corvane.property.PropertyDefinition", -1, "c0a70006-0000-4000-8000-000000000031"},
    {MP::PROPERTY_DEFINITION_DEFAULT_VALUE, MP::PROPERTY_DEFINITION, u"defaultValue", K::CONTAINMENT, 5,
     u"corvane.property.Value", -1, "c0a70006-0000-4000-8000-000000000041"},
    {MP::PROPERTY_SET_USAGE_PROPERTY_SET_REF, MP::PROPERTY_SET_USAGE, u"propertySetRef", K::REFERENCE, 5,
     u"corvane.property.PropertySet", -1, "c0a70006-0000-4000-8000-000000000051"},
    {MP::PROPERTY_SET_USAGE_USAGES, MP::PROPERTY_SET_USAGE, u"usages", K::LIST, 6, u"corvane.property.PropertyUsage",
     MP::PROPERTY_USAGE_PROPERTY_SET, "c0a70006-0000-4000-8000-000000000052"},
    {MP::VALUE_TABLE_ENTRIES, MP::VALUE_TABLE, u"entries", K::LIST, 1, u"corvane.property.ValueTableEntry",
     MP::VALUE_TABLE_ENTRY_P_TABLE, "c0a70006-0000-4000-8000-000000000061"},
    {MP::VALUE_TABLE_P_PROPERTY_USAGE, MP::VALUE_TABLE, u"p_PropertyUsage", K::CONTAINER, 2,
     u"corvane.property.PropertyUsage", MP::PROPERTY_USAGE_P_VALUE_TABLE, "c0a70006-0000-4000-8000-000000000062"},
    {MP::VALUE_TABLE_ENTRY_P_TABLE, MP::VALUE_TABLE_ENTRY, u"p_Table", K::CONTAINER, 1, u"corvane.property.ValueTable",
     MP::VALUE_TABLE_ENTRIES, "c0a70006-0000-4000-8000-000000000071"},
    {MP::VALUE_TABLE_ENTRY_P_ELEMENT, MP::VALUE_TABLE_ENTRY, u"p_Element", K::REFERENCE, 2,
     u"corvane.internal.NamedElement", -1, "c0a70006-0000-4000-8000-000000000072"},
    {MP::VALUE_TABLE_ENTRY_P_VALUE, MP::VALUE_TABLE_ENTRY, u"p_Value", K::CONTAINMENT, 3, u"corvane.property.Value",
     -1, "c0a70006-0000-4000-8000-000000000073"},
    {MP::VALUE_VALUE, MP::VALUE, u"value", K::TEXT, 1, u"String", -1, "c0a70006-0000-4000-8000-000000000081"},
    {MP::VALUE_UNITS, MP::VALUE, u"units", K::TEXT, 2, u"String", -1, "c0a70006-0000-4000-8000-000000000082"},
    {MP::VALUE_CACHED_VALUE, MP::VALUE, u"cachedValue", K::HOST_ARRAY, 3, u"ZxArray", -1,
     "c0a70006-0000-4000-8000-000000000083"},
    {MP::PROPERTY_SET_OWNER_P_PROPERTY_SETS, MP::PROPERTY_SET_OWNER, u"p_PropertySets", K::LIST, 1,
     u"corvane.property.PropertySetUsage", -1, "c0a70006-0000-4000-8000-000000000756"},
    {MP::PROPERTY_USAGE_INITIAL_VALUE, MP::PROPERTY_USAGE, u"initialValue", K::CONTAINMENT, 5,
     u"corvane.property.Value", -1, "c0a70006-0000-4000-8000-000000000804"},
    {MP::PROPERTY_USAGE_PROPERTY_DEF, MP::PROPERTY_USAGE, u"propertyDef", K::REFERENCE, -1,
     u"corvane.property.PropertyDefinition", -1, "c0a70006-0000-4000-8000-000000000805"},
    {MP::PROPERTY_USAGE_PROPERTY_DEF_PROXY, MP::PROPERTY_USAGE, u"propertyDefProxy", K::CONTAINMENT, 6,
     u"corvane.services.proxy.ProxySource", -1, "c0a70006-0000-4000-8000-000000000806"},
    {MP::PROPERTY_USAGE_PROPERTY_SET, MP::PROPERTY_USAGE, u"propertySet", K::CONTAINER, 7,
     u"corvane.property.PropertySetUsage", MP::PROPERTY_SET_USAGE_USAGES, "c0a70006-0000-4000-8000-000000000807"},
    {MP::PROPERTY_USAGE_P_VALUE_TABLE, MP::PROPERTY_USAGE, u"p_ValueTable", K::CONTAINMENT, 8,
     u"corvane.property.ValueTable", MP::VALUE_TABLE_P_PROPERTY_USAGE, "c0a70006-0000-4000-8000-000000000808"},
    {MP::PROPERTY_USAGE_LAST_DEF_VERSION_SYNCED, MP::PROPERTY_USAGE, u"lastDefVersionSynced", K::UUID, 9,
     u"corvane.services.proxy.UUID", -1, "c0a70006-0000-4000-8000-000000000809"},
};

} // namespace

MetaPackageCorvane_property* MetaPackageCorvane_property::getInstance()
{
    static MetaPackageCorvane_property* instance = new MetaPackageCorvane_property();
    return instance;
}

MetaPackageCorvane_property::MetaPackageCorvane_property()
{
    MetaPackageCorvane_services_proxy::getInstance();
    define({u"/qm0/corvane_property/2.8", packages, {}, {}, classes, properties});
    getProperty(NAMED_ELEMENT_CACHED_WRAPPER)->setIsZcosHidden(true);
    getProperty(PROTOTYPABLE_STEREOTYPABLE)->setDefaultValue(std::u16string(u"true"));
}
