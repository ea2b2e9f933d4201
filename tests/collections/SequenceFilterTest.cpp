// A sequence may carry a filter of its elements' UUIDs that contains() consults before it scans.
// Nothing in the system switches one on, but one that is on must never hide a held element:
// whatever puts a handle into a slot (insertion, resolution in place, the framework's replacement,
// copying and restoring) has to keep it in step.

#include "coltest/Testing.hpp"

#include <functional>

namespace coltest {
namespace {

using Names = std::vector<std::u16string>;
using Sequence = Box::ItemSequence;

// Over the box's sources feature: no opposite, no containment, so membership is the filter and
// the scan.
class FilteredSequence : public Sequence {
public:
    FilteredSequence(Box const& owner, bool unique)
        : Sequence(ModelElement::CollectionPrivateTag{}, owner.getImpl(), unique, Metamodel::get().of(SOURCES).getImpl(),
                   nullptr) {
        enableFilter();
    }
};

class FilterTest : public BoxTest {
public:
    // The cases of the tables below reach the fixture from outside.
    using BoxTest::model;
    using BoxTest::item;

    FilteredSequence unique{box, true};
    FilteredSequence twins{box, false};
    std::vector<Item> pool;

    Item made(std::u16string const& name) {
        pool.push_back(item(name));
        return pool.back();
    }

    // A proxy in this model that no model can resolve.
    Item unresolvable() {
        qm::zero::ProxyId const id(qm::zero::ElementId(u"0b5e0000-0000-4000-8000-00000000f11e", u"coltest.Item"),
                                   boost::none);
        return Item(static_cast<Item::Impl*>(model->createProxy(Item::metaClass(), id).getImpl()));
    }

    // Whether a slot holds the element itself, found by a plain scan.
    static bool scanned(Sequence const& sequence, Item const& element) {
        for (ModelElement const& slot : sequence.getAllValuesAndProxies()) {
            if (slot.getImpl() == element.getImpl()) {
                return true;
            }
        }
        return false;
    }

    void expectTruthful(Sequence const& sequence) {
        for (Item const& element : pool) {
            EXPECT_EQ(sequence.contains(element), scanned(sequence, element)) << "element " << std::string(element.name().begin(), element.name().end());
        }
    }
};

struct FilterCase {
    char const* name;
    std::function<void(FilterTest&, Sequence&)> change;
};

void PrintTo(FilterCase const& c, std::ostream* os) { *os << c.name; }

class FilterCaseTest : public FilterTest, public ::testing::WithParamInterface<FilterCase> {};

FilterCase const filterCases[] = {
    {"insertedProxyResolvedWhenRead",
     [](FilterTest& t, Sequence& s) {
         s.insert(s.end(), makeProxy(t.model, t.made(u"a")));
         s.getAllValues();
     }},
    {"resolvedThroughAPosition",
     [](FilterTest& t, Sequence& s) {
         s.insert(s.begin(), makeProxy(t.model, t.made(u"a")));
         *s.begin();
     }},
    {"frameworkReplacesAProxy",
     [](FilterTest& t, Sequence& s) {
         s.push_back(t.unresolvable());
         s.replaceProxy(t.made(u"b"), 0);
     }},
    {"proxyToFoundByTheFramework",
     [](FilterTest& t, Sequence& s) {
         s.basicAdd(makeProxy(t.model, t.made(u"c")));
         EXPECT_TRUE(s.basicContainsProxyTo(t.pool.back()));
     }},
    {"copiedFromAnotherSequence",
     [](FilterTest& t, Sequence& s) {
         s.push_back(t.made(u"gone"));
         Sequence source(ModelElement::CollectionPrivateTag{}, nullptr, false, Metamodel::get().of(SOURCES).getImpl(),
                         nullptr);
         source.basicAdd(t.made(u"d"));
         source.basicAdd(t.made(u"e"));
         s.basicCopyValues(source);
     }},
    {"clearedAndRefilled",
     [](FilterTest& t, Sequence& s) {
         s.push_back(t.made(u"a"));
         s.basicClear();
         s.push_back(t.pool.back());
         s.push_back(t.made(u"b"));
     }},
    {"replacedSlotByPosition",
     [](FilterTest& t, Sequence& s) {
         s.push_back(t.made(u"a"));
         s.push_back(t.unresolvable());
         s.replace(s.begin(), t.made(u"b"));
         s.replace(s.begin() + 1, t.made(u"c"));
     }},
    {"twiceHeldOnceRemoved",
     [](FilterTest& t, Sequence& s) {
         s.basicAdd(t.made(u"a"));
         s.basicAdd(t.pool.back());
         s.push_back(t.made(u"b"));
         s.basicRemove(t.pool.front());
         s.erase(s.begin());
     }},
    {"erasedAndMovedAround",
     [](FilterTest& t, Sequence& s) {
         for (char16_t const* name : {u"a", u"b", u"c", u"d"}) {
             s.push_back(t.made(name));
         }
         s.getGenericInterface()->genericEnsureAt(t.pool[3], 0);
         s.erase(s.begin() + 1, s.begin() + 3);
         s.getGenericInterface()->genericRemove(t.pool[0]);
     }},
};

TEST_P(FilterCaseTest, NeverHidesAHeldElement) {
    for (Sequence* s : {static_cast<Sequence*>(&unique), static_cast<Sequence*>(&twins)}) {
        pool.clear();
        GetParam().change(*this, *s);
        expectTruthful(*s);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, FilterCaseTest, ::testing::ValuesIn(filterCases),
                         [](auto const& info) { return std::string(info.param.name); });

// A unique sequence asks the filter before it takes an element: one that lied would let a second
// copy in.
TEST_F(FilterTest, UniqueSequenceRefusesASecondCopyAfterARestore) {
    Item const a = made(u"a");
    Sequence source(ModelElement::CollectionPrivateTag{}, nullptr, true, Metamodel::get().of(SOURCES).getImpl(), nullptr);
    source.push_back(a);
    unique.basicCopyValues(source);
    unique.push_back(a);
    unique.insert(unique.end(), makeProxy(model, made(u"b")));
    unique.getAllValues();
    unique.push_back(pool.back());
    EXPECT_EQ(namesOf(unique), (Names{u"a", u"b"}));
}

} // namespace
} // namespace coltest
