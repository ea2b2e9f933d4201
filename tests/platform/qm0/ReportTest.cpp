// Change reports and their delivery to listeners: what a committed change set reports, when
// nothing is reported, and how listeners that change the model, come, go or fail while a report is
// being delivered are served.
#include "Support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace qm0test;
using qm::zero::ModelElement;
using qm::zero::ReportData;

namespace {

// Converts code unit by code unit, which preserves ASCII only; the names used in these tests are
// ASCII.
std::string narrow(std::u16string const& s) { return std::string(s.begin(), s.end()); }

// "F:<title>" for folders, "I:<name>" for items (dead ones keep their fields).
std::string label(ModelElement const& e)
{
    // The test is on getImpl(), not on the handle: a handle to a dead element is false although
    // its impl remains, and deleted elements would otherwise come out as "?".
    if (Folder f = Folder::from(e); f.getImpl()) {
        return "F:" + narrow(f->getTitle());
    }
    if (Item i = Item::from(e); i.getImpl()) {
        return "I:" + narrow(i->getName());
    }
    return "?";
}

// Keeps the report's order, so comparing the result checks the order of elements as well as their
// presence.
std::vector<std::string> labels(std::vector<ModelElement> const& elements)
{
    std::vector<std::string> result;
    for (ModelElement const& e : elements) {
        result.push_back(label(e));
    }
    return result;
}

// Modified elements as "<label>[<property>,...]".
std::vector<std::string> modified(ReportData const& r)
{
    std::vector<std::string> result;
    for (ModelElement const& e : r.getModifiedElements()) {
        // The label is read now, not when the change was made. An item renamed from a to a2 is
        // therefore listed as "I:a2[name]".
        std::string s = label(e) + "[";
        bool first = true;
        for (meta::Property const& p : r.getChangedProperties(e)) {
            s += first ? "" : ",";
            s += narrow(p->getName());
            first = false;
        }
        result.push_back(s + "]");
    }
    return result;
}

// The starting state the expected labels rely on: f1 holds a and b, f2 is empty, and s has no
// container. first is registered for every test, second only where a test adds it.
struct Reports : ::testing::Test {
    Model model = Model::create(u"reports");
    Folder f1 = Folder::create(model);
    Folder f2 = Folder::create(model);
    Item a = Item::create(model);
    Item b = Item::create(model);
    SpecialItem s = SpecialItem::create(model);
    RecordingListener first;
    RecordingListener second;

    void SetUp() override
    {
        f1->setTitle(u"f1");
        f2->setTitle(u"f2");
        a->setName(u"a");
        b->setName(u"b");
        s->setName(u"s");
        f1->getChildren().push_back(a);
        f1->getChildren().push_back(b);
        // The history is cleared and the listener added only after the elements are set up, so
        // building the fixture can be neither undone nor heard.
        model->clearUndoHistory();
        model->addShallowListener(&first);
    }
    // The listeners are declared after the model and so are destroyed before it; they are
    // unregistered first. This also runs when second was never added, when first has already been
    // removed, or when the test closed the model.
    void TearDown() override
    {
        model->removeListener(&first);
        model->removeListener(&second);
    }

    // Commits one change of its own.
    void change(std::u16string const& name) { s->setName(name); }
};

} // namespace

TEST_F(Reports, ContentsOfACommittedChangeSet)
{
    // The three lists are what the report must contain, in exact order. apply runs inside a
    // transaction opened by the loop.
    struct Case {
        char const* what;
        std::function<void(Reports&)> apply;
        std::vector<std::string> created, modified, deleted;
    } const cases[] = {
        {"rename", [](Reports& f) { f.a->setName(u"a2"); }, {}, {"I:a2[name]"}, {}},
        {"two features, reported in index order",
         [](Reports& f) {
             // The size is set before the name, the reverse of the expected "[name,size]", so the
             // order of the calls cannot produce the result by itself.
             f.a->setSize(3);
             f.a->setName(u"a2");
         },
         {},
         {"I:a2[name,size]"},
         {}},
        {"feature of the subclass", [](Reports& f) { f.s->setExtra(u"e"); }, {}, {"I:s[extra]"}, {}},
        {"move through the collection, in order of first event",
         [](Reports& f) { f.f2->getChildren().push_back(f.a); },
         {},
         {"F:f2[children]", "I:a[owner]", "F:f1[children]"},
         {}},
        {"move by the container reference", [](Reports& f) { f.a->setOwner(f.f2); }, {},
         {"I:a[owner]", "F:f1[children]", "F:f2[children]"}, {}},
        {"destroy a contained element", [](Reports& f) { f.a->destroy(); }, {}, {"F:f1[children]"}, {"I:a"}},
        {"destroy a container with its children", [](Reports& f) { f.f1->destroy(); }, {}, {}, {"F:f1", "I:a", "I:b"}},
        {"create into a container",
         [](Reports& f) {
             // A created element is listed as created only: neither its new name nor its new owner
             // puts it among the modified ones. The folder existed before, so its changed children
             // are reported.
             Item n = Item::create(f.model);
             n->setName(u"n");
             f.f2->getChildren().push_back(n);
         },
         {"I:n"},
         {"F:f2[children]"},
         {}},
        {"change then destroy: deleted only",
         [](Reports& f) {
             // The rename survives only in the label "I:x" of the deleted item. f1 counts as
             // modified because it lost a child.
             f.a->setName(u"x");
             f.a->destroy();
         },
         {},
         {"F:f1[children]"},
         {"I:x"}},
        {"created and destroyed: nowhere",
         [](Reports& f) {
             // Adding n to f2 and destroying it cancel out, so f2 is missing from the modified
             // elements too. The rename of b gives the report something to list.
             Item n = Item::create(f.model);
             f.f2->getChildren().push_back(n);
             n->destroy();
             f.b->setName(u"b2");
         },
         {},
         {"I:b2[name]"},
         {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        first.reports.clear();
        {
            // The setters would each commit on their own; this outer transaction gathers them into
            // one change set, hence exactly one report.
            Transaction t = model->beginTransaction(false);
            c.apply(*this);
            t.commit();
        }
        ASSERT_EQ(first.reports.size(), 1u);
        ReportData const& r = *first.reports[0];
        EXPECT_EQ(labels(r.getCreatedElements()), c.created);
        EXPECT_EQ(modified(r), c.modified);
        EXPECT_EQ(labels(r.getDeletedElements()), c.deleted);
        EXPECT_EQ(r.getModel(), model);
        // Back to the fixture's state for the next case; the undo is reported on its own.
        model->undo();
        EXPECT_EQ(first.reports.size(), 2u);
    }
}

TEST_F(Reports, UndoAndRedoAreReportedLikeChangeSets)
{
    {
        // Creating and naming n in one transaction makes them a single undo step, separate from
        // the rename of a that follows.
        Transaction t = model->beginTransaction(false);
        Item::create(model)->setName(u"n");
        t.commit();
    }
    a->setName(u"a2");
    struct Step {
        char const* what;
        // A member function pointer lets one table mix undo and redo.
        void (Model::Impl::*op)();
        std::vector<std::string> created, modified, deleted;
    } const steps[] = {
        {"undo a rename", &Model::Impl::undo, {}, {"I:a[name]"}, {}},
        {"undo a creation", &Model::Impl::undo, {}, {}, {"I:n"}},
        {"redo the creation", &Model::Impl::redo, {"I:n"}, {}, {}},
        {"redo the rename", &Model::Impl::redo, {}, {"I:a2[name]"}, {}},
    };
    // The steps depend on each other and cannot be reordered: two undos walk back from the newest
    // change, the rename and then the creation, and two redos replay them from the oldest.
    for (Step const& step : steps) {
        SCOPED_TRACE(step.what);
        first.reports.clear();
        (model.getImpl()->*step.op)();
        ASSERT_EQ(first.reports.size(), 1u);
        EXPECT_EQ(labels(first.reports[0]->getCreatedElements()), step.created);
        EXPECT_EQ(modified(*first.reports[0]), step.modified);
        EXPECT_EQ(labels(first.reports[0]->getDeletedElements()), step.deleted);
    }
}

TEST_F(Reports, NothingIsDeliveredUnlessAChangeIsCommitted)
{
    struct Case {
        char const* what;
        std::function<void(Reports&)> run;
    } const cases[] = {
        {"rolled back",
         [](Reports& f) {
             Transaction t = f.model->beginTransaction(false);
             f.a->setName(u"x");
             t.rollBack();
         }},
        {"left uncommitted",
         [](Reports& f) {
             Transaction t = f.model->beginTransaction(false);
             // The transaction ends with the lambda without a commit, which brings a back to life;
             // the later cases use it again.
             f.a->destroy();
         }},
        {"doomed by an inner transaction",
         [](Reports& f) {
             Transaction outer = f.model->beginTransaction(false);
             f.a->setName(u"x");
             {
                 Transaction inner = f.model->beginTransaction(false);
                 f.b->setName(u"y");
             }
             // Dropping the inner transaction uncommitted dooms the outer one: its commit throws,
             // and the rename made before the inner one began is lost too.
             EXPECT_THROW(outer.commit(), qm::zero::TransactionAborted);
         }},
        {"nothing changed",
         [](Reports& f) {
             Transaction t = f.model->beginTransaction(false);
             // a already has this name, so the commit succeeds with nothing to report. This relies
             // on the earlier cases having restored the name.
             f.a->setName(u"a");
             t.commit();
         }},
        {"inner commit only, then rollback",
         [](Reports& f) {
             Transaction outer = f.model->beginTransaction(false);
             f.a->setName(u"x"); // commits its own inner transaction
             // Delivery waits for the outermost transaction, so the setter's own commit is not
             // heard yet.
             EXPECT_TRUE(f.first.reports.empty());
             outer.rollBack();
         }},
        {"undo and redo with no history",
         [](Reports& f) {
             // With an empty history both calls return quietly and send no report.
             f.model->clearUndoHistory();
             f.model->undo();
             f.model->redo();
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        first.reports.clear();
        c.run(*this);
        EXPECT_TRUE(first.reports.empty());
        EXPECT_FALSE(model->isTransactionOpen());
        // The model reports normally afterwards.
        change(u"after");
        EXPECT_EQ(first.reports.size(), 1u);
        // Restores the fixture's name for s, so that the next case's change to "after" is a real
        // one. The extra report is cleared at the start of that pass.
        change(u"s");
    }
}

TEST_F(Reports, EachListenerHearsEachChangeSetOnce)
{
    model->addShallowListener(&first); // a second registration is ignored
    model->addShallowListener(&second);
    EXPECT_EQ(model->getListenerCount(), 2u);
    change(u"one");
    change(u"two");
    // Had the second registration counted, first would hold four reports here instead of two.
    ASSERT_EQ(first.reports.size(), 2u);
    ASSERT_EQ(second.reports.size(), 2u);
    // Both hear the same report object.
    EXPECT_EQ(first.reports[1], second.reports[1]);
    EXPECT_EQ(modified(*first.reports[1]), std::vector<std::string>{"I:two[name]"});
}

TEST_F(Reports, ListenerAddedDuringDeliveryMissesTheReportInFlight)
{
    // This runs for every report, so the second change tries to add the listener again; that
    // repeat is ignored and second still hears the change once.
    first.onEach = [this](RecordingListener&, auto const&) { model->addShallowListener(&second); };
    change(u"one");
    EXPECT_EQ(first.reports.size(), 1u);
    EXPECT_TRUE(second.reports.empty());
    change(u"two");
    EXPECT_EQ(first.reports.size(), 2u);
    ASSERT_EQ(second.reports.size(), 1u);
    EXPECT_EQ(modified(*second.reports[0]), std::vector<std::string>{"I:two[name]"});
}

TEST_F(Reports, ChangeMadeInsideAListenerIsDeliveredAfterTheCurrentReport)
{
    std::vector<std::string> heard;
    model->addShallowListener(&second);
    first.onEach = [&](RecordingListener& self, std::shared_ptr<ReportData> const& r) {
        heard.push_back("first " + modified(*r).front());
        // The current report is already stored when onEach runs, so size 1 means the first one.
        // Without this condition the report of b2 would run the checks below again, and they would
        // find two reports.
        if (self.reports.size() == 1) {
            b->setName(u"b2");
            // Committed, but not delivered while this report is.
            EXPECT_EQ(b->getName(), u"b2");
            EXPECT_EQ(self.reports.size(), 1u);
            EXPECT_EQ(model->getUndoDepth(), 2u);
        }
    };
    second.onEach = [&](RecordingListener&, std::shared_ptr<ReportData> const& r) {
        heard.push_back("second " + modified(*r).front());
    };
    a->setName(u"a2");
    // The nested change is committed during the first callback, but its report waits until second
    // has heard about a2. Immediate delivery would put "first I:b2[name]" in second place.
    EXPECT_EQ(heard, (std::vector<std::string>{"first I:a2[name]", "second I:a2[name]", "first I:b2[name]",
                                               "second I:b2[name]"}));
    // Each change set is its own undo step.
    model->undo();
    EXPECT_EQ(b->getName(), u"b");
    EXPECT_EQ(a->getName(), u"a2");
}

TEST_F(Reports, RemovedListenerHearsNothingMore)
{
    // Registered last, so it is served after the two listeners that are removed during the first
    // report.
    RecordingListener third;
    model->addShallowListener(&second);
    model->addShallowListener(&third);
    // During the first report: the first listener removes the second (not served yet) and itself,
    // and makes a change whose report goes out after this one.
    first.onEach = [&](RecordingListener& self, auto const&) {
        if (self.reports.size() == 1) {
            model->removeListener(&second);
            model->removeListener(&first);
            b->setName(u"b2");
        }
    };
    a->setName(u"a2");
    // The rename of a reaches first, then third; the rename of b reaches third alone. That makes
    // one report for first, none for second and two for third.
    EXPECT_EQ(first.reports.size(), 1u);
    EXPECT_TRUE(second.reports.empty());
    ASSERT_EQ(third.reports.size(), 2u);
    EXPECT_EQ(modified(*third.reports[1]), std::vector<std::string>{"I:b2[name]"});
    EXPECT_EQ(model->getListenerCount(), 1u);
    change(u"later");
    EXPECT_EQ(first.reports.size(), 1u);
    EXPECT_TRUE(second.reports.empty());
    EXPECT_EQ(third.reports.size(), 3u);
    // third is local to the test and is destroyed before TearDown runs, so it must be unregistered
    // here while the model is still in use.
    model->removeListener(&third);
}

TEST_F(Reports, ExceptionFromAListenerLeavesCommitAfterTheChangeIsCommitted)
{
    struct Case {
        char const* what;
        bool onQueuedReport; // throw on the report of a change made inside a listener
    } const cases[] = {{"on the report of the commit", false}, {"on a report queued behind it", true}};
    model->addShallowListener(&second);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        first.reports.clear();
        second.reports.clear();
        // Starts the undo count at zero for this pass, so that the depth checked below equals the
        // number of reports.
        model->clearUndoHistory();
        first.onEach = [&](RecordingListener& self, auto const&) {
            if (c.onQueuedReport && self.reports.size() == 1) {
                b->setName(u"queued");
            } else if (c.onQueuedReport == (self.reports.size() == 2)) {
                // In the plain case false == (1 == 2) holds, so the first report throws. In the
                // queued case the first report makes the change to b, and true == (2 == 2) throws
                // on the second.
                throw std::runtime_error("listener failed");
            }
        };
        try {
            a->setName(u"failing");
            // Reached only if setName returns normally, which would mean the exception was
            // swallowed during delivery.
            ADD_FAILURE() << "the listener's exception must leave commit";
        } catch (std::runtime_error const& e) {
            EXPECT_STREQ(e.what(), "listener failed");
        }
        // From here on first only records, so the following change and the undos run without the
        // failing callback, which refers to this pass's case.
        first.onEach = nullptr;
        // Committed and undoable; every listener was served every report.
        EXPECT_EQ(a->getName(), u"failing");
        EXPECT_FALSE(model->isTransactionOpen());
        std::size_t const reports = c.onQueuedReport ? 2 : 1;
        EXPECT_EQ(model->getUndoDepth(), reports);
        EXPECT_EQ(first.reports.size(), reports);
        EXPECT_EQ(second.reports.size(), reports);
        // Delivery goes on normally afterwards.
        change(u"after");
        EXPECT_EQ(first.reports.size(), reports + 1);
        EXPECT_EQ(second.reports.size(), reports + 1);
        // Undoes the newest step first: "after", then "failing", with "queued" between them in the
        // second case. That makes two or three undos, and the names are back to the fixture's for
        // the next pass.
        model->undo();
        model->undo();
        if (c.onQueuedReport) {
            model->undo();
        }
        EXPECT_EQ(a->getName(), u"a");
        EXPECT_EQ(b->getName(), u"b");
    }
}

TEST_F(Reports, ClosingTheModelDoesNotDetachListeners)
{
    model->addShallowListener(&second);
    model->detachListenersForTest();
    EXPECT_TRUE(first.detached);
    EXPECT_TRUE(second.detached);
    // The explicit detach has set both flags; they are reset so that a notice sent by close itself
    // would show.
    first.detached = second.detached = false;
    model->close();
    EXPECT_FALSE(first.detached);
    EXPECT_FALSE(second.detached);
    // The count is asked of the closed model, which still answers.
    EXPECT_EQ(model->getListenerCount(), 0u);
}

// The shallow holder keeps whatever it was handed last; only the report of a completed change set
// reaches the listener.
TEST(ShallowListenerHolder, KeepsTheLastNotificationAndForwardsOnlyReports)
{
    RecordingListener listener;
    qm::zero::ListenerHolder<RecordingListener, true> holder(&listener);
    EXPECT_EQ(holder.getListener(), &listener);
    bool const flags[] = {true, false, false, true, false};
    // Flags 0 and 3 are set and the other three are not.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(holder.getFlag(i), flags[i]) << "flag " << i;
    }
    EXPECT_EQ(holder.getLastNotification(), nullptr);
    struct Case {
        char const* what;
        // Takes the base class, so each notification goes through the ListenerHolderBase interface
        // and not directly to the concrete holder.
        std::function<void(qm::zero::ListenerHolderBase&, std::shared_ptr<ReportData> const&)> notify;
        bool reachesListener;
    } const cases[] = {
        {"changes starting", [](auto& h, auto const& d) { h.notifyChangesStarting(d); }, false},
        {"changes pending", [](auto& h, auto const& d) { EXPECT_TRUE(h.notifyChangesPending(d)); }, false},
        {"report", [](auto& h, auto const& d) { h.notifyReport(d); }, true},
        {"element report", [](auto& h, auto const& d) { h.notifyElementReport(7, d); }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        listener.reports.clear();
        // A new object for each case: with a shared one, the check of the last notification could
        // pass on what an earlier case left behind.
        auto data = std::make_shared<ReportData>();
        c.notify(holder, data);
        EXPECT_EQ(holder.getLastNotification(), data);
        // Reports are cleared at the start of each pass, so one entry means that this notification
        // was forwarded.
        EXPECT_EQ(listener.reports.size(), c.reachesListener ? 1u : 0u);
    }
}

// Closing drops the model's holders; a dropped holder is removed like any other and hears nothing
// more, not even the rest of the report in flight.
TEST_F(Reports, ClosingTheModelDuringDeliveryStopsIt)
{
    model->addShallowListener(&second);
    // The close happens inside the commit of the rename, while its report is being delivered and
    // second is still waiting for its turn.
    first.onEach = [this](RecordingListener&, auto const&) { model->close(); };
    a->setName(u"a2");
    EXPECT_EQ(first.reports.size(), 1u);
    // second was registered when the change was committed, yet gets nothing: being in line for a
    // report does not outlast the close.
    EXPECT_TRUE(second.reports.empty());
    // The handle tests false once the model is closed, although TearDown still calls through it to
    // remove the listeners.
    EXPECT_FALSE(model);
}
