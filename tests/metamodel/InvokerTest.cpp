// The thirteen native operations called by reflection through the invokers the weave installed:
// results boxed as declared, and every refused call (argument count, receiver class, dead
// receiver, argument type) raising its message before anything changes.

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/SpecificationListener.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include <corvane/standin/SpecFixture.hpp>
#include <om/om.hpp>
#include <plinthos/core/except/IException.hpp>
#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/meta/AbstractMethodInvoker.hpp>
#include <qm/zero/meta/MetaRegistry.hpp>
#include <resource_core/BaseMsgID.hpp>
#include <zemlo/test/Host.hpp>
#include <zx/zx.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
namespace meta = qm::zero::meta;
using Package = MetaPackageCorvane_analysis_datamodel;
using qm::zero::ModelElement;
using qm::zero::Value;
using Values = std::vector<Value>;

// Calls operations by their place number, with arguments and results boxed in Value, and compares
// the outcome with what the typed interface of the same elements reports. Small helpers box the
// arguments, and raisedBy turns a raised message into a key and an argument that can be compared.
// The Invokers fixture gives each test a fresh analysis model with one ArchitectureInstance as the
// usual receiver, next to a small specification. Successful calls are tested first, then a table
// of refused ones.
Package const& package() { return *Package::getInstance(); }

// A single value holding the element, typed by its own class (the declared class when empty).
template <class X>
Value elementValue(X const& element) {
    // The tag follows the element's real class, not X: elementValue<NamedElement>(c1) is tagged
    // with the metaclass of Component, which is the name a refused cast reports further down. An
    // empty element has no Impl to ask, so the metaclass of X is used.
    meta::Type const type = element ? meta::Type(element.getImpl()->getMetaClass()) : meta::Type(X::metaClass());
    return qm::zero::internal::makeSingleValue(type, std::make_unique<X>(element));
}
Value text(std::u16string const& value) {
    return Value::createPrimitiveValue(meta::MetaRegistry::getInstance()->getType(u"String"), value);
}
Value boolean(bool value) {
    return Value::createPrimitiveValue(meta::MetaRegistry::getInstance()->getType(u"Boolean"), value);
}

// Goes straight to the installed invoker. An empty optional means the operation returns nothing; a
// present Value may still hold an empty element or a null pointer.
boost::optional<Value> invoke(std::size_t place, ModelElement const& receiver, Values const& arguments) {
    return package().getOperation(place)->getInvoker()->invoke(receiver, arguments);
}

// The key of the message the call raised, and its UTF-16 argument if it has one.
struct Raised {
    std::string key;
    std::u16string argument;
};
// Runs the call and reports what it raised. Only exceptions that carry a message ID are caught;
// any other passes through and fails the test.
Raised raisedBy(std::function<void()> const& call) {
    try {
        call();
    } catch (plinthos::core::except::IMsgIDException const& e) {
        auto const& message = e.GetBaseMsgIDObj();
        Raised raised{message.getKey(), {}};
        // Only the first argument is looked at, and only if it is UTF-16 text; otherwise the field
        // stays empty.
        if (!message.getArguments().empty() && std::holds_alternative<std::u16string>(message.getArguments()[0])) {
            raised.argument = std::get<std::u16string>(message.getArguments()[0]);
        }
        return raised;
    }
    // Reached when the call returns normally. The text differs from the keys expected below, so a
    // call that was wrongly accepted fails the comparison.
    return {"(nothing)", {}};
}

// Compares identity, not content. The handles may be of different classes, so both pointers are
// first brought to their common base; two empty handles count as the same.
template <class A, class B>
bool same(A const& a, B const& b) {
    return static_cast<ModelElement::Impl const*>(a.getImpl()) == static_cast<ModelElement::Impl const*>(b.getImpl());
}

// Members are built in the order written and destroyed in reverse, so model must stay above owner,
// and spec above the elements it makes. The component c1 sits in Top and refers to Sub, which is
// why an instance of c1 later reports Sub as its architecture.
struct Invokers : ::testing::Test {
    zemlo::test::Host host;
    corvane::standin::SpecFixture spec;
    qm::zero::Model model = qm::zero::Model::create(u"analysis");
    ArchitectureInstance owner = ArchitectureInstance::create(model);
    design::Architecture top = spec.architecture(u"Top");
    design::Architecture sub = spec.architecture(u"Sub", spec.lib());
    design::Component c1 = spec.component(top, u"C1", sub);
    design::ComponentPort p1 = spec.componentPort(c1, u"out");

    // The body runs before the members are destroyed, so the model closes while the host and the
    // specification still exist.
    ~Invokers() override { model->close(); }
};

TEST_F(Invokers, NameOperationsRunTheirMembersAndBoxTheTextAsDeclared) {
    // This operation returns nothing, so the optional is empty; the effect is checked through the
    // typed getter.
    EXPECT_FALSE(invoke(105, owner, {text(u"Run 1")}));
    EXPECT_EQ(owner->getName(), u"Run 1");
    boost::optional<Value> const name = invoke(104, owner, {});
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->getType() == package().getOperation(104)->getType());
    EXPECT_EQ(name->getKind(), qm::zero::ValueMeta::SINGLE);
    EXPECT_EQ(name->getValue<std::u16string>(), u"Run 1");
    // The framework's reflective invocation finds the same invoker.
    boost::optional<Value> const reflective =
        owner->invoke(package().getOperation(104), {}, ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS);
    ASSERT_TRUE(reflective);
    EXPECT_EQ(reflective->getValue<std::u16string>(), u"Run 1");
}

TEST_F(Invokers, AddInstanceForSpecificationBoxesTheInstanceByItsOwnClass) {
    // The same operation yields a node instance for a component and, further down, a port instance
    // for a port, and the result is tagged with that class, not with Instance.
    boost::optional<Value> const node = invoke(29, owner, {elementValue<corvane::internal::NamedElement>(c1)});
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->getType() == NodeInstance::metaClass());
    NodeInstance const instance(static_cast<NodeInstance::Impl*>(node->getValue<Instance>().getImpl()));
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->getModel() == model);

    boost::optional<Value> const port = invoke(29, owner, {elementValue<corvane::internal::NamedElement>(p1)});
    ASSERT_TRUE(port);
    EXPECT_TRUE(port->getType() == PortInstance::metaClass());

    // An empty element reaches the member, which makes nothing: a present value typed Instance
    // holding no element.
    std::size_t const before = owner->getInstances().size();
    boost::optional<Value> const none = invoke(29, owner, {elementValue(corvane::internal::NamedElement())});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->getType() == Instance::metaClass());
    EXPECT_FALSE(none->getValue<Instance>());
    EXPECT_EQ(owner->getInstances().size(), before);

    // The node's architecture, through the node's invoker.
    boost::optional<Value> const architecture = invoke(134, instance, {});
    ASSERT_TRUE(architecture);
    EXPECT_TRUE(same(architecture->getValue<design::Architecture>(), sub));
}

TEST_F(Invokers, ListenerAndMapOperationsReachTheListener) {
    Value const architecture = elementValue<design::Architecture>(top);
    EXPECT_FALSE(invoke(17, owner, {architecture}));
    // A new owner has no listener; the call through place 17 brings it into being. ASSERT, because
    // the next checks dereference it.
    ASSERT_TRUE(owner->getListener());
    EXPECT_TRUE(owner->getListener()->hasListener(top));
    EXPECT_FALSE(invoke(19, owner, {architecture}));
    EXPECT_FALSE(invoke(21, owner, {architecture}));

    NodeInstance const node = NodeInstance::create(model);
    node->setSpecification(c1);
    // Enters the instance under its specification in the listener's map; the call through place 31
    // removes it again, given only the instance.
    EXPECT_FALSE(invoke(23, owner, {elementValue<Instance>(node), elementValue<corvane::internal::NamedElement>(c1)}));
    ASSERT_EQ(owner->getListener()->instancesFor(c1).size(), 1u);
    EXPECT_TRUE(same(owner->getListener()->instancesFor(c1)[0], node));
    EXPECT_FALSE(invoke(31, owner, {elementValue<Instance>(node)}));
    EXPECT_TRUE(owner->getListener()->instancesFor(c1).empty());
}

TEST_F(Invokers, InstanceOperationsAcceptEveryKindOfInstance) {
    PortInstance const port = PortInstance::create(model);
    // A text the port has no value for gives false here and a null array below, each in a present
    // Value, not an exception.
    boost::optional<Value> const has = invoke(86, port, {text(u"Mass.mass")});
    ASSERT_TRUE(has);
    EXPECT_TRUE(has->getType() == package().getOperation(86)->getType());
    EXPECT_FALSE(has->getValue<bool>());
    boost::optional<Value> const cached = invoke(84, port, {text(u"Mass.mass")});
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->getType() == package().getOperation(84)->getType());
    EXPECT_EQ(cached->getValue<zxArray_tag*>(), nullptr);
}

TEST_F(Invokers, CachedWrapperOperationsShareOneInvokerClassAndCallTheirOwnMember) {
    meta::AbstractMethodInvoker const* destroy = package().getOperation(107)->getInvoker();
    meta::AbstractMethodInvoker const* release = package().getOperation(108)->getInvoker();
    // Applied to the dereferenced pointers, typeid gives the dynamic class. With one class for
    // both places, only the different effects below show that each calls its own member.
    EXPECT_EQ(typeid(*destroy), typeid(*release));

    zemlo::test::HostValue const wrapper = zemlo::test::Host::str(u"wrapper");
    owner->setCachedWrapper(wrapper.get());
    // Kept because the release below clears the owner's pointer without deleting the array, which
    // then has to be freed here.
    zxArray_tag* const held = owner->getCachedWrapper();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(invoke(108, owner, {}));
    EXPECT_EQ(owner->getCachedWrapper(), nullptr);
    // Released: the copy is the caller's now.
    zcos::property_array_deleter(held);

    owner->setCachedWrapper(wrapper.get());
    EXPECT_FALSE(invoke(107, owner, {}));
    // A plain host array stays held; only a host object is deleted and cleared.
    EXPECT_NE(owner->getCachedWrapper(), nullptr);
}

TEST_F(Invokers, RefusedCallsRaiseTheirMessageAndChangeNothing) {
    // Sets a known state: each refused call must leave this name, the instance count and the
    // missing listener as they are.
    owner->setName(u"kept");
    ValueSet const valueSet = ValueSet::create(model);
    InstanceModel const dead = InstanceModel::create(model);
    dead->destroy();
    PortInstance const port = PortInstance::create(model);
    Value const named = elementValue<corvane::internal::NamedElement>(c1);

    struct Case {
        char const* label;
        std::size_t place;
        ModelElement receiver;
        Values arguments;
        std::string key;
        std::u16string argument;
    };
    // The row with two unusable arguments fixes the order of conversion: for a Boolean and a
    // String at place 23 the message names String, so the second argument is converted before the
    // first. Type names come from the tag, so c1 boxed as a NamedElement is reported as Component.
    std::vector<Case> const cases = {
        {"getName with an argument", 104, owner, {text(u"x")}, "InvalidValue", u""},
        {"setName without its argument", 105, owner, {}, "InvalidValue", u""},
        {"hasValue with two arguments", 86, port, {text(u"a"), text(u"b")}, "InvalidValue", u""},
        {"getName on a value set", 104, valueSet, {}, "InvalidValue", u""},
        {"setName on a value set", 105, valueSet, {text(u"x")}, "InvalidValue", u""},
        {"getArchitecture on an instance model", 134, owner, {}, "InvalidValue", u""},
        {"setName on a destroyed instance model", 105, dead, {text(u"x")}, "InvalidValue", u""},
        {"setName on no element", 105, ModelElement(), {text(u"x")}, "InvalidValue", u""},
        {"the count before the receiver", 105, valueSet, {}, "InvalidValue", u""},
        {"a value set as the specification", 29, owner, {elementValue(valueSet)}, "CannotCastIncompatibleTypes",
         u"corvane.analysis.ValueSet"},
        {"a Boolean as the new name", 105, owner, {boolean(true)}, "CannotCastIncompatibleTypes", u"Boolean"},
        {"two unusable arguments: the second is reported", 23, owner, {boolean(true), text(u"x")},
         "CannotCastIncompatibleTypes", u"String"},
        {"an instance argument given a named element", 31, owner, {named}, "CannotCastIncompatibleTypes",
         u"corvane.architecture.model.design.Component"},
    };
    std::size_t const instances = owner->getInstances().size();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        Raised const raised = raisedBy([&] { invoke(c.place, c.receiver, c.arguments); });
        EXPECT_EQ(raised.key, c.key);
        EXPECT_EQ(raised.argument, c.argument);
        EXPECT_EQ(owner->getName(), u"kept");
        EXPECT_EQ(owner->getInstances().size(), instances);
        EXPECT_FALSE(owner->getListener());
    }
}

} // namespace
