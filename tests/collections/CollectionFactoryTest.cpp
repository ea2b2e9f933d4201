// The collection an element class offers the framework for a collection-valued property: its
// kind follows the property's ordered and unique flags, and it never keeps an opposite end.

#include "coltest/Testing.hpp"

#include "corvane/analysis/CollectionFactory.hpp"

namespace coltest {
namespace {

using corvane::analysis::CollectionFactories;
using qm::zero::AbstractOwnedCollection;
using qm::zero::ReferenceCollection;
using qm::zero::ValueFlags;

// Makes the properties that the shown metamodel does not supply, one for each flag combination
// under test. None made here is given an opposite, so only the case taken from the metamodel has
// one for the factory to leave out.
class Properties : public meta::AbstractMetaPackage {
public:
    // The kind and the two flags are set independently and nothing here compares them, so a caller
    // has to pass a matching set, such as SEQUENCE with ordered true.
    meta::Property make(char const* uuid, ValueFlags kind, bool ordered, bool unique, bool containment) {
        meta::Property property = createProperty(u"extra", kind, containment, uuid);
        property->setType(Item::metaClass());
        property->setIsOrdered(ordered);
        property->setIsUnique(unique);
        return property;
    }
};

// Created on first use and never deleted, so it is still there while the static properties made
// through it are destroyed at exit.
Properties& properties() {
    static Properties* const maker = new Properties();
    return *maker;
}

// The property is held as a function, so it is made when a test asks for it and not while the
// table is initialized. The three flags are what the test expects of the collection.
struct FactoryCase {
    char const* name;
    meta::Property (*property)();
    bool sequence;
    bool unique;
    bool contains;
};

// The static makes every call return the same property. The test asks twice, once to build the
// collection and once to compare with what the collection reports.
meta::Property orderedWithTwins() {
    static meta::Property const p =
        properties().make("5d0c1a70-0000-4000-8002-000000000001", ValueFlags::SEQUENCE, true, false, false);
    return p;
}
meta::Property orderedContainment() {
    static meta::Property const p =
        properties().make("5d0c1a70-0000-4000-8002-000000000002", ValueFlags::SEQUENCE, true, true, true);
    return p;
}
meta::Property unorderedContainment() {
    static meta::Property const p =
        properties().make("5d0c1a70-0000-4000-8002-000000000003", ValueFlags::SET, false, true, true);
    return p;
}
meta::Property unorderedKeyed() {
    static meta::Property const p = [] {
        meta::Property property =
            properties().make("5d0c1a70-0000-4000-8002-000000000004", ValueFlags::MAP, false, true, false);
        // Even with a qualifier and the MAP kind, the expected result is a plain set: the test
        // wants neither a map nor a multimap interface in any case.
        property->setQualifiedBy(Metamodel::get().of(NAME));
        return property;
    }();
    return p;
}
// Ordered, unique and with an opposite in the metamodel: the factory passes none.
meta::Property orderedWithOpposite() { return Metamodel::get().of(LINKS); }

FactoryCase const cases[] = {
    {"orderedWithTwins", &orderedWithTwins, true, false, false},
    {"orderedContainment", &orderedContainment, true, true, true},
    {"unorderedContainment", &unorderedContainment, false, true, true},
    {"unorderedKeyed", &unorderedKeyed, false, true, false},
    {"orderedWithOpposite", &orderedWithOpposite, true, true, false},
};

class FactoryTest : public BoxTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(FactoryTest, BuildsTheKindTheFlagsAsk) {
    FactoryCase const& c = GetParam();
    // The assignment also checks at compile time that the template's signature fits the
    // framework's factory type.
    meta::CollectionFactory const factory = &CollectionFactories::createCollection<Item>;
    std::unique_ptr<AbstractOwnedCollection> const made(factory(box, c.property()));
    auto* const collection = dynamic_cast<ReferenceCollection*>(made.get());
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->empty());
    EXPECT_EQ(collection->getCollectionType(), meta::Type(Item::metaClass()));
    EXPECT_EQ(collection->getOwner(), box.getImpl());
    EXPECT_EQ(collection->getOpposite(), nullptr);
    EXPECT_EQ(collection->getCollectionProperty(), c.property());
    qm::zero::GenericCollectionInterface& view = *collection->getGenericInterface();
    EXPECT_EQ(view.isSequenceInterface(), c.sequence);
    EXPECT_FALSE(view.isMapInterface());
    EXPECT_FALSE(view.isMultimapInterface());
    EXPECT_EQ(dynamic_cast<Box::ItemSequence*>(collection) != nullptr, c.sequence);
    EXPECT_EQ(dynamic_cast<Box::ItemSet*>(collection) != nullptr, !c.sequence);

    // The abstract base's collection takes subclasses; a second add of one element counts only
    // where twins are allowed; only a containment records anything on the element.
    Item const a = item(u"a");
    SubItem const sub = SubItem::create(model, u"sub");
    view.genericAdd(a);
    view.genericAdd(sub);
    view.genericAdd(a);
    // Three adds of two elements: orderedWithTwins ends with 3, while orderedContainment and the
    // sets end with 2 because the second add of a is ignored.
    EXPECT_EQ(view.genericSize(), c.sequence && !c.unique ? 3u : 2u);
    EXPECT_EQ(a.container() == box, c.contains);
    // Holder is the end that a box's links maintain, so it would be set for orderedWithOpposite if
    // the factory had passed the opposite on.
    EXPECT_FALSE(a.holder());
    EXPECT_FALSE(sub.container() && !c.contains);
}

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Properties, FactoryTest, ::testing::ValuesIn(cases),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
} // namespace coltest
