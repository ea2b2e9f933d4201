// The analysis's own property definitions: made from a property definition of the property
// model, their semantics through setter, reflection, undo and builder.
#include "AnalysisFixture.hpp"

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"

#include "coltest/Testing.hpp"

#include <corvane/property/PropertySet.hpp>
#include <corvane/property/Value.hpp>
#include <corvane/property/ValueTable.hpp>

using namespace analysistest;
using qm::zero::Value;
using Tag = ModelElement::Impl::ReflectionPrivateTag;
using Definition = AnalysisPropertyDefinition;

namespace {

// The library's set "Mass" holds one definition, "mass", with default value "1.5". The tests make
// analysis definitions from it in the separate analysis model, so a value shared instead of copied
// would show up as belonging to the wrong model.
struct Definitions : AnalysisFixture {
    corvane::property::PropertySet mass = spec.propertySet(u"Mass", {});
    corvane::property::PropertyDefinition massDefinition = mass->addDefinition(u"mass", u"1.5");
    // Place 4 is where the semantics stands in the analysis property table. Within the class its
    // reflection index is 10, and the builder's pending bits go by that index too, so the two
    // numbers must not be mixed up.
    static qm::zero::meta::Property const& semantics() { return internal::analysisProperty(4); }
    // The value carries the semantics property's own type. A value built on another property's
    // type is refused when it is set, as the end of the semantics test shows.
    static Value semanticsValue(ComputationSemantics value) {
        return Value::createPrimitiveValue<ComputationSemantics>(semantics()->getType(), value);
    }
};

// Reaches the protected level of a definition builder.
struct DefinitionBuilder : Definition::Builder {
    using Builder::Builder;
    // Calling the level directly shows the return code of doSetOrAdd, which the tests cannot see
    // through the builder's setOrAdd.
    Definition::Impl::BuilderImpl& ownLevel() { return level(); }
};

} // namespace

TEST_F(Definitions, MakeStandsForTheDefinitionWithItsOwnCopies) {
    Definition const made = Definition::make(massDefinition, model);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getModelImpl(), model.getImpl());
    EXPECT_EQ(made->getP_Name(), u"mass");
    // The link leads back to the very definition in the library's model, while the name, the
    // initial value and the value table belong to the analysis model.
    EXPECT_TRUE(same(made->getPropertyDef(), massDefinition));
    corvane::property::Value const initial = made->getInitialValue();
    ASSERT_TRUE(initial);
    EXPECT_FALSE(same(initial, massDefinition->getDefaultValue())) << "a copy, not the definition's own value";
    EXPECT_EQ(initial->getModelImpl(), model.getImpl());
    EXPECT_EQ(initial->getValue(), u"1.5");
    ASSERT_TRUE(made->getP_ValueTable());
    EXPECT_EQ(made->getP_ValueTable()->getModelImpl(), model.getImpl());
    EXPECT_EQ(made->getSemantics(), ComputationSemantics::INDEPENDENT);

    Definition const second = Definition::make(massDefinition, model);
    EXPECT_FALSE(same(second->getP_ValueTable(), made->getP_ValueTable())) << "each gets a new value table";
}

TEST_F(Definitions, MakeWithoutDefaultValueOrDefinition) {
    // Made directly and given only a name, so it has no default value that make could copy. The
    // value table does not depend on one and is still made.
    corvane::property::PropertyDefinition const bare = corvane::property::PropertyDefinition::create(spec.lib());
    bare->setP_Name(u"bare");
    Definition const made = Definition::make(bare, model);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->getInitialValue()) << "no default value, no initial value";
    EXPECT_TRUE(made->getP_ValueTable());

    // Counted just before the call: a null definition must give a null result and also leave no
    // half-made element in the model.
    std::size_t const elements = model->getElements().size();
    EXPECT_FALSE(Definition::make(corvane::property::PropertyDefinition(), model));
    EXPECT_EQ(model->getElements().size(), elements) << "nothing made for a null definition";
}

TEST_F(Definitions, SemanticsThroughSetterReflectionAndUndo) {
    Definition const d = Definition::create(model);
    EXPECT_EQ(d->getSemantics(), ComputationSemantics::INDEPENDENT);
    EXPECT_TRUE(d->hasPropertyValue(semantics(), Tag::PUBLIC_ACCESS));
    EXPECT_EQ(d->getPropertyByIndex(10).getImpl(), semantics().getImpl());
    EXPECT_EQ(d->getPropertyByIndex(9).getImpl(),
              internal::propertyModelProperty(MetaPackageCorvane_property::PROPERTY_USAGE_LAST_DEF_VERSION_SYNCED).getImpl());

    // Baseline for the rest of the test. Setting the same value leaves the depth at steps, the
    // reflective set adds one, undo and redo cancel out, and the transaction further down adds
    // nothing, hence steps + 1 at the end.
    std::size_t const steps = model->getUndoDepth();
    d->setSemantics(ComputationSemantics::INDEPENDENT);
    EXPECT_EQ(model->getUndoDepth(), steps) << "the same value opens nothing";

    // Setting through reflection has to behave like the typed setter: it is one undoable step,
    // which the undo and redo below take back and restore.
    d->setPropertyValue(semantics(), semanticsValue(ComputationSemantics::DEPENDENT), Tag::PUBLIC_ACCESS);
    EXPECT_EQ(d->getPropertyValue(semantics(), Tag::PUBLIC_ACCESS).getValue<ComputationSemantics>(),
              ComputationSemantics::DEPENDENT);
    model->undo();
    EXPECT_EQ(d->getSemantics(), ComputationSemantics::INDEPENDENT);
    model->redo();
    EXPECT_EQ(d->getSemantics(), ComputationSemantics::DEPENDENT);

    // Set and set back in one change set: nothing to undo.
    {
        // The semantics is DEPENDENT at this point, so the two sets inside the transaction end
        // where they began. Commit compares the outcome, not the number of writes, and records no
        // step.
        qm::zero::Transaction transaction = model->beginTransaction(false);
        d->setSemantics(ComputationSemantics::INDEPENDENT);
        d->setSemantics(ComputationSemantics::DEPENDENT);
        transaction.commit();
    }
    EXPECT_EQ(model->getUndoDepth(), steps + 1);

    // Typed but holding no value. The semantics is still DEPENDENT here, so reading INDEPENDENT
    // afterwards proves that the empty value put the default back and was not merely ignored.
    d->setPropertyValue(semantics(), Value(qm::zero::ValueMeta(semantics()->getType(), qm::zero::ValueMeta::NO_VALUE)),
                        Tag::PUBLIC_ACCESS);
    EXPECT_EQ(d->getSemantics(), ComputationSemantics::INDEPENDENT) << "a value holding nothing";

    // Place 10 is a text property. Its type is borrowed to build a well-formed string value, which
    // the semantics must refuse by raising an error instead of converting it.
    qm::zero::meta::Property const& text = internal::analysisProperty(10);
    EXPECT_EQ(coltest::keyRaisedBy([&] {
                  d->setPropertyValue(semantics(), Value::createPrimitiveValue<std::u16string>(text->getType(), u"x"),
                                      Tag::PUBLIC_ACCESS);
              }),
              "CannotCastIncompatibleTypes");
}

TEST_F(Definitions, ABuilderTakesSemanticsAndNoChild) {
    DefinitionBuilder builder(model);
    // An empty value still counts as given: bit 10 is set, although the semantics reads as its
    // default INDEPENDENT.
    builder.setOrAdd(semantics(), Value(qm::zero::ValueMeta(semantics()->getType(), qm::zero::ValueMeta::NO_VALUE)));
    EXPECT_TRUE(builder.getPendingBits().test(10));
    EXPECT_EQ(builder.ownLevel().getSemantics(), ComputationSemantics::INDEPENDENT);
    // Replaces the pending empty value. The last value given is the one the made element carries,
    // so DEPENDENT is expected after create.
    builder.setOrAdd(semantics(), semanticsValue(ComputationSemantics::DEPENDENT));
    builder.setOrAdd(internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME),
                     Value::createPrimitiveValue<std::u16string>(internal::analysisProperty(10)->getType(), u"cg"));

    std::unique_ptr<ModelElement::Builder> child = std::make_unique<corvane::services::proxy::ProxySource::Builder>(model);
    // The result -1 means that the level did not take the feature. The sub-builder is passed by
    // reference and must stay with the caller in that case, which the next check confirms.
    EXPECT_EQ(builder.ownLevel().doSetOrAdd(semantics(), child), -1);
    EXPECT_TRUE(child) << "no level of the class takes a child";

    // create returns a plain ModelElement, so the handle is rebuilt from its implementation. The
    // downcast holds because this builder makes definitions.
    Definition const made(static_cast<Definition::Impl*>(builder.create().getImpl()));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getSemantics(), ComputationSemantics::DEPENDENT);
    EXPECT_EQ(made->getP_Name(), u"cg");
}
