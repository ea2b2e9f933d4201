// A collection's seldom parts (its untyped view, and the pending proxies of a keyed or unordered
// collection or a sequence's filter) share one block, made by whichever part is used first. Each
// part must work when it came first or alone, undo and redo must bring the proxies back in a
// collection that had no block, and a first use whose allocation fails must leave the collection
// as it was, with nothing left allocated.

#include "coltest/Testing.hpp"

#include "CountingHeap.hpp"

#include <functional>
#include <new>

namespace coltest {
namespace {

using qm::zero::ReferenceCollection;
using Impls = std::vector<ModelElement::Impl*>;

// Over the box's sources feature, with the filter switched on by the caller.
class FilterableSequence : public Box::ItemSequence {
public:
    explicit FilterableSequence(Box const& owner)
        : Box::ItemSequence(ModelElement::CollectionPrivateTag{}, owner.getImpl(), false,
                            Metamodel::get().of(SOURCES).getImpl(), nullptr) {}
    using Box::ItemSequence::enableFilter;
};

// One box whose collections hold an element each, a proxy ready to enter, and a filterable
// sequence holding the same element.
struct Scene {
    Model model = Model::create(u"seldom");
    Box box = Box::create(model);
    Item held = Item::create(model, u"held");
    Item target = Item::create(model, u"target");
    Item proxy = makeProxy(model, target);
    FilterableSequence filtered{box};

    Scene() {
        box.index().insert(held, qm::zero::THROW_ON_COLLISION);
        box.crowd().insert(held);
        box.tags().insert(held);
        box.links().push_back(held);
        filtered.push_back(held);
        model->clearUndoHistory();
    }
};

ReferenceCollection& collectionOf(Scene& s, BoxFeature feature) {
    return feature == SOURCES ? static_cast<ReferenceCollection&>(s.filtered) : s.box.collection(feature);
}

Impls held(ReferenceCollection const& collection) {
    Impls impls;
    for (ModelElement const& element : collection.getAllValuesAndProxies()) {
        impls.push_back(element.getImpl());
    }
    return impls;
}

// The pending proxies of a keyed or unordered feature; sequences keep none.
std::size_t pending(Scene& s, BoxFeature feature) {
    auto count = [](auto const* table) { return table == nullptr ? 0 : table->size(); };
    switch (feature) {
    case INDEX: return count(s.box.index().proxyTable());
    case CROWD: return count(s.box.crowd().proxyTable());
    case TAGS: return count(s.box.tags().proxyTable());
    default: return 0;
    }
}

struct FirstUse {
    char const* what;
    BoxFeature feature;
    std::function<void(Scene&)> use;
    // The use adds the scene's proxy; else it leaves the contents alone.
    bool addsProxy;
};

// What the collection holds, proxies included, after the use.
Impls afterUse(FirstUse const& use, Impls contents, Scene const& s) {
    if (use.addsProxy) {
        contents.push_back(s.proxy.getImpl());
    }
    return contents;
}

std::vector<FirstUse> const& firstUses() {
    auto viewOf = [](BoxFeature f) {
        return [f](Scene& s) { collectionOf(s, f).getGenericInterface(); };
    };
    auto proxyInto = [](BoxFeature f) {
        return [f](Scene& s) { s.box.collection(f).basicAddWithProxy(s.proxy); };
    };
    static std::vector<FirstUse> const all = {
        {"view of a map", INDEX, viewOf(INDEX), false},
        {"view of a multimap", CROWD, viewOf(CROWD), false},
        {"view of a set", TAGS, viewOf(TAGS), false},
        {"view of a sequence", LINKS, viewOf(LINKS), false},
        {"proxy in a map", INDEX, proxyInto(INDEX), true},
        {"proxy in a multimap", CROWD, proxyInto(CROWD), true},
        {"proxy in a set", TAGS, proxyInto(TAGS), true},
        {"filter of a sequence", SOURCES, [](Scene& s) { s.filtered.enableFilter(); }, false},
    };
    return all;
}

// Whichever part comes first, the others are still made on their own first use, and the view
// drives the whole collection.
TEST(SeldomParts, EachPartWorksWhenUsedFirstOrAlone) {
    for (FirstUse const& first : firstUses()) {
        SCOPED_TRACE(first.what);
        Scene s;
        ReferenceCollection& collection = collectionOf(s, first.feature);
        Impls const expected = afterUse(first, held(collection), s);
        first.use(s);
        EXPECT_EQ(held(collection), expected);
        std::size_t const proxies = pending(s, first.feature);

        qm::zero::GenericCollectionInterface* const view = collection.getGenericInterface();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(collection.getGenericInterface(), view);
        std::size_t const size = view->genericSize();
        Item const added = Item::create(s.model, u"added");
        view->genericAdd(added);
        EXPECT_EQ(view->genericSize(), size + 1);
        EXPECT_TRUE(view->genericContains(added));
        EXPECT_TRUE(view->genericContains(s.held));
        EXPECT_EQ(pending(s, first.feature), proxies);

        // A proxy after the view waits in the table beside what the view added.
        if (first.feature == INDEX || first.feature == CROWD || first.feature == TAGS) {
            s.box.collection(first.feature).basicAddWithProxy(s.proxy);
            EXPECT_EQ(pending(s, first.feature), 1u);
            EXPECT_EQ(held(collection).back(), s.proxy.getImpl());
            EXPECT_EQ(view->genericSize(), size + 1);
        }
        if (first.feature == SOURCES) {
            EXPECT_TRUE(s.filtered.contains(s.held));
            EXPECT_TRUE(s.filtered.contains(added));
            EXPECT_FALSE(s.filtered.contains(s.target));
        }
    }
}

// Every allocation of a first use fails in turn: the collection keeps what it held and no proxy,
// nothing stays allocated and no change set is left; then the use succeeds.
TEST(SeldomParts, AFailedFirstUseLeavesNothing) {
    for (FirstUse const& first : firstUses()) {
        SCOPED_TRACE(first.what);
        bool succeeded = false;
        for (long failing = 0; !succeeded && failing < 64; ++failing) {
            SCOPED_TRACE(failing);
            Scene s;
            ReferenceCollection& collection = collectionOf(s, first.feature);
            Impls const before = held(collection);
            long long const heap = corvane::bench::liveHeapBytes();
            succeeded = corvane::bench::completesWhenAllocationFails(failing, [&] { first.use(s); });
            if (succeeded) {
                EXPECT_EQ(held(collection), afterUse(first, before, s));
                break;
            }
            EXPECT_EQ(held(collection), before);
            EXPECT_EQ(pending(s, first.feature), 0u);
            EXPECT_EQ(s.model->getUndoDepth(), 0u);
            EXPECT_FALSE(s.model->isTransactionOpen());
            EXPECT_EQ(corvane::bench::liveHeapBytes(), heap);
            // The next use goes through.
            first.use(s);
            EXPECT_EQ(held(collection), afterUse(first, before, s));
        }
        EXPECT_TRUE(succeeded);
    }
}

// Undo and redo of changes that bring a proxy table into a collection without one, and take it
// away again: the collection comes back exactly at every step.
TEST(SeldomParts, UndoAndRedoBringTheProxiesBack) {
    struct Way {
        char const* what;
        BoxFeature feature;
        std::function<void(Scene&)> change;
    };
    auto copyFromABoxWithAProxy = [](BoxFeature f) {
        return [f](Scene& s) {
            Box const source = Box::create(s.model);
            source.collection(f).basicAddWithProxy(s.proxy);
            qm::zero::Transaction transaction = s.model->beginTransaction();
            s.box.collection(f).basicCopyValues(source.collection(f));
            transaction.commit();
        };
    };
    auto proxyThenView = [](BoxFeature f) {
        return [f](Scene& s) {
            qm::zero::Transaction transaction = s.model->beginTransaction();
            s.box.collection(f).basicAddWithProxy(s.proxy);
            s.box.collection(f).getGenericInterface()->genericRemove(s.held);
            transaction.commit();
        };
    };
    std::vector<Way> const ways = {
        {"a proxy into a map", INDEX, [](Scene& s) { s.box.index().basicAddWithProxy(s.proxy); }},
        {"a proxy into a set", TAGS, [](Scene& s) { s.box.tags().basicAddWithProxy(s.proxy); }},
        {"a copy into a map", INDEX, copyFromABoxWithAProxy(INDEX)},
        {"a copy into a multimap", CROWD, copyFromABoxWithAProxy(CROWD)},
        {"a proxy, then the view, in a set", TAGS, proxyThenView(TAGS)},
        {"a proxy, then the view, in a map", INDEX, proxyThenView(INDEX)},
    };
    for (Way const& way : ways) {
        SCOPED_TRACE(way.what);
        Scene s;
        ReferenceCollection& collection = s.box.collection(way.feature);
        Impls const before = held(collection);
        way.change(s);
        Impls const after = held(collection);
        ASSERT_EQ(pending(s, way.feature), 1u);
        for (int round = 0; round < 2; ++round) {
            s.model->undo();
            EXPECT_EQ(held(collection), before);
            EXPECT_EQ(pending(s, way.feature), 0u);
            s.model->redo();
            EXPECT_EQ(held(collection), after);
            EXPECT_EQ(pending(s, way.feature), 1u);
        }
        // Cleared and the proxy resolved, then rolled back: the same again.
        withRolledBackTransaction(s.model, [&] {
            collection.basicClear();
            collection.resolveLocal();
        });
        EXPECT_EQ(held(collection), after);
        EXPECT_EQ(pending(s, way.feature), 1u);
    }
}

} // namespace
} // namespace coltest
