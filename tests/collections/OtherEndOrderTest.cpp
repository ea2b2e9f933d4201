// When a sequence or a set tells an element's other end: an entering element hears of its owner
// once it is held, a leaving one while it is still held, and a slot assignment tells the new
// element before the old one. Elements here note what they hear and what the collection held at
// that moment.

#include "coltest/Testing.hpp"

#include <functional>
#include <stdexcept>
#include <string>

namespace coltest {
namespace {

using Names = std::vector<std::u16string>;
using Sequence = Box::ItemSequence;
using Set = Box::ItemSet;
using qm::zero::REPLACE_EXISTING;
using qm::zero::THROW_ON_COLLISION;

// What an element heard through its opposite end, and whether the watched collection held it then.
struct Heard {
    std::u16string element;
    char const* call;
    bool held;
    bool operator==(Heard const&) const = default;
};

void PrintTo(Heard const& h, std::ostream* os) {
    *os << std::string(h.element.begin(), h.element.end()) << ' ' << h.call << (h.held ? " held" : " not held");
}

std::vector<Heard> g_heard;
qm::zero::ReferenceCollection const* g_watched = nullptr;
// The element of this name refuses, once, to let go of its owner.
std::u16string g_refusesToLeave;

bool watchedHolds(ModelElement::Impl const* element) {
    for (ModelElement const& held : g_watched->getAllValuesAndProxies()) {
        if (held.getImpl() == element) {
            return true;
        }
    }
    return false;
}

class ListeningItem : public Item::Impl {
public:
    using Item::Impl::Impl;

    void inverseAdd(ModelElement const& other, meta::Property const& property) override {
        g_heard.push_back({getName(), "add", watchedHolds(this)});
        Item::Impl::inverseAdd(other, property);
    }
    void inverseRemove(ModelElement const& other, meta::Property const& property) override {
        g_heard.push_back({getName(), "remove", watchedHolds(this)});
        if (!g_refusesToLeave.empty() && g_refusesToLeave == getName()) {
            g_refusesToLeave.clear();
            throw std::runtime_error("other end refused");
        }
        Item::Impl::inverseRemove(other, property);
    }
};

class OrderTest : public BoxTest {
protected:
    ~OrderTest() override {
        g_watched = nullptr;
        g_heard.clear();
        g_refusesToLeave.clear();
    }

    Item listening(std::u16string const& name) { return Item(new ListeningItem(model, boost::uuids::uuid(), name)); }

    // Starts listening to the calls the collection makes from now on.
    void watch(qm::zero::ReferenceCollection const& collection) {
        g_watched = &collection;
        g_heard.clear();
    }
};

TEST_F(OrderTest, ASequenceTellsEnteringElementsOnceHeldAndLeavingOnesWhileStillHeld) {
    Sequence& links = box.links();
    Item const k1 = listening(u"k1");
    Item const k2 = listening(u"k2");
    Item const k3 = listening(u"k3");
    watch(links);

    links.push_back(k1);
    links.insert(links.begin(), k2);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{u"k1", "add", true}, {u"k2", "add", true}}));

    // The new element first, then the old one, which is still in its slot.
    g_heard.clear();
    links.replace(links.begin(), k3);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{u"k3", "add", false}, {u"k2", "remove", true}}));
    EXPECT_EQ(namesOf(links), (Names{u"k3", u"k1"}));

    g_heard.clear();
    links.erase(links.begin());
    links.getGenericInterface()->genericClear();
    EXPECT_EQ(g_heard, (std::vector<Heard>{{u"k3", "remove", true}, {u"k1", "remove", true}}));
    EXPECT_TRUE(links.empty());
}

// A set over the same feature pair, built directly: the factory never gives one an opposite.
TEST_F(OrderTest, ASetTellsEnteringElementsOnceHeldAndLeavingOnesWhileStillHeld) {
    Set set(ModelElement::CollectionPrivateTag{}, box.getImpl(), Metamodel::get().of(LINKS).getImpl(),
            Metamodel::get().of(HOLDER).getImpl());
    Item const k1 = listening(u"k1");
    Item const k2 = listening(u"k2");
    watch(set);

    set.insert(k1);
    set.getGenericInterface()->genericAdd(k2);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{u"k1", "add", true}, {u"k2", "add", true}}));
    EXPECT_EQ(k1.holder(), box);

    g_heard.clear();
    set.getGenericInterface()->genericRemove(k1);
    set.getGenericInterface()->genericClear();
    EXPECT_EQ(g_heard, (std::vector<Heard>{{u"k1", "remove", true}, {u"k2", "remove", true}}));
    EXPECT_FALSE(k1.holder());
    EXPECT_FALSE(k2.holder());
}

// A map tells the same way. A replacing insert tells the displaced element while it is still filed,
// then the new one once filed. Where the feature has both an opposite and a containment, the
// opposite end is what hears.
TEST_F(OrderTest, AMapTellsEnteringElementsOnceHeldAndLeavingOnesWhileStillHeld) {
    for (Box::ItemMap* map : {&box.index(), &box.items()}) {
        Item const displaced = listening(u"k");
        Item const arriving = listening(u"k");
        Item const m = listening(u"m");
        watch(*map);

        map->insert(displaced, THROW_ON_COLLISION);
        map->getGenericInterface()->genericAdd(m);
        map->insert(arriving, REPLACE_EXISTING);
        EXPECT_EQ(g_heard, (std::vector<Heard>{{u"k", "add", true}, {u"m", "add", true}, {u"k", "remove", true},
                                               {u"k", "add", true}}));
        EXPECT_EQ((*map)[u"k"], arriving);

        g_heard.clear();
        map->getGenericInterface()->genericRemove(m);
        map->getGenericInterface()->genericClear();
        EXPECT_EQ(g_heard, (std::vector<Heard>{{u"m", "remove", true}, {u"k", "remove", true}}));
        for (Item const& e : {displaced, arriving, m}) {
            EXPECT_FALSE(e.indexedBy());
            EXPECT_FALSE(e.container());
        }
    }
}

// An other end that refuses inside an erase stops it before any entry goes; the change rolls back
// with the transaction it ran in, the other ends already told included.
TEST_F(OrderTest, AMapKeepsItsEntriesWhenAnOtherEndRefusesToLetGo) {
    Box::ItemMap& map = box.index();
    Item const a = listening(u"a");
    Item const b = listening(u"b");
    Item const c = listening(u"c");
    watch(map);
    for (Item const& e : {a, b, c}) {
        map.insert(e, THROW_ON_COLLISION);
    }
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        g_refusesToLeave = u"b";
        EXPECT_THROW(map.getGenericInterface()->genericClear(), std::runtime_error);
        EXPECT_EQ(namesOf(map), (Names{u"a", u"b", u"c"}));
        EXPECT_FALSE(a.indexedBy());
        EXPECT_THROW(transaction.commit(), qm::zero::TransactionAborted);
    }
    EXPECT_EQ(namesOf(map), (Names{u"a", u"b", u"c"}));
    EXPECT_EQ(a.indexedBy(), box);

    // Without a transaction of the caller, the change's own rolls back at once.
    g_refusesToLeave = u"b";
    EXPECT_THROW(map.erase(std::next(map.begin())), std::runtime_error);
    EXPECT_EQ(namesOf(map), (Names{u"a", u"b", u"c"}));
    EXPECT_EQ(b.indexedBy(), box);
}

} // namespace
} // namespace coltest
