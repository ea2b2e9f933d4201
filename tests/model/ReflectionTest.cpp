// Every own feature of Instance and NodeInstance through reflection: index and place, presence,
// reading, writing, the wrong type, a proxy element, and the tags that forbid resolution.
#include "ModelTest.hpp"

#include <functional>
#include <optional>

using namespace modeltest;

namespace {

enum class Access { ATTRIBUTE, ELEMENT, COLLECTION };

// One feature as the metamodel gives it, and how a test gives it a value.
struct Feature {
    char const* name;
    int place;
    unsigned long index;
    Access access;
};

Feature const FEATURES[] = {
    {"current", 57, 5, Access::ATTRIBUTE},
    {"propertyValues", 58, 6, Access::COLLECTION},
    {"instanceModel", 59, 7, Access::ELEMENT},
    {"sourceInstances", 60, 8, Access::COLLECTION},
    {"connectors", 127, 9, Access::COLLECTION},
    {"ports", 128, 10, Access::COLLECTION},
    {"children", 129, 11, Access::COLLECTION},
    {"parent", 130, 12, Access::ELEMENT},
    {"specificationProxy", 132, 13, Access::ELEMENT},
    {"architectureProxy", 133, 14, Access::ELEMENT},
};

struct Reflection : TreeFixture {
    NodeInstance subject = node(u"subject");
    NodeInstance other = node(u"other");

    // A value of the feature that differs from a new node's, made ready in the model.
    Value valueFor(Feature const& f) {
        meta::Property const& p = property(f.place);
        switch (f.place) {
        case 57:
            return Value::createPrimitiveValue<bool>(p->getType(), false);
        case 59:
            return Value::createElementValue<InstanceModel>(p, InstanceModel::create(model));
        case 130:
            return Value::createElementValue<NodeInstance>(p, other);
        default:
            return Value::createElementValue<proxy::ProxySource>(p, proxy::ProxySource::create(model));
        }
    }

    // Gives a collection feature one element through its own operations or its far end.
    void fill(Feature const& f) {
        switch (f.place) {
        case 58:
            valueSet(subject, u"set");
            break;
        case 60:
            subject->getSourceInstancesMutable().push_back(other);
            break;
        case 127: {
            ConnectorInstance const c = ConnectorInstance::create(model);
            c->setParent(subject);
            break;
        }
        case 128: {
            PortInstance const p = PortInstance::create(model);
            p->setParent(subject);
            break;
        }
        default:
            other->setParent(subject);
        }
    }
};

} // namespace

TEST_F(Reflection, EveryFeatureAnswersItsIndexAndPlace) {
    for (Feature const& f : FEATURES) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(subject->getPropertyByIndex(f.index), property(f.place));
        EXPECT_EQ(property(f.place)->getFeatureIndex(), static_cast<int>(f.index));
    }
    // The weave: owners, opposites and the classes' superclasses.
    struct Link {
        int place;
        int owner;
        int opposite;
    } const links[] = {{57, 56, -1}, {58, 56, 215}, {59, 56, 92}, {60, 56, -1}, {127, 126, 47},
                       {128, 126, 162}, {129, 126, 130}, {130, 126, 129}, {132, 126, -1}, {133, 126, -1}};
    for (Link const& l : links) {
        SCOPED_TRACE(l.place);
        EXPECT_EQ(property(l.place)->getOwningType(), internal::analysisClass(l.owner));
        EXPECT_EQ(property(l.place)->getOpposite(), l.opposite < 0 ? meta::Property() : property(l.opposite));
    }
    EXPECT_TRUE(NodeInstance::metaClass()->conformsTo(meta::Type(Instance::metaClass())));
    EXPECT_TRUE(Instance::metaClass()->conformsTo(meta::Type(corvane::internal::NamedElement::metaClass())));
    EXPECT_EQ(NodeInstance::metaClass()->getFeatureCount(), 15u);
    EXPECT_EQ(subject->getPropertyByIndex(2), subject->corvane::internal::NamedElement::Impl::getPropertyByIndex(2))
        << "indexes below the class's own go to the named-element layer";
    EXPECT_FALSE(subject->getPropertyByIndex(15).getImpl()) << "there is no feature 15";
}

TEST_F(Reflection, ANewNodeHasOnlyItsFlagAndItsModel) {
    NodeInstance const fresh = NodeInstance::create(model);
    for (Feature const& f : FEATURES) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fresh->hasPropertyValue(property(f.place), Tag::PUBLIC_ACCESS), f.place == 57);
    }
    EXPECT_TRUE(fresh->getPropertyValue(property(57), Tag::PUBLIC_ACCESS).getValue<bool>());
}

TEST_F(Reflection, SingleFeaturesAreWrittenAndReadBack) {
    for (Feature const& f : FEATURES) {
        if (f.access == Access::COLLECTION) {
            continue;
        }
        SCOPED_TRACE(f.name);
        meta::Property const& p = property(f.place);
        Value const written = valueFor(f);
        subject->setPropertyValue(p, written, Tag::PUBLIC_ACCESS);
        EXPECT_TRUE(subject->hasPropertyValue(p, Tag::PUBLIC_ACCESS));
        Value const read = subject->getPropertyValue(p, Tag::PUBLIC_ACCESS);
        EXPECT_TRUE(read.equals(written));
        if (f.access == Access::ELEMENT) {
            EXPECT_EQ(elementIn(read), elementIn(written));
            EXPECT_EQ(read.getType(), meta::Type(elementIn(written).value()->getMetaClass()))
                << "an element value is typed by the element's own class";
        }
    }
    // The far ends followed the writes.
    EXPECT_EQ(other->getChildren()[u"subject"].getImpl(), subject.getImpl());
    EXPECT_EQ(subject->getSpecificationProxy()->container().getImpl(), subject.getImpl());
}

TEST_F(Reflection, CollectionsAreReadAsTheLiveCollection) {
    for (Feature const& f : FEATURES) {
        if (f.access != Access::COLLECTION) {
            continue;
        }
        SCOPED_TRACE(f.name);
        meta::Property const& p = property(f.place);
        fill(f);
        EXPECT_TRUE(subject->hasPropertyValue(p, Tag::PUBLIC_ACCESS));
        Value const read = subject->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
        auto* const collection = dynamic_cast<qm::zero::ReferenceCollection*>(read.getCollection());
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(collection->getCollectionProperty(), p);
        EXPECT_EQ(collection->getOwner(), subject.getImpl());
        EXPECT_EQ(collection->getAllValues().size(), 1u);
    }
}

TEST_F(Reflection, AValueOfTheWrongTypeIsRefusedAndChangesNothing) {
    Value const text = Value::createPrimitiveValue<std::u16string>(
        meta::Type(meta::MetaRegistry::getInstance()->getPrimitiveType(u"String")), u"text");
    Value const aNode = Value::createElementValue<NodeInstance>(property(130), other);
    for (Feature const& f : FEATURES) {
        if (f.access == Access::COLLECTION) {
            continue;
        }
        SCOPED_TRACE(f.name);
        meta::Property const& p = property(f.place);
        Value const before = subject->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
        EXPECT_EQ(keyRaisedBy([&] { subject->setPropertyValue(p, f.place == 130 ? text : aNode, Tag::PUBLIC_ACCESS); }),
                  "CannotCastIncompatibleTypes");
        EXPECT_TRUE(subject->getPropertyValue(p, Tag::IN_MEMORY_ONLY).equals(before));
    }
}

TEST_F(Reflection, AProxyNodeRefusesEveryChangeAndItsCollections) {
    Model const away = Model::create(u"away");
    NodeInstance const stand = proxyOf(away, subject);
    ASSERT_TRUE(stand->isProxy());
    for (Feature const& f : FEATURES) {
        SCOPED_TRACE(f.name);
        meta::Property const& p = property(f.place);
        if (f.access == Access::COLLECTION) {
            continue;
        }
        // Also when the value is the one it holds already.
        Value const same = stand->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
        EXPECT_EQ(keyRaisedBy([&] { stand->setPropertyValue(p, same, Tag::PUBLIC_ACCESS); }), "CannotModifyProxy");
    }
    away->raiseResolutionHold();
    for (auto const& get : std::initializer_list<std::function<void()>>{
             [&] { stand->getChildren(); }, [&] { stand->getPortsMutable(); }, [&] { stand->getConnectors(); },
             [&] { stand->getPropertyValues(); }, [&] { stand->getSourceInstances(); }}) {
        EXPECT_EQ(keyRaisedBy(get), "CannotModifyProxy") << "also while resolution is held back";
    }
    away->lowerResolutionHold();
}

// A parent held as a proxy: read unresolved without resolution, resolved (and stored) with it; a
// real element replaces it silently under a non-resolving tag.
TEST_F(Reflection, TagsDecideWhetherAStoredProxyResolves) {
    Model const away = Model::create(u"away");
    NodeInstance const far = NodeInstance::create(away);
    NodeInstance const local = NodeInstance::create(away);
    local->setParent(far);
    NodeInstance const farProxy = proxyOf(away, far);
    local->basicSetParent(farProxy);
    meta::Property const& parent = property(130);

    EXPECT_EQ(elementIn(local->getPropertyValue(parent, Tag::IN_MEMORY_ONLY)), farProxy.getImpl());
    EXPECT_EQ(elementIn(local->getPropertyValue(parent, Tag::NO_PROXY_RESOLVE)), farProxy.getImpl());
    EXPECT_EQ(local->m_parent.getImpl(), farProxy.getImpl());
    EXPECT_EQ(elementIn(local->getPropertyValue(parent, Tag::PUBLIC_ACCESS)), far.getImpl());
    EXPECT_EQ(local->m_parent.getImpl(), far.getImpl()) << "the resolved parent is stored back";

    NodeInstance const other2 = NodeInstance::create(away);
    local->basicSetParent(farProxy);
    local->setPropertyValue(parent, Value::createElementValue<NodeInstance>(parent, other2), Tag::NO_PROXY_RESOLVE);
    EXPECT_EQ(local->m_parent.getImpl(), other2.getImpl());
    EXPECT_EQ(other2->getChildren()[u""].getImpl(), local.getImpl());
}

TEST_F(Reflection, DeadParentsComeBackFromTheirOwnModelOnly) {
    NodeInstance const parentHere = node(u"p");
    NodeInstance const child = node(u"c", parentHere);
    Model const away = Model::create(u"away");
    NodeInstance const parentThere = NodeInstance::create(away);
    NodeInstance const crossChild = node(u"cross");
    crossChild->setParent(parentThere);

    parentHere->destroy(); // the child lets go of it
    child->basicSetParent(parentHere);
    EXPECT_EQ(child->getParent().getImpl(), parentHere.getImpl()) << "a dead parent of the same model stays";
    EXPECT_FALSE(child->hasParent());

    parentThere->destroy();
    crossChild->basicSetParent(parentThere);
    EXPECT_EQ(crossChild->getParent().getImpl(), nullptr) << "a dead parent of another model is dropped";
    EXPECT_EQ(crossChild->m_parent.getImpl(), nullptr);
}
