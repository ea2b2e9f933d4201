#pragma once

// The 84 arguments, each at the places right after its operation (OperationRows.hpp), in order.

#include "corvane/analysis/metamodel/Rows.hpp"

namespace corvane::analysis::metamodel {

// place, argument, type [multiplicity], UUID
inline constexpr ArgumentRow ARGUMENT_ROWS[] = {
    // AnalysisPropertyDefinition
    {6, u"propDef", {u"corvane.property.PropertyDefinition", ONE}, "9b9a1460-959f-3be0-b170-25e39dee6780"},
    {7, u"mdl", {u"Model", ONE}, "bf392eb2-0b7e-3c59-9ee0-a0fe18528f9b"},
    // ArchitectureInstance
    {18, u"source", {u"corvane.architecture.model.design.Architecture", ONE}, "bba76bf5-3a99-39d7-939b-bd6754231308"},
    {20, u"source", {u"corvane.architecture.model.design.Architecture", ONE}, "68ad4e19-2e0d-39bd-83cd-c56bfe079f75"},
    {22, u"source", {u"corvane.architecture.model.design.Architecture", ONE}, "ebe7d6a1-96e7-3812-b2d4-e88e3f72c1b6"},
    {24, u"instance", {u"Instance", ONE}, "0dd33eb8-84e9-36b4-a690-c0f751cdcd44"},
    {25, u"spec", {u"corvane.internal.NamedElement", ONE}, "e6970f89-ba57-3f00-80b6-352867bda85e"},
    {27, u"specification", {u"corvane.architecture.model.design.Architecture", ONE}, "1571af23-adeb-314a-ae87-333a5229216c"},
    {28, u"m", {u"Model", ONE}, "5f36ee93-1ec1-3693-b88f-63d5fa9859c2"},
    {30, u"specification", {u"corvane.internal.NamedElement", ONE}, "3d1a5aa5-af01-35f5-b95f-d1309c12afcf"},
    {32, u"instance", {u"Instance", ONE}, "b5db694e-6dc7-3eec-8af4-424b8a2b197c"},
    {34, u"source", {u"ZxArray", ONE}, "204ece3c-a79a-3638-841f-051bc03f8b8b"},
    {35, u"parent", {u"ZxArray", ONE}, "311bccc5-b2ee-388c-af54-4936325ba1ac"},
    {37, u"newName", {u"String", ONE}, "bc7cc277-51da-3397-a9b4-7dce160eac5a"},
    {40, u"instance", {u"Instance", ONE}, "28dc7c91-3bfd-32e8-9d2d-abda8ee7deb3"},
    {42, u"propertySchema", {u"ZxArray", ONE}, "4eecd594-250c-3dcc-b6d8-6bc140491e61"},
    // ConnectorInstance
    {51, u"specification", {u"corvane.architecture.model.design.BaseConnector", ONE}, "6d5a5da6-87c2-3a62-a35c-290e3f600da6"},
    {52, u"context", {u"NodeInstance", ONE}, "c249ffb4-2c2c-35c6-a6a9-18050fe4afa1"},
    {55, u"defaultUsage", {u"corvane.property.PropertyUsage", ONE}, "f5a20ab4-3c39-3d52-a240-63a2d5e2552c"},
    // Instance
    {62, u"propertyName", {u"String", ONE}, "afb34140-f15a-34be-8680-7c8625c1fd27"},
    {63, u"id", {u"String", ONE}, "aa8dd7bd-1b1d-3ac8-85c8-2a5a242a5ad4"},
    {65, u"propertyName", {u"String", ONE}, "49f72852-4a93-38dd-8de0-2c17d596f117"},
    {66, u"value", {u"ZxArray", ONE}, "c6e5fa6b-a8de-3b5c-be4a-771a6354c33c"},
    {67, u"id", {u"String", ONE}, "efe304b9-a26b-341e-a842-5d086a7a165f"},
    {69, u"id", {u"String", ONE}, "19a31e1c-4f5d-30d6-af8a-bda6f0494705"},
    {71, u"newName", {u"String", ONE}, "1b905adc-da88-3fe6-8b06-21a500a4456c"},
    {73, u"reset", {u"Boolean", ONE}, "7c15638c-4832-33c1-9d71-106c7170c903"},
    {75, u"isStrict", {u"Boolean", ONE}, "bfaec429-77d1-3fc1-96e4-c516e6296130"},
    {77, u"vs", {u"ValueSet", ONE}, "53b96e9a-c45f-347e-b73e-590aa3ec3c8a"},
    {78, u"reset", {u"Boolean", ONE}, "10b0c9b3-4b73-39c0-a8ba-89f179532ed5"},
    {81, u"name", {u"String", ONE}, "cfa239fe-3285-3eaf-a7c1-47d2cc9ef93a"},
    {85, u"propertyName", {u"String", ONE}, "0dfe910b-1ac9-3ef7-9201-35003a2dc292"},
    {87, u"propertyName", {u"String", ONE}, "2b739334-bb4a-3128-98a8-aeca0ba9d0a8"},
    // InstanceModel
    {99, u"name", {u"String", ONE}, "d4ed506b-51f8-33d7-9201-3ef211f60e90"},
    {101, u"name", {u"String", ONE}, "bd76491e-8aa5-3562-ab62-ca36134c7217"},
    {102, u"set", {u"corvane.property.PropertySet", ONE}, "619e5a07-efbf-36d0-a190-7b9d79a42520"},
    {103, u"instanceKind", {u"String", ONE}, "3284b7fc-78fa-3083-856a-76f7b98ec372"},
    {106, u"newName", {u"String", ONE}, "4f938146-dc51-396c-8641-e8d7dc237466"},
    // ModelValueSet
    {113, u"elementPath", {u"String", ONE}, "60aca0d2-ff80-3e1d-8b34-aabf9b4c900b"},
    {114, u"propertyName", {u"String", ONE}, "77bb096d-bd07-3eb9-830d-0af78213be85"},
    {115, u"newValue", {u"ZxArray", ONE}, "87933dbb-5531-361e-83d5-8a792e108483"},
    {117, u"elementPath", {u"String", ONE}, "e1d0a4eb-458f-31c7-bf29-3d2530d50163"},
    {118, u"propertyName", {u"String", ONE}, "1a1bf0db-b607-3fdd-afc9-dbec251cac56"},
    {120, u"instanceModel", {u"InstanceModel", ONE}, "4367a6a9-d031-3756-9f24-9d6a65ba6705"},
    {122, u"instance", {u"Instance", ONE}, "1008f914-590e-37d1-8318-8a983e753ebd"},
    {123, u"usages", {u"corvane.property.PropertyUsage", MANY_ORDERED}, "39334f00-c73a-3188-8693-38ce3d1dbf3f"},
    {125, u"instance", {u"Instance", ONE}, "b4987c51-65c7-3cf4-a05e-45b5c76f3d3e"},
    // NodeInstance
    {136, u"port", {u"corvane.architecture.model.design.ComponentPort", ONE}, "64a66f27-6a7c-32d5-8e8f-5e79d776638d"},
    {138, u"connector", {u"corvane.architecture.model.design.BaseConnector", ONE}, "91d8b1b2-66e1-3241-b42f-50503558a433"},
    {140, u"component", {u"corvane.architecture.model.design.Component", ONE}, "a72ab305-a29c-3ded-bc6e-1a5cf47c7367"},
    {142, u"specification", {u"corvane.architecture.model.design.Component", ONE}, "8da1e33e-f13d-3712-93c5-4ff3d95732f3"},
    {144, u"defaultUsage", {u"corvane.property.PropertyUsage", ONE}, "23566cc2-77e8-3c6c-bbe5-fa59ca2548c5"},
    {146, u"names", {u"ZxArray", ONE}, "5e0fabb5-ab86-3f11-bec2-85119fa3ae20"},
    {148, u"source", {u"PortInstance", ONE}, "febe9e2c-3c8d-3205-87e8-1d8f9e038bbb"},
    {149, u"dest", {u"PortInstance", ONE}, "a49d8fa3-4942-31b5-bae5-61aa05576cd5"},
    {151, u"qualifiedName", {u"String", ONE}, "45611003-2b5a-32d8-953d-f7baf4e8d2cd"},
    {153, u"element", {u"corvane.property.PropertyOwner", ONE}, "f07a23f7-f660-37b3-98c9-d221b4b2b4db"},
    {155, u"source", {u"ZxArray", ONE}, "345cd2da-dc63-3eed-815f-28c53263afb4"},
    {156, u"parent", {u"ZxArray", ONE}, "539fe1c6-dc04-38d3-bcb2-99d38aebdb5e"},
    // PortInstance
    {166, u"specification", {u"corvane.architecture.model.design.Port", ONE}, "ceb579ca-9958-351b-8689-35de6de09b8d"},
    {168, u"defaultUsage", {u"corvane.property.PropertyUsage", ONE}, "ee792e95-9fdd-312a-bdc1-2b39562939cc"},
    // PropertySetValue
    {175, u"propertyName", {u"String", ONE}, "96771011-7bc1-3cdf-8bf4-c211a26370b7"},
    {176, u"newValue", {u"ZxArray", ONE}, "896228c0-e81b-30a5-99fa-dacf844ca731"},
    {178, u"propertyName", {u"String", ONE}, "ca54ad93-9b6c-367a-b7dd-5f13f9f9aa66"},
    {180, u"instance", {u"Instance", ONE}, "71b25b07-f3f5-3daf-a43c-00e23d6bc089"},
    {181, u"usages", {u"corvane.property.PropertySetUsage", MANY_ORDERED}, "83ac808a-539c-3e25-bc1f-65c3dfe9bbcc"},
    {183, u"usage", {u"corvane.property.PropertySetUsage", ONE}, "a50095de-76a8-3e94-b2ed-1f3ae0f381c7"},
    {184, u"instance", {u"Instance", ONE}, "fe99873c-03b9-3ac9-8acb-b0da378055ca"},
    {186, u"usage", {u"corvane.property.PropertySetUsage", ONE}, "065b6133-997a-3471-88d6-35a668a9c801"},
    {187, u"instance", {u"Instance", ONE}, "1753d40b-8289-3bc0-8e73-d7b322a6aa67"},
    {188, u"reset", {u"Boolean", ONE}, "985ba1f7-16ee-3c02-ad06-8bbb6206a68a"},
    // PropertyValue
    {203, u"value", {u"ZxArray", ONE}, "0da799a4-ea28-32f1-8d37-5ae3bb09df3f"},
    {205, u"analysisUsage", {u"corvane.property.PropertyUsage", ONE}, "eb41b6ff-4472-37ec-93a4-31b06ee11724"},
    {206, u"usage", {u"corvane.property.PropertyUsage", ONE}, "0fbf73a5-44ee-3719-8db1-6a702656174d"},
    {207, u"m", {u"Model", ONE}, "ef4ffb2d-a294-37e1-a39a-1d24fabe967e"},
    {209, u"usage", {u"corvane.property.PropertyUsage", ONE}, "2a93493d-e81d-35ac-8b87-be108590de01"},
    {210, u"reset", {u"Boolean", ONE}, "d20d9288-5c5c-31a4-be8a-97982028d55f"},
    // ValueSet
    {217, u"propertyName", {u"String", ONE}, "c96a0264-d889-37d8-a695-8be825224592"},
    {218, u"newValue", {u"ZxArray", ONE}, "f3eb5d51-9d70-39d2-86bb-bcd494a1f1c6"},
    {220, u"propertyName", {u"String", ONE}, "f666762d-219b-310c-9443-7517fbf58e8d"},
    {222, u"instance", {u"Instance", ONE}, "3d331779-abd3-3fb0-9ff5-c191ee1ce548"},
    {223, u"usages", {u"corvane.property.PropertyUsage", MANY_ORDERED}, "22f7a4ea-cadd-39a2-95db-0d39054320b5"},
    {228, u"includePorts", {u"Boolean", ONE}, "f7e604f7-b0db-3b8d-b767-3fbb1dc078a7"},
    {229, u"includeConnectors", {u"Boolean", ONE}, "d71999b4-c87b-3bbb-a35b-311aeed512c5"},
};

} // namespace corvane::analysis::metamodel
