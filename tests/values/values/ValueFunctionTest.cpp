/*
 * Exercises the functions that a value carries for its payload: comparator, hasher, cloner,
 * deleter and extractor. A table of payload types goes through one common loop, which calls the
 * functions directly and also through copying, equals and hash. The remaining tests pin down exact
 * hash numbers, the references held on elements and listeners, and the order in which containers
 * are split.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <qm/zero/ElementTypeList.hpp>
#include <qm/zero/ValueTemplates.hpp>

#include "support/ValueFixture.hpp"

// The value functions of the test classes, instantiated the way the model's classes are.
template struct qm::zero::internal::InstantiateElementValues<
    qm::zero::ElementTypeList<valuetest::Shape, valuetest::Circle, valuetest::Label>>;

namespace {

using corvane::analysis::ComputationSemantics;
using corvane::analysis::SpecificationListener;
using qm::zero::Value;
using qm::zero::ValueMeta;
using valuetest::Circle;
using valuetest::Shape;
namespace meta = qm::zero::meta;
using CS = ComputationSemantics;
using Listener = std::shared_ptr<SpecificationListener>;

// Builds a value that owns its container and is marked as standalone. No extractor is set, so the
// extraction test below passes the value to the extractor function itself.
template <class C>
Value container(meta::Type const& type, int32_t kind, C content) {
    Value v(ValueMeta(type, kind), new C(std::move(content)), &Value::genericDeleter<C>, &Value::genericCloner<C>,
            &Value::genericComparator<C>, nullptr, &Value::genericHasher<C>);
    v.setUnmanaged();
    return v;
}

// Two circles and two listeners give each table entry an equal and a different partner. Each
// listener starts with a use count of 1, held by the fixture, and the sharing test counts from
// there.
class ValueFunctionTest : public ::testing::Test {
protected:
    qm::zero::Model model = qm::zero::Model::create(u"functions");
    Circle circle = Circle::create(model);
    Circle otherCircle = Circle::create(model);
    // Only the two addresses matter, as stand-alone identities for array handles.
    int arrays[2] = {0, 0};
    Listener listener = valuetest::makeListener();
    Listener otherListener = valuetest::makeListener();
};

// Per payload type: two values with equal data in distinct storage, and one that differs.
TEST_F(ValueFunctionTest, EqualValuesCompareEqualAndHashAlike) {
    // The entries hold functions instead of values because each call has to build a new payload:
    // calling "one" twice gives equal data in separate storage.
    struct Case {
        char const* name;
        std::function<Value()> one;
        std::function<Value()> other;
    };
    meta::Type const semantics = valuetest::computationSemanticsType();
    meta::Type const listenerType = valuetest::listenerType();
    auto const array = [this](int i) { return reinterpret_cast<zxArray_tag*>(&arrays[i]); };
    std::vector<Case> const cases{
        {"text", [] { return Value::createPrimitiveValue<std::u16string>(valuetest::standard(u"String"), u"same text"); },
         [] { return Value::createPrimitiveValue<std::u16string>(valuetest::standard(u"String"), u"other text"); }},
        {"bool", [] { return Value::createPrimitiveValue<bool>(valuetest::standard(u"Boolean"), true); },
         [] { return Value::createPrimitiveValue<bool>(valuetest::standard(u"Boolean"), false); }},
        {"uint8", [] { return Value::createPrimitiveValue<unsigned char>(valuetest::standard(u"UInteger8"), 200); },
         [] { return Value::createPrimitiveValue<unsigned char>(valuetest::standard(u"UInteger8"), 201); }},
        {"int64", [] { return Value::createPrimitiveValue<long>(valuetest::standard(u"Integer64"), -7L); },
         [] { return Value::createPrimitiveValue<long>(valuetest::standard(u"Integer64"), 7L); }},
        {"uint64", [] { return Value::createPrimitiveValue<unsigned long>(valuetest::standard(u"UInteger64"), 1ul << 40); },
         [] { return Value::createPrimitiveValue<unsigned long>(valuetest::standard(u"UInteger64"), 1ul); }},
        // Two handles of distinct arrays are unequal whatever the arrays hold.
        {"array", [&] { return Value::createPrimitiveValue<zxArray_tag*>(valuetest::standard(u"ZxArray"), array(0)); },
         [&] { return Value::createPrimitiveValue<zxArray_tag*>(valuetest::standard(u"ZxArray"), array(1)); }},
        {"enumerator", [&] { return Value::createPrimitiveValue<CS>(semantics, CS::DEPENDENT); },
         [&] { return Value::createPrimitiveValue<CS>(semantics, CS::INDEPENDENT); }},
        {"listener", [&] { return Value::createPrimitiveValue<Listener>(listenerType, listener); },
         [&] { return Value::createPrimitiveValue<Listener>(listenerType, otherListener); }},
        {"element", [&] { return Value::createElementValue<Circle>(valuetest::shapeProperty(), circle); },
         [&] { return Value::createElementValue<Circle>(valuetest::shapeProperty(), otherCircle); }},
        // Order matters in a sequence.
        {"sequence", [&] { return container(semantics, ValueMeta::SEQUENCE, std::vector<CS>{CS::INDEPENDENT, CS::DEPENDENT}); },
         [&] { return container(semantics, ValueMeta::SEQUENCE, std::vector<CS>{CS::DEPENDENT, CS::INDEPENDENT}); }},
        {"set", [&] { return container(semantics, ValueMeta::SET, std::set<CS>{CS::INDEPENDENT, CS::DEPENDENT}); },
         [&] { return container(semantics, ValueMeta::SET, std::set<CS>{CS::DEPENDENT}); }},
        {"listener sequence",
         [&] { return container(listenerType, ValueMeta::SEQUENCE, std::vector<Listener>{listener, otherListener}); },
         [&] { return container(listenerType, ValueMeta::SEQUENCE, std::vector<Listener>{otherListener, listener}); }},
        {"listener set", [&] { return container(listenerType, ValueMeta::SET, std::set<Listener>{listener, otherListener}); },
         [&] { return container(listenerType, ValueMeta::SET, std::set<Listener>{listener}); }},
    };
    // The functions are taken from the value and applied to raw payloads first, so a fault there
    // is not hidden behind equals or hash.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Value const a = c.one();
        Value const b = c.one();
        Value const different = c.other();
        // With shared storage, a comparator that looked only at the payload addresses would pass
        // the next check.
        ASSERT_NE(a.getPayload(), b.getPayload());
        EXPECT_TRUE(a.getComparator()(a.getPayload(), b.getPayload()));
        EXPECT_EQ(a.getHasher()(a.getPayload()), b.getHasher()(b.getPayload()));
        EXPECT_FALSE(a.getComparator()(a.getPayload(), different.getPayload()));
        // Hashes of unequal data may collide in general; the data in the table must be chosen so
        // that they do not. Keep this in mind when adding an entry.
        EXPECT_NE(a.getHasher()(a.getPayload()), different.getHasher()(different.getPayload()));

        // A copy is made by the cloner: new storage, equal data.
        Value const copy = a;
        // Were the storage shared, both values would later delete the same payload.
        EXPECT_NE(copy.getPayload(), a.getPayload());
        EXPECT_TRUE(copy.equals(a));
        EXPECT_EQ(copy.hash(), a.hash());

        // A missing payload equals only a missing payload.
        EXPECT_TRUE(a.getComparator()(nullptr, nullptr));
        EXPECT_FALSE(a.getComparator()(nullptr, a.getPayload()));
        EXPECT_FALSE(a.getComparator()(a.getPayload(), nullptr));
        EXPECT_EQ(a.getCloner()(nullptr), nullptr);
        // Nothing is expected here beyond a normal return: deleting a missing payload must be
        // harmless.
        a.getDeleter()(nullptr);
    }
}

// The hash of a plain datum is the datum widened to 64 bits. The long -1 therefore gives a number
// with all bits set, the same as ~0ul.
TEST_F(ValueFunctionTest, PlainHashesAreTheDataThemselves) {
    EXPECT_EQ(Value::createPrimitiveValue<bool>(valuetest::standard(u"Boolean"), true).hash(), 1u);
    EXPECT_EQ(Value::createPrimitiveValue<unsigned char>(valuetest::standard(u"UInteger8"), 200).hash(), 200u);
    EXPECT_EQ(Value::createPrimitiveValue<long>(valuetest::standard(u"Integer64"), -1L).hash(), ~0ul);
    EXPECT_EQ(Value::createPrimitiveValue<unsigned long>(valuetest::standard(u"UInteger64"), 12345ul).hash(), 12345u);
    // An empty standalone collection hashes to 0.
    EXPECT_EQ(container(valuetest::computationSemanticsType(), ValueMeta::SEQUENCE, std::vector<CS>{}).hash(), 0u);
}

// Each element value holds one reference of its own, and a copy takes another.
TEST_F(ValueFunctionTest, ElementValuesCountTheirReferences) {
    int32_t const base = circle.getImpl()->getRefCount();
    Value const value = Value::createElementValue<Circle>(valuetest::shapeProperty(), circle);
    EXPECT_EQ(circle.getImpl()->getRefCount(), base + 1);
    {
        Value const clone = value;
        EXPECT_EQ(circle.getImpl()->getRefCount(), base + 2);
        // A third value on the same circle, built through the base class. Class of the handle
        // aside, it is the same element, so equality and hash must agree. When the block ends,
        // this value and the clone release their references and only the first value's remains.
        Value const asShape = Value::createElementValue<Shape>(valuetest::shapeProperty(), circle);
        EXPECT_TRUE(asShape.equals(value));
        EXPECT_EQ(asShape.hash(), value.hash());
    }
    EXPECT_EQ(circle.getImpl()->getRefCount(), base + 1);

    // A null handle hashes to 0.
    Value const null = Value::createElementValue<Shape>(valuetest::shapeProperty(), Shape());
    EXPECT_EQ(null.hash(), 0u);
    // A null handle must compare unequal to a living element without being followed.
    EXPECT_FALSE(null.equals(value));
}

// Hashes must not change while a value sits in a hashed container, not even when its element is
// destroyed. The hash therefore depends on the UUID, which can still be read from the
// implementation object afterwards.
TEST_F(ValueFunctionTest, ADeadElementStillHashesByItsUuid) {
    Value const value = Value::createElementValue<Circle>(valuetest::shapeProperty(), otherCircle);
    // Recorded before the destruction, as there is nothing else to compare the later hash with.
    unsigned long const alive = value.hash();
    otherCircle.getImpl()->destroy();
    // The handle must now test as false; otherwise the rest would only repeat the hash of a living
    // element.
    ASSERT_FALSE(otherCircle);
    EXPECT_EQ(value.hash(), alive);
    EXPECT_EQ(value.hash(), static_cast<unsigned long>(qm::zero::services::hashers::QM0Hasher<boost::uuids::uuid, void>()(
                                otherCircle.getImpl()->getUUID())));
}

TEST_F(ValueFunctionTest, ListenerValuesShareTheListener) {
    {
        Value const value = Value::createPrimitiveValue<Listener>(valuetest::listenerType(), listener);
        Value const copy = value;
        // Three owners: the fixture, the value and its copy. The listener itself is not cloned.
        EXPECT_EQ(listener.use_count(), 3);
        // The hash is the address of the listener, so two values agree exactly when they share one
        // listener.
        EXPECT_EQ(value.hash(), reinterpret_cast<std::uintptr_t>(listener.get()));
    }
    EXPECT_EQ(listener.use_count(), 1);
    {
        Value const list = container(valuetest::listenerType(), ValueMeta::SEQUENCE, std::vector<Listener>{listener, listener});
        Value const copy = list;
        // The list holds the pointer twice and so does its copy: 1 + 2 + 2 = 5. The count of 1
        // after the block shows that the deleters destroyed both containers with their contents.
        EXPECT_EQ(listener.use_count(), 5);
    }
    EXPECT_EQ(listener.use_count(), 1);
}

// Splits containers into values that can stand alone: a set in ascending order, a sequence in the
// order it was filled.
TEST_F(ValueFunctionTest, ExtractingAStandaloneSetYieldsAscendingSingleValues) {
    meta::Type const semantics = valuetest::computationSemanticsType();
    // DEPENDENT is given twice and first, but the std::set drops the duplicate and sorts
    // INDEPENDENT before it, which leaves two values.
    Value const set = container(semantics, ValueMeta::SET, std::set<CS>{CS::DEPENDENT, CS::INDEPENDENT, CS::DEPENDENT});
    std::vector<Value> const values = Value::typeMapperBasedExtractor<std::set<CS>>(set);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].getValue<CS>(), CS::INDEPENDENT);
    EXPECT_EQ(values[1].getValue<CS>(), CS::DEPENDENT);
    // The parts take the enumeration type from the container but neither its kind nor its
    // standalone mark, and as single values they have no extractor.
    for (Value const& v : values) {
        EXPECT_EQ(v.getKind(), ValueMeta::SINGLE);
        EXPECT_TRUE(v.isManaged());
        EXPECT_EQ(v.getType(), semantics);
        EXPECT_EQ(v.getExtractor(), nullptr);
    }

    Value const sequence =
        container(semantics, ValueMeta::SEQUENCE, std::vector<CS>{CS::DEPENDENT, CS::INDEPENDENT, CS::DEPENDENT});
    std::vector<Value> const inOrder = Value::typeMapperBasedExtractor<std::vector<CS>>(sequence);
    // Unlike the set, the sequence keeps its duplicate, so three values come out and the middle
    // one is INDEPENDENT.
    ASSERT_EQ(inOrder.size(), 3u);
    EXPECT_EQ(inOrder[1].getValue<CS>(), CS::INDEPENDENT);
}

} // namespace
