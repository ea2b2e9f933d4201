// One-change transactions on a collection of N elements, against a bare standard container
// making the same edit: 10^4 transactions per run, measured after a first pass of as many, each adding or removing one map entry,
// re-keying one entry (a rename), appending to or removing from a sequence, or adding to a set.
// Counters: ns_per_change (thread CPU time), and for the collections undo_bytes_per_change, the heap the undo
// stack grows by per transaction (what clearing the undo history gives back).

#include "coltest/ColTest.hpp"

#include "CountingHeap.hpp"

#include <benchmark/benchmark.h>


#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// CPU time of this thread: the machine the benchmarks run on is shared.
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

using coltest::Box;
using coltest::Item;
using qm::zero::Model;
using qm::zero::Transaction;

constexpr std::size_t CHANGES = 10000;

// ATTRIBUTE renames an element held by no collection, beside a map of N: the framework's own cost
// of a one-change transaction in a model of that size.
enum class Kind { MAP_ADD, MAP_REMOVE, REKEY, SEQUENCE_APPEND, SEQUENCE_REMOVE, SET_ADD, ATTRIBUTE };

std::u16string keyOf(std::size_t i) {
    std::string const text = "element-" + std::to_string(i);
    return std::u16string(text.begin(), text.end());
}

std::u16string renamed(std::u16string const& key) {
    std::u16string name(1, u'r');
    name.append(key);
    return name;
}

// A collection of N elements keeps between N/2 and 3N/2 elements: the changes come in rounds of
// at most N/2, after each of which the elements are put back outside the measurement.
std::size_t roundSize(std::size_t n) { return std::min(CHANGES, std::max<std::size_t>(1, n / 2)); }

// A box whose feature for the kind holds N items, and the extra items additions bring.
struct Population {
    Population(Kind kind, std::size_t n) : kind(kind), n(n) {
        std::size_t const total = n + roundSize(n);
        Transaction transaction = model->beginTransaction();
        items.reserve(total);
        for (std::size_t i = 0; i < total; ++i) {
            items.push_back(Item::create(model, keyOf(i)));
        }
        for (std::size_t i = 0; i < n; ++i) {
            switch (kind) {
            case Kind::MAP_ADD:
            case Kind::MAP_REMOVE:
            case Kind::ATTRIBUTE:
            case Kind::REKEY: box.items().insert(items[i], qm::zero::THROW_ON_COLLISION); break;
            case Kind::SEQUENCE_APPEND:
            case Kind::SEQUENCE_REMOVE: box.links().push_back(items[i]); break;
            case Kind::SET_ADD: box.tags().insert(items[i]); break;
            }
        }
        transaction.commit();
        model->clearUndoHistory();
    }

    // Change j of a round, in a transaction of its own.
    void change(std::size_t j, std::size_t round) {
        switch (kind) {
        case Kind::MAP_ADD: box.items().insert(items[n + j], qm::zero::THROW_ON_COLLISION); break;
        case Kind::MAP_REMOVE: box.items().erase(box.items().elements().find(items[n - 1 - j].name())); break;
        case Kind::REKEY: items[j].setName(renamed(keyOf(round * CHANGES + j))); break;
        case Kind::SEQUENCE_APPEND: box.links().push_back(items[n + j]); break;
        case Kind::SEQUENCE_REMOVE: box.links().erase(box.links().begin() + static_cast<std::ptrdiff_t>(box.links().size() - 1)); break;
        case Kind::SET_ADD: box.tags().insert(items[n + j]); break;
        case Kind::ATTRIBUTE: items[n + j].setName(renamed(keyOf(round * CHANGES + j))); break;
        }
    }

    // Puts the collection back as it was before a round of `count` changes.
    void putBack(std::size_t count) {
        Transaction transaction = model->beginTransaction();
        for (std::size_t j = count; j-- > 0;) {
            switch (kind) {
            case Kind::MAP_ADD: box.items().erase(box.items().elements().find(items[n + j].name())); break;
            case Kind::MAP_REMOVE: box.items().insert(items[n - 1 - j], qm::zero::THROW_ON_COLLISION); break;
            case Kind::REKEY:
            case Kind::ATTRIBUTE: break;
            case Kind::SEQUENCE_APPEND: box.links().erase(box.links().begin() + static_cast<std::ptrdiff_t>(box.links().size() - 1)); break;
            case Kind::SEQUENCE_REMOVE: box.links().push_back(items[n - 1 - j]); break;
            case Kind::SET_ADD: box.tags().erase(box.tags().elements().find(items[n + j])); break;
            }
        }
        transaction.commit();
        model->clearUndoHistory();
    }

    Kind kind;
    std::size_t n;
    Model model = Model::create(u"bench");
    Box box = Box::create(model);
    std::vector<Item> items;
};

void OneChange(benchmark::State& state, Kind kind) {
    std::size_t const n = static_cast<std::size_t>(state.range(0));
    Population population(kind, n);
    double seconds = 0;
    long long undoBytes = 0;
    for (auto _ : state) {
        // The first pass touches the set-up's memory for the first time; the second is measured.
        for (std::size_t done = 0, round = 0; done < 2 * CHANGES; ++round) {
            bool const measured = done >= CHANGES;
            std::size_t const count = std::min(roundSize(n), CHANGES - done % CHANGES);
            double const start = cpuSeconds();
            for (std::size_t j = 0; j < count; ++j) {
                population.change(j, round);
            }
            double const spent = cpuSeconds() - start;
            long long const after = corvane::bench::liveHeapBytes();
            population.model->clearUndoHistory();
            if (measured) {
                seconds += spent;
                undoBytes += after - corvane::bench::liveHeapBytes();
            }
            population.putBack(count);
            done += count;
        }
    }
    state.counters["ns_per_change"] = seconds * 1e9 / CHANGES;
    state.counters["undo_bytes_per_change"] = static_cast<double>(undoBytes) / CHANGES;
}

// The same edits on bare containers of element pointers keyed by the same texts.
void Bare(benchmark::State& state, Kind kind) {
    std::size_t const n = static_cast<std::size_t>(state.range(0));
    std::size_t const extra = roundSize(n);
    std::vector<std::u16string> keys;
    for (std::size_t i = 0; i < n + extra; ++i) {
        keys.push_back(keyOf(i));
    }
    std::vector<int> objects(n + extra);
    std::map<std::u16string, int*> map;
    std::vector<int*> sequence;
    std::unordered_set<int*> set;
    for (std::size_t i = 0; i < n; ++i) {
        map.emplace(keys[i], &objects[i]);
        sequence.push_back(&objects[i]);
        set.insert(&objects[i]);
    }
    double seconds = 0;
    for (auto _ : state) {
        for (std::size_t done = 0, round = 0; done < 2 * CHANGES; ++round) {
            bool const measured = done >= CHANGES;
            std::size_t const count = std::min(extra, CHANGES - done % CHANGES);
            double const start = cpuSeconds();
            for (std::size_t j = 0; j < count; ++j) {
                switch (kind) {
                case Kind::MAP_ADD: map.emplace(keys[n + j], &objects[n + j]); break;
                case Kind::MAP_REMOVE: map.erase(map.find(keys[n - 1 - j])); break;
                case Kind::REKEY: {
                    auto node = map.extract(keys[j]);
                    node.key() = renamed(keys[j]);
                    map.insert(std::move(node));
                    break;
                }
                case Kind::SEQUENCE_APPEND: sequence.push_back(&objects[n + j]); break;
                case Kind::SEQUENCE_REMOVE: sequence.pop_back(); break;
                case Kind::SET_ADD: set.insert(&objects[n + j]); break;
                case Kind::ATTRIBUTE: objects[n + j] = static_cast<int>(round); break;
                }
            }
            seconds += measured ? cpuSeconds() - start : 0.0;
            benchmark::DoNotOptimize(map);
            for (std::size_t j = count; j-- > 0;) {
                switch (kind) {
                case Kind::MAP_ADD: map.erase(keys[n + j]); break;
                case Kind::MAP_REMOVE: map.emplace(keys[n - 1 - j], &objects[n - 1 - j]); break;
                case Kind::REKEY: {
                    auto node = map.extract(renamed(keys[j]));
                    node.key() = keys[j];
                    map.insert(std::move(node));
                    break;
                }
                case Kind::SEQUENCE_APPEND: sequence.pop_back(); break;
                case Kind::SEQUENCE_REMOVE: sequence.push_back(&objects[n - 1 - j]); break;
                case Kind::SET_ADD: set.erase(&objects[n + j]); break;
                case Kind::ATTRIBUTE: break;
                }
            }
            done += count;
        }
        benchmark::DoNotOptimize(sequence);
        benchmark::DoNotOptimize(set);
    }
    state.counters["ns_per_change"] = seconds * 1e9 / CHANGES;
}

#define CORVANE_ONE_CHANGE(kind, name)                                                                              \
    BENCHMARK_CAPTURE(OneChange, name, Kind::kind)->RangeMultiplier(10)->Range(1000, 1000000)->Iterations(1)       \
        ->Unit(benchmark::kMillisecond);                                                                            \
    BENCHMARK_CAPTURE(Bare, name, Kind::kind)->RangeMultiplier(10)->Range(1000, 1000000)->Iterations(1)            \
        ->Unit(benchmark::kMillisecond)

CORVANE_ONE_CHANGE(MAP_ADD, map_add);
CORVANE_ONE_CHANGE(MAP_REMOVE, map_remove);
CORVANE_ONE_CHANGE(REKEY, rekey);
CORVANE_ONE_CHANGE(SEQUENCE_APPEND, sequence_append);
CORVANE_ONE_CHANGE(SEQUENCE_REMOVE, sequence_remove);
CORVANE_ONE_CHANGE(SET_ADD, set_add);
CORVANE_ONE_CHANGE(ATTRIBUTE, attribute);

} // namespace
