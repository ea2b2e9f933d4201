// The package's own host classes as a script uses them: construction, properties of every kind
// through their classes, createInto methods, the cached-value lookup and its copy, the cached
// wrapper's host object, instance creation for a component, make, and the port's action.

#include "RowsHost.hpp"

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"
#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"
#include "corvane/analysis/ValueSet.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/BaseComponent.hpp>
#include <corvane/architecture/model/design/BaseConnector.hpp>
#include <corvane/architecture/model/design/Component.hpp>
#include <corvane/architecture/model/design/ComponentPort.hpp>
#include <corvane/architecture/model/design/Connector.hpp>
#include <corvane/architecture/model/design/Port.hpp>
#include <corvane/internal/NamedElement.hpp>
#include <corvane/property/PropertyDefinition.hpp>
#include <corvane/property/PropertySet.hpp>
#include <corvane/property/PropertySetOwner.hpp>
#include <corvane/property/PropertyUsage.hpp>
#include <corvane/services/proxy/ProxySource.hpp>
#include <corvane/standin/SpecFixture.hpp>
#include <om/om.hpp>
#include <zemlo/fakehost/FakeHost.hpp>
#include <zemlo/test/Expect.hpp>
#include <zx/zx.hpp>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
using bindingtest::analysisClass;
using corvane::architecture::model::core::PortAction;
using zemlo::test::Host;
using zemlo::test::HostValue;
using zemlo::test::HostValues;
namespace zi = corvane::analysis::zi;
namespace testing = qm::zero::zi::testing;

// The error id expected when a script reaches through a host object whose element has been
// destroyed. Here it ends the cached-value test and the wrapper test.
constexpr char const* INVALID_HANDLE = "Zemlo:class:InvalidHandle";
// The error id expected when a name is already taken in the collection an element is to enter, be
// it through a changed parent or through a createInto method.
constexpr char const* UNIQUENESS = "qm0:messages:UniquenessConstraint";

// The host shows an enumeration value as an object, which cannot be read as a number directly. The
// number comes from the array beneath it: DEPENDENT gives 1, PROVIDE_REQUEST gives 2.
double enumValue(HostValue const& object) { return Host::number(HostValue::copyOf(omGetUnderlyingArray(object.get()))); }

// Turns the pointer the host keeps for an object into a typed handle. A native of another class
// gives an empty handle, not a wrong one, so callers assert the handle before they use it.
template <class H>
H handleOf(void* native) {
    // The void pointer has to go back to ModelElement::Impl first, the type these tests read it as
    // throughout; from there dynamic_cast checks the real class. Casting straight to H::Impl would
    // skip that check and could give a wrong address.
    return H(dynamic_cast<typename H::Impl*>(static_cast<qm::zero::ModelElement::Impl*>(native)));
}

// Sets up a host that knows the analysis package and the foreign classes its properties refer to,
// plus one open model for the tests to create elements in. Elements made natively reach the host
// through objectOf, and host results come back as handles through handleOf.
class HostClassesTest : public bindingtest::RowsHost {
protected:
    // The members below are initialised before this body runs, so the models exist by the time the
    // classes are defined. Within the body, base classes come before the classes derived from
    // them, and the package is initialised last.
    HostClassesTest() {
        // These classes come from other packages, but properties and arguments of the analysis
        // classes use them, so the host must know them too.
        bindingtest::defineForeignClasses<corvane::internal::NamedElement, corvane::property::PropertySetOwner,
                                          corvane::property::PropertyUsage, corvane::property::PropertyDefinition,
                                          corvane::services::proxy::ProxySource>();
        // The specification classes below the named element, so that they pass as named elements.
        std::string const named = corvane::internal::NamedElement::metaClass()->getHostClassName();
        // The four bases share the named element as their superclass. They are defined first
        // because the three concrete classes below name three of them as their own superclass.
        for (qm::zero::meta::Class const& cls : {design::Architecture::metaClass(), design::BaseComponent::metaClass(),
                                                 design::Port::metaClass(), design::BaseConnector::metaClass()})
            testing::defineElementClass(cls->getHostClassName(), {named});
        // Being defined below BaseComponent lets a Component object pass wherever the base class
        // is asked for, while className still reports Component. The specification link tests
        // depend on both.
        testing::defineElementClass(design::Component::metaClass()->getHostClassName(),
                                    {design::BaseComponent::metaClass()->getHostClassName()});
        // The same arrangement for ports: a ComponentPort is given as the specification of a
        // PortInstance and must read back under its own class.
        testing::defineElementClass(design::ComponentPort::metaClass()->getHostClassName(),
                                    {design::Port::metaClass()->getHostClassName()});
        // For connectors the difference shows directly: a filled link reads as Connector, an empty
        // one as BaseConnector.
        testing::defineElementClass(design::Connector::metaClass()->getHostClassName(),
                                    {design::BaseConnector::metaClass()->getHostClassName()});
        // PortAction belongs to another package, so its host class is defined by hand, with int32
        // as the type of the number it wraps.
        host.defineValueClass(zi::EnumHostClass<PortAction>::name, "int32");
        // The eleven concrete classes, the same ones the first test constructs by name. The
        // abstract Instance has no place in this list.
        bindingtest::registerBuilders<AnalysisPropertyDefinition, ArchitectureInstance, ConnectorInstance, InstanceModel,
                                      ModelValueSet, NodeInstance, PortInstance, PropertySetMapping, PropertySetValue,
                                      PropertyValue, ValueSet>();
        // Runs after the classes and builders are in place, so that whatever the package looks up
        // at its start is already there.
        host.initializePackage("corvane.internal.analysis");
    }

    // The element's host object, holding the reference a call's result holds.
    template <class X>
    static HostValue objectOf(X const& element) {
        // Asking twice for the same element gives host values with the same native pointer, so
        // tests compare objects through nativeOf and not through the host arrays.
        return HostValue(zi::announceResult(element));
    }

    // Makes the specification elements, such as architectures, components, ports and property
    // sets, apart from the analysis model below. Links from instances to them therefore cross from
    // one model into another.
    corvane::standin::SpecFixture spec;
    // Must stay declared before modelObject: members are initialised in the order of their
    // declaration, and modelObject is made from this handle.
    qm::zero::Model model = qm::zero::Model::create(u"analysis");
    // The model as a script holds it, passed as the argument when the host constructs an element
    // or calls make.
    HostValue modelObject = testing::holdModel(model);
};

// Checks both sides of a construction: the class the host reports and the meta class of the native
// element behind it. The abstract Instance must fail and leave no element in the model.
TEST_F(HostClassesTest, TheHostConstructsEveryConcreteClassAndNotTheAbstractOne) {
    for (char const* name : {"AnalysisPropertyDefinition", "ArchitectureInstance", "ConnectorInstance", "InstanceModel",
                             "ModelValueSet", "NodeInstance", "PortInstance", "PropertySetMapping", "PropertySetValue",
                             "PropertyValue", "ValueSet"}) {
        SCOPED_TRACE(name);
        // The model object is the one constructor argument, so the new element belongs to that
        // model from the start.
        HostValue const object = host.construct(analysisClass(name), {modelObject});
        EXPECT_EQ(host.className(object), analysisClass(name));
        // The native pointer is read as the common base of model elements, which is enough to ask
        // for the meta class without knowing the concrete type.
        auto const* element = static_cast<qm::zero::ModelElement::Impl*>(host.nativeOf(object));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->getMetaClass()->getHostClassName(), analysisClass(name));
    }
    // Counted after the eleven constructions, so that any element left over from the refused one
    // would show as a difference.
    std::size_t const before = model->getElementCount();
    // An empty id means that no error was raised. The test asks for some error and does not fix
    // which one.
    EXPECT_NE(zemlo::test::errorId([&] { host.construct(analysisClass("Instance"), {modelObject}); }), "");
    EXPECT_EQ(model->getElementCount(), before);
}

// Each property kind through the class that declares it: set as a script would, read back, and
// seen in the model.
TEST_F(HostClassesTest, PropertiesOfEveryClassReadAndWrite) {
    // The cases below share these elements and run in order, so one case can build on what an
    // earlier one set: the port gets its parent after the node has moved into the instance model,
    // for example.
    ArchitectureInstance const architecture = ArchitectureInstance::create(model);
    InstanceModel const instanceModel = InstanceModel::create(model);
    NodeInstance const node = NodeInstance::create(model);
    PortInstance const source = PortInstance::create(model);
    PortInstance const dest = PortInstance::create(model);
    ConnectorInstance const connector = ConnectorInstance::create(model);
    ModelValueSet const modelValueSet = ModelValueSet::create(model);
    ValueSet const valueSet = ValueSet::create(model);
    PropertySetValue const setValue = PropertySetValue::create(model);
    PropertyValue const value = PropertyValue::create(model);
    PropertySetMapping const mapping = PropertySetMapping::create(model);
    AnalysisPropertyDefinition const definition = AnalysisPropertyDefinition::create(model);

    // One property to set and read back. The expect function receives the value the host read, and
    // usually looks at the native element as well, so an error in either direction shows.
    struct Case {
        char const* label;
        HostValue object;
        char const* property;
        HostValue given;
        std::function<void(HostValue const&)> expect;
    };
    // The host values in this table are made while it is filled, before the first property is set.
    // The objects are therefore taken early and have to follow the later changes of their
    // elements.
    std::vector<Case> const cases = {
        {"architecture text", objectOf(architecture), "arguments", Host::str(u"a=1"),
         [&](HostValue const& v) {
             EXPECT_EQ(architecture->getArguments(), u"a=1");
             EXPECT_EQ(Host::text(v), u"a=1");
         }},
        {"architecture int64", objectOf(architecture), "analysisCount", Host::dbl(12),
         [&](HostValue const& v) { EXPECT_EQ(Host::number(v), 12); }},
        {"architecture root of a subclass", objectOf(architecture), "root", objectOf(node),
         [&](HostValue const& v) {
             // The link is checked by the identity of the element and then by the host class: the
             // root was given as a NodeInstance and must read back as one.
             EXPECT_EQ(architecture->getRoot().getImpl(), node.getImpl());
             EXPECT_EQ(host.className(v), analysisClass("NodeInstance"));
         }},
        {"instance model logical", objectOf(instanceModel), "isStrict", Host::logical(true),
         [&](HostValue const& v) {
             EXPECT_TRUE(instanceModel->getIsStrict());
             EXPECT_EQ(host.className(v), "logical");
         }},
        {"instance model hidden name", objectOf(instanceModel), "p_Name", Host::str(u"IM"),
         [&](HostValue const& v) {
             // The host writes p_Name and the model answers through getName, so both names must
             // lead to the same text.
             EXPECT_EQ(Host::text(v), u"IM");
             EXPECT_EQ(instanceModel->getName(), u"IM");
         }},
        {"instance moves into a model", objectOf(node), "instanceModel", objectOf(instanceModel),
         [&](HostValue const& v) {
             EXPECT_EQ(node->getInstanceModel().getImpl(), instanceModel.getImpl());
             EXPECT_EQ(host.className(v), analysisClass("InstanceModel"));
         }},
        {"instance logical", objectOf(node), "current", Host::logical(false),
         [&](HostValue const&) { EXPECT_FALSE(node.getImpl()->*Instance::Impl::Features::Current::field); }},
        {"connector source", objectOf(connector), "source", objectOf(source),
         [&](HostValue const&) { EXPECT_EQ(connector->getSource().getImpl(), source.getImpl()); }},
        {"connector dest", objectOf(connector), "dest", objectOf(dest),
         [&](HostValue const& v) {
             // The native side must point to the given port, and the host must read back an object
             // for that same port. Two host values are equal here when their native pointers are
             // equal, even though they were obtained separately.
             EXPECT_EQ(connector->getDest().getImpl(), dest.getImpl());
             EXPECT_EQ(host.nativeOf(v), host.nativeOf(objectOf(dest)));
         }},
        {"port parent", objectOf(source), "parent", objectOf(node),
         [&](HostValue const&) { EXPECT_EQ(source->getParent().getImpl(), node.getImpl()); }},
        {"model value set moves into a model", objectOf(modelValueSet), "instanceModel", objectOf(instanceModel),
         [&](HostValue const&) { EXPECT_EQ(instanceModel->getModelValueSets().size(), 1u); }},
        {"value set key", objectOf(valueSet), "parentSetUUID", Host::str(u"k1"),
         [&](HostValue const& v) {
             EXPECT_EQ(valueSet->getParentSetUUID(), u"k1");
             EXPECT_EQ(Host::text(v), u"k1");
         }},
        {"value set instance reads as its own class", objectOf(valueSet), "instance", objectOf(source),
         [&](HostValue const& v) {
             // The value set can belong to different kinds of instance, so the object must take
             // its host class from the element found, here a port.
             EXPECT_EQ(valueSet->getInstance().getImpl(), source.getImpl());
             EXPECT_EQ(host.className(v), analysisClass("PortInstance"));
         }},
        {"value set of a model value set", objectOf(valueSet), "parentSet", objectOf(modelValueSet),
         [&](HostValue const&) { EXPECT_EQ(valueSet->getParentSet().getImpl(), modelValueSet.getImpl()); }},
        {"property value text", objectOf(value), "units", Host::str(u"kg"),
         [&](HostValue const& v) {
             EXPECT_EQ(value->getUnits(), u"kg");
             EXPECT_EQ(Host::text(v), u"kg");
         }},
        {"property value logical", objectOf(value), "readOnly", Host::logical(true),
         [&](HostValue const&) { EXPECT_TRUE(value->getReadOnly()); }},
        {"property value parent", objectOf(value), "parent", objectOf(setValue),
         [&](HostValue const&) { EXPECT_EQ(value->getParent().getImpl(), setValue.getImpl()); }},
        {"property value definition", objectOf(value), "definition", objectOf(definition),
         [&](HostValue const& v) {
             EXPECT_EQ(value->getDefinition().getImpl(), definition.getImpl());
             EXPECT_EQ(host.className(v), analysisClass("AnalysisPropertyDefinition"));
         }},
        {"mapping owned by an architecture instance reads as that class", objectOf(mapping), "instanceModel",
         objectOf(architecture),
         [&](HostValue const& v) { EXPECT_EQ(host.className(v), analysisClass("ArchitectureInstance")); }},
        {"semantics from an object of its class", objectOf(definition), "semantics",
         HostValue(zi::detail::enumToHost(1, zi::EnumHostClass<ComputationSemantics>::name)),
         [&](HostValue const& v) {
             // The object was built from the number 1. It must arrive as DEPENDENT and go back as
             // an object of the same enumeration class, again with 1 beneath it.
             EXPECT_EQ(definition->getSemantics(), ComputationSemantics::DEPENDENT);
             EXPECT_EQ(host.className(v), zi::EnumHostClass<ComputationSemantics>::name);
             EXPECT_EQ(enumValue(v), 1);
         }},
    };
    // The read comes straight after the write of the same property, before a later case can change
    // the shared element.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        host.set(c.object, c.property, c.given);
        c.expect(host.get(c.object, c.property));
    }

    // Collections cross as the host object of their kind.
    struct Collection {
        // One collection property and the host class its value must have.
        HostValue object;
        char const* property;
        char const* kind;
    };
    // Keyed collections read as Map, ordered ones as Sequence, and the dimensions of a value as
    // PrimitiveSequence. The instances of a model are a Multimap, which unlike a Map can hold
    // several elements under one key.
    std::vector<Collection> const collections = {
        {objectOf(instanceModel), "instances", "qm.zero.Multimap"},
        {objectOf(instanceModel), "modelValueSets", "qm.zero.Sequence"},
        {objectOf(instanceModel), "mapping", "qm.zero.Map"},
        {objectOf(node), "propertyValues", "qm.zero.Map"},
        {objectOf(node), "sourceInstances", "qm.zero.Sequence"},
        {objectOf(node), "connectors", "qm.zero.Map"},
        {objectOf(node), "ports", "qm.zero.Map"},
        {objectOf(node), "children", "qm.zero.Map"},
        {objectOf(source), "outgoing", "qm.zero.Sequence"},
        {objectOf(source), "incoming", "qm.zero.Sequence"},
        {objectOf(modelValueSet), "valueSets", "qm.zero.Sequence"},
        {objectOf(valueSet), "values", "qm.zero.Map"},
        {objectOf(setValue), "values", "qm.zero.Map"},
        {objectOf(value), "dimensions", "qm.zero.PrimitiveSequence"},
    };
    // This checks the class of the returned object and not its contents; what the collections hold
    // is covered by the createInto test and the lookup test.
    for (Collection const& c : collections) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(host.className(host.get(c.object, c.property)), c.kind);
    }
}

// A parent whose collection already holds the name refuses the element, which stays where it was.
TEST_F(HostClassesTest, AParentNameClashRaisesAndKeepsTheElementWhereItWas) {
    // Two nodes with a port each, both ports named p. Moving the first node's port to the second
    // node must clash with the port already there.
    NodeInstance const first = NodeInstance::create(model);
    NodeInstance const second = NodeInstance::create(model);
    PortInstance const taken = PortInstance::create(model);
    PortInstance const port = PortInstance::create(model);
    taken->setP_Name(u"p");
    port->setP_Name(u"p");
    taken->setParent(second);
    port->setParent(first);
    // The parent is set from the host, so the refusal of the model has to arrive as a host error
    // with its own id.
    EXPECT_HOST_ERROR(host.set(objectOf(port), "parent", objectOf(second)), UNIQUENESS);
    // A move takes the port out of one collection and puts it into another. After the refusal it
    // must not have been lost in between, nor may the second node hold two ports.
    EXPECT_EQ(port->getParent().getImpl(), first.getImpl());
    EXPECT_EQ(second->getPorts().size(), 1u);
}

// Calls the createInto methods from the host and checks on the native side that the child landed
// in the right feature, under the right key and with its back link set.
TEST_F(HostClassesTest, CreateIntoMethodsFileTheChildInTheirFeature) {
    InstanceModel const instanceModel = InstanceModel::create(model);
    HostValue const modelOwner = objectOf(instanceModel);
    // Both calls go without arguments. This feature is a sequence, so unnamed children do not
    // clash and stand in the order of the calls.
    HostValue const firstSet = host.call1(modelOwner, "createIntoModelValueSets");
    HostValue const secondSet = host.call1(modelOwner, "createIntoModelValueSets");
    ASSERT_EQ(instanceModel->getModelValueSets().size(), 2u);
    EXPECT_EQ((*instanceModel->getModelValueSets().begin()).getImpl(), host.nativeOf(firstSet)) << "in call order";
    EXPECT_EQ((*std::next(instanceModel->getModelValueSets().begin())).getImpl(), host.nativeOf(secondSet));

    // A struct carries the starting properties of the child. The mapping collection is keyed by
    // name, so the name must be known by the time the child is filed.
    HostValue const named = Host::structRow({{"p_Name", Host::str(u"M")}});
    HostValue const mapping = host.call1(modelOwner, "createIntoMapping", {named});
    EXPECT_EQ(host.className(mapping), analysisClass("PropertySetMapping"));
    // Taken between the two calls. The second one uses the same name and must fail, and the
    // element it was about to add must not stay behind in the model without an owner.
    std::size_t const before = model->getElementCount();
    EXPECT_HOST_ERROR(host.call(modelOwner, "createIntoMapping", {named}), UNIQUENESS);
    EXPECT_EQ(model->getElementCount(), before);
    EXPECT_EQ(instanceModel->getMapping().size(), 1u);

    // Instance → value set keyed by its parent set's UUID → property set value → property value.
    NodeInstance const node = NodeInstance::create(model);
    // This map is keyed by parentSetUUID and not by name, so the struct gives that property. The
    // set is then found under k1.
    HostValue const set = host.call1(objectOf(node), "createIntoPropertyValues",
                                     {Host::structRow({{"parentSetUUID", Host::str(u"k1")}})});
    EXPECT_EQ(host.className(set), analysisClass("ValueSet"));
    // The result is turned back into a handle to compare it with what the node holds; the
    // assertion below catches a native of the wrong class.
    ValueSet const valueSet = handleOf<ValueSet>(host.nativeOf(set));
    ASSERT_TRUE(valueSet);
    EXPECT_EQ(node->getPropertyValues()[u"k1"].getImpl(), valueSet.getImpl());
    // The containment must hold from both ends: the node finds the set by its key, and the set
    // names the node as its instance.
    EXPECT_EQ(valueSet->getInstance().getImpl(), node.getImpl());
    HostValue const setValue =
        host.call1(set, "createIntoValues", {Host::structRow({{"p_Name", Host::str(u"s")}})});
    EXPECT_EQ(host.className(setValue), analysisClass("PropertySetValue"));
    HostValue const value =
        host.call1(setValue, "createIntoValues", {Host::structRow({{"p_Name", Host::str(u"v")}})});
    EXPECT_EQ(host.className(value), analysisClass("PropertyValue"));
    // The path s.v names the property set value s and the property value v just made. It counts as
    // present although no cached value was stored in v.
    EXPECT_TRUE(host.call1(objectOf(node), "hasValue", {Host::str(u"s.v")}).get() != nullptr);
    EXPECT_EQ(Host::number(host.call1(objectOf(node), "hasValue", {Host::str(u"s.v")})), 1);

    // A single containment: a second proxy takes the place of the first.
    for (char const* method : {"createIntoSpecificationProxy", "createIntoArchitectureProxy"}) {
        SCOPED_TRACE(method);
        host.call1(objectOf(node), method);
        // Made while the first proxy is still in place. A containment that holds one element has
        // to replace it here, not refuse the call.
        HostValue const second = host.call1(objectOf(node), method);
        // The property name is derived from the method name: createIntoSpecificationProxy without
        // its first part gives SpecificationProxy.
        std::string const property = std::string(method).substr(std::string("createInto").size());
        std::string name = property;
        // Lowers the first letter by the distance between the two alphabets, so S becomes s and
        // the property reads specificationProxy. This holds for the capital letters A to Z, which
        // both method names have at this place.
        name[0] = static_cast<char>(property[0] + ('a' - 'A'));
        EXPECT_EQ(host.nativeOf(host.get(objectOf(node), name)), host.nativeOf(second));
    }
    PropertyValue const propertyValue = handleOf<PropertyValue>(host.nativeOf(value));
    // The same kind of containment on a property value, checked through the native getter.
    HostValue const usageProxy = host.call1(value, "createIntoPropertyUsageProxy");
    EXPECT_EQ(propertyValue->getPropertyUsageProxy().getImpl(), host.nativeOf(usageProxy));
}

// The lookup reads "set.property", split at the last full stop, in the first value set only.
TEST_F(HostClassesTest, CachedValueLookup) {
    // This node gets no value sets at all, so a lookup has to cope with there being no first one.
    NodeInstance const bare = NodeInstance::create(model);
    NodeInstance const node = NodeInstance::create(model);
    // Adds one property value under the given key and set name. It reuses a value set or property
    // set value that an earlier call made, so repeated calls with k1 fill one and the same set.
    auto const addValue = [&](std::u16string const& key, std::u16string const& setName, std::u16string const& name,
                              HostValue const& cached) {
        // A key that is not in the map gives an empty handle, which is how a first use is told
        // from a later one.
        ValueSet set = node->getPropertyValues()[key];
        if (!set) {
            set = ValueSet::create(model);
            // The key is set before the instance, because setting the instance files the set in
            // the node's map, and later calls look for it under this key.
            set->setParentSetUUID(key);
            set->setInstance(node);
        }
        PropertySetValue setValue = set->getValues()[setName];
        if (!setValue) {
            setValue = PropertySetValue::create(model);
            setValue->setP_Name(setName);
            // The set value is named before it goes in, since the map is keyed by name. A name
            // already present would throw, so a mistake in the test data could not go unseen.
            set->getValuesMutable().insert(setValue, qm::zero::CollisionResolution::THROW_ON_COLLISION);
        }
        PropertyValue const value = PropertyValue::create(model);
        // Named first, then given its parent, for the same reason: entering the parent's
        // collection needs the name.
        value->setP_Name(name);
        value->setParent(setValue);
        if (cached)
            value->setCachedValue(cached.get());
    };
    // Under k1 stand set.value with 3, a.b.c with 4, and set.empty without a cached value. The set
    // name a.b itself contains a full stop, which makes the place of the split visible.
    addValue(u"k1", u"set", u"value", Host::dbl(3));
    addValue(u"k1", u"a.b", u"c", Host::dbl(4));
    addValue(u"k1", u"set", u"empty", HostValue());
    addValue(u"k2", u"other", u"value", Host::dbl(5)); // a later set in key order

    // One lookup and its outcome. The stored numbers are positive, so a negative cached number is
    // free to mean that an empty cell is expected.
    struct Case {
        char const* label;
        NodeInstance const& instance;
        std::u16string name;
        bool found;
        double cached; // the value read; negative: the empty cell
    };
    // For a.b.c the split at the last full stop gives set a.b and property c, hence 4; a split at
    // the first would look for a set named a and find none. other.value does exist, but under k2,
    // which comes after k1, so it is not found.
    std::vector<Case> const cases = {
        {"no value sets", bare, u"set.value", false, -1},
        {"found", node, u"set.value", true, 3},
        {"no full stop", node, u"value", false, -1},
        {"an empty name", node, u"", false, -1},
        {"split at the last full stop", node, u"a.b.c", true, 4},
        {"only the first value set", node, u"other.value", false, -1},
        {"an empty cached value", node, u"set.empty", true, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        HostValue const self = objectOf(c.instance);
        // hasValue tells a missing property from one with nothing cached: set.empty gives 1,
        // other.value gives 0.
        EXPECT_EQ(Host::number(host.call1(self, "hasValue", {Host::str(c.name)})), c.found ? 1 : 0);
        HostValue const cached = host.call1(self, "getCachedValue", {Host::str(c.name)});
        // getCachedValue answers both of those with the same empty cell and raises no error, so a
        // script that needs the difference has to ask hasValue.
        if (c.cached < 0) {
            EXPECT_EQ(host.className(cached), "cell");
            EXPECT_EQ(Host::count(cached), 0u);
        } else {
            EXPECT_EQ(Host::number(cached), c.cached);
        }
    }
}

// The host gets a copy it may free: the model's own array stays readable after the host dropped
// every result.
TEST_F(HostClassesTest, GetCachedValueHandsTheHostACopy) {
    NodeInstance const node = NodeInstance::create(model);
    ValueSet const set = ValueSet::create(model);
    // As in the lookup test, the key comes before the instance, so that the node files the set
    // under k.
    set->setParentSetUUID(u"k");
    set->setInstance(node);
    PropertySetValue const setValue = PropertySetValue::create(model);
    setValue->setP_Name(u"s");
    set->getValuesMutable().insert(setValue, qm::zero::CollisionResolution::THROW_ON_COLLISION);
    PropertyValue const value = PropertyValue::create(model);
    value->setP_Name(u"v");
    value->setParent(setValue);
    // The host value given here is a temporary that ends with this statement. The element must
    // therefore keep an array of its own, as the reads further down show.
    value->setCachedValue(Host::str(u"held").get());
    // A char array is the kind the model's own array would have been handed out as.
    zxArray_tag* const stored = value->getCachedValue();
    HostValue const self = objectOf(node);
    // The result of each round is freed when the round ends. If it were the model's own array, the
    // second round would read memory already freed; a single call would not show that.
    for (int round = 0; round < 2; ++round) {
        HostValue const cached = host.call1(self, "getCachedValue", {Host::str(u"s.v")});
        // Equal text alone would not prove a copy, so the addresses are compared as well.
        EXPECT_NE(cached.get(), stored);
        EXPECT_EQ(Host::text(cached), u"held");
    }
    // The element still has the same array at the same address, and its text is intact after two
    // results have come and gone.
    EXPECT_EQ(value->getCachedValue(), stored);
    EXPECT_EQ(Host::text(HostValue::copyOf(stored)), u"held");
    value->destroy();

    // A destroyed object is refused before anything is read.
    node->destroy();
    // The script still holds its host object, but the node behind it is gone. The call must raise
    // an error instead of reaching into the destroyed element.
    EXPECT_HOST_ERROR(host.call(self, "getCachedValue", {Host::str(u"s.v")}), INVALID_HANDLE);
}

// The cached wrapper's host object: replaced by another object it is deleted, by another copy of
// the same object it is not; released, the element's copy goes and the object lives on; destroyed,
// the object is deleted.
TEST_F(HostClassesTest, TheCachedWrapperDeletesOnlyWhatItGivesUp) {
    // A class made up for this test, with a delete method that can be observed.
    std::string const wrapperClass = "test.Wrapper";
    host.defineStubClass(wrapperClass);
    std::vector<void*> deleted;
    // The method deletes nothing; it records the native pointer of the object it was called on.
    // The list thus shows which objects were deleted, in what order and how often.
    host.defineHostMethod(wrapperClass, "delete", [&](std::vector<zxArray_tag*> const& ins) {
        deleted.push_back(host.nativeOf(HostValue::copyOf(ins.at(0))));
        return HostValues{};
    });
    // Only the addresses of these two variables are used, as the identities of two native objects;
    // their values play no part.
    int first = 0;
    int second = 0;
    HostValue const firstObject = host.announce(&first, wrapperClass);
    HostValue const secondObject = host.announce(&second, wrapperClass);
    InstanceModel const instanceModel = InstanceModel::create(model);
    HostValue const self = objectOf(instanceModel);

    // The property is set twice with host values for one native object. Comparing the host arrays
    // would take them for different objects and delete the wrapper that is still in use.
    host.set(self, "cachedWrapper", firstObject);
    host.set(self, "cachedWrapper", HostValue(firstObject));
    EXPECT_TRUE(deleted.empty()) << "another copy of the same object";
    EXPECT_EQ(host.nativeOf(host.get(self, "cachedWrapper")), &first);

    // Now the native object differs, so the old wrapper is given up and deleted once. The new one
    // must not appear in the list.
    host.set(self, "cachedWrapper", secondObject);
    EXPECT_EQ(deleted, std::vector<void*>{&first});
    // The undo history keeps copies of its own: only the release is counted.
    std::size_t const copiesBefore = zemlo::fakehost::liveContainedCopies();

    // Called with no outputs requested, and returns none. Releasing empties the property but
    // leaves the object itself to whoever else holds it.
    EXPECT_TRUE(host.call(self, "releaseCachedWrapper", {}, 0).empty());
    EXPECT_EQ(deleted, std::vector<void*>{&first}) << "released, not deleted";
    EXPECT_EQ(instanceModel->getCachedWrapper(), nullptr);
    EXPECT_EQ(Host::count(host.get(self, "cachedWrapper")), 0u);
    // Exactly one contained copy fewer: the element has let go of its copy instead of merely
    // hiding it from the getter.
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copiesBefore - 1) << "the element's copy is freed";
    // The script's own reference still leads to the object, so the release has not ended it.
    EXPECT_EQ(host.nativeOf(secondObject), &second);

    // The released object is put back, so that destroying can be compared with releasing on the
    // same object. The property was empty, so nothing is given up by this write.
    host.set(self, "cachedWrapper", secondObject);
    host.call(self, "destroyCachedWrapper", {}, 0);
    // Unlike the release, this adds the second object to the list, and the property is empty
    // afterwards.
    EXPECT_EQ(deleted, (std::vector<void*>{&first, &second}));
    EXPECT_EQ(instanceModel->getCachedWrapper(), nullptr);
    // Empty or a plain array: nothing to delete.
    host.call(self, "destroyCachedWrapper", {}, 0);
    // A number is stored where a wrapper object would be. It has no delete method to call, so
    // destroying must notice this and not fail.
    host.set(self, "cachedWrapper", Host::dbl(1));
    host.call(self, "destroyCachedWrapper", {}, 0);
    // Still the two deletions from before; neither the empty property nor the number caused a
    // third.
    EXPECT_EQ(deleted.size(), 2u);

    // Both methods must check that their element is alive before they touch the wrapper, so each
    // is tried on the destroyed one.
    instanceModel->destroy();
    for (char const* method : {"releaseCachedWrapper", "destroyCachedWrapper"})
        EXPECT_HOST_ERROR(host.call(self, method, {}, 0), INVALID_HANDLE) << method;
}

// The caller names no class: it passes a component, and the method picks the kind of instance that
// fits it, a NodeInstance.
TEST_F(HostClassesTest, AddInstanceForSpecificationOfAComponentGivesANodeInstance) {
    design::Architecture const top = spec.architecture(u"top");
    design::Component const component = spec.component(top, u"C1");
    ArchitectureInstance const instance = ArchitectureInstance::create(model);
    HostValue const self = objectOf(instance);
    // The component comes from the specification and the new instance goes to the analysis side,
    // so the argument crosses as a host object of a foreign class.
    HostValue const made = host.call1(self, "addInstanceForSpecification", {objectOf(component)});
    EXPECT_EQ(host.className(made), analysisClass("NodeInstance"));
    NodeInstance const node = handleOf<NodeInstance>(host.nativeOf(made));
    ASSERT_TRUE(node);
    // The node must lead back to the very component it was made for, and the host must see that
    // component under its own class.
    EXPECT_EQ(node->getSpecification().getImpl(), component.getImpl());
    EXPECT_EQ(host.className(host.get(made, "specification")), design::Component::metaClass()->getHostClassName());
}

// Each derived link to a specification element, set from the host and read back under the
// element's own class; setting it again keeps the proxy, an empty value reads back empty.
TEST_F(HostClassesTest, SpecificationLinksOfEveryClass) {
    // A small specification with one component, two ports and a connector from out to in, giving
    // an element for each kind of link tested below.
    design::Architecture const top = spec.architecture(u"top");
    design::Component const component = spec.component(top, u"C1");
    design::ComponentPort const out = spec.componentPort(component, u"out");
    design::ComponentPort const in = spec.componentPort(component, u"in");
    design::Connector const connector = spec.connector(top, u"K", out, in);
    // Applying the set ps to the component yields a usage of the set, and from that the usage of
    // its property mass is taken. It is the target for the property value's link.
    corvane::property::PropertySetUsage const setUsage = spec.apply(component, spec.propertySet(u"ps", {u"mass"}));
    corvane::property::PropertyUsage const usage = spec.usage(setUsage, u"mass");

    // One link with the property that holds its proxy. The expected pointer is that of the
    // specification element itself, not of the proxy.
    struct Case {
        char const* label;
        HostValue object;
        char const* property;
        char const* proxyProperty;
        HostValue given;
        void* expected;
    };
    // Four classes call the link specification; a property value calls it usage and keeps its
    // proxy under a matching name, hence the separate column for the proxy property.
    std::vector<Case> const cases = {
        {"architecture instance", objectOf(ArchitectureInstance::create(model)), "specification", "specificationProxy",
         objectOf(top), top.getImpl()},
        {"node", objectOf(NodeInstance::create(model)), "specification", "specificationProxy", objectOf(component),
         component.getImpl()},
        {"port", objectOf(PortInstance::create(model)), "specification", "specificationProxy", objectOf(out),
         out.getImpl()},
        {"connector", objectOf(ConnectorInstance::create(model)), "specification", "specificationProxy",
         objectOf(connector), connector.getImpl()},
        {"property value", objectOf(PropertyValue::create(model)), "usage", "propertyUsageProxy", objectOf(usage),
         usage.getImpl()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        host.set(c.object, c.property, c.given);
        HostValue const read = host.get(c.object, c.property);
        EXPECT_EQ(host.nativeOf(read), c.expected);
        // Read through the link, the element must have the class it has when the host gets it
        // directly, not merely the declared base class.
        EXPECT_EQ(host.className(read), host.className(c.given));
        // Setting the link has to create a proxy. Its address is kept so that the second write of
        // the same element can be checked against it.
        void* const proxy = host.nativeOf(host.get(c.object, c.proxyProperty));
        ASSERT_NE(proxy, nullptr);
        host.set(c.object, c.property, c.given);
        EXPECT_EQ(host.nativeOf(host.get(c.object, c.proxyProperty)), proxy) << "the same element keeps its proxy";
    }
    // No proxy: the link reads as an empty object of its declared class.
    HostValue const empty = host.get(objectOf(ConnectorInstance::create(model)), "specification");
    EXPECT_EQ(Host::count(empty), 0u);
    // With no element to ask, the class can only come from the declaration. That gives
    // BaseConnector here, where a filled link gave Connector above.
    EXPECT_EQ(host.className(empty), design::BaseConnector::metaClass()->getHostClassName());
}

// Calls the static make method from the host with a property definition and a model, first as
// intended, then without a definition, then without a usable model.
TEST_F(HostClassesTest, MakeBuildsADefinitionFromAPropertyDefinition) {
    corvane::property::PropertySet const set = spec.propertySet(u"ps", {u"mass"});
    // The set was made with one property, so its first definition is the one for mass.
    corvane::property::PropertyDefinition const definition = set->getDefinitions().at(0);
    std::string const className = analysisClass("AnalysisPropertyDefinition");
    HostValues const results = host.callStatic(className, "make", {objectOf(definition), modelObject});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(host.className(results[0]), className);
    AnalysisPropertyDefinition const made = handleOf<AnalysisPropertyDefinition>(host.nativeOf(results[0]));
    ASSERT_TRUE(made);
    // The new definition belongs to the model passed as the second argument, not to the one its
    // source definition lives in, and takes over the name mass.
    EXPECT_EQ(made->getModel().getImpl(), model.getImpl());
    EXPECT_EQ(made->getP_Name(), u"mass");
    // An empty definition reaches the model as an empty handle and makes nothing.
    std::size_t const before = model->getElementCount();
    // There is still one result, but an empty one. A script can test for that and needs no error
    // handling.
    HostValues const none = host.callStatic(className, "make", {Host::emptyDouble(), modelObject});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(Host::count(none[0]), 0u);
    EXPECT_EQ(model->getElementCount(), before);
    // Without a model (empty or closed) nothing can be made: an error, nothing created anywhere.
    qm::zero::Model closed = qm::zero::Model::create(u"closed");
    // The host object is made while the model is open and the model is closed afterwards, so the
    // script is left holding an object for a closed model.
    HostValue const closedObject = testing::holdModel(closed);
    closed->close();
    // Counts the elements on the specification side. If make fell back on the model of the source
    // definition, the number would rise.
    std::size_t const inLib = spec.lib()->getElementCount();
    // An empty argument and a closed model must end in the same error, although one reaches make
    // as no object and the other as an object that can no longer be used.
    for (HostValue const& none : {Host::emptyDouble(), HostValue(closedObject)})
        EXPECT_HOST_ERROR(host.callStatic(className, "make", {objectOf(definition), none}),
                          "qm0:messages:CannotCreateWithoutModel");
    EXPECT_EQ(spec.lib()->getElementCount(), inLib);
}

TEST_F(HostClassesTest, APortsActionReadsAsAnObjectOfItsEnumerationClass) {
    PortInstance const port = PortInstance::create(model);
    HostValue const self = objectOf(port);
    // Set natively first, so that reading is tested by itself before the host writes anything.
    port->setAction(PortAction::PROVIDE_REQUEST);
    HostValue const action = host.get(self, "Action");
    EXPECT_EQ(host.className(action), zi::EnumHostClass<PortAction>::name);
    EXPECT_EQ(enumValue(action), 2);
    // Changed to another literal before the object is written back; otherwise the write could do
    // nothing and the check would still pass.
    port->setAction(PortAction::PROVIDE);
    host.set(self, "Action", action);
    EXPECT_EQ(port->getAction(), PortAction::PROVIDE_REQUEST);

    // What cannot be read as the enumeration is refused and the value kept; empty is the first
    // literal. The same holds for a definition's semantics.
    AnalysisPropertyDefinition const definition = AnalysisPropertyDefinition::create(model);
    // Both values are set to something other than the first literal. A refused write that fell
    // back to the default would otherwise look like a value kept.
    definition->setSemantics(ComputationSemantics::DEPENDENT);
    HostValue const semantics = host.get(objectOf(definition), "semantics");
    struct Refused {
        HostValue object;
        char const* property;
        HostValue given;
        char const* className;
    };
    // The plain 2 is the very number beneath PROVIDE_REQUEST and is refused all the same, since
    // the class decides and not the number. An object of the other enumeration fails for the same
    // reason, in both directions, and a cell of two actions is not a single value.
    std::vector<Refused> const refused = {
        {self, "Action", Host::dbl(2), zi::EnumHostClass<PortAction>::name},
        {self, "Action", semantics, zi::EnumHostClass<PortAction>::name},
        {self, "Action", Host::cell({HostValue(action), HostValue(action)}), zi::EnumHostClass<PortAction>::name},
        {objectOf(definition), "semantics", Host::dbl(0), zi::EnumHostClass<ComputationSemantics>::name},
        {objectOf(definition), "semantics", action, zi::EnumHostClass<ComputationSemantics>::name},
    };
    for (Refused const& c : refused) {
        SCOPED_TRACE(c.property);
        EXPECT_HOST_ERROR(host.set(c.object, c.property, c.given), "qm0:messages:CannotCastIncompatibleTypes");
    }
    // Checked after the whole list has run: none of the refused writes may have changed either
    // value.
    EXPECT_EQ(port->getAction(), PortAction::PROVIDE_REQUEST);
    EXPECT_EQ(definition->getSemantics(), ComputationSemantics::DEPENDENT);
    // An empty array is the one input here that is accepted without being an enumeration object.
    // It resets the value, so PROVIDE_REQUEST becomes the literal with value 0.
    host.set(self, "Action", Host::emptyDouble());
    EXPECT_EQ(port->getAction(), PortAction{});
    // The same reset through the other enumeration, where DEPENDENT goes back to INDEPENDENT.
    host.set(objectOf(definition), "semantics", Host::emptyDouble());
    EXPECT_EQ(definition->getSemantics(), ComputationSemantics::INDEPENDENT);
}

} // namespace
