// A unique sequence whose elements have an opposite end, against a bare vector and a hash set:
// building it must stay linear in N, and membership is answered by the element's opposite end,
// so it costs the same whatever the length. Removing one element by handle (through the untyped
// view, in a transaction of its own) is timed against a bare vector's find and erase of the same
// element, at the front, the middle and the end; the element goes back untimed. Inserting one is
// timed the same way against a vector's insert.

#include "coltest/ColTest.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using coltest::Box;
using coltest::Item;
using qm::zero::Model;

struct Population {
    explicit Population(std::size_t n) {
        items.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::string const name = "element-" + std::to_string(i);
            items.push_back(Item::create(model, std::u16string(name.begin(), name.end())));
        }
    }
    Model model = Model::create(u"bench");
    Box box = Box::create(model);
    std::vector<Item> items;

    void build() {
        qm::zero::Transaction transaction = model->beginTransaction();
        for (Item const& element : items) {
            box.links().push_back(element);
        }
        transaction.commit();
    }
    void empty() {
        box.links().getGenericInterface()->genericClear();
        model->clearUndoHistory();
    }
};

void SequenceBuild(benchmark::State& state) {
    Population population(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        population.build();
        state.PauseTiming();
        population.empty();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void VectorBuild(benchmark::State& state) {
    Population population(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<Item> vector;
        for (Item const& element : population.items) {
            vector.push_back(element);
        }
        benchmark::DoNotOptimize(vector.data());
        state.PauseTiming();
        vector.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void SequenceContains(benchmark::State& state) {
    Population population(static_cast<std::size_t>(state.range(0)));
    population.build();
    for (auto _ : state) {
        for (Item const& element : population.items) {
            benchmark::DoNotOptimize(population.box.links().contains(element));
        }
    }
    state.SetComplexityN(state.range(0));
}

void HashSetContains(benchmark::State& state) {
    Population population(static_cast<std::size_t>(state.range(0)));
    std::unordered_set<Item::Impl*> set;
    for (Item const& element : population.items) {
        set.insert(element.getImpl());
    }
    for (auto _ : state) {
        for (Item const& element : population.items) {
            benchmark::DoNotOptimize(set.count(element.getImpl()));
        }
    }
    state.SetComplexityN(state.range(0));
}

// Where the removed element sits: 0 the front, 1 the middle, 2 the end.
std::size_t positionOf(std::size_t n, int64_t where) { return where == 0 ? 0 : where == 1 ? n / 2 : n - 1; }

void SequenceRemoveByHandle(benchmark::State& state) {
    std::size_t const n = static_cast<std::size_t>(state.range(0));
    Population population(n);
    population.build();
    population.model->clearUndoHistory();
    std::size_t const index = positionOf(n, state.range(1));
    Item const element = population.items[index];
    qm::zero::GenericSequenceInterface* const view =
        dynamic_cast<qm::zero::GenericSequenceInterface*>(population.box.links().getGenericInterface());
    for (auto _ : state) {
        view->genericRemove(element);
        state.PauseTiming();
        view->genericInsert(element, static_cast<unsigned long>(index));
        population.model->clearUndoHistory();
        state.ResumeTiming();
    }
}

// The bare baseline's vector: the same elements' implementations, in order.
std::vector<Item::Impl*> implsOf(std::vector<Item> const& items) {
    std::vector<Item::Impl*> impls;
    impls.reserve(items.size());
    for (Item const& element : items) {
        impls.push_back(element.getImpl());
    }
    return impls;
}

void VectorFindErase(benchmark::State& state) {
    std::size_t const n = static_cast<std::size_t>(state.range(0));
    Population population(n);
    std::vector<Item::Impl*> vector = implsOf(population.items);
    std::size_t const index = positionOf(n, state.range(1));
    Item::Impl* const element = vector[index];
    for (auto _ : state) {
        vector.erase(std::find(vector.begin(), vector.end(), element));
        benchmark::DoNotOptimize(vector.data());
        state.PauseTiming();
        vector.insert(vector.begin() + static_cast<std::ptrdiff_t>(index), element);
        state.ResumeTiming();
    }
}

// Inserting one element at the front, the middle or the end through the untyped view (a
// transaction of its own) against a bare vector's insert there; the element goes again untimed.
// The unique sequence first looks for the element, as every insert into it does.
void SequenceInsertAt(benchmark::State& state) {
    std::size_t const n = static_cast<std::size_t>(state.range(0));
    Population population(n);
    population.build();
    std::size_t const index = positionOf(n, state.range(1));
    Item const element = population.items[index];
    qm::zero::GenericSequenceInterface* const view =
        dynamic_cast<qm::zero::GenericSequenceInterface*>(population.box.links().getGenericInterface());
    view->genericRemoveAt(static_cast<unsigned long>(index));
    population.model->clearUndoHistory();
    for (auto _ : state) {
        view->genericInsert(element, static_cast<unsigned long>(index));
        state.PauseTiming();
        view->genericRemoveAt(static_cast<unsigned long>(index));
        population.model->clearUndoHistory();
        state.ResumeTiming();
    }
}

void VectorInsert(benchmark::State& state) {
    std::size_t const n = static_cast<std::size_t>(state.range(0));
    Population population(n);
    std::vector<Item::Impl*> vector = implsOf(population.items);
    std::size_t const index = positionOf(n, state.range(1));
    Item::Impl* const element = vector[index];
    vector.erase(vector.begin() + static_cast<std::ptrdiff_t>(index));
    for (auto _ : state) {
        vector.insert(vector.begin() + static_cast<std::ptrdiff_t>(index), element);
        benchmark::DoNotOptimize(vector.data());
        state.PauseTiming();
        vector.erase(vector.begin() + static_cast<std::ptrdiff_t>(index));
        state.ResumeTiming();
    }
}

#define CORVANE_SEQUENCE_BENCH(name) \
    BENCHMARK(name)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

CORVANE_SEQUENCE_BENCH(SequenceBuild);
CORVANE_SEQUENCE_BENCH(VectorBuild);
CORVANE_SEQUENCE_BENCH(SequenceContains);
CORVANE_SEQUENCE_BENCH(HashSetContains);
BENCHMARK(SequenceRemoveByHandle)->ArgsProduct({{1000000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(VectorFindErase)->ArgsProduct({{1000000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(SequenceInsertAt)->ArgsProduct({{1000000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(VectorInsert)->ArgsProduct({{1000000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

} // namespace
