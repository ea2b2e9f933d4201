// Every own feature of the instance model, the model value set, the value set and the property set
// mapping through reflection: index and place, presence on a new element, writing and reading
// back, the live collection, a value of the wrong type, and a proxy element.
#include "ContainerSupport.hpp"

#include <qm/zero/ReferenceCollection.hpp>
#include <qm/zero/meta/MetaRegistry.hpp>
#include <zemlo/test/Host.hpp>

#include <functional>
#include <optional>

using namespace containertest;
using modeltest::elementIn;

namespace {

enum class Access { ATTRIBUTE, ELEMENT, COLLECTION };

struct Feature {
    char const* name;
    int place;
    unsigned long index;
    Access access;
    bool onNew; // hasPropertyValue on a new element
};

struct Reflection : ContainerFixture {
    zemlo::test::Host host;
    zemlo::test::HostValue array = zemlo::test::Host::dbl(1);
    NodeInstance instance = node(u"instance");
    ValueSet set = ValueSet::create(model);
    ModelValueSet list = modelValueSet();
    PropertySetMapping map = PropertySetMapping::create(model);

    // The element that holds the feature, as a new one of its class.
    ModelElement fresh(int place) const {
        if (place < 109) {
            return InstanceModel::create(model);
        }
        if (place < 169) {
            return ModelValueSet::create(model);
        }
        if (place < 211) {
            return PropertySetMapping::create(model);
        }
        return ValueSet::create(model);
    }

    ModelElement subject(int place) const {
        if (place < 109) {
            return owner;
        }
        if (place < 169) {
            return list;
        }
        if (place < 211) {
            return map;
        }
        return set;
    }

    // A value of the feature that differs from a new element's.
    Value valueFor(Feature const& f) const {
        meta::Property const& p = property(f.place);
        switch (f.place) {
        case 95:
        case 214:
            return Value::createPrimitiveValue<std::u16string>(p->getType(), u"text");
        case 96:
            return Value::createPrimitiveValue<zxArray_tag*>(p->getType(), array.get());
        case 111:
        case 170:
            return Value::createElementValue<InstanceModel>(p, InstanceModel::create(model));
        case 213:
            return Value::createElementValue<ModelValueSet>(p, list);
        case 215:
            return Value::createElementValue<Instance>(p, instance);
        default:
            return Value::createPrimitiveValue<bool>(p->getType(), true);
        }
    }

    // Gives a collection feature one element through its own operations or its far end.
    void fill(Feature const& f) {
        switch (f.place) {
        case 92:
            node(u"filled");
            break;
        case 93:
            modelValueSet();
            break;
        case 94:
            mapping(u"filled");
            break;
        case 110:
            valueSet(instance, u"filled")->setParentSet(list);
            break;
        case 171:
            map->getUsagesMutable().insert(corvane::property::PropertySetUsage::create(model));
            break;
        default:
            set->createIntoValues(PropertySetValue::BuilderWrapper(*std::make_unique<PropertySetValue::Builder>()),
                                  boost::uuids::uuid());
        }
    }
};

Feature const FEATURES[] = {
    {"InstanceModel.immediateUpdate", 89, 2, Access::ATTRIBUTE, true},
    {"InstanceModel.isStrict", 90, 3, Access::ATTRIBUTE, true},
    {"InstanceModel.normalizeUnits", 91, 4, Access::ATTRIBUTE, true},
    {"InstanceModel.instances", 92, 5, Access::COLLECTION, false},
    {"InstanceModel.modelValueSets", 93, 6, Access::COLLECTION, false},
    {"InstanceModel.mapping", 94, 7, Access::COLLECTION, false},
    {"InstanceModel.p_Name", 95, 8, Access::ATTRIBUTE, true},
    {"InstanceModel.cachedWrapper", 96, 9, Access::ATTRIBUTE, false},
    {"ModelValueSet.valueSets", 110, 1, Access::COLLECTION, false},
    {"ModelValueSet.instanceModel", 111, 2, Access::ELEMENT, false},
    {"PropertySetMapping.instanceModel", 170, 5, Access::ELEMENT, false},
    {"PropertySetMapping.usages", 171, 6, Access::COLLECTION, false},
    {"ValueSet.values", 212, 1, Access::COLLECTION, false},
    {"ValueSet.parentSet", 213, 2, Access::ELEMENT, false},
    {"ValueSet.parentSetUUID", 214, 3, Access::ATTRIBUTE, true},
    {"ValueSet.instance", 215, 4, Access::ELEMENT, false},
};

} // namespace

TEST_F(Reflection, EveryFeatureAnswersItsIndexAndPlace) {
    for (Feature const& f : FEATURES) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(subject(f.place)->getPropertyByIndex(f.index), property(f.place));
        EXPECT_EQ(property(f.place)->getFeatureIndex(), static_cast<int>(f.index));
    }
    // Past the last feature of each class there is none; below the own ones the base answers.
    EXPECT_FALSE(owner->getPropertyByIndex(10).getImpl());
    EXPECT_FALSE(list->getPropertyByIndex(3).getImpl());
    EXPECT_FALSE(map->getPropertyByIndex(7).getImpl());
    EXPECT_FALSE(set->getPropertyByIndex(5).getImpl());
    EXPECT_EQ(owner->getPropertyByIndex(1), owner->corvane::property::PropertySetOwner::Impl::getPropertyByIndex(1));
    EXPECT_EQ(map->getPropertyByIndex(0), map->corvane::internal::NamedElement::Impl::getPropertyByIndex(0));
}

TEST_F(Reflection, ANewElementHasItsAttributesOnly) {
    for (Feature const& f : FEATURES) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fresh(f.place)->hasPropertyValue(property(f.place), Tag::PUBLIC_ACCESS), f.onNew);
    }
    ModelElement const newModel = fresh(89);
    for (int place : {89, 90, 91}) {
        EXPECT_FALSE(newModel->getPropertyValue(property(place), Tag::PUBLIC_ACCESS).getValue<bool>());
    }
    EXPECT_EQ(newModel->getPropertyValue(property(95), Tag::PUBLIC_ACCESS).getValue<std::u16string>(), u"");
    EXPECT_EQ(newModel->getPropertyValue(property(96), Tag::PUBLIC_ACCESS).getValue<zxArray_tag*>(), nullptr);
    EXPECT_EQ(fresh(214)->getPropertyValue(property(214), Tag::PUBLIC_ACCESS).getValue<std::u16string>(), u"");
}

TEST_F(Reflection, SingleFeaturesAreWrittenAndReadBack) {
    for (Feature const& f : FEATURES) {
        if (f.access == Access::COLLECTION) {
            continue;
        }
        SCOPED_TRACE(f.name);
        meta::Property const& p = property(f.place);
        ModelElement const s = subject(f.place);
        Value const written = valueFor(f);
        s->setPropertyValue(p, written, Tag::PUBLIC_ACCESS);
        EXPECT_TRUE(s->hasPropertyValue(p, Tag::PUBLIC_ACCESS));
        Value const read = s->getPropertyValue(p, Tag::PUBLIC_ACCESS);
        if (f.place == 96) {
            // The element keeps its own copy; reflection hands out that copy itself.
            EXPECT_NE(read.getValue<zxArray_tag*>(), array.get());
            EXPECT_EQ(read.getValue<zxArray_tag*>(), owner->getCachedWrapper());
            EXPECT_TRUE(zxAreMatricesEqual(read.getValue<zxArray_tag*>(), array.get()));
            continue;
        }
        EXPECT_TRUE(read.equals(written));
        if (f.access == Access::ELEMENT) {
            EXPECT_EQ(elementIn(read), elementIn(written));
        }
    }
    // The typed members and the far ends followed the writes.
    EXPECT_TRUE(owner->getImmediateUpdate() && owner->getIsStrict() && owner->getNormalizeUnits());
    EXPECT_EQ(owner->getName(), u"text");
    EXPECT_EQ(set->getParentSetUUID(), u"text");
    EXPECT_EQ(instance->getPropertyValues()[u"text"].getImpl(), set.getImpl());
    EXPECT_EQ(list->getValueSets().getAllValues().front().getImpl(), set.getImpl());
    EXPECT_EQ(list->getInstanceModel()->getModelValueSets().size(), 1u);
    EXPECT_EQ(map->getInstanceModel()->getMapping()[u""].getImpl(), map.getImpl());

    // A value holding no wrapper clears it.
    owner->setPropertyValue(property(96), Value::createPrimitiveValue<zxArray_tag*>(property(96)->getType(), nullptr),
                            Tag::PUBLIC_ACCESS);
    EXPECT_FALSE(owner->hasPropertyValue(property(96), Tag::PUBLIC_ACCESS));
}

TEST_F(Reflection, CollectionsAreReadAsTheLiveCollection) {
    for (Feature const& f : FEATURES) {
        if (f.access != Access::COLLECTION) {
            continue;
        }
        SCOPED_TRACE(f.name);
        meta::Property const& p = property(f.place);
        ModelElement const s = subject(f.place);
        fill(f);
        EXPECT_TRUE(s->hasPropertyValue(p, Tag::PUBLIC_ACCESS));
        for (Tag const* tag : {&Tag::IN_MEMORY_ONLY, &Tag::PUBLIC_ACCESS}) {
            Value const read = s->getPropertyValue(p, *tag);
            auto* const collection = dynamic_cast<qm::zero::ReferenceCollection*>(read.getCollection());
            ASSERT_NE(collection, nullptr);
            EXPECT_EQ(collection->getCollectionProperty(), p);
            EXPECT_EQ(collection->getOwner(), s.getImpl());
            // The fixture filed an instance and a model value set first.
            EXPECT_EQ(collection->getAllValues().size(), f.place == 92 || f.place == 93 ? 2u : 1u);
        }
    }
}

TEST_F(Reflection, AValueOfTheWrongTypeIsRefusedAndChangesNothing) {
    Value const text = Value::createPrimitiveValue<std::u16string>(
        meta::Type(meta::MetaRegistry::getInstance()->getPrimitiveType(u"String")), u"text");
    Value const aNode = Value::createElementValue<NodeInstance>(property(215), instance);
    for (Feature const& f : FEATURES) {
        if (f.access == Access::COLLECTION) {
            continue;
        }
        SCOPED_TRACE(f.name);
        meta::Property const& p = property(f.place);
        ModelElement const s = subject(f.place);
        bool const takesText = f.place == 95 || f.place == 214;
        Value const wrong = takesText || f.place == 215 ? Value::createPrimitiveValue<bool>(property(89)->getType(), true)
                                                        : (f.access == Access::ELEMENT ? aNode : text);
        Value const before = s->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
        std::size_t const before_steps = steps();
        EXPECT_EQ(keyRaisedBy([&] { s->setPropertyValue(p, wrong, Tag::PUBLIC_ACCESS); }), "CannotCastIncompatibleTypes");
        EXPECT_TRUE(s->getPropertyValue(p, Tag::IN_MEMORY_ONLY).equals(before));
        EXPECT_EQ(steps(), before_steps);
    }
}

TEST_F(Reflection, AProxyRefusesEveryChangeAndItsCollections) {
    Model const away = Model::create(u"away");
    InstanceModel const ownerProxy = proxyOf(away, owner);
    ModelValueSet const listProxy = proxyOf(away, list);
    PropertySetMapping const mapProxy = proxyOf(away, map);
    ValueSet const setProxy = proxyOf(away, set);
    auto proxyFor = [&](int place) -> ModelElement {
        return place < 109 ? ModelElement(ownerProxy)
                           : place < 169 ? ModelElement(listProxy) : place < 211 ? ModelElement(mapProxy) : ModelElement(setProxy);
    };
    for (Feature const& f : FEATURES) {
        if (f.access == Access::COLLECTION) {
            continue;
        }
        SCOPED_TRACE(f.name);
        ModelElement const stand = proxyFor(f.place);
        ASSERT_TRUE(stand->isProxy());
        EXPECT_EQ(keyRaisedBy([&] { stand->setPropertyValue(property(f.place), valueFor(f), Tag::PUBLIC_ACCESS); }),
                  "CannotModifyProxy");
    }
    away->raiseResolutionHold();
    for (auto const& call : std::initializer_list<std::function<void()>>{
             [&] { ownerProxy->getInstances(); }, [&] { ownerProxy->getModelValueSetsMutable(); },
             [&] { ownerProxy->getMapping(); }, [&] { listProxy->getValueSets(); }, [&] { mapProxy->getUsages(); },
             [&] { setProxy->getValues(); }, [&] { ownerProxy->setName(u"x"); },
             [&] { ownerProxy->setCachedWrapper(array.get()); }}) {
        EXPECT_EQ(keyRaisedBy(call), "CannotModifyProxy") << "also while resolution is held back";
    }
    away->lowerResolutionHold();
}

// The metaclass, the class-wide UUID, the undo record sizes and the query accessors of each class.
TEST_F(Reflection, EachClassAnswersItsIdentityAndRecordSizes) {
    struct Row {
        char const* name;
        ModelElement element;
        meta::Class metaClass;
        boost::uuids::uuid const& uuid;
        unsigned long featureCount;
    };
    Row const rows[] = {
        {"InstanceModel", owner, InstanceModel::metaClass(), InstanceModel::Uuid(), 10},
        {"ModelValueSet", list, ModelValueSet::metaClass(), ModelValueSet::Uuid(), 3},
        {"PropertySetMapping", map, PropertySetMapping::metaClass(), PropertySetMapping::Uuid(), 7},
        {"ValueSet", set, ValueSet::metaClass(), ValueSet::Uuid(), 5},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.element->getMetaClass(), row.metaClass);
        EXPECT_EQ(row.metaClass->getName(), std::u16string(row.name, row.name + std::char_traits<char>::length(row.name)));
        EXPECT_TRUE(row.uuid.is_nil());
        std::unique_ptr<ModelElement::Impl::Storage> const storage(row.element->createStorage());
        std::unique_ptr<ModelElement::Impl::Changes> const changes(row.element->createChanges());
        EXPECT_EQ(storage->getFeatureCount(), row.featureCount);
        EXPECT_EQ(changes->getCount(), row.featureCount - 1);
    }
    EXPECT_EQ(&InstanceModel::mapping(), &InstanceModel::mapping());
    EXPECT_EQ(&ValueSet::parentSetUUID(), &ValueSet::parentSetUUID());
    EXPECT_EQ(InstanceModel::p_Name().getProperty(), property(95)) << "the model's own name, not the named element's";
    EXPECT_EQ(ModelValueSet::valueSets().getProperty(), property(110));
    EXPECT_EQ(PropertySetMapping::usages().getProperty(), property(171));
    EXPECT_EQ(ValueSet::instance().getProperty(), property(215));
}
