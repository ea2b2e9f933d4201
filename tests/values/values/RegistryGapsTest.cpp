// Value checks and collections while the registry lacks what they look for. Runs in its own
// process: the analysis enumeration is never registered here, and no check has filled the shared
// standard type handles before these tests.

#include <gtest/gtest.h>

#include <qm/zero/PrimitiveSequence.hpp>
#include <qm/zero/PrimitiveSet.hpp>

#include "qmtest/Qmtest.hpp"
#include "support/MessageExpectations.hpp"

namespace {

using corvane::analysis::ComputationSemantics;
using qm::zero::Value;
namespace meta = qm::zero::meta;

// The same value is checked twice around a registry gap. The first check finds no "Boolean", must
// refuse the value and must not remember the failure; the second finds the type again and fills
// the shared handle.
TEST(RegistryGapsTest, AMissingStandardTypeIsLookedUpAgainByLaterChecks) {
    auto* registry = meta::MetaRegistry::getInstance();
    meta::Type const boolean = registry->getPrimitiveType(u"Boolean");
    Value const flag(qm::zero::ValueMeta(boolean), new bool(true), &Value::genericDeleter<bool>,
                     &Value::genericCloner<bool>, &Value::genericComparator<bool>, nullptr, &Value::genericHasher<bool>);
    // Precondition of the test: with a handle already filled, the check below would pass without
    // asking the registry.
    ASSERT_FALSE(meta::StandardTypes::booleanMeta);

    ASSERT_TRUE(registry->withdrawPrimitiveType(u"Boolean"));
    // Both outcomes go into locals so that the type is registered again before either of them is
    // reported.
    bool const refused = valuetest::raisesCannotCast([&] { flag.checkCompatible<bool>(); }, u"Boolean");
    bool const stillEmpty = !meta::StandardTypes::booleanMeta;
    registry->restorePrimitiveType(u"Boolean");
    EXPECT_TRUE(refused);
    EXPECT_TRUE(stillEmpty);

    EXPECT_TRUE(flag.getValue<bool>());
    EXPECT_EQ(meta::StandardTypes::booleanMeta, boolean);
}

TEST(RegistryGapsTest, AnUnregisteredEnumerationListsNothingAndRefusesEveryValue) {
    ASSERT_FALSE(meta::MetaRegistry::getInstance()->getType(u"corvane.analysis.ComputationSemantics"));
    qm::zero::PrimitiveSequence<ComputationSemantics> sequence(qm::zero::ModelElement::CollectionPrivateTag{}, nullptr,
                                                                nullptr);
    // The sequence stores the enumerator although its type is unknown: the size counts 1, while
    // the listing that needs the type comes back empty.
    sequence.push_back(ComputationSemantics::DEPENDENT);
    EXPECT_EQ(sequence.size(), 1u);
    EXPECT_FALSE(sequence.getCollectionType());
    EXPECT_TRUE(sequence.getAllValues().empty());
    // Index 0 is in range for a size of 1, so the refusal comes from the missing type, and the
    // expected type name is empty.
    auto& view = *dynamic_cast<qm::zero::GenericPrimitiveSequenceInterface*>(sequence.getGenericInterface());
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { view.genericAt(0); }, u""));

    // A value of another enumeration is no value of this one.
    auto& mp = *qmtest::MetaPackageQmtest::getInstance();
    Value const colour(qm::zero::ValueMeta(mp.colour), new unsigned long(1), &Value::genericDeleter<unsigned long>,
                       &Value::genericCloner<unsigned long>, &Value::genericComparator<unsigned long>, nullptr,
                       &Value::genericHasher<unsigned long>);
    qm::zero::PrimitiveSet<ComputationSemantics> set(qm::zero::ModelElement::CollectionPrivateTag{}, nullptr, nullptr);
    // The error names the type of the offered value, and the refusal has to come before any
    // insertion, as the set must still be empty.
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { set.genericAdd(colour); }, mp.colour->getQualifiedName()));
    EXPECT_TRUE(set.empty());
}

} // namespace
