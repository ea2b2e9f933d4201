// Host properties: every value kind read and written through its adapter, collections handed
// over as one host object of their kind that holds its owner once, the derived specification link
// changed in one transaction, host arrays copied both ways, and a destroyed element refused.

#include "RowsHost.hpp"

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"
#include "corvane/analysis/PropertyValue.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/BaseComponent.hpp>
#include <corvane/architecture/model/design/Component.hpp>
#include <corvane/internal/NamedElement.hpp>
#include <corvane/property/PropertySetOwner.hpp>
#include <corvane/services/proxy/ProxySource.hpp>
#include <corvane/standin/SpecFixture.hpp>
#include <qm0/messages/UniquenessConstraint.hpp>
#include <qm/zero/reportException.hpp>
#include <om/om.hpp>
#include <zcos/COSClassDescription.hpp>
#include <zemlo/fakehost/FakeHost.hpp>
#include <zemlo/test/Expect.hpp>
#include <zx/zx.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
using corvane::architecture::model::core::PortAction;
using corvane::services::proxy::ProxySource;
using qm::zero::ModelElement;
using zemlo::test::Host;
using zemlo::test::HostValue;
namespace zi = corvane::analysis::zi;
namespace testing = qm::zero::zi::testing;

constexpr uint32_t HIDDEN = zcos::COSPropInfo::HIDDEN;

// The integer a value object of an enumeration class holds.
double enumValue(HostValue const& object) { return Host::number(HostValue::copyOf(omGetUnderlyingArray(object.get()))); }

// An enumeration property kept outside the model, so the adapter's conversion is seen alone.
std::map<ModelElement::Impl const*, ComputationSemantics> semanticsOf;
ComputationSemantics readSemantics(NodeInstance const& node) { return semanticsOf[node.getImpl()]; }
void writeSemantics(NodeInstance const& node, ComputationSemantics value) { semanticsOf[node.getImpl()] = value; }

// The rows of the classes as their records state them.
zi::PropertyRow const instanceProperties[] = {
    {"p_Name", 0, &zi::makeProperty<Instance, &corvane::internal::NamedElement::Impl::getP_Name, &Instance::Impl::setP_Name>},
    {"current", 0, &zi::makeProperty<Instance, Instance::Impl::Features::Current::field, &Instance::Impl::setCurrent>},
    {"instanceModel", 0, &zi::makeProperty<Instance, &Instance::Impl::getInstanceModel, &Instance::Impl::setInstanceModel>},
    {"propertyValues", 0, &zi::makeProperty<Instance, &Instance::Impl::getPropertyValues>},
    {"sourceInstances", 0, &zi::makeProperty<Instance, &Instance::Impl::getSourceInstances>},
};
zi::ClassTable const instanceTable{"Instance", &Instance::metaClass, nullptr, true, nullptr, instanceProperties, {}, {}, {}};

zi::PropertyRow const nodeProperties[] = {
    {"parent", 0, &zi::makeProperty<NodeInstance, &NodeInstance::Impl::getParent, &NodeInstance::Impl::setParent>},
    {"specificationProxy", HIDDEN,
     &zi::makeProperty<NodeInstance, &NodeInstance::Impl::getSpecificationProxy, &NodeInstance::Impl::setSpecificationProxy>},
    {"children", 0, &zi::makeProperty<NodeInstance, &NodeInstance::Impl::getChildren>},
    {"specification", 0,
     &zi::makeLinkProperty<NodeInstance, &NodeInstance::Impl::getSpecification, &NodeInstance::Impl::setSpecification>},
    {"semantics", 0, &zi::makeAdaptedProperty<ComputationSemantics, NodeInstance, &readSemantics, &writeSemantics>},
};
zi::ClassTable const nodeTable{"NodeInstance", &NodeInstance::metaClass, nullptr, false, nullptr, nodeProperties, {}, {}, {}};

zi::PropertyRow const modelProperties[] = {
    {"p_Name", HIDDEN, &zi::makeProperty<InstanceModel, &InstanceModel::Impl::getP_Name, &InstanceModel::Impl::setP_Name>},
    {"instances", 0, &zi::makeProperty<InstanceModel, &InstanceModel::Impl::getInstances>},
    {"modelValueSets", 0, &zi::makeProperty<InstanceModel, &InstanceModel::Impl::getModelValueSets>},
    {"mapping", 0, &zi::makeProperty<InstanceModel, &InstanceModel::Impl::getMapping>},
};
zi::ClassTable const modelTable{"InstanceModel", &InstanceModel::metaClass, nullptr, false, nullptr, modelProperties, {}, {}, {}};

zi::PropertyRow const architectureProperties[] = {
    {"analysisCount", 0,
     &zi::makeProperty<ArchitectureInstance, &ArchitectureInstance::Impl::getAnalysisCount, &ArchitectureInstance::Impl::setAnalysisCount>},
    {"analysisFunctionName", 0,
     &zi::makeProperty<ArchitectureInstance, &ArchitectureInstance::Impl::getAnalysisFunctionName,
                       &ArchitectureInstance::Impl::setAnalysisFunctionName>},
    {"direction", 0,
     &zi::makeProperty<ArchitectureInstance, &ArchitectureInstance::Impl::getDirection, &ArchitectureInstance::Impl::setDirection>},
    {"root", 0, &zi::makeProperty<ArchitectureInstance, &ArchitectureInstance::Impl::getRoot, &ArchitectureInstance::Impl::setRoot>},
};
zi::ClassTable const architectureTable{"ArchitectureInstance", &ArchitectureInstance::metaClass, nullptr, false, nullptr,
                                       architectureProperties, {}, {}, {}};

zi::PropertyRow const portProperties[] = {
    {"Action", 0, &zi::makeProperty<PortInstance, &PortInstance::Impl::getAction, &PortInstance::Impl::setAction>},
};
zi::ClassTable const portTable{"PortInstance", &PortInstance::metaClass, nullptr, false, nullptr, portProperties, {}, {}, {}};

zi::PropertyRow const valueProperties[] = {
    {"value", 0, &zi::makeProperty<PropertyValue, &PropertyValue::Impl::getValue, &PropertyValue::Impl::setValue>},
    {"cachedValue", 0, &zi::makePrimitiveProperty<194>},
    {"dimensions", 0, &zi::makeProperty<PropertyValue, &PropertyValue::Impl::getDimensions>},
};
zi::ClassTable const valueTable{"PropertyValue", &PropertyValue::metaClass, nullptr, false, nullptr, valueProperties, {}, {}, {}};

zi::PropertyRow const mappingProperties[] = {
    {"usages", 0, &zi::makeProperty<PropertySetMapping, &PropertySetMapping::Impl::getUsages>},
};
zi::ClassTable const mappingTable{"PropertySetMapping", &PropertySetMapping::metaClass, nullptr, false, nullptr,
                                  mappingProperties, {}, {}, {}};

// An architecture instance whose listener cannot be made, so that linking a node under it fails
// after the node's proxies were replaced.
class FailingArchitecture : public ArchitectureInstance::Impl {
public:
    using ArchitectureInstance::Impl::Impl;
    void createListener(design::Architecture const&) override {
        qm::zero::reportException(qm0::messages::UniquenessConstraint());
    }
};

class PropertyTest : public bindingtest::RowsHost {
protected:
    PropertyTest() {
        testing::defineElementClass(corvane::internal::NamedElement::metaClass()->getHostClassName());
        testing::defineElementClass(corvane::property::PropertySetOwner::metaClass()->getHostClassName());
        testing::defineElementClass(ProxySource::metaClass()->getHostClassName());
        testing::defineElementClass(design::Architecture::metaClass()->getHostClassName());
        testing::defineElementClass(design::BaseComponent::metaClass()->getHostClassName());
        testing::defineElementClass(design::Component::metaClass()->getHostClassName(),
                                    {design::BaseComponent::metaClass()->getHostClassName()});
        host.defineValueClass(zi::EnumHostClass<PortAction>::name, "int32");
        useTable<Instance>(instanceTable);
        useTable<NodeInstance>(nodeTable);
        useTable<InstanceModel>(modelTable);
        useTable<ArchitectureInstance>(architectureTable);
        useTable<PortInstance>(portTable);
        useTable<PropertyValue>(valueTable);
        useTable<PropertySetMapping>(mappingTable);
    }

    std::string className(char const* name) const { return bindingtest::analysisClass(name); }

    corvane::standin::SpecFixture spec;
    qm::zero::Model model = qm::zero::Model::create(u"analysis");
    ArchitectureInstance architecture = ArchitectureInstance::create(model);
    HostValue architectureObject = testing::hold(architecture);
    NodeInstance node = NodeInstance::create(model);
    HostValue nodeObject = testing::hold(node);
};

TEST_F(PropertyTest, ScalarsAndTextsRoundTrip) {
    struct Case {
        char const* label;
        HostValue object;
        char const* property;
        HostValue given;
        std::function<void(HostValue const&)> expect;
    };
    std::vector<Case> const cases = {
        {"int64", architectureObject, "analysisCount", Host::dbl(-5000000000.0),
         [&](HostValue const& v) {
             EXPECT_EQ(architecture->getAnalysisCount(), -5000000000L);
             EXPECT_EQ(host.className(v), "int64");
             EXPECT_EQ(Host::number(v), -5000000000.0);
         }},
        {"uint8", architectureObject, "direction", Host::dbl(7),
         [&](HostValue const& v) {
             EXPECT_EQ(architecture->getDirection(), 7);
             EXPECT_EQ(host.className(v), "uint8");
         }},
        // Kept as the host converts: a larger number keeps its low 8 bits.
        {"uint8 from 300", architectureObject, "direction", Host::dbl(300),
         [&](HostValue const& v) {
             EXPECT_EQ(architecture->getDirection(), 44);
             EXPECT_EQ(Host::number(v), 44);
         }},
        {"logical", nodeObject, "current", Host::logical(false),
         [&](HostValue const& v) {
             EXPECT_FALSE(node.getImpl()->*Instance::Impl::Features::Current::field);
             EXPECT_EQ(host.className(v), "logical");
             EXPECT_EQ(Host::number(v), 0);
         }},
        {"text", architectureObject, "analysisFunctionName", Host::str(u"analyse"),
         [&](HostValue const& v) {
             EXPECT_EQ(architecture->getAnalysisFunctionName(), u"analyse");
             EXPECT_EQ(Host::text(v), u"analyse");
         }},
        {"non-ASCII text", nodeObject, "p_Name", Host::str(u"Größe \u2192 \U0001F600"),
         [&](HostValue const& v) {
             EXPECT_EQ(node->getP_Name(), u"Größe \u2192 \U0001F600");
             EXPECT_EQ(Host::text(v), u"Größe \u2192 \U0001F600");
         }},
        // An empty text reads as an empty character array, not as an empty double.
        {"empty text", architectureObject, "analysisFunctionName", Host::str(u""),
         [&](HostValue const& v) {
             EXPECT_EQ(architecture->getAnalysisFunctionName(), u"");
             EXPECT_EQ(host.className(v), "char");
             EXPECT_EQ(Host::count(v), 0u);
         }},
        // A hidden property keeps its accessors.
        {"hidden text", architectureObject, "p_Name", Host::str(u"model"),
         [&](HostValue const& v) {
             EXPECT_EQ(architecture->getP_Name(), u"model");
             EXPECT_EQ(Host::text(v), u"model");
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        host.set(c.object, c.property, c.given);
        c.expect(host.get(c.object, c.property));
    }
    EXPECT_FALSE(host.describe(className("InstanceModel")).findProperty("p_Name")->isVisible());
}

TEST_F(PropertyTest, ElementsCrossAsTheirOneHostObject) {
    NodeInstance const parent = NodeInstance::create(model);
    HostValue const parentObject = testing::hold(parent);
    host.set(nodeObject, "parent", parentObject);
    EXPECT_EQ(node->getParent().getImpl(), parent.getImpl());
    HostValue const read = host.get(nodeObject, "parent");
    EXPECT_EQ(host.className(read), className("NodeInstance"));
    EXPECT_EQ(host.nativeOf(read), host.nativeOf(parentObject)) << "the registry's object";

    // An element of a subclass of the declared class is handed back under its own class.
    host.set(architectureObject, "root", nodeObject);
    EXPECT_EQ(architecture->getRoot().getImpl(), node.getImpl());
    EXPECT_EQ(host.className(host.get(architectureObject, "root")), className("NodeInstance"));

    // Empty: an empty array, or an object of another class, sets no element; reading gives an
    // empty object of the declared class.
    for (HostValue const& none : {Host::emptyDouble(), HostValue(architectureObject)}) {
        host.set(nodeObject, "parent", parentObject);
        host.set(nodeObject, "parent", none);
        EXPECT_FALSE(node->getParent());
    }
    host.set(architectureObject, "root", Host::emptyDouble());
    HostValue const empty = host.get(architectureObject, "root");
    EXPECT_EQ(host.className(empty), className("Instance"));
    EXPECT_EQ(Host::count(empty), 0u);
}

TEST_F(PropertyTest, EnumerationsCrossAsObjectsOfTheirHostClass) {
    PortInstance const port = PortInstance::create(model);
    HostValue const portObject = testing::hold(port);
    port->setAction(PortAction::PROVIDE_REQUEST);
    HostValue const action = host.get(portObject, "Action");
    EXPECT_EQ(host.className(action), zi::EnumHostClass<PortAction>::name);
    EXPECT_EQ(enumValue(action), 2);
    port->setAction(PortAction::PROVIDE);
    host.set(portObject, "Action", action);
    EXPECT_EQ(port->getAction(), PortAction::PROVIDE_REQUEST) << "set from an object of the class";

    struct Case {
        char const* label;
        HostValue given;
        ComputationSemantics expected;
        bool refused = false;
    };
    std::vector<Case> const cases = {
        {"a number is refused", Host::dbl(1), ComputationSemantics::INDEPENDENT, true},
        {"an object of the class", HostValue(zi::detail::enumToHost(1, zi::EnumHostClass<ComputationSemantics>::name)),
         ComputationSemantics::DEPENDENT},
        {"an object of another class is refused", action, ComputationSemantics::INDEPENDENT, true},
        {"an empty array: the first literal", Host::emptyDouble(), ComputationSemantics::INDEPENDENT},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        ComputationSemantics const held = c.expected == ComputationSemantics::DEPENDENT || c.refused
                                              ? ComputationSemantics::INDEPENDENT
                                              : ComputationSemantics::DEPENDENT;
        writeSemantics(node, held);
        if (c.refused) {
            EXPECT_HOST_ERROR(host.set(nodeObject, "semantics", c.given), "qm0:messages:CannotCastIncompatibleTypes");
            EXPECT_EQ(readSemantics(node), held) << "kept";
            continue;
        }
        host.set(nodeObject, "semantics", c.given);
        EXPECT_EQ(readSemantics(node), c.expected);
        HostValue const read = host.get(nodeObject, "semantics");
        EXPECT_EQ(host.className(read), zi::EnumHostClass<ComputationSemantics>::name);
        EXPECT_EQ(enumValue(read), static_cast<double>(c.expected));
    }
    // A class the host does not know is a host error, not a null class.
    EXPECT_HOST_ERROR(HostValue(zi::detail::enumToHost(0, "test.NotLoaded")), "Zemlo:UndefinedClass");
}

// Each collection kind is one host object of its class, and only its first reading takes a
// reference on the owner.
TEST_F(PropertyTest, CollectionsAreOneHostObjectOfTheirKindHoldingTheirOwnerOnce) {
    InstanceModel const owner = InstanceModel::create(model);
    PropertySetMapping const mapping = PropertySetMapping::create(model);
    PropertyValue const value = PropertyValue::create(model);
    struct Case {
        char const* label;
        ModelElement owner;
        char const* property;
        char const* hostClass;
    };
    std::vector<Case> const cases = {
        {"map", node, "children", "qm.zero.Map"},
        {"map keyed by parent set", node, "propertyValues", "qm.zero.Map"},
        {"sequence", node, "sourceInstances", "qm.zero.Sequence"},
        {"multimap", owner, "instances", "qm.zero.Multimap"},
        {"sequence of model value sets", owner, "modelValueSets", "qm.zero.Sequence"},
        {"set", mapping, "usages", "qm.zero.Set"},
        {"plain-value sequence", value, "dimensions", "qm.zero.PrimitiveSequence"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        HostValue const object = testing::hold(c.owner);
        int32_t const before = c.owner->getRefCount();
        HostValue first = host.get(object, c.property);
        EXPECT_EQ(host.className(first), c.hostClass);
        EXPECT_EQ(c.owner->getRefCount(), before + 1);
        HostValue second = host.get(object, c.property);
        EXPECT_EQ(host.nativeOf(second), host.nativeOf(first));
        EXPECT_NE(host.nativeOf(first), nullptr);
        EXPECT_EQ(c.owner->getRefCount(), before + 1) << "one reference for the one host object";
        host.drop(first);
        host.drop(second);
        EXPECT_EQ(c.owner->getRefCount(), before) << "released with the host object";
    }
}

TEST_F(PropertyTest, ADestroyedElementRefusesEveryProperty) {
    PropertyValue const value = PropertyValue::create(model);
    HostValue const valueObject = testing::hold(value);
    node->destroy();
    value->destroy();
    for (char const* property : {"p_Name", "current", "parent", "specification", "children", "semantics"}) {
        SCOPED_TRACE(property);
        EXPECT_HOST_ERROR(host.get(nodeObject, property), "Zemlo:class:InvalidHandle");
    }
    EXPECT_HOST_ERROR(host.set(nodeObject, "p_Name", Host::str(u"x")), "Zemlo:class:InvalidHandle");
    EXPECT_HOST_ERROR(host.set(nodeObject, "parent", Host::emptyDouble()), "Zemlo:class:InvalidHandle");
    EXPECT_HOST_ERROR(host.get(valueObject, "cachedValue"), "Zemlo:class:InvalidHandle");
    EXPECT_HOST_ERROR(host.set(valueObject, "cachedValue", Host::dbl(1)), "Zemlo:class:InvalidHandle");
}

// The derived link changes in one transaction: one undo step, and nothing left when the setter
// raises part way.
TEST_F(PropertyTest, TheSpecificationLinkIsSetInOneTransaction) {
    design::Architecture const top = spec.architecture(u"Top");
    design::Architecture const sub = spec.architecture(u"Sub", spec.lib());
    design::Component const c1 = spec.component(top, u"C1", sub);
    HostValue const componentObject = testing::hold(c1);

    std::size_t const steps = model->getUndoDepth();
    host.set(nodeObject, "specification", componentObject);
    EXPECT_EQ(node->getSpecification().getImpl(), c1.getImpl());
    EXPECT_TRUE(node->getArchitectureProxy());
    EXPECT_EQ(model->getUndoDepth(), steps + 1) << "both proxies in one change set";
    EXPECT_EQ(host.nativeOf(host.get(nodeObject, "specification")), host.nativeOf(componentObject));
    model->undo();
    EXPECT_FALSE(node->getSpecificationProxy());
    EXPECT_FALSE(node->getArchitectureProxy());

    qm::zero::Transaction transaction = model->beginTransaction(false);
    ArchitectureInstance const failing(new FailingArchitecture(model, qm::zero::ElementImpl::generateNewUuid()));
    failing->notifyCreated();
    transaction.commit();
    NodeInstance const child = NodeInstance::create(model);
    child->setInstanceModel(failing);
    HostValue const childObject = testing::hold(child);
    std::size_t const elements = model->getElementCount();
    std::size_t const before = model->getUndoDepth();
    EXPECT_HOST_ERROR(host.set(childObject, "specification", componentObject), "qm0:messages:UniquenessConstraint");
    EXPECT_FALSE(child->getSpecificationProxy()) << "the proxies made on the way are rolled back";
    EXPECT_FALSE(child->getArchitectureProxy());
    EXPECT_EQ(model->getElementCount(), elements);
    EXPECT_EQ(model->getUndoDepth(), before);
}

// The host array type crosses as copies both ways: what the host reads and destroys is never
// the model's, and what it gives stays its own.
TEST_F(PropertyTest, AHostArrayValueIsCopiedBothWays) {
    PropertyValue const value = PropertyValue::create(model);
    HostValue const valueObject = testing::hold(value);
    std::size_t const contained = zemlo::fakehost::liveContainedCopies();
    {
        HostValue const given = Host::i32Row({1, 2, 3});
        host.set(valueObject, "cachedValue", given);
        ASSERT_NE(value->getCachedValue(), nullptr);
        EXPECT_NE(value->getCachedValue(), given.get()) << "the model keeps a copy of its own";
        EXPECT_EQ(Host::number(given, 2), 3) << "the host's value stays whole";
    }
    EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), contained + 1);
    for (int i = 0; i < 2; ++i) {
        HostValue read = host.get(valueObject, "cachedValue");
        EXPECT_EQ(Host::count(read), 3u);
        EXPECT_EQ(Host::number(read, 1), 2);
        host.drop(read);
        read = HostValue(); // destroyed by the host; the model's copy stays
        EXPECT_EQ(Host::number(HostValue::copyOf(value->getCachedValue()), 0), 1);
        EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), contained + 1);
    }
    host.set(valueObject, "cachedValue", Host::i32Row({4}));
    EXPECT_EQ(Host::number(host.get(valueObject, "cachedValue")), 4);
}

} // namespace
