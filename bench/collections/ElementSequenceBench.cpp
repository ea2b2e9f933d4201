// A unique sequence whose elements have an opposite end, against a bare vector and a hash set:
// building it must stay linear in N, and membership is answered by the element's opposite end,
// so it costs the same whatever the length.

#include "coltest/ColTest.hpp"

#include <benchmark/benchmark.h>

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

#define CORVANE_SEQUENCE_BENCH(name) \
    BENCHMARK(name)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

CORVANE_SEQUENCE_BENCH(SequenceBuild);
CORVANE_SEQUENCE_BENCH(VectorBuild);
CORVANE_SEQUENCE_BENCH(SequenceContains);
CORVANE_SEQUENCE_BENCH(HashSetContains);

} // namespace
