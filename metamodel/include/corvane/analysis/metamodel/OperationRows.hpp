#pragma once

// The 72 operations, per class in declaration order; each is followed at once by the places of its
// arguments (ArgumentRows.hpp).

#include "corvane/analysis/metamodel/Rows.hpp"

namespace corvane::analysis::metamodel {

// place, operation, result type [multiplicity], static, body, UUID
inline constexpr OperationRow OPERATION_ROWS[] = {
    // AnalysisPropertyDefinition
    {5, u"make", {u"AnalysisPropertyDefinition", ONE}, yes, NATIVE, "4db8e398-34d5-348d-9688-d4c23bbb022f"},
    // ArchitectureInstance
    {17, u"createListener", NO_RESULT, no, NATIVE_INVOKER, "31d5901a-a22d-3a5c-9b7a-6c16ece48114"},
    {19, u"startListener", NO_RESULT, no, NATIVE_INVOKER, "68b76c9a-cb8c-333c-9da9-8667efe03094"},
    {21, u"stopListener", NO_RESULT, no, NATIVE_INVOKER, "99e9ee3e-5c9f-3253-9c7a-6956345069ab"},
    {23, u"addInstanceToMap", NO_RESULT, no, NATIVE_INVOKER, "ab69cfd4-ed24-390c-a397-79373b0bd0ff"},
    {26, u"newArchitectureInstance", {u"InstanceModel", ONE}, yes, HOST, "b617b3b8-2fd7-33d7-831e-679e86d16fc5"},
    {29, u"addInstanceForSpecification", {u"Instance", ONE}, no, NATIVE_INVOKER, "b8cb065f-4450-3147-aa45-dab59d66a30a"},
    {31, u"deleteInstance", NO_RESULT, no, NATIVE_INVOKER, "6c78e232-e2fb-3d04-ad79-a14ab05935b4"},
    {33, u"buildNode", NO_RESULT, no, HOST, "aa4e4be5-e125-3aa0-b996-4bbc8a9e45bd"},
    {36, u"changeName", NO_RESULT, no, HOST, "8c779605-420e-332b-8852-9e15fa04e6fb"},
    {38, u"populate", NO_RESULT, no, HOST, "1b6510cd-615c-36f4-a2e4-d12836f17542"},
    {39, u"getPropertyUsagesForInstance", {u"corvane.property.PropertySetUsage", MANY}, no, HOST, "b5a25215-b71e-38cb-baef-712b258ba207"},
    {41, u"addPropertySets", NO_RESULT, no, HOST, "50fa89ca-59c5-3fb6-a117-eea8d4e7210f"},
    {43, u"getPropertyTypeDetails", {u"ZxArray", ONE}, no, HOST, "864e9cbc-17ae-3cc5-9a23-92890580f2e7"},
    // ConnectorInstance
    {50, u"populate", NO_RESULT, no, HOST, "2152abf6-d784-3f2b-aa08-b5b04a89ba51"},
    {53, u"constructName", NO_RESULT, no, HOST, "36d89087-d3ec-3491-b768-ce1dbe757d4c"},
    {54, u"findPropertyUsage", {u"corvane.property.PropertyUsage", ONE}, no, HOST, "5e038e47-8271-3975-ae97-b5a545ba2a42"},
    // Instance
    {61, u"getValue", {u"ZxArray", ONE}, no, HOST, "f36922ae-c2a6-3540-ab7d-dae0228459be"},
    {64, u"setValue", {u"ZxArray", ONE}, no, HOST, "e0e32ac8-3871-3033-aff8-85d47a1acf46"},
    {68, u"getValues", {u"ZxArray", ONE}, no, HOST, "1cad90fd-dcbf-3012-b06f-fac5ffc3481e"},
    {70, u"changeName", NO_RESULT, no, HOST, "2c7674b5-dbec-33c9-98dc-e8f4b0bba159"},
    {72, u"update", NO_RESULT, no, HOST, "1fa6adfc-b144-386f-8516-6e1f8baf27b6"},
    {74, u"promote", NO_RESULT, no, HOST, "57f2884e-81ec-3d4c-ac70-dd1dcf660737"},
    {76, u"updateProperties", NO_RESULT, no, HOST, "59582441-2c51-31b1-b929-187ffbb6970c"},
    {79, u"updateDetails", NO_RESULT, no, HOST, "0186421a-d15d-3ff8-bfb6-22935707b03d"},
    {80, u"getSpecificationUsage", {u"corvane.property.PropertySetUsage", ONE}, no, HOST, "adde8095-dc9e-35c2-94fb-7f6c1bd7079e"},
    {82, u"getSpec", {u"corvane.internal.NamedElement", ONE}, no, HOST, "5549f835-2fe5-3204-a768-ac6b94e5207d"},
    {83, u"getStereotypeOwner", {u"corvane.internal.NamedElement", ONE}, no, HOST, "ecc5ed71-e5ad-363f-a4c4-40814f975ac7"},
    {84, u"getCachedValue", {u"ZxArray", ONE}, no, NATIVE_INVOKER, "e8bc48a5-f4eb-3041-829d-30cf7aba583b"},
    {86, u"hasValue", {u"Boolean", ONE}, no, NATIVE_INVOKER, "090c060a-9825-3138-b8b5-8bf1fa8f1410"},
    // InstanceModel
    {97, u"addModelValueSet", {u"ModelValueSet", ONE}, no, HOST, "c580248a-2bfb-3673-b28d-b2b84b3a047c"},
    {98, u"findInstanceFromQualifiedName", {u"Instance", ONE}, no, HOST, "0edfb1ef-de39-37d6-a31b-2beb53bf4865"},
    {100, u"addPropertySet", NO_RESULT, no, HOST, "97359a15-9db4-3832-87f7-c6d8cebf2a93"},
    {104, u"getName", {u"String", ONE}, no, NATIVE_INVOKER, "c090b2d6-efb8-3853-8307-09508a898882"},
    {105, u"setName", NO_RESULT, no, NATIVE_INVOKER, "abf278b2-478a-34f0-997c-32f4f0bb2d58"},
    {107, u"destroyCachedWrapper", NO_RESULT, no, NATIVE_INVOKER, "448451a3-e36f-3f7a-a097-1b54355b2902"},
    {108, u"releaseCachedWrapper", NO_RESULT, no, NATIVE_INVOKER, "6c1b6bff-81b8-319b-9c04-ee5afcbb1f98"},
    // ModelValueSet
    {112, u"setPropertyValue", NO_RESULT, no, HOST, "db2eec1a-5c2d-3e84-8018-2b0239f181d5"},
    {116, u"getPropertyValue", {u"ZxArray", ONE}, no, HOST, "8094fe10-4970-3bf2-9863-746dfa75d310"},
    {119, u"newModelValueSet", {u"ModelValueSet", ONE}, yes, HOST, "090cd645-a2b2-3993-8d0e-c2f8ff52d467"},
    {121, u"addInstanceValueSet", {u"ValueSet", ONE}, no, HOST, "dfbd7800-b40b-3326-b9a8-6ba424e4fe51"},
    {124, u"getPropertyUsagesForInstance", {u"corvane.property.PropertySetUsage", MANY}, no, HOST, "81ec676c-6947-3ea7-bc94-4c0a87905556"},
    // NodeInstance
    {134, u"getArchitecture", {u"corvane.architecture.model.design.Architecture", ONE}, no, NATIVE_INVOKER, "d4a0ca89-cb8f-3242-a2b2-29a3fd0d8f48"},
    {135, u"addPortFromSpecification", {u"PortInstance", ONE}, no, HOST, "c57cd308-7b1c-33a5-9087-33377d2f7f50"},
    {137, u"addConnectorFromSpecification", {u"ConnectorInstance", ONE}, no, HOST, "e3554ede-ae2e-3633-90a6-422835be4922"},
    {139, u"addNodeFromSpecification", {u"NodeInstance", ONE}, no, HOST, "18d7c18a-6556-30dd-ad50-845d057c75bc"},
    {141, u"populate", NO_RESULT, no, HOST, "abd24b08-df8c-326b-af6f-06611f10d06a"},
    {143, u"findPropertyUsage", {u"corvane.property.PropertyUsage", ONE}, no, HOST, "63b9d8ba-7de0-3c37-9003-66dae8045ebc"},
    {145, u"findInstanceFromQualifiedNameArray", {u"Instance", ONE}, no, HOST, "135ddd20-9c41-3a1a-a71c-a1cdcdacf3de"},
    {147, u"findConnectorInstanceFromEnds", {u"Instance", ONE}, no, HOST, "2886226b-0016-3006-ab26-6ebead262654"},
    {150, u"findInstanceFromQualifiedName", {u"Instance", ONE}, no, HOST, "5b8b1e08-bcd6-309e-8d0f-d796ebb48e16"},
    {152, u"instanceExists", {u"Boolean", ONE}, no, HOST, "c8e0ec0a-5f2c-38f9-b3cd-64a8c1178f9c"},
    {154, u"buildNode", NO_RESULT, no, HOST, "70379b4a-5423-3dc1-afaa-29f4789529e2"},
    {157, u"populateDescendants", NO_RESULT, no, HOST, "3e3f0367-d7fe-3cba-a0eb-64d96446e7d3"},
    // PortInstance
    {165, u"populate", NO_RESULT, no, HOST, "33addf18-57f9-3e4b-992f-c82741ab85e3"},
    {167, u"findPropertyUsage", {u"corvane.property.PropertyUsage", ONE}, no, HOST, "e3f994d7-62bc-3981-90ca-a3acef30d3b8"},
    // PropertySetValue
    {174, u"setPropertyValue", NO_RESULT, no, HOST, "2bca23fd-eca6-3150-8047-96730ffb17a6"},
    {177, u"getPropertyValue", {u"ZxArray", ONE}, no, HOST, "fcd884af-e6c1-3783-8c8a-23b89b9f1e24"},
    {179, u"populate", NO_RESULT, no, HOST, "92cd4bae-e5ad-3997-9c33-bb529956df79"},
    {182, u"createFromUsage", NO_RESULT, yes, HOST, "0d47067b-c84c-3aff-93b3-98380b00c295"},
    {185, u"update", NO_RESULT, no, HOST, "beebb26e-e33b-3693-80cb-312e192a3f30"},
    // PropertyValue
    {201, u"getAsZxArray", {u"ZxArray", ONE}, no, HOST, "c77c3d40-81fc-365e-b0a8-621a50d462a3"},
    {202, u"setAsZxArray", NO_RESULT, no, HOST, "1796eb06-b0e5-3fba-9c52-35dcd56dca14"},
    {204, u"createFromUsage", NO_RESULT, yes, HOST, "c0f327df-7abd-3c1b-8fa4-99ec62d3e068"},
    {208, u"update", NO_RESULT, no, HOST, "128d227f-6715-34c3-8797-f5f8abb5e929"},
    // ValueSet
    {216, u"setPropertyValue", NO_RESULT, no, HOST, "4fc0bcf2-780c-3b12-9ce6-1cf20539ac53"},
    {219, u"getPropertyValue", {u"ZxArray", ONE}, no, HOST, "1be335c0-8677-336b-8935-defe3c26c909"},
    {221, u"populate", NO_RESULT, no, HOST, "5cbee2f1-62a7-37f7-9930-6068d0960979"},
    {224, u"isConnector", {u"Boolean", ONE}, no, HOST, "1fd20df7-3517-3c83-948b-986a4b2d811b"},
    {225, u"isPort", {u"Boolean", ONE}, no, HOST, "02589d87-b301-3a4d-85b7-b16b5fb5d099"},
    {226, u"isComponent", {u"Boolean", ONE}, no, HOST, "bd33cc93-1bff-332a-bbfb-a963e25acbae"},
    {227, u"getChildren", {u"ValueSet", MANY}, no, HOST, "46c38ded-ea57-3b01-917d-ee9f25cb2500"},
};

} // namespace corvane::analysis::metamodel
