// An element whose construction fails for want of memory leaves its model as it was: no element
// in the directory or the change records, no implementation alive, and the model's own memory
// given back once the model goes. Each case fails every allocation of one creation in turn, inside
// an open transaction (which is then rolled back).
#include "Support.hpp"

#include "CountingHeap.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>
#include <cctype>

using namespace qm0test;

namespace {

using Orchestrator = qm::zero::ModelElement::Builder::Orchestrator;

struct Case {
    char const* what;
    std::size_t before;                         // elements made before the one that fails
    std::function<void(Model const&)> make;
};

void plain(Model const& model) { Item::create(model); }

void throughRun(Model const& model)
{
    Item::Builder builder(model);
    Orchestrator run(builder);
    builder.create();
    run.commit();
}

class FailedCreation : public ::testing::TestWithParam<Case> {};

TEST_P(FailedCreation, LeavesTheModelAsItWas)
{
    Case const& c = GetParam();
    MetaPackageQmtest::getInstance();
    // Whatever the first use of the metamodel and the framework makes once stays out of the count.
    {
        Model warm = Model::create(u"warm");
        c.make(warm);
        warm->close();
    }
    int64_t const implsAtStart = qm::zero::Model::Impl::getLiveElementImplCount();
    bool succeeded = false;
    for (long failing = 0; !succeeded; ++failing) {
        SCOPED_TRACE(testing::Message() << c.what << ", allocation " << failing << " fails");
        long long const heapAtStart = corvane::bench::liveHeapBytes(); // the trace's text included
        Model model = Model::create(u"failing");
        std::vector<Item> kept;
        for (std::size_t i = 0; i < c.before; ++i) {
            kept.push_back(Item::create(model));
        }
        std::size_t const count = model->getElementCount();
        int64_t const impls = qm::zero::Model::Impl::getLiveElementImplCount();
        {
            Transaction transaction = model->beginTransaction(false);
            succeeded = corvane::bench::completesWhenAllocationFails(failing, [&] { c.make(model); });
            if (!succeeded) {
                EXPECT_EQ(model->getElementCount(), count);
                EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), impls);
                for (Item const& element : kept) {
                    EXPECT_EQ(model->findElement(element->getUUID()).getImpl(), element.getImpl());
                }
            }
        }
        // The model still takes new elements.
        kept.push_back(Item::create(model));
        EXPECT_EQ(model->findElement(kept.back()->getUUID()).getImpl(), kept.back().getImpl());
        kept = std::vector<Item>(); // its buffer too
        model->close();
        model = Model();
        EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), implsAtStart);
        EXPECT_EQ(corvane::bench::liveHeapBytes(), heapAtStart) << "the model or an element was not freed";
        ASSERT_LT(failing, 200) << "the creation never succeeded";
    }
}

// The first element of a model grows its directory from nothing, the seventh doubles it, the
// thirteenth grows it by half and the nineteenth by a third; the transaction gives the element its
// change record; a creation run learns the element.
INSTANTIATE_TEST_SUITE_P(Creations, FailedCreation,
                         ::testing::Values(Case{"first element", 0, plain},
                                           Case{"seventh element", 6, plain},
                                           Case{"thirteenth element", 12, plain},
                                           Case{"nineteenth element", 18, plain},
                                           Case{"through a creation run", 0, throughRun},
                                           Case{"through a creation run, seventh", 6, throughRun}),
                         [](testing::TestParamInfo<Case> const& info) {
                             std::string name = info.param.what;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
