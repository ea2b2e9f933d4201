/*
 * Tests how query terms hold the meta property they refer to, using the property's reference count
 * as the measure. Static accessors build a term on first use and keep it until exit, while the
 * terms of a query object live and die with that object. The tests read the count before a term is
 * built and compare it afterwards, including after a failed build and during process exit. Because
 * static terms persist across tests, an accessor whose first build is being measured must not be
 * called earlier by another test.
 */
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include <qm/zero/query/Constrainables.hpp>

#include "support/ValueFixture.hpp"

namespace {

using corvane::analysis::ComputationSemantics;
using qm::zero::ModelElement;
using qm::zero::query::ConstrainableRelationWithAttachment;
using qm::zero::query::ConstrainableWithAttachment;
using qm::zero::query::InstanceAttachment;
using qm::zero::query::MetaclassAttachment;
using valuetest::Circle;
using valuetest::Label;
using valuetest::Shape;
namespace meta = qm::zero::meta;
namespace query = qm::zero::query;

// Reads the count from the shared implementation object. Callers compare it with an earlier
// reading, because the fixture and other static terms hold references too.
int32_t references(meta::Property const& property) {
    return property.getImpl()->getRefCount();
}

// Static query accessors in the shape the element classes give them.
struct CircleQueries {
    // The function-local static is built by the first call and the same object is returned from
    // then on. The temporary Property is gone once the term is built, so one added reference
    // remains.
    static ConstrainableWithAttachment<unsigned long, MetaclassAttachment<Circle>, false, void> const& radii() {
        static ConstrainableWithAttachment<unsigned long, MetaclassAttachment<Circle>, false, void> const term(
            MetaclassAttachment<Circle>{}, meta::Property(valuetest::radiiProperty()));
        return term;
    }
    static ConstrainableRelationWithAttachment<Label, MetaclassAttachment<Circle>> const& label() {
        static ConstrainableRelationWithAttachment<Label, MetaclassAttachment<Circle>> const term(
            MetaclassAttachment<Circle>{}, meta::Property(valuetest::labelProperty()));
        return term;
    }
    // Same term type as label() but made from another property, so the two terms can be told apart
    // by address and property, not by type.
    static ConstrainableRelationWithAttachment<Label, MetaclassAttachment<Circle>> const& otherLabel() {
        static ConstrainableRelationWithAttachment<Label, MetaclassAttachment<Circle>> const term(
            MetaclassAttachment<Circle>{}, meta::Property(valuetest::shapeProperty()));
        return term;
    }
};

// The same feature reached through another class.
struct ShapeQueries {
    static ConstrainableRelationWithAttachment<Label, MetaclassAttachment<Shape>> const& label() {
        static ConstrainableRelationWithAttachment<Label, MetaclassAttachment<Shape>> const term(
            MetaclassAttachment<Shape>{}, meta::Property(valuetest::labelProperty()));
        return term;
    }
};

TEST(ConstrainableTest, AStaticTermIsBuiltOnceAndHoldsOneReference) {
    meta::Property const& property = valuetest::radiiProperty();
    // Must be read before the first radii() call, as the reference is taken then and not by later
    // calls.
    int32_t const before = references(property);
    auto const& first = CircleQueries::radii();
    EXPECT_EQ(references(property), before + 1);
    auto const& second = CircleQueries::radii();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(references(property), before + 1);
    EXPECT_EQ(first.getProperty(), property);
}

TEST(ConstrainableTest, TermsOfOneClassAndOfTwoClassesAreDistinct) {
    auto const& label = CircleQueries::label();
    auto const& other = CircleQueries::otherLabel();
    // Compares addresses as plain pointers: two accessors must not hand out one shared term.
    EXPECT_NE(static_cast<void const*>(&label), static_cast<void const*>(&other));
    EXPECT_NE(label.getProperty(), other.getProperty());

    auto const& viaShape = ShapeQueries::label();
    // The attachment class is part of the type, so the same property reached through Shape and
    // through Circle gives terms of different types.
    static_assert(!std::is_same_v<std::decay_t<decltype(viaShape)>, std::decay_t<decltype(label)>>);
    EXPECT_EQ(viaShape.getProperty(), label.getProperty());
}

TEST(ConstrainableTest, FlagAndAttachmentAreCarriedByTheType) {
    using ExternalId = ConstrainableWithAttachment<std::u16string, MetaclassAttachment<Circle>, true, void>;
    using Name = ConstrainableWithAttachment<std::u16string, MetaclassAttachment<Circle>, false, void>;
    using Relation = ConstrainableRelationWithAttachment<Shape, MetaclassAttachment<Circle>>;
    // The flag is a compile-time constant: true for the first alias, false for the second and for
    // a relation, which takes no flag parameter here.
    static_assert(ExternalId::flag && !Name::flag && !Relation::flag);
    static_assert(!std::is_same_v<ExternalId, Name>);
    static_assert(std::is_base_of_v<query::AbstractConstrainable<std::u16string, MetaclassAttachment<Circle>, true>, ExternalId>);
    static_assert(std::is_base_of_v<query::AbstractConstrainable<Shape, MetaclassAttachment<Circle>, false>, Relation>);
    static_assert(std::is_polymorphic_v<Relation> && std::has_virtual_destructor_v<Relation>);
    static_assert(std::is_empty_v<MetaclassAttachment<Circle>>);
    // The checks above are decided when the test is compiled; running it just records a success.
    SUCCEED();
}

TEST(ConstrainableTest, AnEmptyPropertyTakesAndReleasesNothing) {
    // Held by pointer so that destruction happens at the reset() below. Both building and
    // destroying must cope with a property that has no implementation object.
    auto term = std::make_unique<ConstrainableWithAttachment<bool, MetaclassAttachment<Label>, false, void>>(
        MetaclassAttachment<Label>{}, meta::Property());
    EXPECT_FALSE(term->getProperty());
    term.reset();
}

// An accessor whose first building fails: it is built by the next call.
int failuresLeft = 1;
meta::Property propertyOrThrow() {
    if (failuresLeft > 0) {
        // Counted down before the throw, so with a start value of 1 the first call fails and the
        // second returns the property.
        --failuresLeft;
        throw std::runtime_error("metapackage not ready");
    }
    return valuetest::shapeProperty();
}

// When the initialisation of a function-local static throws, C++ leaves it uninitialised and the
// next call tries again. The property is fetched within the initialiser, so its failure counts as
// a failed initialisation.
ConstrainableRelationWithAttachment<Shape, MetaclassAttachment<Label>> const& retriedAccessor() {
    static ConstrainableRelationWithAttachment<Shape, MetaclassAttachment<Label>> const term(MetaclassAttachment<Label>{},
                                                                                           propertyOrThrow());
    return term;
}

TEST(ConstrainableTest, AFailedFirstBuildIsRetriedByTheNextCall) {
    meta::Property const& property = valuetest::shapeProperty();
    int32_t const before = references(property);
    EXPECT_THROW(retriedAccessor(), std::runtime_error);
    // The failed attempt must leave no reference behind, otherwise the successful build would end
    // at two above the start.
    EXPECT_EQ(references(property), before);
    auto const& term = retriedAccessor();
    EXPECT_EQ(term.getProperty(), property);
    EXPECT_EQ(references(property), before + 1);
}

// Handlers registered with atexit run in reverse order, so one registered before the accessor's
// first call runs after the static term has been destroyed.
int32_t referencesBeforeExit = 0;
// Runs as an exit handler after the term is gone. _Exit sets the status at once and skips
// remaining handlers and destructors: 0 if the count is back to its starting value, 3 if a
// reference was leaked or released twice.
void exitIfReleasedOnce() {
    std::_Exit(references(valuetest::shapeProperty()) == referencesBeforeExit ? 0 : 3);
}

ConstrainableWithAttachment<bool, MetaclassAttachment<Shape>, false, void> const& exitAccessor() {
    static ConstrainableWithAttachment<bool, MetaclassAttachment<Shape>, false, void> const term(
        MetaclassAttachment<Shape>{}, meta::Property(valuetest::shapeProperty()));
    return term;
}

// The statement runs in a child process, so its exit does not end the test run. The order inside
// matters: take the count, register the handler, then call the accessor. Registering after the
// first accessor call would run the handler while the term still held its reference. The second
// accessor call must not add another one.
TEST(ConstrainableTest, AStaticTermReleasesItsPropertyOnceAtExit) {
    EXPECT_EXIT(
        {
            referencesBeforeExit = references(valuetest::shapeProperty());
            std::atexit(exitIfReleasedOnce);
            exitAccessor();
            exitAccessor();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

struct TestQuery : query::AbstractQuery {};

// A per-query constrainables object in the shape of X::Constrainables: the base layer, then one
// member per own feature, each made from the feature's property and the object under construction.
meta::Property failingProperty() {
    // Throws while the constructor's member list is being evaluated, before the member it was
    // meant for exists.
    throw std::runtime_error("no such feature");
}

// The ModelElement::Constrainables base is complete before the members are built, so each
// attachment can be given a reference to this object. With failLast set, the third member's
// argument throws after radii and label have taken their references.
struct CircleConstrainables : ModelElement::Constrainables {
    CircleConstrainables(query::AbstractQuery& q, meta::Class const& cls, query::SearchClassMatchMode mode, bool failLast)
        : ModelElement::Constrainables(q, cls, mode),
          radii(InstanceAttachment(*this), valuetest::radiiProperty()),
          label(InstanceAttachment(*this), valuetest::labelProperty()),
          semantics(InstanceAttachment(*this), failLast ? failingProperty() : valuetest::orderedSemanticsProperty()) {}

    // Members are built in the order declared here, not in the order of the initialiser list. Keep
    // semantics last, or the failure case no longer covers two finished members.
    ConstrainableWithAttachment<unsigned long, InstanceAttachment, false, void> radii;
    ConstrainableRelationWithAttachment<Label, InstanceAttachment> label;
    ConstrainableWithAttachment<ComputationSemantics, InstanceAttachment, false, void> semantics;
};

TEST(ConstrainableTest, MembersOfAQueryHoldTheirPropertiesForTheirLife) {
    TestQuery q;
    meta::Property const& radii = valuetest::radiiProperty();
    meta::Property const& label = valuetest::labelProperty();
    int32_t const radiiBefore = references(radii);
    int32_t const labelBefore = references(label);
    {
        CircleConstrainables const terms(q, Circle::metaClass(), query::SearchClassMatchMode::INCLUDE_SUBCLASSES, false);
        EXPECT_EQ(references(radii), radiiBefore + 1);
        EXPECT_EQ(references(label), labelBefore + 1);
        // The attachment leads from a term back to the very object that contains it.
        EXPECT_EQ(terms.radii.getAttachment().getConstrainables(), &terms);
        EXPECT_EQ(terms.semantics.getAttachment().getConstrainables(), &terms);
    }
    EXPECT_EQ(references(radii), radiiBefore);
    EXPECT_EQ(references(label), labelBefore);

    // A member that cannot be built releases exactly the members built before it.
    EXPECT_THROW(CircleConstrainables(q, Circle::metaClass(), query::SearchClassMatchMode::EXACT_CLASS, true),
                 std::runtime_error);
    // When a constructor throws, C++ destroys the members already built but does not run the
    // class's own destructor, so the two counts return to their start only if the members release
    // their properties themselves.
    EXPECT_EQ(references(radii), radiiBefore);
    EXPECT_EQ(references(label), labelBefore);
}

} // namespace
