#pragma once

// The 59 properties, per class in declaration order. A property's place follows its class's place
// (the k-th property at the class's place + 1 + k).

#include "corvane/analysis/metamodel/Rows.hpp"

namespace corvane::analysis::metamodel {

// place, property, type, kind, containment, marks, default, opposite, key, index, UUID
inline constexpr PropertyRow PROPERTY_ROWS[] = {
    // AnalysisPropertyDefinition
    {4, u"semantics", u"ComputationSemantics", SINGLE, no, ORDERED | UNIQUE | TRANSIENT, defaultText(u"INDEPENDENT"), nullptr, NO_KEY, 10, "8b15b779-1dce-3a78-b896-e8fe32b8baf3"},
    // ArchitectureInstance
    {9, u"analysisCount", u"Integer64", SINGLE, no, ORDERED | UNIQUE, defaultText(u"0"), nullptr, NO_KEY, 10, "f3d9349e-e71a-3f1d-be90-b6d6ff8384dd"},
    {10, u"analysisFunctionName", u"String", SINGLE, no, ORDERED | UNIQUE, DEFAULT_NONE, nullptr, NO_KEY, 11, "78593519-a4fe-3582-b179-b99f508b6d90"},
    {11, u"direction", u"UInteger8", SINGLE, no, ORDERED | UNIQUE, DEFAULT_NONE, nullptr, NO_KEY, 12, "c54050d4-28d0-3877-bc2f-af4132f4b5f2"},
    {12, u"arguments", u"String", SINGLE, no, ORDERED | UNIQUE, DEFAULT_NONE, nullptr, NO_KEY, 13, "0793c3ea-1143-372e-a90d-fb506729d663"},
    {13, u"listener", u"SpecificationListener", SINGLE, no, ORDERED | UNIQUE | TRANSIENT, DEFAULT_NONE, nullptr, NO_KEY, 14, "c97226a9-121e-31e9-ae33-367a2fdb79c3"},
    {14, u"root", u"Instance", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, 15, "87ce7a08-71f6-3960-8c48-907844e1369b"},
    {15, u"specification", u"corvane.architecture.model.design.Architecture", SINGLE, no, DERIVED | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, UNINDEXED, "e8ad2674-4288-349b-8780-95583936435a"},
    {16, u"specificationProxy", u"corvane.services.proxy.ProxySource", SINGLE, yes, HIDDEN | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, 16, "0e357c57-0e1f-37a0-8c5b-ded32cd446d0"},
    // ConnectorInstance
    {45, u"source", u"PortInstance", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"PortInstance.outgoing", NO_KEY, 9, "a9d038e1-b470-3be6-8e95-c99ca24fae1d"},
    {46, u"dest", u"PortInstance", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"PortInstance.incoming", NO_KEY, 10, "a096bc2d-ecaa-3b28-818c-437d6d114dbd"},
    {47, u"parent", u"NodeInstance", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"NodeInstance.connectors", NO_KEY, 11, "509c7223-928a-38f6-9e47-7178050f4ab0"},
    {48, u"specification", u"corvane.architecture.model.design.BaseConnector", SINGLE, no, DERIVED | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, UNINDEXED, "1a449dc2-a12b-3a71-965f-1438d9705387"},
    {49, u"specificationProxy", u"corvane.services.proxy.ProxySource", SINGLE, yes, HIDDEN | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, 12, "4f297265-04f4-3af4-9770-50edd7c8ad63"},
    // Instance
    {57, u"current", u"Boolean", SINGLE, no, ORDERED | UNIQUE | TRANSIENT, defaultText(u"true"), nullptr, NO_KEY, 5, "029317ad-fcc0-3840-93f3-69408bb65340"},
    {58, u"propertyValues", u"ValueSet", MAP, yes, UNIQUE, NO_DEFAULT_CALL, u"ValueSet.instance", keyedBy(u"ValueSet.parentSetUUID"), 6, "f7671bcc-c082-3dbb-a95b-9a81b59f5b11"},
    {59, u"instanceModel", u"InstanceModel", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"InstanceModel.instances", NO_KEY, 7, "890f490b-1a19-366c-89c0-a6882818f773"},
    {60, u"sourceInstances", u"Instance", SEQUENCE, no, ORDERED, NO_DEFAULT_CALL, nullptr, NO_KEY, 8, "ea9a6907-89a8-3c0a-8682-b9a7a1f4a485"},
    // InstanceModel
    {89, u"immediateUpdate", u"Boolean", SINGLE, no, ORDERED | UNIQUE | TRANSIENT, defaultText(u"false"), nullptr, NO_KEY, 2, "6d2d5b1f-955f-30bd-9263-440203e50c1b"},
    {90, u"isStrict", u"Boolean", SINGLE, no, ORDERED | UNIQUE, defaultText(u"false"), nullptr, NO_KEY, 3, "372cb3a4-cbe6-34f9-95c1-a8bf7f01e02d"},
    {91, u"normalizeUnits", u"Boolean", SINGLE, no, ORDERED | UNIQUE, defaultText(u"false"), nullptr, NO_KEY, 4, "3b9a3b50-e384-3c7c-97e3-f1cae5461672"},
    {92, u"instances", u"Instance", MULTIMAP, yes, UNIQUE, NO_DEFAULT_CALL, u"Instance.instanceModel", keyedWithDuplicates(u"corvane.internal.NamedElement.p_Name"), 5, "a6dcfa9c-edfc-3780-8a0b-51504d9f592a"},
    {93, u"modelValueSets", u"ModelValueSet", SEQUENCE, yes, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"ModelValueSet.instanceModel", NO_KEY, 6, "fd5f990b-b73c-3888-b003-70308764817d"},
    {94, u"mapping", u"PropertySetMapping", MAP, yes, UNIQUE, NO_DEFAULT_CALL, u"PropertySetMapping.instanceModel", keyedBy(u"corvane.internal.NamedElement.p_Name"), 7, "c722d6cf-f903-3064-9cf0-82165d7c0cb7"},
    {95, u"p_Name", u"String", SINGLE, no, HIDDEN | ORDERED | UNIQUE, DEFAULT_NONE, nullptr, NO_KEY, 8, "62f507d5-75f6-3f11-b2c6-9c7b315d9ca4"},
    {96, u"cachedWrapper", u"ZxArray", SINGLE, no, HIDDEN | ORDERED | UNIQUE | TRANSIENT, DEFAULT_NONE, nullptr, NO_KEY, 9, "647b554b-8ca1-3b7b-8f37-8f74d0d56c8b"},
    // ModelValueSet
    {110, u"valueSets", u"ValueSet", SEQUENCE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"ValueSet.parentSet", NO_KEY, 1, "9abb7b6d-f4c2-3cfd-99da-00edb68d6b20"},
    {111, u"instanceModel", u"InstanceModel", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"InstanceModel.modelValueSets", NO_KEY, 2, "efb56f43-73a7-3d95-92ef-40c2566674f5"},
    // NodeInstance
    {127, u"connectors", u"ConnectorInstance", MAP, no, UNIQUE, NO_DEFAULT_CALL, u"ConnectorInstance.parent", keyedBy(u"corvane.internal.NamedElement.p_Name"), 9, "8a0704c0-5852-3ddb-b9db-2bc1a3a4193b"},
    {128, u"ports", u"PortInstance", MAP, no, UNIQUE, NO_DEFAULT_CALL, u"PortInstance.parent", keyedBy(u"corvane.internal.NamedElement.p_Name"), 10, "1d49d588-e1f4-3fa6-a112-b0735b030d81"},
    {129, u"children", u"NodeInstance", MAP, no, UNIQUE, NO_DEFAULT_CALL, u"NodeInstance.parent", keyedBy(u"corvane.internal.NamedElement.p_Name"), 11, "916b3bb5-cd6f-3d32-a988-21eaf3c9b574"},
    {130, u"parent", u"NodeInstance", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"NodeInstance.children", NO_KEY, 12, "ccbcbf8e-4ed7-3151-ab64-e6f284dda80f"},
    {131, u"specification", u"corvane.architecture.model.design.BaseComponent", SINGLE, no, DERIVED | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, UNINDEXED, "796ccd77-fb1c-316b-b278-ed669ed2ece2"},
    {132, u"specificationProxy", u"corvane.services.proxy.ProxySource", SINGLE, yes, HIDDEN | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, 13, "83e3f995-b82b-3d8f-acec-d7d90510db4d"},
    {133, u"architectureProxy", u"corvane.services.proxy.ProxySource", SINGLE, yes, HIDDEN | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, 14, "221c5c5e-f513-3095-8e39-081a485832f7"},
    // PortInstance
    {159, u"Action", u"corvane.architecture.model.core.PortAction", SINGLE, no, ORDERED | UNIQUE, defaultText(u"REQUEST"), nullptr, NO_KEY, 9, "8b34f9ee-e5cc-3d40-949f-2092d3b967f6"},
    {160, u"outgoing", u"ConnectorInstance", SEQUENCE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"ConnectorInstance.source", NO_KEY, 10, "249332ea-d966-35cf-b16d-247a2fdc1642"},
    {161, u"incoming", u"ConnectorInstance", SEQUENCE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"ConnectorInstance.dest", NO_KEY, 11, "c6be69ba-8081-32fc-bca4-4d495a4c8a42"},
    {162, u"parent", u"NodeInstance", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"NodeInstance.ports", NO_KEY, 12, "0b20e587-b494-3136-9be3-18f46f89a20e"},
    {163, u"specification", u"corvane.architecture.model.design.Port", SINGLE, no, DERIVED | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, UNINDEXED, "38655db8-3616-3a96-848a-8e562d451b73"},
    {164, u"specificationProxy", u"corvane.services.proxy.ProxySource", SINGLE, yes, HIDDEN | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, 13, "bb953435-bbab-3df6-8eff-33813c422b45"},
    // PropertySetMapping
    {170, u"instanceModel", u"InstanceModel", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"InstanceModel.mapping", NO_KEY, 5, "22211e74-f818-3e39-bd6f-87f86e0591ca"},
    {171, u"usages", u"corvane.property.PropertySetUsage", SET, no, UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, 6, "ded5537c-7ee3-3ac9-b63f-012c2d79fa2a"},
    // PropertySetValue
    {173, u"values", u"PropertyValue", MAP, yes, UNIQUE, NO_DEFAULT_CALL, u"PropertyValue.parent", keyedBy(u"corvane.internal.NamedElement.p_Name"), 5, "99ddff41-92f5-35f3-acbc-eeee23735e1e"},
    // PropertyValue
    {190, u"current", u"Boolean", SINGLE, no, ORDERED | UNIQUE | TRANSIENT, defaultText(u"true"), nullptr, NO_KEY, 5, "50c9f974-593d-3bfb-be31-294f06775810"},
    {191, u"parent", u"PropertySetValue", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"PropertySetValue.values", NO_KEY, 6, "4535f315-a7eb-3777-a7b4-4700a389e178"},
    {192, u"readOnly", u"Boolean", SINGLE, no, ORDERED | UNIQUE, defaultText(u"false"), nullptr, NO_KEY, 7, "abf423ad-cc83-3468-8ad9-61eef011af2d"},
    {193, u"isDirty", u"Boolean", SINGLE, no, ORDERED | UNIQUE, defaultText(u"false"), nullptr, NO_KEY, 8, "a8e9f18d-077a-307d-947b-dbf655d168c3"},
    {194, u"cachedValue", u"ZxArray", SINGLE, no, ORDERED | UNIQUE | TRANSIENT, DEFAULT_NONE, nullptr, NO_KEY, 9, "c5ec8e75-3d1d-3da2-a9b9-5a4e407caa37"},
    {195, u"value", u"String", SINGLE, no, ORDERED | UNIQUE, DEFAULT_NONE, nullptr, NO_KEY, 10, "61e4f774-994d-3270-ab3c-ff353d96bb39"},
    {196, u"units", u"String", SINGLE, no, ORDERED | UNIQUE, DEFAULT_NONE, nullptr, NO_KEY, 11, "a1eb308f-aca8-3559-91ce-07037d4d753d"},
    {197, u"dimensions", u"UInteger64", SEQUENCE, no, ORDERED, NO_DEFAULT_CALL, nullptr, NO_KEY, 12, "182caaac-17f1-37d6-842c-d6f326f29e70"},
    {198, u"usage", u"corvane.property.PropertyUsage", SINGLE, no, DERIVED | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, UNINDEXED, "0cd5e810-13fc-36da-8504-9efec812f061"},
    {199, u"propertyUsageProxy", u"corvane.services.proxy.ProxySource", SINGLE, yes, HIDDEN | ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, 13, "51ba3bf1-e131-3497-acd4-de7e79261171"},
    {200, u"definition", u"AnalysisPropertyDefinition", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, nullptr, NO_KEY, 14, "806e1bc2-1d6d-3245-a3e3-342acac0c476"},
    // ValueSet
    {212, u"values", u"PropertySetValue", MAP, yes, NO_MARKS, NO_DEFAULT_CALL, nullptr, keyedBy(u"corvane.internal.NamedElement.p_Name"), 1, "d97a4cd1-5a6c-353a-8131-c6c9ff0a981c"},
    {213, u"parentSet", u"ModelValueSet", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"ModelValueSet.valueSets", NO_KEY, 2, "bdd0733a-36a3-37f1-ba0f-5a246fe4fabb"},
    {214, u"parentSetUUID", u"String", SINGLE, no, ORDERED | UNIQUE, DEFAULT_NONE, nullptr, NO_KEY, 3, "bf004318-c156-3293-8026-1a3dfbcb809b"},
    {215, u"instance", u"Instance", SINGLE, no, ORDERED | UNIQUE, NO_DEFAULT_CALL, u"Instance.propertyValues", NO_KEY, 4, "5572c7b2-1300-3528-871c-27146056dff0"},
};

} // namespace corvane::analysis::metamodel
