// Every concrete class made from its metaclass alone: the registered builder factory, a pending
// value, the element created in the builder's model. Instance, being abstract, has none.

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/weave/Factories.hpp"
#include "corvane/analysis/weave/RegistrationRows.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <qm/zero/Builder.hpp>
#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/meta/MetaRegistry.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace meta = qm::zero::meta;
using Package = MetaPackageCorvane_analysis_datamodel;
using qm::zero::ModelElement;
using qm::zero::Value;

// Drives creation through reflection alone: a table pairs each listed class with a text feature,
// and each row goes from metaclass to builder to created element, where the pending text is read
// back. A second test calls the collection factory of an enumeration with the ordered flag of a
// feature switched both ways. Both tests close the model they create and reach the metamodel
// through this accessor to the singleton.
Package const& package() { return *Package::getInstance(); }

TEST(Factories, EveryConcreteClassIsMadeFromItsMetaclassWithItsPendingValue) {
    meta::Property const& name = MetaPackageCorvane_property::getInstance()->getProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME);
    meta::Type const text = meta::MetaRegistry::getInstance()->getType(u"String");
    struct Case {
        std::size_t place;
        // The text feature given a pending value; none for a class without one.
        meta::Property feature;
    };
    // The name feature comes from another metapackage and is inherited by the classes that use it;
    // the other rows take a text feature of this package by its place. An empty meta::Property
    // converts to false, which makes both steps below skip the value for MODEL_VALUE_SET.
    std::vector<Case> const cases = {
        {Package::ANALYSIS_PROPERTY_DEFINITION, name},
        {Package::ARCHITECTURE_INSTANCE, package().getProperty(95)},
        {Package::CONNECTOR_INSTANCE, name},
        {Package::INSTANCE_MODEL, package().getProperty(95)},
        {Package::MODEL_VALUE_SET, meta::Property()},
        {Package::NODE_INSTANCE, name},
        {Package::PORT_INSTANCE, name},
        {Package::PROPERTY_SET_MAPPING, name},
        {Package::PROPERTY_SET_VALUE, name},
        {Package::PROPERTY_VALUE, package().getProperty(195)},
        {Package::VALUE_SET, package().getProperty(214)},
    };
    qm::zero::Model const model = qm::zero::Model::create(u"made");
    for (Case const& c : cases) {
        meta::Class const& cls = package().getClass(c.place);
        SCOPED_TRACE(std::string(cls->getName().begin(), cls->getName().end()));
        std::unique_ptr<ModelElement::Builder> builder = meta::Class::Impl::instantiateBuilder(cls, model);
        ASSERT_NE(builder, nullptr);
        EXPECT_TRUE(builder->getMetaClass() == cls);
        if (c.feature) {
            // Set before create(), so the element has to take the value over from the builder;
            // nothing sets it afterwards.
            builder->setOrAdd(c.feature, Value::createPrimitiveValue<std::u16string>(text, u"pending"));
        }
        ModelElement const element = builder->create();
        ASSERT_TRUE(element);
        EXPECT_TRUE(element.getImpl()->getMetaClass() == cls);
        EXPECT_TRUE(element.getImpl()->getModel() == model);
        if (c.feature) {
            // Reads by feature through reflection, so one check serves classes whose typed getters
            // differ.
            EXPECT_EQ(element.getImpl()
                          ->getPropertyValue(c.feature, ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS)
                          .getValue<std::u16string>(),
                      u"pending");
        }
    }
    // A class without a builder factory yields a null pointer here, not an exception.
    EXPECT_EQ(meta::Class::Impl::instantiateBuilder(package().getClass(Package::INSTANCE), model), nullptr);
    model->close();
}

TEST(Factories, TheEnumerationsCollectionIsASequenceOnlyForAnOrderedFeature) {
    meta::Enum const& semantics = package().getEnum(Package::COMPUTATION_SEMANTICS);
    ASSERT_EQ(semantics->getCollectionFactory(), &Package::createCollection<corvane::analysis::ComputationSemantics>);
    qm::zero::Model const model = qm::zero::Model::create(u"owner");
    corvane::analysis::NodeInstance const owner = corvane::analysis::NodeInstance::create(model);
    for (bool ordered : {true, false}) {
        SCOPED_TRACE(ordered ? "ordered" : "unordered");
        meta::Property const property = package().getProperty(4);  // AnalysisPropertyDefinition.semantics
        bool const was = property->isOrdered();
        property->setIsOrdered(ordered);
        std::unique_ptr<qm::zero::AbstractOwnedCollection> const collection(semantics->getCollectionFactory()(owner, property));
        // The property belongs to the shared metamodel, so its flag is put back before the ASSERT,
        // which on failure would leave the test with the flag still switched.
        property->setIsOrdered(was);
        ASSERT_NE(collection, nullptr);
        // The factory returns the abstract base, so the cast tells the outcomes apart: a
        // PrimitiveSequence for an ordered feature, some other collection for an unordered one.
        bool const isSequence =
            dynamic_cast<qm::zero::PrimitiveSequence<corvane::analysis::ComputationSemantics>*>(collection.get()) != nullptr;
        EXPECT_EQ(isSequence, ordered);
    }
    model->close();
}

} // namespace
