#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <qm/zero/PrimitiveCollectionFactory.hpp>

#include "support/MessageExpectations.hpp"
#include "support/ValueFixture.hpp"

namespace {

using corvane::analysis::ComputationSemantics;
using qm::zero::AbstractOwnedCollection;
using qm::zero::GenericPrimitiveSequenceInterface;
using qm::zero::PrimitiveSequence;
using qm::zero::PrimitiveSet;
using qm::zero::Value;
using qm::zero::ValueMeta;
using valuetest::Circle;
namespace meta = qm::zero::meta;
using CS = ComputationSemantics;
using Numbers = std::vector<unsigned long>;

Value number(unsigned long n) {
    return Value::createPrimitiveValue<unsigned long>(valuetest::standard(u"UInteger64"), n);
}

Value semantics(CS e) {
    return Value::createPrimitiveValue<CS>(valuetest::computationSemanticsType(), e);
}

class PrimitiveCollectionTest : public ::testing::Test {
protected:
    // Counts the changes of `feature` that `action` announces.
    template <class Action>
    int announced(meta::Property const& feature, Action&& action) {
        int const before = circle.savedChanges(feature);
        action();
        return circle.savedChanges(feature) - before;
    }

    std::unique_ptr<AbstractOwnedCollection> fromFactory(meta::Property const& property) {
        return std::unique_ptr<AbstractOwnedCollection>(
            qm::zero::internal::createPrimitiveCollection<CS>(circle, property));
    }

    qm::zero::Model model = qm::zero::Model::create(u"collections");
    Circle circle = Circle::create(model);
    PrimitiveSequence<unsigned long>& radii = circle.radii();
    GenericPrimitiveSequenceInterface& view = *dynamic_cast<GenericPrimitiveSequenceInterface*>(radii.getGenericInterface());
    meta::Property const& radiiFeature = valuetest::radiiProperty();
};

// Builders reserve room for their pending values before appending them one by one.
TEST_F(PrimitiveCollectionTest, ReservingRoomChangesAndAnnouncesNothing) {
    radii.push_back(7);
    EXPECT_EQ(announced(radiiFeature, [&] { radii.reserve(64); }), 0);
    EXPECT_EQ(radii.values(), Numbers{7});
    EXPECT_GE(radii.values().capacity(), 64u);

    EXPECT_THROW(radii.reserve(radii.values().max_size() + 1), std::length_error);
    EXPECT_EQ(radii.values(), Numbers{7});
}

TEST_F(PrimitiveCollectionTest, ANonUniqueSequenceKeepsDuplicatesAndRemovesTheFirst) {
    ASSERT_FALSE(radii.isUnique());
    EXPECT_EQ(announced(radiiFeature, [&] { radii.push_back(3); }), 1);
    EXPECT_EQ(announced(radiiFeature, [&] { radii.push_back(3); }), 1);
    radii.push_back(4);
    EXPECT_EQ(radii.values(), (Numbers{3, 3, 4}));
    EXPECT_EQ(view.genericIndexOf(number(3)), 0);
    EXPECT_EQ(view.genericIndexOf(number(4)), 2);
    EXPECT_EQ(view.genericIndexOf(number(5)), -1);

    radii.genericRemove(number(3));
    EXPECT_EQ(radii.values(), (Numbers{3, 4}));
    EXPECT_EQ(announced(radiiFeature, [&] { radii.genericRemove(number(9)); }), 0);
    EXPECT_EQ(radii.values(), (Numbers{3, 4}));
}

TEST_F(PrimitiveCollectionTest, PositionalOperationsOfTheSequenceAndItsView) {
    for (unsigned long n : {10ul, 20ul, 30ul})
        radii.genericAdd(number(n));
    auto at = radii.insert(radii.begin() + 1, 15);
    EXPECT_EQ(at.index(), 1u);
    EXPECT_EQ(*at, 15u);
    view.genericInsert(number(5), 0);
    view.genericReplace(number(25), 4);
    EXPECT_EQ(radii.values(), (Numbers{5, 10, 15, 20, 25}));

    auto next = radii.erase(radii.begin() + 2);
    EXPECT_EQ(*next, 20u);
    view.genericRemoveAt(0);
    EXPECT_EQ(radii.values(), (Numbers{10, 20, 25}));

    Value const second = view.genericAt(1);
    EXPECT_EQ(second.getKind(), ValueMeta::SINGLE);
    EXPECT_TRUE(second.isManaged());
    EXPECT_EQ(second.getType(), radiiFeature->getType());
    EXPECT_EQ(second.getValue<unsigned long>(), 20u);

    std::vector<Value> const all = radii.getAllValues();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].getValue<unsigned long>(), 25u);
    EXPECT_EQ(all[2].getType(), valuetest::standard(u"UInteger64"));
    EXPECT_EQ(radii.size(), 3u);
    EXPECT_FALSE(radii.empty());
}

TEST_F(PrimitiveCollectionTest, PositionsOutsideTheSequenceAreRefusedUnchanged) {
    radii.push_back(1);
    radii.push_back(2);
    // -1 taken as unsigned is the largest index, which must not wrap round to a valid one.
    unsigned long const minusOne = ~0ul;
    struct Case {
        char const* name;
        std::function<void()> action;
    };
    Case const cases[] = {
        {"genericAt at the size", [&] { view.genericAt(2); }},
        {"genericAt at -1", [&] { view.genericAt(minusOne); }},
        {"genericReplace at the size", [&] { view.genericReplace(number(7), 2); }},
        {"genericReplace at -1", [&] { view.genericReplace(number(7), minusOne); }},
        {"genericRemoveAt beyond the size", [&] { view.genericRemoveAt(5); }},
        {"genericRemoveAt at -1", [&] { view.genericRemoveAt(minusOne); }},
        {"genericInsert beyond the size", [&] { view.genericInsert(number(7), 3); }},
        {"genericInsert at -1", [&] { view.genericInsert(number(7), minusOne); }},
        {"erase at the end", [&] { radii.erase(radii.end()); }},
        {"erase before the beginning", [&] { radii.erase(radii.begin() - 1); }},
        {"insert before the beginning", [&] { radii.insert(radii.begin() - 1, 7); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(announced(radiiFeature, [&] { EXPECT_THROW(c.action(), std::out_of_range); }), 0);
        EXPECT_EQ(radii.values(), (Numbers{1, 2}));
    }
    view.genericInsert(number(3), 2);
    EXPECT_EQ(radii.values(), (Numbers{1, 2, 3}));
}

TEST_F(PrimitiveCollectionTest, AUniqueSequenceRefusesDuplicatesWithoutAnnouncingAChange) {
    auto collection = fromFactory(valuetest::uniqueSemanticsProperty());
    auto& unique = dynamic_cast<PrimitiveSequence<CS>&>(*collection);
    auto& uniqueView = *dynamic_cast<GenericPrimitiveSequenceInterface*>(unique.getGenericInterface());
    meta::Property const& feature = valuetest::uniqueSemanticsProperty();
    ASSERT_TRUE(unique.isUnique());
    unique.push_back(CS::INDEPENDENT);
    unique.push_back(CS::DEPENDENT);

    EXPECT_EQ(announced(feature, [&] { unique.push_back(CS::DEPENDENT); }), 0);
    EXPECT_EQ(announced(feature, [&] { uniqueView.genericReplace(semantics(CS::DEPENDENT), 0); }), 0);
    EXPECT_EQ(announced(feature, [&] { uniqueView.genericReplace(semantics(CS::DEPENDENT), 1); }), 0);
    EXPECT_EQ(announced(feature, [&] { uniqueView.genericInsert(semantics(CS::INDEPENDENT), 2); }), 0);
    EXPECT_EQ(announced(feature, [&] {
                  auto existing = unique.insert(unique.begin(), CS::DEPENDENT);
                  EXPECT_EQ(existing.index(), 1u);
              }),
              0);
    EXPECT_EQ(unique.values(), (std::vector<CS>{CS::INDEPENDENT, CS::DEPENDENT}));
}

TEST_F(PrimitiveCollectionTest, ClearAnnouncesAChangeEvenWhenEmpty) {
    EXPECT_EQ(announced(radiiFeature, [&] { radii.clear(); }), 1);
    radii.push_back(8);
    EXPECT_EQ(announced(radiiFeature, [&] { radii.clear(); }), 1);
    EXPECT_TRUE(radii.empty());
}

TEST_F(PrimitiveCollectionTest, ArgumentsOfAnotherTypeAreRefusedBeforeAnyChange) {
    radii.push_back(1);
    Value const text = Value::createPrimitiveValue<std::u16string>(valuetest::standard(u"String"), u"1");
    std::u16string const name = valuetest::qualifiedName(valuetest::standard(u"String"));
    EXPECT_EQ(announced(radiiFeature, [&] {
                  EXPECT_TRUE(valuetest::raisesCannotCast([&] { radii.genericAdd(text); }, name));
                  EXPECT_TRUE(valuetest::raisesCannotCast([&] { radii.genericRemove(text); }, name));
                  EXPECT_TRUE(valuetest::raisesCannotCast([&] { view.genericInsert(text, 0); }, name));
                  EXPECT_TRUE(valuetest::raisesCannotCast([&] { view.genericReplace(text, 0); }, name));
                  EXPECT_TRUE(valuetest::raisesCannotCast([&] { view.genericIndexOf(text); }, name));
              }),
              0);
    EXPECT_EQ(radii.values(), (Numbers{1}));

    // The numbers take an enumeration value by its enumerator; the enumeration takes no number.
    radii.genericAdd(semantics(CS::DEPENDENT));
    EXPECT_EQ(radii.values(), (Numbers{1, 1}));
    auto set = fromFactory(valuetest::unorderedSemanticsProperty());
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { dynamic_cast<PrimitiveSet<CS>&>(*set).genericAdd(number(1)); },
                                            valuetest::qualifiedName(valuetest::standard(u"UInteger64"))));
}

TEST_F(PrimitiveCollectionTest, ASetAnnouncesEveryAddAndRemoveAndListsAscending) {
    auto collection = fromFactory(valuetest::unorderedSemanticsProperty());
    auto& set = dynamic_cast<PrimitiveSet<CS>&>(*collection);
    meta::Property const& feature = valuetest::unorderedSemanticsProperty();
    EXPECT_EQ(set.getKind(), 0);
    EXPECT_EQ(set.getGenericInterface(), nullptr);

    set.genericAdd(semantics(CS::DEPENDENT));
    set.genericAdd(semantics(CS::INDEPENDENT));
    EXPECT_EQ(announced(feature, [&] { set.genericAdd(semantics(CS::DEPENDENT)); }), 1);
    EXPECT_EQ(announced(feature, [&] { set.erase(static_cast<CS>(7)); }), 1);
    EXPECT_EQ(set.size(), 2u);

    std::vector<Value> const all = set.getAllValues();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].getValue<CS>(), CS::INDEPENDENT);
    EXPECT_EQ(all[1].getValue<CS>(), CS::DEPENDENT);
    for (Value const& v : all) {
        EXPECT_EQ(v.getKind(), ValueMeta::SINGLE);
        EXPECT_TRUE(v.isManaged());
        EXPECT_EQ(v.getType(), valuetest::computationSemanticsType());
    }
    EXPECT_EQ(set.getCollectionType(), valuetest::computationSemanticsType());

    set.genericRemove(semantics(CS::INDEPENDENT));
    EXPECT_EQ(set.values(), (std::set<CS>{CS::DEPENDENT}));
}

TEST_F(PrimitiveCollectionTest, TheFactoryPicksTheCollectionByTheOrderedFlag) {
    struct Case {
        meta::Property const& property;
        int kind;
        bool unique;
    };
    Case const cases[] = {
        {valuetest::uniqueSemanticsProperty(), 1, true},
        {valuetest::orderedSemanticsProperty(), 1, false},
        {valuetest::unorderedSemanticsProperty(), 0, false},
    };
    for (Case const& c : cases) {
        auto const collection = fromFactory(c.property);
        auto const& primitive = dynamic_cast<qm::zero::AbstractPrimitiveCollection const&>(*collection);
        EXPECT_EQ(primitive.getKind(), c.kind);
        EXPECT_EQ(collection->getCollectionProperty(), c.property);
        EXPECT_EQ(collection->getOwner(), circle.getImpl());
        EXPECT_TRUE(collection->empty());
        if (c.kind == 1) {
            auto const& sequence = dynamic_cast<PrimitiveSequence<CS> const&>(*collection);
            EXPECT_EQ(sequence.isUnique(), c.unique);
            EXPECT_NE(sequence.getGenericInterface(), nullptr);
        }
    }
}

TEST_F(PrimitiveCollectionTest, CopiesTakeEveryValueDuplicatesIncluded) {
    for (unsigned long n : {4ul, 4ul, 2ul})
        radii.push_back(n);
    PrimitiveSequence<unsigned long> snapshot(qm::zero::ModelElement::CollectionPrivateTag{}, nullptr,
                                              radiiFeature.getImpl());
    snapshot.copyValues(radii);
    EXPECT_EQ(snapshot.values(), (Numbers{4, 4, 2}));
    radii.clear();
    radii.copyContents(snapshot);
    EXPECT_EQ(radii.values(), (Numbers{4, 4, 2}));

    auto set = fromFactory(valuetest::unorderedSemanticsProperty());
    EXPECT_THROW(set->copyContents(radii), std::bad_cast);
}

TEST_F(PrimitiveCollectionTest, ChangesOfARolledBackTransactionAreUndone) {
    radii.push_back(1);
    radii.push_back(2);
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        radii.push_back(3);
        radii.erase(radii.begin());
        view.genericReplace(number(9), 0);
        EXPECT_EQ(radii.values(), (Numbers{9, 3}));
        transaction.rollBack();
    }
    EXPECT_EQ(radii.values(), (Numbers{1, 2}));

    // A transaction ended without commit rolls back too.
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        radii.clear();
    }
    EXPECT_EQ(radii.values(), (Numbers{1, 2}));
}

TEST_F(PrimitiveCollectionTest, ARefusedArgumentLeavesTheTransactionCommittable) {
    qm::zero::Transaction transaction = model->beginTransaction();
    radii.push_back(5);
    EXPECT_ANY_THROW(radii.genericAdd(Value::createPrimitiveValue<bool>(valuetest::standard(u"Boolean"), true)));
    EXPECT_NO_THROW(transaction.commit());
    EXPECT_EQ(radii.values(), (Numbers{5}));

    // A committed change set is undone as a whole.
    model->undo();
    EXPECT_TRUE(radii.empty());
    model->redo();
    EXPECT_EQ(radii.values(), (Numbers{5}));
}

// Every kind of change, one transaction each: undone one by one and redone, with the undo record's
// old value read before and after later changes.
TEST_F(PrimitiveCollectionTest, UndoRedoAndOldValuesAcrossTransactions) {
    radii.push_back(1);
    radii.push_back(2);
    struct Step {
        char const* what;
        std::function<void()> change;
    };
    std::vector<Step> const steps = {
        {"append", [&] { radii.push_back(3); }},
        {"insert", [&] { radii.insert(radii.begin(), 4); }},
        {"replace", [&] { view.genericReplace(number(5), 1); }},
        {"erase", [&] { radii.erase(radii.begin() + 2); }},
        {"clear", [&] { radii.clear(); }},
        {"copy", [&] {
             PrimitiveSequence<unsigned long> other(qm::zero::ModelElement::CollectionPrivateTag{}, nullptr, radiiFeature.getImpl());
             other.push_back(8);
             other.push_back(8);
             radii.copyValues(other);
         }},
    };
    model->clearUndoHistory();
    std::vector<Numbers> states{radii.values()};
    // A record saved before all the steps, read only at the end.
    std::unique_ptr<qm::zero::ModelElement::Impl::Storage> first(circle->createStorage());
    circle->copyValue(first.get(), valuetest::radiiIndex());
    first->setChanged(valuetest::radiiIndex());
    auto oldOf = [&](qm::zero::ModelElement::Impl::Storage const& storage) {
        Value const old = storage.getOldValue(radiiFeature, qm::zero::ModelElement::Impl::NO_PROXY_RESOLVE);
        return dynamic_cast<PrimitiveSequence<unsigned long>&>(*old.getCollection()).values();
    };
    for (Step const& step : steps) {
        std::unique_ptr<qm::zero::ModelElement::Impl::Storage> record(circle->createStorage());
        circle->copyValue(record.get(), valuetest::radiiIndex());
        record->setChanged(valuetest::radiiIndex());
        step.change();
        EXPECT_EQ(oldOf(*record), states.back()) << step.what;
        states.push_back(radii.values());
    }
    EXPECT_EQ(oldOf(*first), states.front());
    for (std::size_t i = steps.size(); i-- > 0;) {
        model->undo();
        EXPECT_EQ(radii.values(), states[i]) << steps[i].what;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        model->redo();
        EXPECT_EQ(radii.values(), states[i + 1]) << steps[i].what;
    }
    EXPECT_EQ(oldOf(*first), states.front());
}

// A plain-value collection's change stays recorded unless it was empty before and after.
TEST_F(PrimitiveCollectionTest, OnlyEmptyBeforeAndAfterCountsAsUnchanged) {
    auto stepsAfter = [&](std::function<void()> const& change) {
        std::size_t const before = model->getUndoDepth();
        qm::zero::Transaction transaction = model->beginTransaction();
        change();
        transaction.commit();
        return model->getUndoDepth() - before;
    };
    EXPECT_EQ(stepsAfter([&] { radii.push_back(1); radii.erase(radii.begin()); }), 0u);
    radii.push_back(1);
    EXPECT_EQ(stepsAfter([&] { view.genericReplace(number(2), 0); view.genericReplace(number(1), 0); }), 1u);
    EXPECT_EQ(radii.values(), Numbers{1});
}

} // namespace
