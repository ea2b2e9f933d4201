// One element among k entries of one key, as port instances named alike across a whole model sit
// in the multimap of instances: filed and removed, removed and filed again, renamed away and back,
// and renamed then undone, each edit a change set of its own; against a bare std::multimap making
// the same edits by iterator. The point is a flat cost in k: compare the rows for k = 10, 1000
// and 100000. items_per_second counts single edits.

#include "coltest/ColTest.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace {

using coltest::Box;
using coltest::Item;
using qm::zero::Model;
using qm::zero::Transaction;

// Edits per timed batch; the undo history is cleared between batches, outside the timing.
constexpr std::size_t BATCH = 1000;

enum class Edit { FILE_AND_REMOVE, REMOVE_AND_FILE, REKEY, REKEY_AND_UNDO };

std::u16string const PORT = u"port";
std::u16string const OTHER = u"other";

// k items named alike in a box's multimap, and as many more as a batch files.
struct Crowd {
    explicit Crowd(std::size_t k) {
        Transaction transaction = model->beginTransaction();
        for (std::size_t i = 0; i < k; ++i) {
            held.push_back(Item::create(model, PORT));
            box.crowd().insert(held.back());
        }
        for (std::size_t i = 0; i < BATCH; ++i) {
            arriving.push_back(Item::create(model, PORT));
        }
        transaction.commit();
        model->clearUndoHistory();
    }

    // The held item edit j of a batch takes: spread over the key's entries, away from both ends.
    Item const& pick(std::size_t j) const { return held[(held.size() / 3 + j * 7919) % held.size()]; }

    Model model = Model::create(u"bench");
    Box box = Box::create(model);
    std::vector<Item> held;
    std::vector<Item> arriving;
};

void Multimap(benchmark::State& state, Edit edit) {
    Crowd crowd(static_cast<std::size_t>(state.range(0)));
    Box::ItemMultimap& multimap = crowd.box.crowd();
    qm::zero::GenericCollectionInterface& view = *multimap.getGenericInterface();
    for (auto _ : state) {
        for (std::size_t j = 0; j < BATCH; ++j) {
            switch (edit) {
            case Edit::FILE_AND_REMOVE:
                multimap.insert(crowd.arriving[j]);
                view.genericRemove(crowd.arriving[j]);
                break;
            case Edit::REMOVE_AND_FILE:
                view.genericRemove(crowd.pick(j));
                multimap.insert(crowd.pick(j));
                break;
            case Edit::REKEY:
                crowd.pick(j).setName(OTHER);
                crowd.pick(j).setName(PORT);
                break;
            case Edit::REKEY_AND_UNDO:
                crowd.pick(j).setName(OTHER);
                crowd.model->undo();
                break;
            }
        }
        state.PauseTiming();
        crowd.model->clearUndoHistory();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BATCH * 2));
}

// The same edits on a bare multimap of element pointers, each entry's iterator kept beside it.
void StdMultimap(benchmark::State& state, Edit edit) {
    std::size_t const k = static_cast<std::size_t>(state.range(0));
    std::vector<int> objects(k + BATCH);
    std::multimap<std::u16string, int*> multimap;
    std::vector<std::multimap<std::u16string, int*>::iterator> entries;
    for (std::size_t i = 0; i < k; ++i) {
        entries.push_back(multimap.emplace_hint(multimap.end(), PORT, &objects[i]));
    }
    auto refile = [&](std::size_t i, std::u16string const& key) {
        auto node = multimap.extract(entries[i]);
        node.key() = key;
        entries[i] = multimap.insert(multimap.upper_bound(key), std::move(node));
    };
    for (auto _ : state) {
        for (std::size_t j = 0; j < BATCH; ++j) {
            std::size_t const i = (k / 3 + j * 7919) % k;
            switch (edit) {
            case Edit::FILE_AND_REMOVE:
                multimap.erase(multimap.emplace_hint(multimap.upper_bound(PORT), PORT, &objects[k + j]));
                break;
            case Edit::REMOVE_AND_FILE:
                multimap.erase(entries[i]);
                entries[i] = multimap.emplace_hint(multimap.upper_bound(PORT), PORT, &objects[i]);
                break;
            case Edit::REKEY:
            case Edit::REKEY_AND_UNDO:
                refile(i, OTHER);
                refile(i, PORT);
                break;
            }
        }
        benchmark::DoNotOptimize(multimap);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * BATCH * 2));
}

#define CORVANE_AMONG_EQUAL_KEYS(edit, name)                                                                     \
    BENCHMARK_CAPTURE(Multimap, name, Edit::edit)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(StdMultimap, name, Edit::edit)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)

CORVANE_AMONG_EQUAL_KEYS(FILE_AND_REMOVE, file_and_remove);
CORVANE_AMONG_EQUAL_KEYS(REMOVE_AND_FILE, remove_and_file);
CORVANE_AMONG_EQUAL_KEYS(REKEY, rekey);
CORVANE_AMONG_EQUAL_KEYS(REKEY_AND_UNDO, rekey_and_undo);

} // namespace
