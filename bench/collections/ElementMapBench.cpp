// Keyed containment with an opposite end against a bare ordered map of the same keys: filing N
// elements in one transaction, looking each up by key, erasing them.

#include "coltest/ColTest.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using coltest::Box;
using coltest::Item;
using qm::zero::Model;

// Times three operations on a keyed model collection and on a plain std::map holding the same
// elements: filling, finding every key, and erasing every key. Each benchmark builds its own
// population of N named elements before the timed loop. The loops that change a container restore
// its starting state with the timer paused, so each pass does the same N operations.
std::vector<std::u16string> makeKeys(std::size_t n) {
    std::vector<std::u16string> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The multiplier scatters the numbers over 0 to 10n - 1: with n = 1000, i = 2 gives 15838
        // % 10000 = 5838. For the registered sizes, powers of ten, 7919 shares no factor with 10n,
        // so no key repeats.
        std::string const text = "element-" + std::to_string(i * 7919 % (n * 10));
        keys.emplace_back(text.begin(), text.end());
    }
    // The fixed seed gives both containers the same shuffled order.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
    return keys;
}

struct Population {
    // The body needs the model and the keys, which are ready because members initialise in
    // declaration order.
    explicit Population(std::size_t n) : keys(makeKeys(n)) {
        items.reserve(n);
        for (std::u16string const& key : keys) {
            items.push_back(Item::create(model, key));
        }
    }
    Model model = Model::create(u"bench");
    Box box = Box::create(model);
    std::vector<std::u16string> keys;
    std::vector<Item> items;

    void fill() {
        qm::zero::Transaction transaction = model->beginTransaction();
        for (Item const& element : items) {
            // Filing a key twice counts as a collision, so the box must be empty of these keys
            // before each fill.
            box.items().insert(element, qm::zero::THROW_ON_COLLISION);
        }
        transaction.commit();
    }
    void empty() {
        box.items().getGenericInterface()->genericClear();
        // Dropping the history last keeps undo records from piling up across iterations.
        model->clearUndoHistory();
    }
};

void ElementMapInsert(benchmark::State& state) {
    Population population(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        population.fill();
        state.PauseTiming();
        population.empty();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void StdMapInsert(benchmark::State& state) {
    Population population(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::map<std::u16string, Item::Impl*> map;
        for (Item const& element : population.items) {
            map.emplace(element.name(), element.getImpl());
        }
        benchmark::DoNotOptimize(map);
        state.PauseTiming();
        // Clearing while paused keeps the freeing of N nodes out of the insert time.
        map.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void ElementMapLookup(benchmark::State& state) {
    Population population(static_cast<std::size_t>(state.range(0)));
    population.fill();
    for (auto _ : state) {
        for (std::u16string const& key : population.keys) {
            Item found = population.box.items()[key];
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetComplexityN(state.range(0));
}

void StdMapLookup(benchmark::State& state) {
    Population population(static_cast<std::size_t>(state.range(0)));
    std::map<std::u16string, Item::Impl*> map;
    for (Item const& element : population.items) {
        map.emplace(element.name(), element.getImpl());
    }
    for (auto _ : state) {
        for (std::u16string const& key : population.keys) {
            auto found = map.find(key);
            // A miss becomes null instead of dereferencing end().
            Item::Impl* impl = found == map.end() ? nullptr : found->second;
            benchmark::DoNotOptimize(impl);
        }
    }
    state.SetComplexityN(state.range(0));
}

void ElementMapErase(benchmark::State& state) {
    Population population(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        population.fill();
        state.ResumeTiming();
        // Opening and committing the transaction both count towards the erase time.
        qm::zero::Transaction transaction = population.model->beginTransaction();
        for (std::u16string const& key : population.keys) {
            Box::ItemMap& map = population.box.items();
            // Removal takes the element, not the key, so each step times a lookup plus a removal.
            map.getGenericInterface()->genericRemove(map[key]);
        }
        transaction.commit();
        state.PauseTiming();
        population.model->clearUndoHistory();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void StdMapErase(benchmark::State& state) {
    Population population(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::map<std::u16string, Item::Impl*> map;
        for (Item const& element : population.items) {
            map.emplace(element.name(), element.getImpl());
        }
        state.ResumeTiming();
        for (std::u16string const& key : population.keys) {
            // Every key was just inserted, so find never returns end(), which erase must not be
            // given.
            map.erase(map.find(key));
        }
        benchmark::DoNotOptimize(map);
    }
    state.SetComplexityN(state.range(0));
}

// Runs N = 1000, 10000, 100000 and 1000000. One iteration handles N keys, so logarithmic cost per
// key fits N log N overall.
#define CORVANE_MAP_BENCH(name) \
    BENCHMARK(name)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN)

CORVANE_MAP_BENCH(ElementMapInsert);
CORVANE_MAP_BENCH(StdMapInsert);
CORVANE_MAP_BENCH(ElementMapLookup);
CORVANE_MAP_BENCH(StdMapLookup);
CORVANE_MAP_BENCH(ElementMapErase);
CORVANE_MAP_BENCH(StdMapErase);

} // namespace
