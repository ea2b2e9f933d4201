#pragma once
// Metapackage of the property model ("/qm0/corvane_property/2.8"), which also defines the
// named-element layer. Places (class, then its properties; feature index in brackets):
//   0 root, 1 "corvane", 2 "internal", 3 "property"
//   4 NamedElement        5 p_Name (2), 6 p_ExternalUID (3), 7 cachedWrapper (4)
//   8 Prototypable        9 p_PropertySets (5), 10 stereotypable (6)
//   20 PropertyOwner
//   30 PropertySet        31 definitions (5)
//   40 PropertyDefinition 41 defaultValue (5)
//   50 PropertySetUsage   51 propertySetRef (5), 52 usages (6)
//   60 ValueTable         61 entries (1), 62 p_PropertyUsage (2)
//   70 ValueTableEntry    71 p_Table (1), 72 p_Element (2), 73 p_Value (3)
//   80 Value              81 value (1), 82 units (2), 83 cachedValue (3)
//   755 PropertySetOwner  756 p_PropertySets (1)
//   803 PropertyUsage     804 initialValue (5), 805 propertyDef (derived), 806 propertyDefProxy (6),
//                         807 propertySet (7), 808 p_ValueTable (8), 809 lastDefVersionSynced (9)
#include "corvane/standin/SiblingMetaPackage.hpp"

class MetaPackageCorvane_property : public corvane::standin::SiblingMetaPackage {
public:
    enum Place : int {
        ROOT = 0,
        NAMED_ELEMENT = 4,
        NAMED_ELEMENT_P_NAME = 5,
        NAMED_ELEMENT_P_EXTERNAL_UID = 6,
        NAMED_ELEMENT_CACHED_WRAPPER = 7,
        PROTOTYPABLE = 8,
        PROTOTYPABLE_P_PROPERTY_SETS = 9,
        PROTOTYPABLE_STEREOTYPABLE = 10,
        PROPERTY_OWNER = 20,
        PROPERTY_SET = 30,
        PROPERTY_SET_DEFINITIONS = 31,
        PROPERTY_DEFINITION = 40,
        PROPERTY_DEFINITION_DEFAULT_VALUE = 41,
        PROPERTY_SET_USAGE = 50,
        PROPERTY_SET_USAGE_PROPERTY_SET_REF = 51,
        PROPERTY_SET_USAGE_USAGES = 52,
        VALUE_TABLE = 60,
        VALUE_TABLE_ENTRIES = 61,
        VALUE_TABLE_P_PROPERTY_USAGE = 62,
        VALUE_TABLE_ENTRY = 70,
        VALUE_TABLE_ENTRY_P_TABLE = 71,
        VALUE_TABLE_ENTRY_P_ELEMENT = 72,
        VALUE_TABLE_ENTRY_P_VALUE = 73,
        VALUE = 80,
        VALUE_VALUE = 81,
        VALUE_UNITS = 82,
        VALUE_CACHED_VALUE = 83,
        PROPERTY_SET_OWNER = 755,
        PROPERTY_SET_OWNER_P_PROPERTY_SETS = 756,
        PROPERTY_USAGE = 803,
        PROPERTY_USAGE_INITIAL_VALUE = 804,
        PROPERTY_USAGE_PROPERTY_DEF = 805,
        PROPERTY_USAGE_PROPERTY_DEF_PROXY = 806,
        PROPERTY_USAGE_PROPERTY_SET = 807,
        PROPERTY_USAGE_P_VALUE_TABLE = 808,
        PROPERTY_USAGE_LAST_DEF_VERSION_SYNCED = 809,
    };
    // Created on first use (after the proxy services' metapackage), never destroyed.
    static MetaPackageCorvane_property* getInstance();

private:
    MetaPackageCorvane_property();
};
