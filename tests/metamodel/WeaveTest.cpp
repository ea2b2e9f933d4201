// The woven registry walked against the tables: owners, superclasses, types, opposite pairs, keys,
// signatures, invokers, registrations and serializers.

#include "support/MetamodelTables.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"
#include "corvane/analysis/metamodel/ArgumentRows.hpp"
#include "corvane/analysis/metamodel/ClassRows.hpp"
#include "corvane/analysis/metamodel/OperationRows.hpp"
#include "corvane/analysis/metamodel/PropertyRows.hpp"

#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/meta/EnumPropertySerializerAsName.hpp>
#include <qm/zero/meta/EnumPropertySerializerAsPublicId.hpp>
#include <qm/zero/meta/EnumPropertySerializerAsValue.hpp>
#include <qm/zero/meta/MetaRegistry.hpp>
#include <qm/zero/meta/TransientOnlyPropertySerializer.hpp>

#include "corvane/analysis/ComputationSemantics.hpp"
#include "corvane/analysis/SpecificationListener.hpp"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace metamodel_test;
namespace meta = qm::zero::meta;
using Package = MetaPackageCorvane_analysis_datamodel;
using corvane::analysis::ComputationSemantics;

// Asking for the singleton defines the package if nothing has done so yet, and later calls return
// the same instance. The handles read through it can therefore be compared with those the registry
// returns.
Package const& package() { return *Package::getInstance(); }
meta::MetaRegistry* registry() { return meta::MetaRegistry::getInstance(); }

// Names the types this package defines itself: the classes of the table and the two that are not
// classes. The other primitive types come from the framework and must keep their names, so they
// give false.
bool isOwnType(std::u16string const& name) {
    for (mm::ClassRow const& row : mm::CLASS_ROWS) {
        if (name == row.name) {
            return true;
        }
    }
    return name == u"SpecificationListener" || name == u"ComputationSemantics";
}

// The qualified name a type named as in the tables must carry once woven.
std::u16string wovenName(std::u16string const& name) {
    // The tables spell this one type in its C++ form, so the expected name is taken from its
    // metaclass instead of being built from the text.
    if (name == u"qm::zero::ModelElement") {
        return qm::zero::ModelElement::metaClass()->getQualifiedName();
    }
    // "ValueSet.parentSetUUID" names a property of this package.
    std::u16string const head = name.substr(0, name.find(u'.'));
    // Only the part before the first dot decides. "ValueSet.parentSetUUID" has the head "ValueSet"
    // and becomes "corvane.analysis.ValueSet.parentSetUUID"; "corvane.property.PropertyUsage" has
    // the head "corvane" and stays as it is. Without a dot the whole name is the head.
    return isOwnType(head) ? u"corvane.analysis." + name : name;
}

// The place of a property of this package.
std::size_t placeOf(meta::Property const& property) {
    for (mm::PropertyRow const& row : mm::PROPERTY_ROWS) {
        if (package().getProperty(row.place) == property) {
            return row.place;
        }
    }
    // Place 0 holds the root package, so it cannot be mistaken for the place of a property.
    return 0;
}

// An empty handle gives a readable text instead of being dereferenced, so a missing type shows up
// as an ordinary mismatch of names.
std::u16string nameOf(meta::Type const& type) { return type.getImpl() ? type->getQualifiedName() : u"(none)"; }

TEST(Weave, EveryClassIsOwnedByTheAnalysisPackageWithItsSuperclassAndRegistration) {
    meta::Package const& analysis = package().getPackage(Package::ANALYSIS_PACKAGE);
    EXPECT_TRUE(analysis->getParentPackage() == package().getPackage(Package::CORVANE_PACKAGE));
    for (mm::ClassRow const& row : mm::CLASS_ROWS) {
        SCOPED_TRACE(narrow(row.name));
        meta::Class const& cls = package().getClass(row.place);
        EXPECT_TRUE(cls->getOwningPackage() == analysis);
        EXPECT_EQ(cls->getQualifiedName(), u"corvane.analysis." + std::u16string(row.name));
        // The lookup by name must return the very class the package holds, not just one with an
        // equal name.
        EXPECT_TRUE(registry()->getClass(u"corvane.analysis." + std::u16string(row.name)) == cls);
        // Fatal, because the check of the superclass below makes sense only when there is exactly
        // one.
        ASSERT_EQ(cls->getSuperclasses().size(), 1u);
        EXPECT_EQ(nameOf(cls->getSuperclass()), wovenName(row.superclass));
        // Each class is known under several names: Instance is "corvane.analysis.Instance" in the
        // registry, "corvane::analysis::Instance" natively and
        // "corvane.internal.analysis.Instance" on the host side. The type id name stays empty for
        // classes, unlike that of the listener type.
        EXPECT_EQ(cls->getNativeTypeName(), "corvane::analysis::" + narrow(row.name));
        EXPECT_EQ(cls->getHostTypeName(), "corvane.internal.analysis." + narrow(row.name));
        EXPECT_EQ(cls->getTypeIdName(), "");
        EXPECT_NE(cls->getCollectionFactory(), nullptr);
        // The abstract Instance alone has no builder.
        EXPECT_EQ(cls->getBuilderFactory() == nullptr, row.place == Package::INSTANCE);
    }
    qm::zero::Model const model = qm::zero::Model::create(u"no builder");
    // Asking an abstract class for a builder yields null and does not throw. The model is there
    // only because the call needs one; the check is not fatal, so the model is closed even when it
    // fails.
    EXPECT_EQ(meta::Class::Impl::instantiateBuilder(package().getClass(Package::INSTANCE), model), nullptr);
    model->close();
}

TEST(Weave, EveryPropertyHasItsOwnerTypeOppositeAndKey) {
    int oppositeEnds = 0;
    for (mm::PropertyRow const& row : mm::PROPERTY_ROWS) {
        SCOPED_TRACE(narrow(qualifiedPropertyName(row.place)));
        meta::Property const& property = package().getProperty(row.place);
        // The owner is computed from the position in the tables, so this ties the woven ownership
        // to the block layout.
        EXPECT_TRUE(property->getOwningType() == package().getClass(owningClassPlace(row.place)));
        EXPECT_EQ(nameOf(property->getType()), wovenName(row.type));
        if (row.opposite) {
            ++oppositeEnds;
            meta::Property const opposite = property->getOpposite();
            ASSERT_TRUE(opposite.getImpl());
            // The link has to work in both directions in the registry. The next line then compares
            // the other end with the name in the table, since two wrongly paired properties could
            // still point at each other.
            EXPECT_TRUE(opposite->getOpposite() == property);
            EXPECT_EQ(qualifiedPropertyName(placeOf(opposite)), std::u16string(row.opposite));
        } else {
            EXPECT_FALSE(property->getOpposite().getImpl());
        }
        if (row.key.property) {
            meta::Property const key = property->getQualifiedBy();
            ASSERT_TRUE(key.getImpl());
            // The key is compared with the name of its owner included. For Instance.propertyValues
            // this is "corvane.analysis.ValueSet.parentSetUUID", a property of another class than
            // the one that holds the map.
            EXPECT_EQ(key->getOwningType()->getQualifiedName() + u"." + key->getName(), wovenName(row.key.property));
        } else {
            EXPECT_FALSE(property->getQualifiedBy().getImpl());
        }
        // Several instances of one instance model may share a name; every other key is unique.
        EXPECT_EQ(property->isQualificationUnique(), row.place != 92);
    }
    EXPECT_EQ(oppositeEnds, 22);
}

TEST(Weave, EveryOperationHasItsSignatureAndTheThirteenNativeOnesAnInvoker) {
    int invokers = 0;
    for (mm::OperationRow const& row : mm::OPERATION_ROWS) {
        SCOPED_TRACE(narrow(owningClassName(row.place) + u"." + row.name));
        meta::Operation const& operation = package().getOperation(row.place);
        EXPECT_TRUE(operation->getOwningType() == package().getClass(owningClassPlace(row.place)));
        std::size_t expectedArguments = 0;
        // The arguments of an operation are the places directly behind it, up to the first of
        // another kind. For the operation at 5 these are 6 and 7.
        for (std::size_t place = row.place + 1; place < Package::PLACE_COUNT && kindAt(place) == mm::PlaceKind::ARGUMENT;
             ++place) {
            mm::ArgumentRow const& argumentRow = mm::ARGUMENT_ROWS[rowAt(place)];
            meta::Argument const& argument = package().getArgument(place);
            // Guards the index used in the next line: an operation woven with too few arguments
            // ends the test here instead of reading past the end.
            ASSERT_LT(expectedArguments, operation->getArguments().size());
            EXPECT_TRUE(operation->getArguments()[expectedArguments] == argument);
            EXPECT_TRUE(argument->getOperation() == operation);
            EXPECT_EQ(nameOf(argument->getType()), wovenName(argumentRow.type.type));
            bool const many = argumentRow.type.multiplicity != mm::ONE;
            // A plain argument has the bounds 1 to 1 and is unordered; one with many values, such
            // as ValueSet.populate.usages, goes from 0 to unbounded and is ordered.
            EXPECT_EQ(argument->getLower(), many ? 0u : 1u);
            EXPECT_EQ(argument->getUpper(), many ? meta::UNBOUNDED : 1u);
            EXPECT_EQ(argument->isOrdered(), many);
            ++expectedArguments;
        }
        // The loop sees only arguments that the tables know, so surplus ones in the registry are
        // found by this comparison of the counts.
        EXPECT_EQ(operation->getArguments().size(), expectedArguments);
        // A row without a result type stands for a void operation, whose woven type handle must be
        // empty.
        if (row.result.type) {
            EXPECT_EQ(nameOf(operation->getType()), wovenName(row.result.type));
            bool const many = row.result.multiplicity != mm::ONE;
            EXPECT_EQ(operation->getLower(), many ? 0u : 1u);
            EXPECT_EQ(operation->getUpper(), many ? meta::UNBOUNDED : 1u);
            EXPECT_FALSE(operation->isOrdered());
        } else {
            EXPECT_FALSE(operation->getType().getImpl());
        }
        EXPECT_EQ(operation->getInvoker() != nullptr, row.body == mm::NATIVE_INVOKER);
        // The comparison counts as 0 or 1. The total catches a change that alters the table and
        // the registry together, which the check for each row would accept.
        invokers += operation->getInvoker() != nullptr;
    }
    EXPECT_EQ(invokers, 13);
    // A void native operation has an invoker and no result; the static factory the reverse.
    EXPECT_NE(package().getOperation(107)->getInvoker(), nullptr);
    EXPECT_FALSE(package().getOperation(107)->getType().getImpl());
    // Place 5 is AnalysisPropertyDefinition.make, behind the class at 3 and its one property at 4.
    // It returns the class that owns it.
    EXPECT_EQ(package().getOperation(5)->getInvoker(), nullptr);
    EXPECT_TRUE(package().getOperation(5)->getType() == package().getClass(Package::ANALYSIS_PROPERTY_DEFINITION));
}

TEST(Weave, TheListenerTypeHasNoFactoriesItsTypeIdNameAndATransientSerializer) {
    meta::PrimitiveType const& listener = package().getPrimitiveType(Package::SPECIFICATION_LISTENER);
    EXPECT_EQ(listener->getQualifiedName(), u"corvane.analysis.SpecificationListener");
    EXPECT_EQ(listener->getCollectionFactory(), nullptr);
    EXPECT_EQ(listener->getBuilderFactory(), nullptr);
    EXPECT_EQ(listener->getNativeTypeName(), "std::shared_ptr<corvane::analysis::SpecificationListener>");
    EXPECT_EQ(listener->getHostTypeName(), "");
    EXPECT_EQ(listener->getTypeIdName(), "St10shared_ptrIN7corvane8analysis21SpecificationListenerEE");
    // The registry must also accept the name from the other side, when it checks whether a type id
    // fits this type.
    EXPECT_TRUE(registry()->isCorrectTypeForTypeId(listener, "St10shared_ptrIN7corvane8analysis21SpecificationListenerEE"));

    auto* const serializers = meta::PropertySerializerRegistry::getInstance();
    EXPECT_EQ(serializers->getSerializerCount(listener), 1u);
    using Transient = meta::TransientOnlyPropertySerializer<std::shared_ptr<corvane::analysis::SpecificationListener>>;
    // The serializer is registered under the empty name. The cast gives null for any other kind of
    // serializer, so the assertion below checks its class as well as its presence.
    auto const* transient = dynamic_cast<Transient const*>(serializers->getPropertySerializer(listener, ""));
    ASSERT_NE(transient, nullptr);
    EXPECT_EQ(transient->serializeTypedValue(std::shared_ptr<corvane::analysis::SpecificationListener>()), u"");
    // Parsing gives a null listener even for text that is not empty, so a listener is not restored
    // from its serialized form.
    EXPECT_EQ(transient->parseTypedValue(u"anything"), nullptr);
    // The four framework primitive types are left as they are.
    for (std::size_t place : {Package::INTEGER64, Package::ZX_ARRAY, Package::UINTEGER64, Package::UINTEGER8}) {
        // These types are shared with other packages and are looked up, not defined, so their
        // owner must not have become the analysis package.
        EXPECT_FALSE(package().getPrimitiveType(place)->getOwningPackage() == package().getPackage(Package::ANALYSIS_PACKAGE));
    }
}

TEST(Weave, TheEnumerationHasItsLiteralsCollectionFactoryAndThreeSerializers) {
    meta::Enum const& semantics = package().getEnum(Package::COMPUTATION_SEMANTICS);
    EXPECT_TRUE(registry()->getType(u"corvane.analysis.ComputationSemantics") == semantics);
    ASSERT_EQ(semantics->getLiterals().size(), 2u);
    // The numbers belong to the stored form: the serializer registered as "ID" writes DEPENDENT as
    // "1", so renumbering the literals would change what that text means.
    EXPECT_TRUE(semantics->getLiteralByValue(0) == package().getEnumLiteral(Package::INDEPENDENT));
    EXPECT_TRUE(semantics->getLiteralByValue(1) == package().getEnumLiteral(Package::DEPENDENT));
    EXPECT_EQ(nameOf(semantics->getUnderlyingType()), u"Integer");
    EXPECT_NE(semantics->getCollectionFactory(), nullptr);
    EXPECT_EQ(semantics->getBuilderFactory(), nullptr);
    EXPECT_EQ(semantics->getNativeTypeName(), "corvane::analysis::ComputationSemantics");
    EXPECT_EQ(semantics->getHostTypeName(), "corvane.internal.analysis.ComputationSemantics");
    EXPECT_EQ(semantics->getTypeIdName(), "");

    auto* const serializers = meta::PropertySerializerRegistry::getInstance();
    EXPECT_EQ(serializers->getSerializerCount(semantics), 3u);
    // Each serializer is found under its own name: the empty one gives the literal name, "ID" the
    // number and "PublicID" the public identifier. The casts make sure that none of them has been
    // registered under the name of another.
    auto const* byName = dynamic_cast<meta::EnumPropertySerializerAsName<ComputationSemantics> const*>(
        serializers->getPropertySerializer(semantics, ""));
    auto const* byValue = dynamic_cast<meta::EnumPropertySerializerAsValue<ComputationSemantics> const*>(
        serializers->getPropertySerializer(semantics, "ID"));
    auto const* byPublicId = dynamic_cast<meta::EnumPropertySerializerAsPublicId<ComputationSemantics> const*>(
        serializers->getPropertySerializer(semantics, "PublicID"));
    ASSERT_NE(byName, nullptr);
    ASSERT_NE(byValue, nullptr);
    ASSERT_NE(byPublicId, nullptr);
    EXPECT_EQ(byName->serializeTypedValue(ComputationSemantics::DEPENDENT), u"DEPENDENT");
    EXPECT_EQ(byValue->serializeTypedValue(ComputationSemantics::DEPENDENT), u"1");

    // The literals have no public identifier of their own: they are found under their names.
    EXPECT_EQ(byPublicId->parseTypedValue(u"DEPENDENT"), ComputationSemantics::DEPENDENT);
    EXPECT_EQ(byPublicId->parseTypedValue(u"INDEPENDENT"), ComputationSemantics::INDEPENDENT);
    // A text that matches no literal throws and does not fall back to a default value.
    EXPECT_THROW(byPublicId->parseTypedValue(u"SOMETIMES"), boost::bad_lexical_cast);
    EXPECT_EQ(byPublicId->parseTypedValue(byPublicId->serializeTypedValue(ComputationSemantics::DEPENDENT)),
              ComputationSemantics::DEPENDENT);

    // Whatever the value, no optional text; the optional value is the value itself.
    qm::zero::Value const value = qm::zero::Value::createPrimitiveValue(meta::Type(semantics), ComputationSemantics::DEPENDENT);
    // The casts to the common base are needed because the elements of a braced list must share one
    // type for the loop to deduce it.
    for (meta::PropertySerializer const* serializer : {static_cast<meta::PropertySerializer const*>(byName),
                                                       static_cast<meta::PropertySerializer const*>(byValue),
                                                       static_cast<meta::PropertySerializer const*>(byPublicId)}) {
        EXPECT_FALSE(serializer->serializeOptionalValue(value));
        EXPECT_TRUE(serializer->toOptionalValue(value).equals(value));
    }
}

} // namespace
