// The framework's hot paths against plain standard-container baselines: creating many elements in
// one transaction (with and without undoing it), many small transactions on small and large
// models, whose cost per transaction must not depend on the model's size, and the same small
// transactions heard by a listener.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "qmtest/Qmtest.hpp"

namespace {

using qm::zero::Model;
using qm::zero::Transaction;
using qmtest::Item;

constexpr std::size_t CREATE_COUNT = 1000000;
constexpr std::size_t TRANSACTION_COUNT = 10000;

// The same fields as an item, in a plain struct.
struct PlainItem {
    std::u16string name;
    long size = 0;
    bool flag = false;
    int colour = 0;
    PlainItem* owner = nullptr;
    PlainItem* link = nullptr;
    PlainItem* partner = nullptr;
};

void deleteAll(std::vector<PlainItem*>& items)
{
    for (PlainItem* p : items) {
        delete p;
    }
    items.clear();
}

void BM_Plain_Create(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<PlainItem*> items;
        for (std::size_t i = 0; i < CREATE_COUNT; ++i) {
            items.push_back(new PlainItem());
        }
        benchmark::DoNotOptimize(items.data());
        state.PauseTiming();
        deleteAll(items);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * CREATE_COUNT));
}
BENCHMARK(BM_Plain_Create)->Unit(benchmark::kMillisecond);

void BM_Framework_CreateInOneTransaction(benchmark::State& state)
{
    for (auto _ : state) {
        Model model = Model::create(u"bench");
        std::vector<Item> items;
        items.reserve(CREATE_COUNT);
        Transaction transaction = model->beginTransaction(false);
        for (std::size_t i = 0; i < CREATE_COUNT; ++i) {
            items.push_back(Item::create(model));
        }
        transaction.commit();
        benchmark::DoNotOptimize(items.data());
        state.PauseTiming();
        items.clear();
        model = Model();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * CREATE_COUNT));
}
BENCHMARK(BM_Framework_CreateInOneTransaction)->Unit(benchmark::kMillisecond);

// Baseline of creating and undoing: allocate and append, then free everything again.
void BM_Plain_CreateThenDiscard(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<PlainItem*> items;
        for (std::size_t i = 0; i < CREATE_COUNT; ++i) {
            items.push_back(new PlainItem());
        }
        benchmark::DoNotOptimize(items.data());
        deleteAll(items);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * CREATE_COUNT));
}
BENCHMARK(BM_Plain_CreateThenDiscard)->Unit(benchmark::kMillisecond);

void BM_Framework_CreateInOneTransactionThenUndo(benchmark::State& state)
{
    for (auto _ : state) {
        Model model = Model::create(u"bench");
        {
            Transaction transaction = model->beginTransaction(false);
            for (std::size_t i = 0; i < CREATE_COUNT; ++i) {
                Item::create(model);
            }
            transaction.commit();
        }
        model->undo();
        benchmark::DoNotOptimize(model->getElementCount());
        state.PauseTiming();
        model = Model();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * CREATE_COUNT));
}
BENCHMARK(BM_Framework_CreateInOneTransactionThenUndo)->Unit(benchmark::kMillisecond);

// Elements visited by the small transactions, the same order in the baseline and in the framework
// runs: stride 1 walks the model in creation order; a large prime stride spreads the visits over the
// whole model, so that on a large model most of them miss the caches.
std::size_t visit(std::size_t i, std::size_t stride, std::size_t modelSize) { return (i * stride) % modelSize; }

void smallTransactionArgs(benchmark::internal::Benchmark* b)
{
    for (int64_t stride : {1, 7919}) {
        for (int64_t size : {1000, 1000000}) {
            b->Args({size, stride});
        }
    }
    b->ArgNames({"elements", "stride"});
}

// Baseline of a one-change transaction: keep the old value in an undo log, then assign.
void BM_Plain_SmallChanges(benchmark::State& state)
{
    auto const modelSize = static_cast<std::size_t>(state.range(0));
    auto const stride = static_cast<std::size_t>(state.range(1));
    std::vector<PlainItem> items(modelSize);
    struct Undo {
        std::size_t index;
        long old;
    };
    std::vector<Undo> log;
    long value = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < TRANSACTION_COUNT; ++i) {
            std::size_t const k = visit(i, stride, modelSize);
            log.push_back({k, items[k].size});
            items[k].size = ++value;
        }
        benchmark::DoNotOptimize(log.data());
        state.PauseTiming();
        log.clear();
        state.ResumeTiming();
    }
    state.counters["transaction"] = benchmark::Counter(static_cast<double>(state.iterations() * TRANSACTION_COUNT),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Plain_SmallChanges)->Apply(smallTransactionArgs)->Unit(benchmark::kMillisecond);

void BM_Framework_SmallTransactions(benchmark::State& state)
{
    auto const modelSize = static_cast<std::size_t>(state.range(0));
    auto const stride = static_cast<std::size_t>(state.range(1));
    Model model = Model::create(u"bench");
    std::vector<Item> items;
    items.reserve(modelSize);
    {
        Transaction transaction = model->beginTransaction(false);
        for (std::size_t i = 0; i < modelSize; ++i) {
            items.push_back(Item::create(model));
        }
        transaction.commit();
    }
    model->clearUndoHistory();
    long value = 0;
    auto pass = [&] {
        for (std::size_t i = 0; i < TRANSACTION_COUNT; ++i) {
            Transaction transaction = model->beginTransaction(false);
            items[visit(i, stride, modelSize)]->setSize(++value);
            transaction.commit();
        }
    };
    // An untimed pass first: freeing the setup's change records leaves the allocator a one-off
    // amount of work that would otherwise land on the first timed pass.
    pass();
    model->clearUndoHistory();
    for (auto _ : state) {
        pass();
        state.PauseTiming();
        model->clearUndoHistory();
        state.ResumeTiming();
    }
    state.counters["transaction"] = benchmark::Counter(static_cast<double>(state.iterations() * TRANSACTION_COUNT),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Framework_SmallTransactions)->Apply(smallTransactionArgs)->Unit(benchmark::kMillisecond);

// Baseline of a heard change: the undo log entry, the assignment and one callback told which
// element and feature changed.
void BM_Plain_SmallChangesWithCallback(benchmark::State& state)
{
    std::vector<PlainItem> items(1000);
    struct Undo {
        std::size_t index;
        long old;
    };
    std::vector<Undo> log;
    std::size_t heard = 0;
    std::vector<std::function<void(PlainItem const&, int)>> callbacks{[&heard](PlainItem const&, int) { ++heard; }};
    long value = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < TRANSACTION_COUNT; ++i) {
            std::size_t const k = i % items.size();
            log.push_back({k, items[k].size});
            items[k].size = ++value;
            for (auto const& callback : callbacks) {
                callback(items[k], 2);
            }
        }
        benchmark::DoNotOptimize(heard);
        state.PauseTiming();
        log.clear();
        state.ResumeTiming();
    }
    state.counters["transaction"] = benchmark::Counter(static_cast<double>(state.iterations() * TRANSACTION_COUNT),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Plain_SmallChangesWithCallback)->Unit(benchmark::kMillisecond);

struct CountingListener : qm::zero::Listener {
    std::size_t heard = 0;
    void onReport(std::shared_ptr<qm::zero::ReportData> const& report) { heard += report->getModifiedElements().size(); }
    void detach() override {}
};

void BM_Framework_SmallTransactionsWithListener(benchmark::State& state)
{
    Model model = Model::create(u"bench");
    std::vector<Item> items;
    {
        Transaction transaction = model->beginTransaction(false);
        for (std::size_t i = 0; i < 1000; ++i) {
            items.push_back(Item::create(model));
        }
        transaction.commit();
    }
    CountingListener listener;
    model->addShallowListener(&listener);
    model->clearUndoHistory();
    long value = 0;
    auto pass = [&] {
        for (std::size_t i = 0; i < TRANSACTION_COUNT; ++i) {
            items[i % items.size()]->setSize(++value);
        }
    };
    pass();
    model->clearUndoHistory();
    for (auto _ : state) {
        pass();
        state.PauseTiming();
        model->clearUndoHistory();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(listener.heard);
    model->removeListener(&listener);
    state.counters["transaction"] = benchmark::Counter(static_cast<double>(state.iterations() * TRANSACTION_COUNT),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Framework_SmallTransactionsWithListener)->Unit(benchmark::kMillisecond);

} // namespace
