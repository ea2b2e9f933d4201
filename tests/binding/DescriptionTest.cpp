// The host descriptions of the thirteen classes against rows written out from the class tables:
// superclass, abstract flag, constructor, properties, methods with their attributes and
// signatures, declared names, and the order of all of them.

#include "BindingHost.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/BaseComponent.hpp>
#include <corvane/architecture/model/design/BaseConnector.hpp>
#include <corvane/architecture/model/design/Port.hpp>
#include <corvane/internal/NamedElement.hpp>
#include <corvane/property/PropertyDefinition.hpp>
#include <corvane/property/PropertySetOwner.hpp>
#include <corvane/property/PropertyUsage.hpp>
#include <corvane/services/proxy/ProxySource.hpp>
#include <zcos/COSClass.hpp>
#include <zcos/COSClassDescription.hpp>
#include <zcos/COSClassInfo.hpp>
#include <zcos/factory/ZcosMethod.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using bindingtest::analysisClass;
namespace design = corvane::architecture::model::design;

// A type as the tables give it: a literal, or the host class a metaclass records.
using Type = std::function<std::string()>;

Type text(std::string value) {
    return [value] { return value; };
}
Type analysis(char const* name) { return text(analysisClass(name)); }
template <class X>
Type hostOf() {
    return [] { return X::metaClass()->getHostClassName(); };
}

struct Property {
    std::string name;
    uint32_t attributes;
    Type type;
};

struct Method {
    Method(std::string name, uint32_t attributes, Type output, std::vector<Type> inputs, int optionalInputs = 0,
           std::string argumentNames = "")
            : name(std::move(name)), attributes(attributes), output(std::move(output)), inputs(std::move(inputs)),
              optionalInputs(optionalInputs), argumentNames(std::move(argumentNames)) {}

    std::string name;
    uint32_t attributes;
    Type output;
    std::vector<Type> inputs;
    int optionalInputs;
    std::string argumentNames;
};

struct Row {
    std::string name;
    Type superclass;
    std::vector<int> superclassIntegers;
    bool isAbstract;
    std::vector<Property> properties;
    std::vector<Method> methods; // in description order, the constructor first
    std::vector<std::pair<std::string, bool>> declared;
};

void PrintTo(Row const& row, std::ostream* out) { *out << row.name; }

constexpr uint32_t HIDDEN = 2048;
Type const any = text("any");
Type const metaClassType = hostOf<qm::zero::meta::Class>();

Method constructor(char const* cls) {
    return {cls, 0, analysis(cls), {hostOf<qm::zero::Model>(), any, any}, 2, "model opt_init opt_uuid"};
}
Method createInto(char const* cls, char const* name, Type result) {
    return {name, 0, std::move(result), {analysis(cls), any, text("char")}, 2, ""};
}
Method staticMetaClass() { return {"StaticMetaClass", 0x208, metaClassType, {}, 0, ""}; }

Type const proxy = hostOf<corvane::services::proxy::ProxySource>();
Type const qmSet = text("qm.zero.Set");
Type const logical = text("logical scalar");
Type const textScalar = text("ZcosFactoryString scalar");
Type const zxArrayType = text("any"); // what the framework's ZxArray marshaler reports

std::vector<Row> const rows = {
    {"AnalysisPropertyDefinition",
     hostOf<corvane::property::PropertyUsage>(),
     {1, 0, 1},
     false,
     {{"semantics", 0, analysis("ComputationSemantics")}},
     {constructor("AnalysisPropertyDefinition"),
      staticMetaClass(),
      {"make",
       8,
       analysis("AnalysisPropertyDefinition"),
       {hostOf<corvane::property::PropertyDefinition>(), hostOf<qm::zero::Model>()}}},
     {}},
    {"ArchitectureInstance",
     analysis("InstanceModel"),
     {1, 0, 1},
     false,
     {{"analysisCount", 0, text("int64 scalar")},
      {"analysisFunctionName", 0, textScalar},
      {"direction", 0, text("uint8 scalar")},
      {"arguments", 0, textScalar},
      {"root", 0, analysis("Instance")},
      {"specificationProxy", HIDDEN, proxy},
      {"specification", 0, hostOf<design::Architecture>()}},
     {constructor("ArchitectureInstance"),
      createInto("ArchitectureInstance", "createIntoSpecificationProxy", proxy),
      staticMetaClass(),
      {"createListener", 0, text("void"), {analysis("ArchitectureInstance"), hostOf<design::Architecture>()}},
      {"startListener", 0, text("void"), {analysis("ArchitectureInstance"), hostOf<design::Architecture>()}},
      {"stopListener", 0, text("void"), {analysis("ArchitectureInstance"), hostOf<design::Architecture>()}},
      {"addInstanceToMap",
       0,
       text("void"),
       {analysis("ArchitectureInstance"), analysis("Instance"), hostOf<corvane::internal::NamedElement>()}},
      {"addInstanceForSpecification",
       0,
       analysis("Instance"),
       {analysis("ArchitectureInstance"), hostOf<corvane::internal::NamedElement>()}},
      {"deleteInstance", 0, text("void"), {analysis("ArchitectureInstance"), analysis("Instance")}}},
     {{"newArchitectureInstance", true},
      {"buildNode", false},
      {"changeName", false},
      {"populate", false},
      {"getPropertyUsagesForInstance", false},
      {"addPropertySets", false},
      {"getPropertyTypeDetails", false}}},
    {"ConnectorInstance",
     analysis("Instance"),
     {1, 0, 1},
     false,
     {{"source", 0, analysis("PortInstance")},
      {"dest", 0, analysis("PortInstance")},
      {"parent", 0, analysis("NodeInstance")},
      {"specificationProxy", HIDDEN, proxy},
      {"specification", 0, hostOf<design::BaseConnector>()}},
     {constructor("ConnectorInstance"), createInto("ConnectorInstance", "createIntoSpecificationProxy", proxy),
      staticMetaClass()},
     {{"populate", false}, {"constructName", false}, {"findPropertyUsage", false}, {"updateDetails", false}}},
    {"Instance",
     hostOf<corvane::internal::NamedElement>(),
     {1, 0, 1},
     true,
     {{"current", 0, logical},
      {"instanceModel", 0, analysis("InstanceModel")},
      {"propertyValues", 0, qmSet},
      {"sourceInstances", 0, qmSet}},
     {createInto("Instance", "createIntoPropertyValues", analysis("ValueSet")),
      staticMetaClass(),
      {"getCachedValue", 0, any, {analysis("Instance"), textScalar}},
      {"hasValue", 0, logical, {analysis("Instance"), textScalar}}},
     {{"getValue", false},
      {"setValue", false},
      {"getValues", false},
      {"changeName", false},
      {"update", false},
      {"promote", false},
      {"updateProperties", false},
      {"updateDetails", false},
      {"getSpecificationUsage", false},
      {"getSpec", false},
      {"getStereotypeOwner", false}}},
    {"InstanceModel",
     hostOf<corvane::property::PropertySetOwner>(),
     {1, 0, 1},
     false,
     {{"immediateUpdate", 0, logical},
      {"isStrict", 0, logical},
      {"normalizeUnits", 0, logical},
      {"p_Name", HIDDEN, textScalar},
      {"cachedWrapper", HIDDEN, zxArrayType},
      {"instances", 0, qmSet},
      {"modelValueSets", 0, qmSet},
      {"mapping", 0, qmSet}},
     {constructor("InstanceModel"),
      createInto("InstanceModel", "createIntoInstances", analysis("Instance")),
      createInto("InstanceModel", "createIntoModelValueSets", analysis("ModelValueSet")),
      createInto("InstanceModel", "createIntoMapping", analysis("PropertySetMapping")),
      staticMetaClass(),
      {"getName", 0, textScalar, {analysis("InstanceModel")}},
      {"setName", 0, text("void"), {analysis("InstanceModel"), textScalar}},
      {"destroyCachedWrapper", 6, text("void"), {analysis("InstanceModel")}},
      {"releaseCachedWrapper", 6, text("void"), {analysis("InstanceModel")}}},
     {{"addModelValueSet", false}, {"findInstanceFromQualifiedName", false}, {"addPropertySet", false}}},
    {"ModelValueSet",
     text("qm.zero.ModelElement"),
     {1, 0, 1},
     false,
     {{"instanceModel", 0, analysis("InstanceModel")}, {"valueSets", 0, qmSet}},
     {constructor("ModelValueSet"), staticMetaClass()},
     {{"setPropertyValue", false},
      {"getPropertyValue", false},
      {"newModelValueSet", true},
      {"addInstanceValueSet", false},
      {"getPropertyUsagesForInstance", false}}},
    {"NodeInstance",
     analysis("Instance"),
     {1, 0, 1},
     false,
     {{"parent", 0, analysis("NodeInstance")},
      {"specificationProxy", HIDDEN, proxy},
      {"architectureProxy", HIDDEN, proxy},
      {"connectors", 0, qmSet},
      {"ports", 0, qmSet},
      {"children", 0, qmSet},
      {"specification", 0, hostOf<design::BaseComponent>()}},
     {constructor("NodeInstance"),
      createInto("NodeInstance", "createIntoSpecificationProxy", proxy),
      createInto("NodeInstance", "createIntoArchitectureProxy", proxy),
      staticMetaClass(),
      {"getArchitecture", 0, hostOf<design::Architecture>(), {analysis("NodeInstance")}}},
     {{"addPortFromSpecification", false},
      {"addConnectorFromSpecification", false},
      {"addNodeFromSpecification", false},
      {"populate", false},
      {"findPropertyUsage", false},
      {"findInstanceFromQualifiedNameArray", false},
      {"findConnectorInstanceFromEnds", false},
      {"findInstanceFromQualifiedName", false},
      {"instanceExists", false},
      {"changeName", false},
      {"updateDetails", false},
      {"buildNode", false},
      {"populateDescendants", false}}},
    {"PortInstance",
     analysis("Instance"),
     {1, 0, 1},
     false,
     {{"Action", 0, text("corvane.architecture.model.core.PortAction")},
      {"parent", 0, analysis("NodeInstance")},
      {"specificationProxy", HIDDEN, proxy},
      {"outgoing", 0, qmSet},
      {"incoming", 0, qmSet},
      {"specification", 0, hostOf<design::Port>()}},
     {constructor("PortInstance"), createInto("PortInstance", "createIntoSpecificationProxy", proxy),
      staticMetaClass()},
     {{"populate", false}, {"findPropertyUsage", false}, {"changeName", false}, {"updateDetails", false}}},
    {"PropertySetMapping",
     hostOf<corvane::internal::NamedElement>(),
     {1, 0, 1},
     false,
     {{"instanceModel", 0, analysis("InstanceModel")}, {"usages", 0, qmSet}},
     {constructor("PropertySetMapping"), staticMetaClass()},
     {}},
    {"PropertySetValue",
     hostOf<corvane::internal::NamedElement>(),
     {1, 0, 1},
     false,
     {{"values", 0, qmSet}},
     {constructor("PropertySetValue"), createInto("PropertySetValue", "createIntoValues", analysis("PropertyValue")),
      staticMetaClass()},
     {{"setPropertyValue", false},
      {"getPropertyValue", false},
      {"populate", false},
      {"createFromUsage", true},
      {"update", false}}},
    {"PropertyValue",
     hostOf<corvane::internal::NamedElement>(),
     {1, 0, 1},
     false,
     {{"current", 0, logical},
      {"parent", 0, analysis("PropertySetValue")},
      {"readOnly", 0, logical},
      {"isDirty", 0, logical},
      {"cachedValue", 0, zxArrayType},
      {"value", 0, textScalar},
      {"units", 0, textScalar},
      {"propertyUsageProxy", HIDDEN, proxy},
      {"definition", 0, analysis("AnalysisPropertyDefinition")},
      {"dimensions", 0, text("qm.zero.PrimitiveSet")},
      {"usage", 0, hostOf<corvane::property::PropertyUsage>()}},
     {constructor("PropertyValue"), createInto("PropertyValue", "createIntoPropertyUsageProxy", proxy),
      staticMetaClass()},
     {{"getAsZxArray", false}, {"setAsZxArray", false}, {"createFromUsage", true}, {"update", false}}},
    {"ValueSet",
     text("qm.zero.ModelElement"),
     {1, 0, 1},
     false,
     {{"parentSet", 0, analysis("ModelValueSet")},
      {"parentSetUUID", 0, textScalar},
      {"instance", 0, analysis("Instance")},
      {"values", 0, qmSet}},
     {constructor("ValueSet"), createInto("ValueSet", "createIntoValues", analysis("PropertySetValue")),
      staticMetaClass()},
     {{"setPropertyValue", false},
      {"getPropertyValue", false},
      {"populate", false},
      {"isConnector", false},
      {"isPort", false},
      {"isComponent", false},
      {"getChildren", false}}},
    {"ComputationSemantics",
     text("int32"),
     {0, 0, 1},
     false,
     {},
     {{"ComputationSemantics", 0, analysis("ComputationSemantics"), {any}},
      {"getValue", 0x1002, text("int32 scalar"), {text(""), analysis("ComputationSemantics")}},
      {"getLiteral", 0x1002, textScalar, {text(""), analysis("ComputationSemantics")}},
      {"getPublicIdentifier", 0x1002, textScalar, {text(""), analysis("ComputationSemantics")}}},
     {}},
};

std::vector<std::string> typesOf(std::vector<Type> const& types) {
    std::vector<std::string> result;
    for (Type const& type : types)
        result.push_back(type());
    return result;
}

class DescriptionTest : public bindingtest::BindingHost, public ::testing::WithParamInterface<Row> {};

TEST_P(DescriptionTest, MatchesTheClassTable) {
    Row const& row = GetParam();
    std::string const className = analysisClass(row.name.c_str());
    zcos::COSClassDescription const& description = host.describe(className);

    // The calls in order: everything below is also checked for its place among the others.
    std::vector<std::string> expectedCalls;
    expectedCalls.push_back("superclass " + row.superclass() + " " + std::to_string(row.superclassIntegers[0]) + " " +
                            std::to_string(row.superclassIntegers[1]) + " " +
                            std::to_string(row.superclassIntegers[2]));
    std::vector<Method> const& methods = row.methods;
    std::vector<Property> const& properties = row.properties;
    // The constructor comes before the properties, every other method after them.
    for (Method const& method : methods)
        if (method.name == row.name)
            expectedCalls.push_back("method " + method.name);
    for (Property const& property : properties)
        expectedCalls.push_back("property " + property.name);
    for (Method const& method : methods)
        if (method.name != row.name)
            expectedCalls.push_back("method " + method.name);
    if (row.name == "ComputationSemantics")
        expectedCalls.insert(expectedCalls.begin() + 2, {"value INDEPENDENT", "value DEPENDENT"});
    for (auto const& [name, isStatic] : row.declared)
        expectedCalls.push_back((isStatic ? "declareStatic " : "declare ") + name);
    EXPECT_EQ(description.getCalls(), expectedCalls);

    zcos::COSClass const* cls = zcos::COSClass::getClass(zcos::internal::makeInterned(className), nullptr);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->getClassInfo()->isAbstract(), row.isAbstract);
    EXPECT_EQ(cls->getClassInfo()->getShortName(), row.name);

    for (Property const& expected : properties) {
        SCOPED_TRACE(expected.name);
        zcos::COSPropInfo const* property = description.findProperty(expected.name);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->getAttributes(), expected.attributes);
        EXPECT_EQ(property->getDataType()->getName(), expected.type());
    }
    for (Method const& expected : methods) {
        SCOPED_TRACE(expected.name);
        zcos::COSMethodInfo const* method = description.findMethod(expected.name);
        ASSERT_NE(method, nullptr);
        zcos::COSMethodSignaturePtr const signature = method->getMethodSignature();
        ASSERT_NE(signature, nullptr);
        EXPECT_EQ(signature->getArgumentNames(), expected.argumentNames);
        EXPECT_EQ(signature->getOutputType(), expected.output());
        EXPECT_EQ(signature->getInputTypes(), typesOf(expected.inputs));
        EXPECT_EQ(signature->getOptionalInputCount(), expected.optionalInputs);
        if (auto const* factoryMethod = dynamic_cast<zcos::factory::ZcosMethod const*>(method)) {
            EXPECT_EQ(factoryMethod->getAttributes().getWord(), expected.attributes);
        } else {
            EXPECT_EQ(expected.name, row.name) << "only the enumeration's constructor is no factory method";
        }
    }
    for (auto const& [name, isStatic] : row.declared) {
        zcos::COSClassDescription::Declared const* declared = description.findDeclared(name);
        ASSERT_NE(declared, nullptr) << name;
        EXPECT_EQ(declared->isStatic, isStatic) << name;
        EXPECT_EQ(declared->first, 0);
        EXPECT_EQ(declared->second, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllClasses, DescriptionTest, ::testing::ValuesIn(rows),
                         [](::testing::TestParamInfo<Row> const& info) { return info.param.name; });

// The thirteen classes are registered in alphabetical order, the enumeration last, each with the
// add-class integer 2.
class RegistrationTest : public bindingtest::BindingHost {};

TEST_F(RegistrationTest, PackageRegistersTheThirteenClassesInOrder) {
    host.initializePackage("corvane.internal.analysis");
    std::vector<std::string> added;
    for (std::string const& line : host.log())
        if (line.starts_with("addClass corvane.internal.analysis."))
            added.push_back(line);
    std::vector<std::string> expected;
    for (Row const& row : rows)
        expected.push_back("addClass " + analysisClass(row.name.c_str()) + " 2");
    EXPECT_EQ(added, expected);
}

} // namespace
