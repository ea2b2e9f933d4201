// Constructors and createInto methods: the argument forms accepted and refused, the child filed
// by the kind of its feature, and no element left behind by a call that fails.

#include "RowsHost.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"
#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"

#include <corvane/internal/NamedElement.hpp>
#include <corvane/property/PropertySetOwner.hpp>
#include <corvane/services/proxy/ProxySource.hpp>
#include <zcos/COSClassDescription.hpp>
#include <zemlo/test/Expect.hpp>

#include <boost/uuid/uuid_io.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace corvane::analysis;
using corvane::services::proxy::ProxySource;
using qm::zero::ModelElement;
using zemlo::test::Host;
using zemlo::test::HostValue;
using zemlo::test::HostValues;
namespace zi = corvane::analysis::zi;
namespace testing = qm::zero::zi::testing;

constexpr char const* INVALID_VALUE = "qm0:messages:InvalidValue";
constexpr char const* NO_MODEL = "qm0:messages:CannotCreateWithoutModel";
constexpr char const* UUID_TEXT = "0123abcd-4567-89ef-0123-456789abcdef";
constexpr char const* OTHER_UUID_TEXT = "fedcba98-7654-3210-fedc-ba9876543210";

// The rows of the classes as their records state them.
zi::CreateIntoRow const modelCreateIntos[] = {
    {"createIntoInstances", zi::hostClassOf<Instance>(), &zi::makeCreateInto<Instance, &InstanceModel::Impl::getInstancesMutable>},
    {"createIntoModelValueSets", zi::hostClassOf<ModelValueSet>(),
     &zi::makeCreateInto<ModelValueSet, &InstanceModel::Impl::getModelValueSetsMutable>},
    {"createIntoMapping", zi::hostClassOf<PropertySetMapping>(),
     &zi::makeCreateInto<PropertySetMapping, &InstanceModel::Impl::getMappingMutable>},
};
zi::ClassTable const modelTable{"InstanceModel", &InstanceModel::metaClass, nullptr, false, &zi::makeConstructor<InstanceModel>,
                                {}, modelCreateIntos, {}, {}};

zi::CreateIntoRow const nodeCreateIntos[] = {
    {"createIntoSpecificationProxy", zi::hostClassOf<ProxySource>(),
     &zi::makeCreateInto<ProxySource, &NodeInstance::Impl::setSpecificationProxy>},
};
zi::ClassTable const nodeTable{"NodeInstance", &NodeInstance::metaClass, nullptr, false, &zi::makeConstructor<NodeInstance>,
                               {}, nodeCreateIntos, {}, {}};

// A constructor of the abstract Instance, which has no builder.
zi::ClassTable const instanceTable{"Instance", &Instance::metaClass, nullptr, false, &zi::makeConstructor<Instance>,
                                   {}, {}, {}, {}};

std::string uuidText(ModelElement::Impl const* element) { return boost::uuids::to_string(element->getUUID()); }

template <class H>
H handleOf(void* native) {
    return H(dynamic_cast<typename H::Impl*>(static_cast<ModelElement::Impl*>(native)));
}

class CreationTest : public bindingtest::RowsHost {
protected:
    CreationTest() {
        bindingtest::defineForeignClasses<corvane::internal::NamedElement, corvane::property::PropertySetOwner, ProxySource>();
        bindingtest::registerBuilders<InstanceModel, ModelValueSet, NodeInstance, PropertySetMapping>();
        useTable<InstanceModel>(modelTable);
        useTable<NodeInstance>(nodeTable);
        useTable<Instance>(instanceTable);
    }

    std::string const nodeClass = bindingtest::analysisClass("NodeInstance");
    qm::zero::Model model = qm::zero::Model::create(u"analysis");
    HostValue modelObject = testing::holdModel(model);
    InstanceModel owner = InstanceModel::create(model);
    HostValue ownerObject = testing::hold(owner);
};

TEST_F(CreationTest, TheConstructorTakesFiveFormsAndRefusesTheRest) {
    qm::zero::Model closed = qm::zero::Model::create(u"closed");
    HostValue const closedObject = testing::holdModel(closed);
    closed->close();
    NodeInstance const node = NodeInstance::create(model);
    HostValue const nodeObject = testing::hold(node);

    HostValue const init = Host::structRow({{"p_Name", Host::str(u"N1")}});
    HostValue const uuid = Host::str(u"0123abcd-4567-89ef-0123-456789abcdef");
    HostValue const otherUuid = Host::str(u"fedcba98-7654-3210-fedc-ba9876543210");
    struct Case {
        char const* label;
        HostValues args;
        char const* error; // "" for accepted
        char const* uuid = nullptr; // null: a fresh one
        bool named = false;
    };
    std::vector<Case> const cases = {
        {"model", {modelObject}, "", nullptr, false},
        {"model, init", {modelObject, init}, "", nullptr, true},
        {"model, uuid", {modelObject, uuid}, "", UUID_TEXT, false},
        {"model, init, uuid", {modelObject, init, uuid}, "", UUID_TEXT, true},
        {"model, uuid, init", {modelObject, uuid, init}, "", UUID_TEXT, true},
        {"no input", {}, NO_MODEL},
        {"an empty array", {Host::emptyDouble()}, NO_MODEL},
        {"a number", {Host::dbl(1)}, NO_MODEL},
        {"an element, not a model", {nodeObject}, NO_MODEL},
        {"a closed model", {closedObject}, NO_MODEL},
        {"a 1-by-2 struct", {modelObject, Host::structArray(2, {"p_Name"})}, INVALID_VALUE},
        {"a text that is no UUID", {modelObject, Host::str(u"N1")}, INVALID_VALUE},
        {"a UUID in upper case braces", {modelObject, Host::str(u"{0123ABCD-4567-89EF-0123-456789ABCDEF}")}, INVALID_VALUE},
        {"two initialisers", {modelObject, init, init}, INVALID_VALUE},
        {"two UUIDs", {modelObject, uuid, otherUuid}, INVALID_VALUE},
        {"a UUID and a 1-by-2 struct", {modelObject, uuid, Host::structArray(2, {"p_Name"})}, INVALID_VALUE},
        {"an initialiser naming no feature", {modelObject, Host::structRow({{"noSuchFeature", Host::dbl(1)}})}, INVALID_VALUE},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        std::size_t const before = model->getElementCount();
        if (*c.error != '\0') {
            EXPECT_HOST_ERROR(host.construct(nodeClass, c.args), c.error);
            EXPECT_EQ(model->getElementCount(), before) << "nothing is created";
            continue;
        }
        HostValue const object = host.construct(nodeClass, c.args);
        EXPECT_EQ(host.className(object), nodeClass);
        NodeInstance const made = handleOf<NodeInstance>(host.nativeOf(object));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getModel().getImpl(), model.getImpl());
        EXPECT_EQ(made->getP_Name(), c.named ? u"N1" : u"");
        if (c.uuid != nullptr) {
            EXPECT_EQ(uuidText(made.getImpl()), c.uuid);
        }
        EXPECT_EQ(model->getElementCount(), before + 1);
        made->destroy(); // frees the UUID for the next case
    }
}

TEST_F(CreationTest, ConstructedElementsGetFreshUuidsAndTheHostObjectHoldsOneReference) {
    HostValue const first = host.construct(nodeClass, {modelObject});
    HostValue const second = host.construct(nodeClass, {modelObject});
    auto* const a = static_cast<ModelElement::Impl*>(host.nativeOf(first));
    auto* const b = static_cast<ModelElement::Impl*>(host.nativeOf(second));
    EXPECT_FALSE(a->getUUID().is_nil());
    EXPECT_NE(a->getUUID(), b->getUUID());

    ModelElement const kept(a);
    int32_t const held = kept->getRefCount();
    host.drop(first);
    EXPECT_EQ(kept->getRefCount(), held - 1) << "releasing the host object drops its reference";
}

// A class without builder cannot take an initialiser, in the constructor as in createInto.
TEST_F(CreationTest, AClassWithoutBuilderRefusesTheConstructorAndCreateIntoInstances) {
    std::string const instanceClass = bindingtest::analysisClass("Instance");
    std::size_t const before = model->getElementCount();
    EXPECT_HOST_ERROR(host.construct(instanceClass, {modelObject}), INVALID_VALUE);
    EXPECT_HOST_ERROR(host.construct(instanceClass, {modelObject, Host::structRow({{"p_Name", Host::str(u"I")}})}),
                      INVALID_VALUE);
    // createIntoInstances names the abstract Instance, which no default builder stands for.
    EXPECT_HOST_ERROR(host.call(ownerObject, "createIntoInstances"), INVALID_VALUE);
    EXPECT_HOST_ERROR(host.call(ownerObject, "createIntoInstances", {Host::structRow({{"p_Name", Host::str(u"I")}})}),
                      INVALID_VALUE);
    EXPECT_EQ(model->getElementCount(), before);
}

// A bind that fails after the element was made takes the element back with it.
TEST_F(CreationTest, AConstructorWhoseBindFailsLeavesNothing) {
    zcos::COSMethodInfo* constructor = host.describe(nodeClass).findMethod("NodeInstance");
    ASSERT_NE(constructor, nullptr);
    HostValue const notUnderConstruction = Host::dbl(0);
    zxArray_tag* ins[] = {modelObject.get()};
    zxArray_tag* outs[] = {notUnderConstruction.get()};
    int32_t nout = 1;
    std::size_t const before = model->getElementCount();
    EXPECT_EQ(bindingtest::raisedBy([&] { constructor->invoke(nullptr, nout, outs, 1, ins); }),
              "Zemlo:class:NotUnderConstruction");
    EXPECT_EQ(model->getElementCount(), before);
}

TEST_F(CreationTest, CreateIntoReadsItsInputsByCount) {
    HostValue const init = Host::structRow({{"p_Name", Host::str(u"M1")}});
    HostValue const uuid = Host::str(u"0123abcd-4567-89ef-0123-456789abcdef");
    struct Case {
        char const* label;
        HostValue self;
        HostValues args;
        char const* error;
        char const* uuid = nullptr;
        char16_t const* name = u"";
    };
    std::vector<Case> const cases = {
        {"object only", ownerObject, {}, "", nullptr, u""},
        {"initialiser", ownerObject, {init}, "", nullptr, u"M1"},
        {"a 1-by-2 struct: its first element", ownerObject, {Host::structArray(2, {"p_Name"})}, "", nullptr, u""},
        {"UUID", ownerObject, {uuid}, "", UUID_TEXT, u""},
        {"initialiser and UUID", ownerObject, {init, uuid}, "", UUID_TEXT, u"M1"},
        {"UUID and initialiser", ownerObject, {uuid, init}, INVALID_VALUE},
        {"a text that is no UUID", ownerObject, {Host::str(u"M1")}, INVALID_VALUE},
        {"initialiser and a text that is no UUID", ownerObject, {init, Host::str(u"M1")}, INVALID_VALUE},
        {"an initialiser naming no feature", ownerObject, {Host::structRow({{"noSuchFeature", Host::dbl(1)}})}, INVALID_VALUE},
        {"an empty object", HostValue(zi::announceResult(InstanceModel())), {}, "Zemlo:class:InvalidHandle"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        std::size_t const before = model->getElementCount();
        if (*c.error != '\0') {
            EXPECT_HOST_ERROR(host.call(c.self, "createIntoMapping", c.args), c.error);
            EXPECT_EQ(model->getElementCount(), before) << "nothing is created";
            continue;
        }
        HostValue const child = host.call1(c.self, "createIntoMapping", c.args);
        EXPECT_EQ(host.className(child), bindingtest::analysisClass("PropertySetMapping"));
        PropertySetMapping const mapping = handleOf<PropertySetMapping>(host.nativeOf(child));
        ASSERT_TRUE(mapping);
        EXPECT_EQ(mapping->getP_Name(), c.name);
        EXPECT_EQ(mapping->getInstanceModel().getImpl(), owner.getImpl()) << "filed in the feature";
        if (c.uuid != nullptr) {
            EXPECT_EQ(uuidText(mapping.getImpl()), c.uuid);
        } else {
            EXPECT_FALSE(mapping->getUUID().is_nil());
        }
        mapping->destroy();
    }
}

// The object is checked before anything is read: a destroyed one raises "InvalidHandle".
TEST_F(CreationTest, CreateIntoOnADestroyedObjectRaisesInvalidHandle) {
    InstanceModel const gone = InstanceModel::create(model);
    HostValue const goneObject = testing::hold(gone);
    gone->destroy();
    std::size_t const before = model->getElementCount();
    EXPECT_HOST_ERROR(host.call(goneObject, "createIntoMapping", {Host::str(u"not read")}), "Zemlo:class:InvalidHandle");
    EXPECT_EQ(model->getElementCount(), before);
}

// A proxy takes no child: the child made for it goes with the refusal.
TEST_F(CreationTest, AProxyObjectRefusesCreateIntoAndKeepsNoChild) {
    qm::zero::Model away = qm::zero::Model::create(u"away");
    ModelElement const made = away->createProxy(owner->getPersistentProxyId(true), [](qm::zero::Model const& m, boost::uuids::uuid const& u) {
        return ModelElement(new InstanceModel::Impl(m, u));
    });
    InstanceModel const proxy(static_cast<InstanceModel::Impl*>(made.getImpl()));
    HostValue const proxyObject = testing::hold(proxy);
    std::size_t const before = away->getElementCount();
    EXPECT_HOST_ERROR(host.call(proxyObject, "createIntoMapping", {Host::structRow({{"p_Name", Host::str(u"m")}})}),
                      "qm0:messages:CannotModifyProxy");
    EXPECT_EQ(away->getElementCount(), before);
    EXPECT_EQ(away->getUndoDepth(), 0u);
    zemlo::fakehost::reset(); // the host lets go of the proxy before its model closes
}

TEST_F(CreationTest, AKeyedMapRefusesASecondChildOfTheSameNameAndKeepsTheFirst) {
    HostValue const init = Host::structRow({{"p_Name", Host::str(u"same")}});
    HostValue const first = host.call1(ownerObject, "createIntoMapping", {init});
    std::size_t const before = model->getElementCount();
    std::size_t const steps = model->getUndoDepth();
    EXPECT_HOST_ERROR(host.call(ownerObject, "createIntoMapping", {init}), "qm0:messages:UniquenessConstraint");
    EXPECT_EQ(model->getElementCount(), before) << "no uncontained child is left";
    EXPECT_EQ(model->getUndoDepth(), steps);
    ASSERT_EQ(owner->getMapping().size(), 1u);
    EXPECT_EQ(owner->getMapping()[u"same"].getImpl(), host.nativeOf(first));
}

TEST_F(CreationTest, AMultimapTakesEqualNames) {
    // The multimap's own row names the abstract Instance; the kind is exercised with a concrete class.
    zi::CreateInto<NodeInstance, &InstanceModel::Impl::getInstancesMutable> method("createIntoInstances", 0);
    EXPECT_EQ(method.kind, zi::FeatureKind::KEYED_MULTIMAP);
    HostValue const init = Host::structRow({{"p_Name", Host::str(u"twin")}});
    std::vector<HostValue> made;
    for (int i = 0; i < 2; ++i) {
        zxArray_tag* ins[] = {ownerObject.get(), init.get()};
        zxArray_tag* outs[] = {nullptr};
        int32_t nout = 1;
        method.invoke(nullptr, nout, outs, 2, ins);
        EXPECT_EQ(nout, 1);
        made.emplace_back(outs[0]);
    }
    EXPECT_EQ(owner->getInstances().size(), 2u);
    EXPECT_NE(host.nativeOf(made[0]), host.nativeOf(made[1]));
    for (HostValue const& child : made) {
        EXPECT_EQ(handleOf<NodeInstance>(host.nativeOf(child))->getInstanceModel().getImpl(), owner.getImpl());
    }
}

TEST_F(CreationTest, AnOrderedCollectionKeepsTheOrderOfTheCalls) {
    std::vector<void*> made;
    for (int i = 0; i < 3; ++i)
        made.push_back(host.nativeOf(host.call1(ownerObject, "createIntoModelValueSets")));
    std::vector<void*> filed;
    for (ModelValueSet const& set : owner->getModelValueSets())
        filed.push_back(static_cast<ModelElement::Impl*>(set.getImpl()));
    EXPECT_EQ(filed, made);
}

TEST_F(CreationTest, ASingleContainmentReplacesTheProxySourceHeldBefore) {
    NodeInstance const node = NodeInstance::create(model);
    HostValue const nodeObject = testing::hold(node);
    HostValue const first = host.call1(nodeObject, "createIntoSpecificationProxy");
    ProxySource const old = handleOf<ProxySource>(host.nativeOf(first));
    ASSERT_TRUE(old);
    EXPECT_EQ(node->getSpecificationProxy().getImpl(), old.getImpl());
    std::size_t const before = model->getElementCount();

    HostValue const second = host.call1(nodeObject, "createIntoSpecificationProxy", {Host::str(u"fedcba98-7654-3210-fedc-ba9876543210")});
    EXPECT_EQ(uuidText(node->getSpecificationProxy().getImpl()), OTHER_UUID_TEXT);
    EXPECT_EQ(node->getSpecificationProxy().getImpl(), host.nativeOf(second));
    EXPECT_FALSE(old->container()) << "the old source is no longer contained";
    EXPECT_EQ(model->getElementCount(), before + 1);
}

// A child that is not of the feature's class is refused before the feature is touched: the link
// held before stays and the stray child is taken back.
TEST_F(CreationTest, AChildOfAnotherClassRaisesInvalidValueAndKeepsTheLink) {
    NodeInstance const node = NodeInstance::create(model);
    HostValue const nodeObject = testing::hold(node);
    HostValue const kept = host.call1(nodeObject, "createIntoSpecificationProxy");
    std::size_t const before = model->getElementCount();
    std::size_t const steps = model->getUndoDepth();

    zi::CreateInto<NodeInstance, &NodeInstance::Impl::setSpecificationProxy> stray("createIntoSpecificationProxy", 0);
    zxArray_tag* ins[] = {nodeObject.get()};
    zxArray_tag* outs[] = {nullptr};
    int32_t nout = 1;
    EXPECT_EQ(bindingtest::raisedBy([&] { stray.invoke(nullptr, nout, outs, 1, ins); }), INVALID_VALUE);
    EXPECT_EQ(outs[0], nullptr);
    EXPECT_EQ(node->getSpecificationProxy().getImpl(), host.nativeOf(kept));
    EXPECT_EQ(model->getElementCount(), before);
    EXPECT_EQ(model->getUndoDepth(), steps);
}

} // namespace
