// The ArchitectureInstance's own features: places and indexes, presence, reflection, undo, the
// listener compared by the object it designates, and its root and proxy source.
#include "AnalysisFixture.hpp"

using namespace analysistest;
using qm::zero::Value;
using Tag = ModelElement::Impl::ReflectionPrivateTag;
using ListenerPointer = std::shared_ptr<SpecificationListener>;

namespace {

struct Features : AnalysisFixture {
    // Takes a place in the analysis property table, which is not the index within the class: place
    // 9, the analysis count, has index 10.
    static qm::zero::meta::Property const& at(int place) { return internal::analysisProperty(place); }
};

// One row of the attribute test. The property is looked up by place and must also be found by its
// index in the class.
struct AttributeCase {
    char const* name;
    int place;
    unsigned long index;
    // Builds a new value on the property's own type. It must differ from the default, or the
    // checks before the set and after the undo would fail.
    std::function<Value(qm::zero::meta::Property const&)> changed;
    // Compares the value read through reflection and the typed getter in one go, so both ways of
    // reading must agree.
    std::function<bool(ArchitectureInstance const&, Value const&)> holds;
};

} // namespace

TEST_F(Features, AttributesReadWriteAndUndoThroughReflection) {
    // Made here and not yet given to the owner, so the listener row starts from an owner without
    // this listener. The rows capture it by reference.
    ListenerPointer const listener = std::make_shared<SpecificationListener>(owner);
    std::vector<AttributeCase> const cases = {
        {"analysisCount", 9, 10, [](auto const& p) { return Value::createPrimitiveValue<long>(p->getType(), 7L); },
         [](ArchitectureInstance const& o, Value const& v) { return v.getValue<long>() == 7 && o->getAnalysisCount() == 7; }},
        {"analysisFunctionName", 10, 11,
         [](auto const& p) { return Value::createPrimitiveValue<std::u16string>(p->getType(), u"mass"); },
         [](ArchitectureInstance const& o, Value const& v) {
             return v.getValue<std::u16string>() == u"mass" && o->getAnalysisFunctionName() == u"mass";
         }},
        {"direction", 11, 12, [](auto const& p) { return Value::createPrimitiveValue<unsigned char>(p->getType(), 2); },
         [](ArchitectureInstance const& o, Value const& v) { return v.getValue<unsigned char>() == 2 && o->getDirection() == 2; }},
        {"arguments", 12, 13, [](auto const& p) { return Value::createPrimitiveValue<std::u16string>(p->getType(), u"-x"); },
         [](ArchitectureInstance const& o, Value const& v) { return v.getValue<std::u16string>() == u"-x" && o->getArguments() == u"-x"; }},
        {"listener", 13, 14, [&](auto const& p) { return Value::createPrimitiveValue<ListenerPointer>(p->getType(), listener); },
         [&](ArchitectureInstance const& o, Value const& v) {
             // Compares the objects pointed to, because two listeners have no other notion of
             // being equal here.
             return v.getValue<ListenerPointer>().get() == listener.get() && o->getListener().get() == listener.get();
         }},
    };
    for (AttributeCase const& c : cases) {
        SCOPED_TRACE(c.name);
        qm::zero::meta::Property const& property = at(c.place);
        // For these five rows the index is the place plus one, from place 9 at index 10 to place
        // 13 at index 14.
        EXPECT_EQ(owner->getPropertyByIndex(c.index).getImpl(), property.getImpl());
        EXPECT_TRUE(owner->hasPropertyValue(property, Tag::PUBLIC_ACCESS)) << "present also at its default";
        // The new value must not be there yet. Otherwise the checks after the set and the redo
        // would prove nothing.
        EXPECT_FALSE(c.holds(owner, owner->getPropertyValue(property, Tag::PUBLIC_ACCESS)));
        owner->setPropertyValue(property, c.changed(property), Tag::PUBLIC_ACCESS);
        EXPECT_TRUE(c.holds(owner, owner->getPropertyValue(property, Tag::PUBLIC_ACCESS)));
        // One undo has to be enough, so a reflective set is exactly one step for every attribute,
        // the listener included.
        model->undo();
        EXPECT_FALSE(c.holds(owner, owner->getPropertyValue(property, Tag::PUBLIC_ACCESS)));
        model->redo();
        EXPECT_TRUE(c.holds(owner, owner->getPropertyValue(property, Tag::PUBLIC_ACCESS)));
    }
    EXPECT_EQ(owner->getPropertyByIndex(15).getImpl(), at(14).getImpl());
    // Here the offset of one ends: index 16 is place 16, not 15. Place 15 is the derived
    // specification link, so a plain shift by one would give the wrong property from here on.
    EXPECT_EQ(owner->getPropertyByIndex(16).getImpl(), at(16).getImpl());
    EXPECT_EQ(owner->getPropertyByIndex(5).getImpl(), at(92).getImpl()) << "the instance model's own";
}

TEST_F(Features, AnotherPointerToTheSameListenerChangesNothing) {
    ListenerPointer const listener = std::make_shared<SpecificationListener>(owner);
    owner->setListener(listener);
    std::size_t const steps = model->getUndoDepth();
    // The aliasing constructor gives a second shared pointer to the same object, with shared
    // ownership. The setter compares the object, so this is no change and opens no undo step.
    ListenerPointer const alias(listener, listener.get());
    owner->setListener(alias);
    EXPECT_EQ(model->getUndoDepth(), steps);
    // An empty pointer designates a different object, namely none, so this does count as a change
    // and adds one step.
    owner->setListener(ListenerPointer());
    EXPECT_EQ(model->getUndoDepth(), steps + 1);
    EXPECT_FALSE(owner->getListener());
}

TEST_F(Features, TheRootIsAPlainReferenceAndTheProxySourceIsOwned) {
    NodeInstance const root = NodeInstance::create(model);
    owner->setRoot(root);
    owner->setSpecification(top);
    // Setting the specification creates the proxy source. The handle is kept to see whether the
    // same source survives the conversion and goes with the owner.
    corvane::services::proxy::ProxySource const source = owner->getSpecificationProxy();
    ASSERT_TRUE(source);

    // The root is only referred to, so destroying it neither clears the reference nor touches the
    // owner. hasRoot reports a dead root as absent, while getRoot still hands back the same dead
    // element.
    root->destroy();
    EXPECT_FALSE(owner->hasRoot());
    EXPECT_EQ(owner->getRoot().getImpl(), root.getImpl()) << "a dead root of the same model comes back as it is";

    // A living root is needed again, so that the cleared reference below is the work of the
    // conversion and not of the earlier destruction.
    owner->setRoot(NodeInstance::create(model));
    boost::optional<qm::zero::ProxyId> id;
    // The conversion drops the plain root reference but keeps the proxy source, which the owner
    // contains.
    owner->convertReferencesToProxies(false, id);
    EXPECT_FALSE(owner->getRoot());
    EXPECT_TRUE(same(owner->getSpecificationProxy(), source));

    owner->destroy();
    EXPECT_FALSE(source) << "the proxy source goes with its owner";
}

TEST_F(Features, ABuilderMakesTheInstanceWithItsValuesRootAndProxySource) {
    NodeInstance const root = NodeInstance::create(model);
    ArchitectureInstance::Builder builder(model);
    builder.setOrAdd(at(9), Value::createPrimitiveValue<long>(at(9)->getType(), 3L));
    builder.setOrAdd(at(10), Value::createPrimitiveValue<std::u16string>(at(10)->getType(), u"run"));
    builder.setOrAdd(at(11), Value::createPrimitiveValue<unsigned char>(at(11)->getType(), 1));
    // The root is passed as a value that refers to an existing element. The proxy source below is
    // contained, so it comes as a sub-builder that the builder takes over.
    builder.setOrAdd(at(14), Value::createElementValue<Instance>(at(14), root));
    builder.setOrAdd(at(89), Value::createPrimitiveValue<bool>(at(89)->getType(), true));
    std::unique_ptr<ModelElement::Builder> source = std::make_unique<corvane::services::proxy::ProxySource::Builder>(model);
    builder.setOrAdd(at(16), source);
    EXPECT_FALSE(source) << "the containment took the sub-builder";
    // The bits follow the class indexes, not the places: places 9, 10 and 11 give bits 10, 11 and
    // 12, place 14 gives 15, place 16 gives 16, and the inherited place 89 gives 2.
    for (std::size_t bit : {10U, 11U, 12U, 15U, 16U, 2U}) {
        EXPECT_TRUE(builder.getPendingBits().test(bit)) << bit;
    }
    // The derived link and a proxy source given as a value are no level's: both go on to the
    // framework.
    builder.setOrAdd(at(15), Value::createElementValue<design::Architecture>(at(15), top));
    EXPECT_FALSE(builder.getPendingBits().test(13));

    ArchitectureInstance const made(static_cast<ArchitectureInstance::Impl*>(builder.create().getImpl()));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getAnalysisCount(), 3);
    EXPECT_EQ(made->getAnalysisFunctionName(), u"run");
    EXPECT_EQ(made->getDirection(), 1);
    // The arguments were never given to the builder, so the made instance has their empty default.
    EXPECT_TRUE(made->getArguments().empty());
    EXPECT_TRUE(made->getImmediateUpdate());
    EXPECT_TRUE(same(made->getRoot(), root));
    ASSERT_TRUE(made->getSpecificationProxy());
    // The sub-builder's element must hang under the new instance, not stand alone in the model.
    EXPECT_TRUE(same(made->getSpecificationProxy()->container(), made));
    EXPECT_TRUE(same(made->getSpecification(), top)) << "the framework set the derived link after creation";
}

TEST_F(Features, QueryTermsNameTheirFeatures) {
    // Pairs a query term with the place of the feature it must name. They are compared by
    // implementation object, so an equal-looking property would not pass.
    struct Case {
        qm::zero::meta::Property const& term;
        int place;
    };
    Case const cases[] = {
        {ArchitectureInstance::analysisCount().getProperty(), 9},
        {ArchitectureInstance::analysisFunctionName().getProperty(), 10},
        {ArchitectureInstance::direction().getProperty(), 11},
        {ArchitectureInstance::arguments().getProperty(), 12},
        {ArchitectureInstance::root().getProperty(), 14},
        {ArchitectureInstance::specificationProxy().getProperty(), 16},
        {ArchitectureInstance::immediateUpdate().getProperty(), 89},
        {ArchitectureInstance::instances().getProperty(), 92},
        {ArchitectureInstance::mapping().getProperty(), 94},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.term.getImpl(), at(c.place).getImpl()) << c.place;
    }
    // This term comes from the property model, so it is checked against that model's own table and
    // not through the analysis places used above.
    EXPECT_EQ(ArchitectureInstance::p_PropertySets().getProperty().getImpl(),
              internal::propertyModelProperty(756).getImpl());
}
