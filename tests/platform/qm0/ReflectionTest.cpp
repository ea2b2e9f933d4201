// The element base's reflective defaults: the framework's own feature, unknown properties,
// reflective invocation through installed invokers.
#include "Support.hpp"

#include <gtest/gtest.h>

using namespace qm0test;
using qm::zero::ModelElement;

namespace {

// Leaves its result on the element instead of returning it: invoke stores twice its integer
// argument as the item's size and answers boost::none. Runs are counted through a borrowed
// pointer, so the counter must outlive the invoker.
struct Doubler : meta::AbstractMethodInvoker {
    int* calls;
    explicit Doubler(int* c) : calls(c) {}
    boost::optional<Value> invoke(ModelElement const& element, std::vector<Value> const& args) override
    {
        ++*calls;
        Item item = Item::from(element);
        // at() turns an empty argument list into std::out_of_range instead of an undefined read.
        long n = qmtest::values::readInteger(args.at(0), meta::MetaRegistry::getInstance()->getType(u"Integer64"));
        item->setSize(2 * n);
        return boost::none;
    }
};

// Adds two operations to Item's metaclass, one with an invoker and one without, so that both
// outcomes of a reflective call can be tested.
struct Ops : meta::AbstractMetaPackage {
    meta::Operation withInvoker, without;
    // The Doubler keeps this member's address, so an Ops has to stay where it was constructed.
    int calls = 0;
    Ops()
    {
        auto* r = meta::MetaRegistry::getInstance();
        Transaction t = r->getModel()->beginTransaction(true);
        withInvoker = createOperation(u"double", boost::uuids::uuid{{0x0d, 0x0e, 0x3c, 0x52, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0x03, 1}});
        without = createOperation(u"nothing", boost::uuids::uuid{{0x0d, 0x0e, 0x3c, 0x52, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0x03, 2}});
        withInvoker->setOwningType(Item::metaClass());
        without->setOwningType(Item::metaClass());
        setInvoker(withInvoker, new Doubler(&calls));
        t.commit();
    }
};

Ops& ops()
{
    // Built on the first call and never deleted: the operations are added to Item once per
    // process, and the counter the Doubler points to stays valid until the end.
    static Ops* o = new Ops();
    return *o;
}

} // namespace

TEST(Reflection, InvokeRunsTheInstalledInvoker)
{
    Model model = Model::create();
    Item item = Item::create(model);
    std::vector<Value> args{qmtest::values::integer(meta::MetaRegistry::getInstance()->getType(u"Integer64"), 21)};
    // The Doubler receives 21, sets the size to 2 * 21 = 42 and returns boost::none, which is why
    // the result tests false.
    EXPECT_FALSE(item->invoke(ops().withInvoker, args, ModelElement::Impl::PUBLIC_ACCESS));
    EXPECT_EQ(ops().calls, 1);
    EXPECT_EQ(item->getSize(), 42);
    EXPECT_EQ(Item::metaClass()->getOperationByName(u"double"), ops().withInvoker);
    // Same element and arguments; the operation differs in having no invoker, and the call throws
    // instead of being ignored.
    EXPECT_THROW(item->invoke(ops().without, args, ModelElement::Impl::PUBLIC_ACCESS), qm::zero::StandinError);
}

TEST(Reflection, FrameworkFeatureAndUnknownProperties)
{
    Model model = Model::create();
    Folder folder = Folder::create(model);
    Item item = Item::create(model);
    folder->getChildren().push_back(item);
    meta::Property own = item->getPropertyByIndex(0);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getFeatureIndex(), 0);
    EXPECT_EQ(Item::metaClass()->getFeatureByIndex(0), own);
    EXPECT_EQ(Item::metaClass()->getFeatureCount(), Item::Impl::FEATURE_COUNT);
    EXPECT_EQ(qmtest::SpecialItem::metaClass()->getFeatureCount(), qmtest::SpecialItem::Impl::FEATURE_COUNT);
    // item already sits in folder here, yet the reflective getters show feature 0 as unset and
    // without a value. The container appears under this feature only in the undo record below.
    EXPECT_FALSE(item->hasPropertyValue(own, ModelElement::Impl::PUBLIC_ACCESS));
    EXPECT_EQ(item->getPropertyValue(own, ModelElement::Impl::PUBLIC_ACCESS).getKind(), qm::zero::ValueMeta::NO_VALUE);
    // A property of another class is unknown to the element.
    meta::Property foreign = MetaPackageQmtest::getInstance()->folder_title;
    EXPECT_THROW(item->getPropertyValue(foreign, ModelElement::Impl::PUBLIC_ACCESS), qm::zero::StandinError);
    EXPECT_THROW(item->inverseAdd(folder.toElement(), foreign), qm::zero::StandinError);
    // An index out of range answers an empty property; it does not throw as a foreign property
    // does.
    EXPECT_FALSE(item->getPropertyByIndex(99));

    // The base undo record knows the old container under the framework's feature.
    Transaction t = model->beginTransaction(false);
    std::unique_ptr<ModelElement::Impl::Storage> storage(item->createStorage());
    storage->setOldContainer(item->container(), item->containmentFeature());
    Value old = storage->getOldValue(own, ModelElement::Impl::NO_PROXY_RESOLVE);
    ASSERT_EQ(old.getKind(), qm::zero::ValueMeta::SINGLE);
    // The payload is an untyped pointer. Reading it as a ModelElement fits a SINGLE value, so the
    // kind is asserted first.
    EXPECT_EQ(static_cast<ModelElement*>(old.getPayload())->getImpl(), folder.getImpl());
    t.rollBack();
}

TEST(Reflection, TagsAreDistinctObjects)
{
    using Tag = ModelElement::Impl::ReflectionPrivateTag;
    // Addresses are compared, not contents: the names on Impl must refer to the very objects of
    // the tag class, since a copy would have another address.
    EXPECT_NE(&Tag::PUBLIC_ACCESS, &Tag::IN_MEMORY_ONLY);
    EXPECT_NE(&Tag::IN_MEMORY_ONLY, &Tag::NO_PROXY_RESOLVE);
    EXPECT_EQ(&ModelElement::Impl::PUBLIC_ACCESS, &Tag::PUBLIC_ACCESS);
    EXPECT_EQ(&ModelElement::Impl::NO_PROXY_RESOLVE, &Tag::NO_PROXY_RESOLVE);
}

// The changed bits answer the same before and after a bitset was asked for, also when they change
// afterwards and when a bit beyond the feature count grows the record, within its word (up to 56
// features, the count beside the bits) or past it.
TEST(Reflection, ChangedBitsStayConsistentAcrossTheBitsetView)
{
    // One record starting with the given feature count. setBefore is applied before any bitset is
    // requested; clearAfter and setAfter follow, in that order, once the bitset exists.
    struct Case {
        unsigned long features;
        std::vector<unsigned long> setBefore;
        unsigned long clearAfter;
        unsigned long setAfter;
    };
    Case const cases[] = {
        {6, {1, 4}, 1, 5},
        {64, {0, 63}, 63, 62},
        {6, {2}, 2, 70},   // grows past one word after the bitset was made
        {70, {3, 69}, 69, 64},
        {6, {}, 0, 90},
        {6, {2, 40}, 2, 55},  // grows within the word before the bitset
        {6, {2, 60}, 60, 1},  // grows past the word before the bitset
        {56, {0, 55}, 55, 56},
        {57, {56}, 56, 0},
        {0, {}, 0, 0},
    };
    Model model = Model::create(u"bits");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.features);
        ModelElement::Impl::Storage storage(boost::uuids::uuid{}, model, Item::metaClass(), c.features);
        for (unsigned long i : c.setBefore) {
            storage.setChanged(i);
        }
        std::vector<unsigned long> expected = c.setBefore;
        unsigned long count = c.features;
        // Setting a bit past the end grows the record to index + 1: {6, {2, 40}} gives 41, while
        // {6, {1, 4}} stays at 6.
        for (unsigned long i : c.setBefore) {
            count = std::max(count, i + 1);
        }
        // Without the bitset view.
        EXPECT_EQ(storage.getFeatureCount(), count);
        EXPECT_EQ(storage.anyChanged(), !expected.empty());
        // Runs two indexes past the count, where the answer must be false.
        for (unsigned long i = 0; i < count + 2; ++i) {
            EXPECT_EQ(storage.isChanged(i), std::find(expected.begin(), expected.end(), i) != expected.end()) << i;
        }
        // Compares the bitset with the single-bit queries. expected is captured by reference, so
        // the second call checks against the updated list.
        auto check = [&] {
            boost::dynamic_bitset<> const& bits = storage.getChangedBits();
            EXPECT_EQ(bits.size(), storage.getFeatureCount());
            EXPECT_EQ(bits.count(), expected.size());
            EXPECT_EQ(storage.anyChanged(), !expected.empty());
            for (unsigned long i = 0; i < storage.getFeatureCount() + 2; ++i) {
                bool const want = std::find(expected.begin(), expected.end(), i) != expected.end();
                EXPECT_EQ(storage.isChanged(i), want) << i;
                // dynamic_bitset::test requires an index below size(), while isChanged is also
                // asked beyond it.
                if (i < bits.size()) {
                    EXPECT_EQ(bits.test(i), want) << i;
                }
            }
        };
        check();
        storage.clearChanged(c.clearAfter);
        std::erase(expected, c.clearAfter);
        storage.setChanged(c.setAfter);
        // setAfter is never among the bits still set, so expected holds no duplicates and its size
        // can be compared with bits.count().
        expected.push_back(c.setAfter);
        // Clearing does not shrink the record: {6, {2, 60}, 60, 1} still has 61 features after bit
        // 60 is cleared.
        EXPECT_EQ(storage.getFeatureCount(), std::max(count, c.setAfter + 1));
        check();
    }
}
