// Ordered element sequences: uniqueness, order after every edit, the other ends, the untyped view,
// proxies held in place and resolved when read, and rollback.

#include "coltest/Testing.hpp"

namespace coltest {
namespace {

using qm::zero::GenericSequenceInterface;
using Names = std::vector<std::u16string>;
using Sequence = Box::ItemSequence;

// Shared ground for the sequence tests. Helpers reach the box's sequences by feature, typed
// through seq() or untyped through generic(), and build the items that fill them. Expectations
// compare name lists: namesOf() reads a sequence and so resolves proxies on the way, while slots()
// shows what is stored and leaves it alone.
class SequenceTest : public BoxTest {
protected:
    // A second model, for elements that a proxy in `model` can reach only by crossing models.
    Model elsewhere = Model::create(u"elsewhere");

    // The cast is unchecked, so f must name a feature whose collection is an Item sequence.
    Sequence& seq(BoxFeature f) const { return static_cast<Sequence&>(box.collection(f)); }
    // A reference dynamic_cast throws std::bad_cast if the view is not a sequence interface, so a
    // wrong feature fails the test instead of corrupting it.
    GenericSequenceInterface& generic(BoxFeature f) { return dynamic_cast<GenericSequenceInterface&>(view(f)); }

    // Fills the sequence with new items of these names and returns them.
    std::vector<Item> fill(BoxFeature f, Names const& names) {
        std::vector<Item> made;
        for (std::u16string const& name : names) {
            made.push_back(item(name));
            // Goes through push_back and not a basic member, so the other end is recorded as well,
            // and each item is a change of its own that undo can take back.
            seq(f).push_back(made.back());
        }
        return made;
    }

    // Every slot as held: a name, or "~" for a proxy.
    static Names slots(Sequence const& s) {
        Names names;
        // This accessor hands out proxies unresolved; a resolving read here would change the very
        // state the caller wants to see.
        for (ModelElement const& e : s.getAllValuesAndProxies()) {
            names.push_back(e->isProxy() ? u"~" : nameOf(e));
        }
        return names;
    }

    // A proxy in this model that no model can resolve.
    Item unresolvable() {
        qm::zero::ProxyId const id(qm::zero::ElementId(u"0b5e0000-0000-4000-8000-00000000dead", u"coltest.Item"), boost::none);
        // The downcast holds because the proxy is created for Item's own class.
        return Item(static_cast<Item::Impl*>(model->createProxy(Item::metaClass(), id).getImpl()));
    }

    // Returns a handle to an element already destroyed. Creating the item opens no change set but
    // destroying it opens one, which tests that count change sets must allow for.
    Item dead(std::u16string const& name) {
        Item const e = item(name);
        e->destroy();
        return e;
    }
};

// What the other end of each sequence kind records.
struct SequenceKind {
    BoxFeature feature;
    char const* name;
    // Whether a second push of a held element is dropped; selects the expected result in the
    // push_back test.
    bool unique;
    // Tells whether the element's own end names the box. It must match the feature, since each
    // kind is recorded at a different end.
    bool (*recorded)(Item const&, Box const&);
};

bool holds(Item const& e, Box const& b) { return e.holder() == b; }
bool contains(Item const& e, Box const& b) { return e.container() == b; }
bool memberOf(Item const& e, Box const& b) { return e.memberOf() == b; }
// Stands in for SOURCES, where the element records nothing, so that tests can compare every kind's
// answer with `feature != SOURCES`.
bool never(Item const&, Box const&) { return false; }
bool nothing(Item const& e) { return !e.holder() && !e.container(); }

SequenceKind const kinds[] = {
    {LINKS, "links", true, &holds},
    {SOURCES, "sources", false, &never},
    {PARTS, "parts", true, &contains},
    {MEMBERS, "members", true, &memberOf},
};

// WithParamInterface adds only GetParam(). TestWithParam would bring in a second ::testing::Test
// base beside the one SequenceTest already has.
class SequenceKindTest : public SequenceTest, public ::testing::WithParamInterface<SequenceKind> {
protected:
    Sequence& s() { return seq(GetParam().feature); }
    GenericSequenceInterface& g() { return generic(GetParam().feature); }
};

TEST_P(SequenceKindTest, PushBackAppendsKeepsTheOtherEndAndHonoursUniqueness) {
    std::vector<Item> const made = fill(GetParam().feature, {u"a", u"b"});
    EXPECT_EQ(namesOf(s()), (Names{u"a", u"b"}));
    EXPECT_EQ(GetParam().recorded(made[0], box), GetParam().feature != SOURCES);

    std::size_t const before = changeSets();
    s().push_back(made[0]);
    // A null handle and, on the next line, a destroyed element are dropped without an error, also
    // where duplicates are allowed.
    s().push_back(Item());
    s().push_back(dead(u"gone"));
    if (GetParam().unique) {
        EXPECT_EQ(namesOf(s()), (Names{u"a", u"b"}));
    } else {
        EXPECT_EQ(namesOf(s()), (Names{u"a", u"b", u"a"}));
    }
    // For a unique kind all three pushes open nothing, which leaves the one change from destroy().
    // SOURCES also takes made[0] again, so it counts 1 + 1 = 2.
    EXPECT_EQ(changeSets(), before + (GetParam().unique ? 1 : 2));  // the destroyed element's own
}

TEST_P(SequenceKindTest, RemovalsUndoTheBookkeeping) {
    std::vector<Item> const made = fill(GetParam().feature, {u"a", u"b", u"c", u"d"});
    // Taking b out of a, b, c, d moves c into slot 1, and the returned iterator points there.
    auto const next = s().erase(s().begin() + 1);
    EXPECT_EQ(nameOf(*next), u"c");
    EXPECT_TRUE(nothing(made[1]));

    // The sequence is now a, c, d, so begin() + 2 is the last slot and erasing it must answer
    // end().
    auto const last = s().erase(s().begin() + 2);
    EXPECT_EQ(last, s().end());
    // The range is half open: only slot 0, holding a, goes, and c stays.
    s().erase(s().begin(), s().begin() + 1);
    EXPECT_EQ(namesOf(s()), Names{u"c"});
    EXPECT_TRUE(nothing(made[0]));
    EXPECT_TRUE(nothing(made[3]));
    EXPECT_EQ(GetParam().recorded(made[2], box), GetParam().feature != SOURCES);

    // An empty range still opens and commits one change.
    expectBracket(&s(), [&] { s().erase(s().begin(), s().begin()); }, 1, 1);
}

TEST_P(SequenceKindTest, GenericClearUndoesBookkeepingTheBasicClearDoesNot) {
    std::vector<Item> const kept = fill(GetParam().feature, {u"a", u"b"});
    // Empties the slots only: the elements still name the box afterwards, as the check on kept[0]
    // shows.
    g().genericBasicClear();
    EXPECT_EQ(g().genericSize(), 0u);
    EXPECT_EQ(GetParam().recorded(kept[0], box), GetParam().feature != SOURCES);

    // New items are needed here. The kept ones still name the box, so push_back on LINKS would
    // take them as held and add nothing.
    std::vector<Item> const dropped = fill(GetParam().feature, {u"c", u"d"});
    g().genericClear();
    EXPECT_EQ(g().genericSize(), 0u);
    EXPECT_TRUE(nothing(dropped[0]));
    EXPECT_TRUE(nothing(dropped[1]));
}

TEST_P(SequenceKindTest, RollbackAndUndoRestoreOrderAndContents) {
    std::vector<Item> const made = fill(GetParam().feature, {u"a", u"b", u"c"});
    Item const x = item(u"x");
    // Each kind of edit once, in one transaction: x, a, b, c after the insert; x, a, y, c after
    // the replace; x, a, y after the erase; and c, x, a, y once c, no longer held, is put in at 0.
    withRolledBackTransaction(model, [&] {
        s().insert(s().begin(), x);
        s().replace(s().begin() + 2, item(u"y"));
        s().erase(s().begin() + 3);
        g().genericEnsureAt(made[2], 0);
    });
    EXPECT_EQ(namesOf(s()), (Names{u"a", u"b", u"c"}));
    EXPECT_TRUE(nothing(x));
    // made[1] is the element that y replaced, so its end was cleared inside the transaction and
    // has to come back with the slot.
    EXPECT_EQ(GetParam().recorded(made[1], box), GetParam().feature != SOURCES);

    s().erase(s().begin());
    // Works only because the rollback freed x; had it still named the box, a unique sequence could
    // have refused it.
    s().push_back(x);
    EXPECT_EQ(namesOf(s()), (Names{u"b", u"c", u"x"}));
    // The erase and the push are two changes, so the first undo takes back only the push of x, and
    // the second returns a to slot 0 along with its other end.
    model->undo();
    EXPECT_EQ(namesOf(s()), (Names{u"b", u"c"}));
    EXPECT_TRUE(nothing(x));
    model->undo();
    EXPECT_EQ(namesOf(s()), (Names{u"a", u"b", u"c"}));
    EXPECT_EQ(GetParam().recorded(made[0], box), GetParam().feature != SOURCES);
    // Redo replays in the original order: first the erase of a, then the push of x.
    model->redo();
    model->redo();
    EXPECT_EQ(namesOf(s()), (Names{u"b", u"c", u"x"}));
}

// The row's name becomes the suffix of the test name, so it must be unique in the table and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, SequenceKindTest, ::testing::ValuesIn(kinds),
                         [](auto const& info) { return std::string(info.param.name); });

// --- membership and uniqueness ---

// With a single-valued opposite, membership is the element's own opposite end: an element that
// names the owner counts as held although the vector lacks it, and push_back then adds nothing;
// insert scans the vector and does.
TEST_F(SequenceTest, ContainsAnswersThroughTheOppositeEnd) {
    Item const a = item(u"a");
    // Sets only the element's end. The box's vector still has no slot for a, which is what
    // separates contains() from a scan.
    a->inverseAdd(box, Metamodel::get().of(HOLDER));
    EXPECT_TRUE(box.links().contains(a));
    box.links().push_back(a);
    EXPECT_TRUE(box.links().empty());
    box.links().insert(box.links().end(), a);
    EXPECT_EQ(namesOf(box.links()), Names{u"a"});

    Box const other = Box::create(model);
    Item const b = item(u"b");
    box.links().push_back(b);
    // An item has room for one holder, so pushing b into the other box also takes its slot out of
    // this one.
    other.links().push_back(b);
    EXPECT_FALSE(box.links().contains(b));
    EXPECT_TRUE(other.links().contains(b));
    EXPECT_EQ(namesOf(box.links()), Names{u"a"});
}

TEST_F(SequenceTest, InsertOfAHeldElementAnswersWhereItIs) {
    std::vector<Item> const made = fill(LINKS, {u"a", u"b", u"c"});
    std::size_t const before = changeSets();
    // c is already held in slot 2, so asking for slot 0 neither moves it nor adds it again; the
    // answer is where it stands.
    auto const at = box.links().insert(box.links().begin(), made[2]);
    EXPECT_EQ(at - box.links().begin(), 2);
    // With a null element there is no slot to answer, so the result is end().
    EXPECT_EQ(box.links().insert(box.links().begin(), Item()), box.links().end());
    EXPECT_EQ(changeSets(), before);
    EXPECT_EQ(namesOf(box.links()), (Names{u"a", u"b", u"c"}));

    box.links().insert(box.links().end(), item(u"z"));
    auto const placed = box.links().insert(box.links().begin() + 1, item(u"m"));
    EXPECT_EQ(placed - box.links().begin(), 1);
    EXPECT_EQ(namesOf(box.links()), (Names{u"a", u"m", u"b", u"c", u"z"}));
}

TEST_F(SequenceTest, ReplaceRefusesInvalidAndDuplicateElements) {
    std::vector<Item> const made = fill(LINKS, {u"a", u"b"});
    std::size_t const before = changeSets();
    // Replacing a slot with the element it already holds is accepted and does nothing. Like the
    // two refusals after it, it opens no change, as the count below shows.
    box.links().replace(box.links().begin(), made[0]);
    EXPECT_EQ(keyRaisedBy([&] { box.links().replace(box.links().begin(), made[1]); }), "CannotAddSecondObject");
    EXPECT_EQ(keyRaisedBy([&] { box.links().replace(box.links().begin(), Item()); }), "CannotAddNonExistentObject");
    EXPECT_EQ(changeSets(), before);

    // The untyped form ignores an invalid element.
    generic(LINKS).genericReplace(Item(), 0);
    EXPECT_EQ(namesOf(box.links()), (Names{u"a", u"b"}));

    // A valid replace does both halves of the bookkeeping: c gains the box as holder and a, which
    // lost slot 0, no longer has one.
    Item const c = item(u"c");
    generic(LINKS).genericReplace(c, 0);
    EXPECT_EQ(namesOf(box.links()), (Names{u"c", u"b"}));
    EXPECT_EQ(c.holder(), box);
    EXPECT_FALSE(made[0].holder());

    // A sequence with duplicates takes an element it holds elsewhere.
    std::vector<Item> const sources = fill(SOURCES, {u"p", u"q"});
    box.sources().replace(box.sources().begin(), sources[1]);
    EXPECT_EQ(namesOf(box.sources()), (Names{u"q", u"q"}));
}

// --- the untyped view ---

struct EnsureAtCase {
    BoxFeature feature;
    Names before;
    std::u16string element;  // a name of `before`, or a new one
    unsigned long index;
    Names after;
};

class EnsureAtTest : public SequenceTest, public ::testing::WithParamInterface<EnsureAtCase> {};

TEST_P(EnsureAtTest, PutsTheElementAtTheIndex) {
    EnsureAtCase const& c = GetParam();
    std::vector<Item> const made = fill(c.feature, c.before);
    Item element;
    for (Item const& e : made) {
        if (e.name() == c.element) {
            element = e;
        }
    }
    // Still null when no name in `before` matched, which means the case asks for an element the
    // sequence does not hold.
    if (!element.getImpl()) {
        element = item(c.element);
    }
    generic(c.feature).genericEnsureAt(element, c.index);
    EXPECT_EQ(namesOf(seq(c.feature)), c.after);
}

// In the first row s goes from slot 3 to slot 0 and p takes slot 3: a swap, not a shift. The new t
// instead pushes the rest back. SOURCES allows duplicates, so there the held s is inserted again
// and four slots become five. An index equal to the size, as with e at 2, appends.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnsureAtTest,
    ::testing::Values(EnsureAtCase{LINKS, {u"p", u"q", u"r", u"s"}, u"s", 0, {u"s", u"q", u"r", u"p"}},
                      EnsureAtCase{LINKS, {u"p", u"q", u"r", u"s"}, u"t", 1, {u"p", u"t", u"q", u"r", u"s"}},
                      EnsureAtCase{SOURCES, {u"p", u"q", u"r", u"s"}, u"s", 0, {u"s", u"p", u"q", u"r", u"s"}},
                      EnsureAtCase{PARTS, {u"a", u"e", u"b"}, u"e", 0, {u"e", u"a", u"b"}},
                      EnsureAtCase{PARTS, {u"a", u"b"}, u"e", 0, {u"e", u"a", u"b"}},
                      EnsureAtCase{PARTS, {u"a", u"b"}, u"e", 2, {u"a", u"b", u"e"}},
                      EnsureAtCase{MEMBERS, {u"a", u"b", u"c"}, u"c", 1, {u"a", u"c", u"b"}}));

TEST_F(SequenceTest, GenericMembersTestTheClass) {
    Stranger const stranger = Stranger::create(model);
    std::size_t const before = changeSets();
    // Each modifying member is wrapped as a call so that one loop can demand the same error, with
    // the same arguments, from all five.
    std::function<void()> const calls[] = {
        [&] { generic(LINKS).genericAdd(stranger); },
        [&] { generic(LINKS).genericInsert(stranger, 0); },
        [&] { generic(LINKS).genericEnsureAt(stranger, 0); },
        [&] { generic(LINKS).genericReplace(stranger, 0); },
        [&] { generic(LINKS).genericRemove(stranger); },
    };
    for (auto const& call : calls) {
        std::optional<Raised> const raised = raisedBy(call);
        // Must be an ASSERT, as `raised` is dereferenced next; the same goes for the size check
        // before the arguments are indexed.
        ASSERT_TRUE(raised);
        EXPECT_EQ(raised->key, "CannotAddIncompatibleTypes");
        ASSERT_EQ(raised->arguments.size(), 2u);
        // The class of the element offered comes first, then the class the sequence takes.
        EXPECT_EQ(std::get<std::u16string>(raised->arguments[0]), u"coltest.Stranger");
        EXPECT_EQ(std::get<std::u16string>(raised->arguments[1]), u"coltest.Item");
    }
    // The queries raise nothing for a foreign class: it is simply not held, and its index is -1.
    EXPECT_FALSE(generic(LINKS).genericContains(stranger));
    EXPECT_EQ(generic(LINKS).genericIndexOf(stranger), -1);
    EXPECT_EQ(changeSets(), before);

    // Of the right class but destroyed, or null: such elements are ignored, whereas a foreign
    // class raises an error.
    Item const gone = dead(u"gone");
    generic(LINKS).genericAdd(gone);
    generic(LINKS).genericInsert(Item(), 0);
    EXPECT_EQ(generic(LINKS).genericSize(), 0u);
    EXPECT_EQ(generic(LINKS).genericIndexOf(gone), -1);

    // A subclass conforms.
    SubItem const sub = SubItem::create(model, u"sub");
    generic(LINKS).genericInsert(sub, 0);
    EXPECT_TRUE(generic(LINKS).genericContains(sub));
    EXPECT_EQ(generic(LINKS).genericAt(0), sub);
}

TEST_F(SequenceTest, GenericPositionsAndRemovals) {
    std::vector<Item> const made = fill(SOURCES, {u"a", u"b", u"a2"});
    generic(SOURCES).genericAdd(made[0]);
    // Index 4 equals the size after the add, the highest index an insert may take, and so appends.
    generic(SOURCES).genericInsert(item(u"end"), 4);
    EXPECT_EQ(namesOf(box.sources()), (Names{u"a", u"b", u"a2", u"a", u"end"}));
    EXPECT_EQ(generic(SOURCES).genericIndexOf(made[0]), 0);
    EXPECT_EQ(generic(SOURCES).genericIndexOf(item(u"absent")), -1);

    // Removal by element takes the first occurrence; removing what is not held opens nothing.
    generic(SOURCES).genericRemove(made[0]);
    // a stood in slots 0 and 3; slot 0 went and the later one remains.
    EXPECT_EQ(namesOf(box.sources()), (Names{u"b", u"a2", u"a", u"end"}));
    std::size_t const before = changeSets();
    generic(SOURCES).genericRemove(item(u"absent"));
    EXPECT_EQ(changeSets(), before);

    generic(SOURCES).genericRemoveAt(1);
    EXPECT_EQ(namesOf(box.sources()), (Names{u"b", u"a", u"end"}));
    EXPECT_EQ(nameOf(generic(SOURCES).genericAt(2)), u"end");
}

// The search by handle tests slots in blocks with a tail loop after them: every length from empty
// to past two blocks, the element at every slot and held twice (the first place answers, also when
// the second lies in an earlier tested block than the tail), and an element held nowhere.
TEST_F(SequenceTest, SearchByHandleFindsTheFirstSlotAtEveryLengthAndPlace) {
    Item const absent = item(u"absent");
    for (std::size_t length = 0; length <= 19; ++length) {
        Names names;
        for (std::size_t i = 0; i < length; ++i) {
            std::u16string name = u"e_";
            // Counts up from a; the longest run has i = 18, which gives s, so all names in a round
            // differ.
            name[1] = static_cast<char16_t>(u'a' + i);
            names.push_back(name);
        }
        // A new box for each length, so its slots hold this round's items and nothing else.
        Box const fresh = Box::create(model);
        std::vector<Item> made;
        for (std::u16string const& name : names) {
            made.push_back(item(name));
            fresh.sources().push_back(made.back());
        }
        // Taken once and used across the edits below, so it must show the sequence's current
        // state.
        auto& view = dynamic_cast<GenericSequenceInterface&>(*fresh.sources().getGenericInterface());
        EXPECT_EQ(view.genericIndexOf(absent), -1) << length;
        for (std::size_t at = 0; at < length; ++at) {
            EXPECT_EQ(view.genericIndexOf(made[at]), static_cast<std::int32_t>(at)) << length << " " << at;
        }
        if (length >= 2) {
            // For length 10 this puts made[8] in slots 8 and 10, and the search must answer 8.
            // Removing it there moves made[9] down to 8 and leaves the second copy at 9, as the
            // last two checks expect.
            fresh.sources().push_back(made[length - 2]);
            EXPECT_EQ(view.genericIndexOf(made[length - 2]), static_cast<std::int32_t>(length - 2)) << length;
            view.genericRemove(made[length - 2]);
            EXPECT_EQ(view.genericIndexOf(made[length - 2]), static_cast<std::int32_t>(length - 1)) << length;
            EXPECT_EQ(view.genericIndexOf(made[length - 1]), static_cast<std::int32_t>(length - 2)) << length;
        }
    }
}

// --- the basic members the far end uses ---

TEST_F(SequenceTest, BasicMembersDoNoBookkeepingAndNoUniquenessTest) {
    std::vector<Item> const made = fill(LINKS, {u"a", u"b"});
    box.links().basicAdd(made[0]);
    EXPECT_EQ(namesOf(box.links()), (Names{u"a", u"b", u"a"}));
    box.links().basicRemove(made[0]);
    EXPECT_EQ(namesOf(box.links()), (Names{u"b", u"a"}));
    // Although one of its slots was removed, a still names the box: the basic members leave that
    // end to their caller.
    EXPECT_EQ(made[0].holder(), box);

    std::size_t const before = changeSets();
    box.links().basicRemove(item(u"absent"));
    EXPECT_EQ(changeSets(), before);

    // The copy keeps duplicates and order, and changes no other end.
    auto const copy = makeDetachedCopy(box, LINKS);
    EXPECT_EQ(namesOf(*copy), (Names{u"b", u"a"}));
    // The source is a copy of an empty sequence, so the old values are replaced and not added to,
    // while b keeps its holder.
    box.links().basicCopyValues(*makeDetachedCopy(Box::create(model), LINKS));
    EXPECT_TRUE(box.links().empty());
    EXPECT_EQ(made[1].holder(), box);
}

// On an undo copy there is no owner: an element whose opposite end is empty counts as held.
TEST_F(SequenceTest, ContainsOnAnUndoCopyComparesWithNoOwner) {
    std::vector<Item> const made = fill(LINKS, {u"a"});
    auto const copy = makeDetachedCopy(box, LINKS);
    auto const& detached = static_cast<Sequence const&>(*copy);
    EXPECT_TRUE(detached.contains(item(u"free")));
    // The copy does hold made[0] in a slot, but that element names the box and not "no owner", so
    // the answer is no.
    EXPECT_FALSE(detached.contains(made[0]));
}

TEST_F(SequenceTest, FailureInsideTheChangeLeavesTheSequenceAsBefore) {
    fill(LINKS, {u"a"});
    Item const b = item(u"b");
    // Arms a failure for the next inverseAdd. It has to come after fill(), whose own pushes would
    // otherwise use it up.
    Item::failNextInverseAdd();
    EXPECT_THROW(box.links().push_back(b), std::runtime_error);
    EXPECT_EQ(namesOf(box.links()), Names{u"a"});
    EXPECT_FALSE(b.holder());
}

// --- proxies ---

TEST_F(SequenceTest, ProxiesResolveInPlaceWhenRead) {
    Item const a = item(u"a");
    Item const b = item(u"b");
    box.sources().push_back(a);
    box.sources().push_back(makeProxy(model, b));
    box.sources().push_back(unresolvable());
    EXPECT_EQ(slots(box.sources()), (Names{u"a", u"~", u"~"}));
    // The search compares handles as stored, so b is not found while its slot still holds a proxy
    // for it.
    EXPECT_EQ(generic(SOURCES).genericIndexOf(b), -1);

    std::size_t const before = changeSets();
    // This read does the resolving: slot 1 becomes b, while the proxy that cannot be resolved is
    // left out of the list but keeps its slot and still counts in the size of 3.
    EXPECT_EQ(namesOf(box.sources()), (Names{u"a", u"b"}));
    EXPECT_EQ(slots(box.sources()), (Names{u"a", u"b", u"~"}));
    EXPECT_EQ(generic(SOURCES).genericSize(), 3u);
    EXPECT_TRUE(generic(SOURCES).genericAt(2)->isProxy());
    EXPECT_EQ(generic(SOURCES).genericIndexOf(b), 1);
    // Resolving is not an edit: it opens no change set.
    EXPECT_EQ(changeSets(), before);
}

TEST_F(SequenceTest, ProxiesAreNeverHeldButFoundAtTheirOwnSlot) {
    Item const proxy = unresolvable();
    box.links().push_back(proxy);
    // LINKS is unique, yet the same proxy goes in twice, because push_back asks contains() and
    // that never counts a proxy as held.
    box.links().push_back(proxy);
    EXPECT_EQ(slots(box.links()), (Names{u"~", u"~"}));
    EXPECT_FALSE(generic(LINKS).genericContains(proxy));
    EXPECT_EQ(generic(LINKS).genericIndexOf(proxy), 0);
    EXPECT_FALSE(box.links().empty());
    // insert scans the slots instead, finds this proxy in slot 0 and answers that place.
    EXPECT_EQ(box.links().insert(box.links().end(), proxy) - box.links().begin(), 0);
}

// A plain reference with an opposite takes a resolved element only when its opposite end names
// the owner; a containment takes it without that test.
TEST_F(SequenceTest, ResolutionTestsTheBackReferenceOfPlainReferences) {
    Box const other = Box::create(model);
    Item const faithful = item(u"faithful");
    Item const strayed = item(u"strayed");
    faithful->inverseAdd(box, Metamodel::get().of(HOLDER));
    // Makes strayed name the other box, so its proxy in this box must stay unresolved.
    other.links().push_back(strayed);
    box.links().push_back(makeProxy(model, faithful));
    box.links().push_back(makeProxy(model, strayed));
    EXPECT_EQ(namesOf(box.links()), Names{u"faithful"});
    EXPECT_TRUE(generic(LINKS).genericAt(1)->isProxy());

    Item const part = item(u"part");
    box.parts().push_back(makeProxy(model, part));
    EXPECT_EQ(namesOf(box.parts()), Names{u"part"});
    // Resolving fills the slot but does not record the owner on the element.
    EXPECT_FALSE(part.container());

    // An undo copy of the plain reference has no owner to be named: its proxies stay.
    box.links().basicAdd(makeProxy(model, faithful));
    auto const copy = makeDetachedCopy(box, LINKS);
    // The copied slots are faithful, strayed's proxy and a second proxy for faithful. Had that
    // last one resolved, the name would appear twice.
    EXPECT_EQ(namesOf(*copy), Names{u"faithful"});
}

TEST_F(SequenceTest, DeadOrProxyResultsLeaveTheProxy) {
    Item const doomed = item(u"doomed");
    box.sources().push_back(makeProxy(model, doomed));
    // Destroyed only after the proxy was made, so the proxy refers to an identity that once had an
    // element.
    doomed->destroy();
    box.sources().resolveAll();
    EXPECT_EQ(slots(box.sources()), Names{u"~"});
    EXPECT_TRUE(box.sources().getAllValues().empty());
}

// Resolution goes by identity; an element of a foreign class never enters a slot typed Item.
TEST_F(SequenceTest, ForeignClassResultLeavesTheProxy) {
    Stranger const stranger = Stranger::create(model);
    box.sources().push_back(foreignProxy(model, stranger));
    box.parts().push_back(foreignProxy(model, stranger));
    EXPECT_TRUE(box.sources().getAllValues().empty());
    EXPECT_TRUE(generic(PARTS).genericAt(0)->isProxy());
    // Matching the identity is not enough; the element's class has to fit the slot too.
    EXPECT_FALSE(box.sources().basicContainsProxyTo(stranger));
    EXPECT_EQ(slots(box.sources()), Names{u"~"});
}

TEST_F(SequenceTest, ResolveLocalLeavesCrossModelProxies) {
    Item const here = item(u"here");
    Item const far = Item::create(elsewhere, u"far");
    box.sources().push_back(makeProxy(model, here));
    box.sources().push_back(makeProxy(model, far));
    box.sources().resolveLocal();
    EXPECT_EQ(slots(box.sources()), (Names{u"here", u"~"}));
    // Unlike resolveLocal(), this follows the proxy into the other model.
    box.sources().resolveAll();
    EXPECT_EQ(slots(box.sources()), (Names{u"here", u"far"}));
}

TEST_F(SequenceTest, ContainsProxyToResolvesTheFirstMatch) {
    Item const b = item(u"b");
    box.links().push_back(makeProxy(model, b));
    box.links().push_back(item(u"e"));
    EXPECT_TRUE(box.links().basicContainsProxyTo(b));
    EXPECT_EQ(slots(box.links()), (Names{u"b", u"e"}));
    // The first call turned the proxy into b itself, so no proxy to b is left and the same
    // question now gets no for an answer.
    EXPECT_FALSE(box.links().basicContainsProxyTo(b));

    box.links().basicAdd(makeProxy(model, b));
    auto const copy = makeDetachedCopy(box, LINKS);
    // The box has a proxy to b in its last slot, but on an ownerless copy the test answers no.
    EXPECT_FALSE(copy->basicContainsProxyTo(b));
}

TEST_F(SequenceTest, ReplaceProxyStoresTheElementAndRecordsTheOwner) {
    Item const b = item(u"b");
    box.links().push_back(item(u"a"));
    box.links().push_back(unresolvable());
    std::size_t const before = changeSets();
    // Writes the slot and b's holder without opening a change set.
    box.links().replaceProxy(b, 1);
    EXPECT_EQ(slots(box.links()), (Names{u"a", u"b"}));
    EXPECT_EQ(b.holder(), box);
    EXPECT_EQ(changeSets(), before);

    // An undo copy records nothing.
    Item const c = item(u"c");
    auto const copy = makeDetachedCopy(box, LINKS);
    // Slot 0 of the copy holds an element and not a proxy; the call overwrites it all the same.
    copy->replaceProxy(c, 0);
    EXPECT_EQ(namesOf(*copy), (Names{u"c", u"b"}));
    EXPECT_FALSE(c.holder());
}

// Removal reads the slot, so a proxy there is resolved before its element loses the owner.
TEST_F(SequenceTest, RemovalResolvesTheProxyItRemoves) {
    Item const a = item(u"a");
    box.links().push_back(a);
    // Empties the slot but leaves a naming the box. The proxy added next can then resolve, since a
    // plain reference demands that back reference.
    box.links().basicRemove(a);
    box.links().basicAdd(makeProxy(model, a));
    generic(LINKS).genericRemove(a);
    EXPECT_TRUE(box.links().empty());
    EXPECT_FALSE(a.holder());
}

// Removal by handle compares handles as stored while no slot holds a proxy; a proxy that comes
// back into a slot by undo or rollback, after a search found none, is resolved and matched again.
TEST_F(SequenceTest, RemovalMatchesAProxyThatUndoOrRollbackBroughtBack) {
    Item const a = item(u"a");
    Item const b = item(u"b");
    Item const absent = item(u"absent");
    box.sources().push_back(b);
    box.sources().push_back(makeProxy(model, a));
    // Removal by position reads no slot here: the proxy leaves unresolved.
    box.sources().erase(box.sources().begin() + 1);
    // Looks for something not held, so the search passes over every slot and meets no proxy. It
    // opens no change, so the undo below reverts the erase.
    generic(SOURCES).genericRemove(absent);
    EXPECT_EQ(slots(box.sources()), Names{u"b"});

    model->undo();
    EXPECT_EQ(slots(box.sources()), (Names{u"b", u"~"}));
    generic(SOURCES).genericRemove(a);
    EXPECT_EQ(slots(box.sources()), Names{u"b"});

    box.sources().push_back(makeProxy(model, a));
    // The same sequence again, this time with the proxy brought back by a rollback instead of an
    // undo.
    withRolledBackTransaction(model, [&] {
        box.sources().erase(box.sources().begin() + 1);
        generic(SOURCES).genericRemove(absent);
    });
    EXPECT_EQ(slots(box.sources()), (Names{u"b", u"~"}));
    generic(SOURCES).genericRemove(a);
    EXPECT_EQ(slots(box.sources()), Names{u"b"});
    generic(SOURCES).genericRemove(b);
    EXPECT_TRUE(box.sources().empty());
}

#ifndef NDEBUG
// Positions and indexes are the caller's to keep in range; debug builds stop at once.
TEST_F(SequenceTest, OutOfRangeIndexesStopDebugBuilds) {
    // This style runs the test anew in a child process instead of only forking, which is the
    // sounder choice when threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fill(SOURCES, {u"a"});
    EXPECT_DEATH(generic(SOURCES).genericAt(1), "");
    // With one element, index 1 would still be a valid append, so 2 is the first index out of
    // range for an insert; for reading and removing it is 1.
    EXPECT_DEATH(generic(SOURCES).genericInsert(item(u"x"), 2), "");
    EXPECT_DEATH(generic(SOURCES).genericRemoveAt(1), "");
    EXPECT_DEATH(box.sources().replaceProxy(item(u"x"), 5), "");
}
#endif

} // namespace
} // namespace coltest
