// The path of a host call into the model: the object checked before anything else, arguments
// unwrapped unchecked, results announced as the one host object of their element with one
// reference, the host's release dropping it, and model errors passing through with nothing held.
// A node whose native operations are spied stands in for the model's.

#include "BindingHost.hpp"

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/zi/Invoke.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <qm/zero/reportException.hpp>
#include <zcos/COSClassDescription.hpp>
#include <zemlo/test/Expect.hpp>

#include <string>
#include <vector>

namespace {

using bindingtest::analysisClass;
using corvane::analysis::NodeInstance;
using corvane::architecture::model::design::Architecture;
using zemlo::test::Host;
using zemlo::test::HostValue;
using zemlo::test::HostValues;
namespace zi = corvane::analysis::zi;

// A node whose native operations answer what the test sets and count their calls.
class SpyNode : public NodeInstance::Impl {
public:
    using NodeInstance::Impl::Impl;

    Architecture getArchitecture() const override {
        ++calls;
        if (raise)
            qm::zero::reportException(qm0::messages::UniquenessConstraint());
        return architecture;
    }
    bool hasValue(std::u16string const& name) const override {
        ++calls;
        names.push_back(name);
        return true;
    }
    // An operation with an element argument, bound only here.
    void link(NodeInstance const& other) {
        ++calls;
        linked = other;
        linkedWasEmpty = !other;
    }

    Architecture architecture;
    bool raise = false;
    mutable int calls = 0;
    mutable std::vector<std::u16string> names;
    NodeInstance linked;
    bool linkedWasEmpty = false;
};

NodeInstance makeSpy(qm::zero::Model const& model) {
    qm::zero::Transaction transaction = model->beginTransaction(false);
    NodeInstance const node(new SpyNode(model, qm::zero::ElementImpl::generateNewUuid()));
    node->notifyCreated();
    transaction.commit();
    return node;
}

class InvokeTest : public bindingtest::BindingHost {
protected:
    InvokeTest() {
        // The architecture's host class as its own library would define it, releasing like ours.
        host.defineStubClass(architectureClass, {"qm.zero.ModelElement"}, &zi::releaseNativeObject);
    }
    // The host lets go of its objects while the model is still open.
    ~InvokeTest() override { zemlo::fakehost::reset(); }

    SpyNode& spyOf(NodeInstance const& node) { return static_cast<SpyNode&>(*node.getImpl()); }
    // The node's host object, holding its reference as a result of a call would.
    static HostValue objectOf(NodeInstance const& node) { return HostValue(zi::announceResult(node)); }

    std::string const nodeClass = analysisClass("NodeInstance");
    std::string const architectureClass = Architecture::metaClass()->getHostClassName();
    qm::zero::Model model = qm::zero::Model::create(u"model");
    NodeInstance node = makeSpy(model);
};

// The object is checked first: an empty, foreign or dead object raises "InvalidHandle" and the
// model is never reached.
TEST_F(InvokeTest, BadObjectRaisesInvalidHandleBeforeTheModel) {
    zcos::COSMethodInfo* method = host.describe(nodeClass).findMethod("getArchitecture");
    ASSERT_NE(method, nullptr);
    host.defineStubClass("test.Other", {"qm.zero.ModelElement"});

    NodeInstance const dead = makeSpy(model);
    HostValue const deadObject = objectOf(dead);
    dead->destroy();

    struct Case {
        char const* label;
        HostValue self;
    };
    std::vector<Case> const cases = {
        {"empty object", HostValue(zi::announceResult(NodeInstance()))},
        {"not an object", Host::dbl(1)},
        {"object of another class", host.announce(node.getImpl(), "test.Other")},
        {"destroyed element", deadObject},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        zxArray_tag* ins[] = {c.self.get()};
        zxArray_tag* outs[] = {nullptr};
        int32_t nout = 1;
        EXPECT_HOST_ERROR(method->invoke(nullptr, nout, outs, 1, ins), "Zemlo:class:InvalidHandle");
        EXPECT_EQ(outs[0], nullptr);
    }
    EXPECT_EQ(spyOf(node).calls, 0);
    EXPECT_EQ(static_cast<SpyNode&>(*dead.getImpl()).calls, 0);
}

TEST_F(InvokeTest, ResultIsTheOneHostObjectOfItsElementWithOneReference) {
    spyOf(node).architecture = Architecture::create(model);
    Architecture const architecture = spyOf(node).architecture;
    int32_t const before = architecture.getImpl()->getRefCount();
    HostValue const self = objectOf(node);

    HostValue const first = host.call1(self, "getArchitecture");
    HostValue const second = host.call1(self, "getArchitecture");

    EXPECT_EQ(host.className(first), architectureClass);
    EXPECT_EQ(host.nativeOf(first), static_cast<qm::zero::ModelElement::Impl*>(architecture.getImpl()));
    EXPECT_EQ(host.nativeOf(second), host.nativeOf(first));
    EXPECT_EQ(architecture.getImpl()->getRefCount(), before + 1);

    // The host drops its object: the reference goes with it, and the element is forgotten.
    host.drop(first);
    EXPECT_EQ(architecture.getImpl()->getRefCount(), before);
    EXPECT_EQ(host.nativeOf(second), nullptr);
}

TEST_F(InvokeTest, ReleaseOfAnUnknownObjectDropsNothing) {
    Architecture const architecture = Architecture::create(model);
    int32_t const before = architecture.getImpl()->getRefCount();
    zi::releaseNativeObject(static_cast<qm::zero::ModelElement::Impl*>(architecture.getImpl()));
    zi::releaseNativeObject(nullptr);
    EXPECT_EQ(architecture.getImpl()->getRefCount(), before);
}

TEST_F(InvokeTest, EmptyResultIsAnEmptyObjectOfTheDeclaredClass) {
    HostValue const result = host.call1(objectOf(node), "getArchitecture");
    EXPECT_EQ(host.className(result), architectureClass);
    EXPECT_EQ(Host::count(result), 0u);
    EXPECT_EQ(spyOf(node).calls, 1);
}

// A model error reaches the host unchanged; nothing the call took stays held.
TEST_F(InvokeTest, ModelErrorPassesThroughAndReleasesTheHandles) {
    spyOf(node).raise = true;
    HostValue const self = objectOf(node);
    int32_t const before = node.getImpl()->getRefCount();
    EXPECT_HOST_ERROR(host.call(self, "getArchitecture"), "qm0:messages:UniquenessConstraint");
    EXPECT_EQ(node.getImpl()->getRefCount(), before);
}

TEST_F(InvokeTest, TextArgumentIsReadAndLogicalResultComesBackRaw) {
    HostValue const self = objectOf(node);
    HostValue const found = host.call1(self, "hasValue", {Host::str(u"set.value")});
    EXPECT_EQ(host.className(found), "logical");
    EXPECT_EQ(Host::number(found), 1.0);
    EXPECT_EQ(spyOf(node).names, std::vector<std::u16string>{u"set.value"});
}

// Element arguments are not checked by the binding: an empty or foreign one reaches the model as
// an empty handle.
TEST_F(InvokeTest, ElementArgumentsReachTheModelUnchecked) {
    zi::NativeMethod<&SpyNode::link> link("link", 0);
    HostValue const self = objectOf(node);
    NodeInstance const other = makeSpy(model);

    struct Case {
        char const* label;
        HostValue argument;
        bool empty;
    };
    std::vector<Case> const cases = {
        {"node", objectOf(other), false},
        {"empty array", Host::emptyDouble(), true},
        {"empty object", HostValue(zi::announceResult(NodeInstance())), true},
        {"not an object", Host::dbl(3), true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        zxArray_tag* ins[] = {self.get(), c.argument.get()};
        int32_t nout = 1;
        link.invoke(nullptr, nout, nullptr, 2, ins);
        EXPECT_EQ(nout, 0);
        EXPECT_EQ(spyOf(node).linkedWasEmpty, c.empty);
    }
    EXPECT_EQ(spyOf(node).calls, 4);
    spyOf(node).linked = NodeInstance();
}

TEST_F(InvokeTest, StaticMetaClassAnswersTheClassObject) {
    HostValues const results = host.callStatic(nodeClass, "StaticMetaClass");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(host.className(results[0]), "qm.zero.meta.Class");
    EXPECT_EQ(host.nativeOf(results[0]), NodeInstance::metaClass().getElementImpl());
}

} // namespace

namespace {

using corvane::analysis::ArchitectureInstance;
using corvane::analysis::InstanceModel;

class ModelMethodsTest : public bindingtest::BindingHost {
protected:
    ~ModelMethodsTest() override { zemlo::fakehost::reset(); }
    qm::zero::Model model = qm::zero::Model::create(u"model");
};

// Texts in and out, through the implementation's own operations (an architecture instance answers
// through the instance model's class).
TEST_F(ModelMethodsTest, NameGoesInAndComesBackAsText) {
    for (InstanceModel const& element : {InstanceModel::create(model), InstanceModel(ArchitectureInstance::create(model))}) {
        HostValue const self(zi::announceResult(element));
        EXPECT_EQ(Host::text(host.call1(self, "getName")), u"");
        EXPECT_TRUE(host.call(self, "setName", {Host::str(u"Ünïcode name")}, 0).empty());
        EXPECT_EQ(Host::text(host.call1(self, "getName")), u"Ünïcode name");
        EXPECT_EQ(element->getName(), u"Ünïcode name");
    }
}

TEST_F(ModelMethodsTest, ListenerControlOnADestroyedInstanceRaisesInvalidHandle) {
    ArchitectureInstance const instance = ArchitectureInstance::create(model);
    HostValue const self(zi::announceResult(instance));
    instance->destroy();
    for (char const* method : {"createListener", "startListener", "stopListener"})
        EXPECT_HOST_ERROR(host.call(self, method, {Host::emptyDouble()}, 0), "Zemlo:class:InvalidHandle") << method;
    EXPECT_HOST_ERROR(host.call(self, "deleteInstance", {Host::emptyDouble()}, 0), "Zemlo:class:InvalidHandle");
}

} // namespace
