// One change among N elements of a container, one change per transaction, against the same
// change on plain standard containers: re-keying one value set of an instance that holds N,
// renaming one of N instances that share a name in the instance model, and moving one value set
// between two model value sets that list N each.

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace corvane::analysis;
using qm::zero::Model;
using qm::zero::Transaction;

constexpr std::size_t PER_TRANSACTION = 1000;

std::u16string keyOf(std::size_t i) {
    std::string const text = "set-" + std::to_string(i);
    return std::u16string(text.begin(), text.end());
}

struct Containers {
    Model model = Model::create(u"bench");
    InstanceModel owner = InstanceModel::create(model);
    NodeInstance instance = NodeInstance::create(model);
    ModelValueSet lists[2] = {ModelValueSet::create(model), ModelValueSet::create(model)};
    std::vector<ValueSet> sets;
    std::vector<NodeInstance> twins;

    // Twins: also N instances of one name in the instance model.
    Containers(std::size_t n, bool withTwins) {
        instance->setInstanceModel(owner);
        for (ModelValueSet const& list : lists) {
            list->setInstanceModel(owner);
        }
        for (std::size_t first = 0; first < n; first += PER_TRANSACTION) {
            Transaction transaction = model->beginTransaction(false);
            for (std::size_t i = first; i < std::min(n, first + PER_TRANSACTION); ++i) {
                ValueSet const set = ValueSet::create(model);
                set->setParentSetUUID(keyOf(i));
                set->setInstance(instance);
                set->setParentSet(lists[i % 2]);
                sets.push_back(set);
                if (!withTwins) {
                    continue;
                }
                NodeInstance const twin = NodeInstance::create(model);
                twin->setP_Name(u"twin");
                twin->setInstanceModel(owner);
                twins.push_back(twin);
            }
            transaction.commit();
        }
        model->clearUndoHistory();
    }
    ~Containers() {
        sets.clear();
        twins.clear();
        model->close();
    }

    void trimHistory(benchmark::State& state) {
        if (model->getUndoDepth() > 10000) {
            state.PauseTiming();
            model->clearUndoHistory();
            state.ResumeTiming();
        }
    }
};

struct PlainSet {
    std::u16string key;
    std::list<PlainSet*>* list = nullptr;
    std::list<PlainSet*>::iterator slot;
};

struct PlainContainers {
    std::vector<std::unique_ptr<PlainSet>> sets;
    std::map<std::u16string, PlainSet*> byKey;
    std::list<PlainSet*> lists[2];
    std::multimap<std::u16string, int> instances;
    std::multimap<std::u16string, int>::iterator twin;

    explicit PlainContainers(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            auto set = std::make_unique<PlainSet>();
            set->key = keyOf(i);
            byKey.emplace(set->key, set.get());
            set->list = &lists[i % 2];
            set->slot = set->list->insert(set->list->end(), set.get());
            sets.push_back(std::move(set));
            twin = instances.emplace(u"twin", static_cast<int>(i));
        }
    }
};

void ReKeyValueSet(benchmark::State& state) {
    Containers c(static_cast<std::size_t>(state.range(0)), false);
    ValueSet const set = c.sets.back();
    std::u16string const keys[] = {u"moved", set->getParentSetUUID()};
    std::size_t i = 0;
    for (auto _ : state) {
        set->setParentSetUUID(keys[i++ % 2]);
        c.trimHistory(state);
    }
}

void ReKeyPlainSet(benchmark::State& state) {
    PlainContainers c(static_cast<std::size_t>(state.range(0)));
    PlainSet* const set = c.sets.back().get();
    std::u16string const keys[] = {u"moved", set->key};
    std::size_t i = 0;
    for (auto _ : state) {
        auto node = c.byKey.extract(set->key);
        set->key = keys[i++ % 2];
        node.key() = set->key;
        c.byKey.insert(std::move(node));
    }
}

// The last of N instances named alike is renamed and back. The multimap finds an instance among
// those of its name one by one, so this grows with N (as building N twins grows with N squared).
void RenameTwinInstance(benchmark::State& state) {
    Containers c(static_cast<std::size_t>(state.range(0)), true);
    NodeInstance const twin = c.twins.back();
    std::u16string const names[] = {u"single", u"twin"};
    std::size_t i = 0;
    for (auto _ : state) {
        twin->setP_Name(names[i++ % 2]);
        c.trimHistory(state);
    }
}

void RenamePlainTwin(benchmark::State& state) {
    PlainContainers c(static_cast<std::size_t>(state.range(0)));
    std::u16string const names[] = {u"single", u"twin"};
    std::size_t i = 0;
    for (auto _ : state) {
        auto node = c.instances.extract(c.twin);
        node.key() = names[i++ % 2];
        c.twin = c.instances.insert(std::move(node));
    }
}

// One value set moved between the ends of two model value sets' lists: leaving a list looks for
// its slot, so this grows with the list.
void MoveValueSetBetweenLists(benchmark::State& state) {
    Containers c(static_cast<std::size_t>(state.range(0)), false);
    ValueSet const set = c.sets.back();
    std::size_t i = 0;
    for (auto _ : state) {
        set->setParentSet(c.lists[i++ % 2]);
        c.trimHistory(state);
    }
}

void MovePlainSetBetweenLists(benchmark::State& state) {
    PlainContainers c(static_cast<std::size_t>(state.range(0)));
    PlainSet* const set = c.sets.back().get();
    std::size_t i = 0;
    for (auto _ : state) {
        std::list<PlainSet*>& to = c.lists[i++ % 2];
        to.splice(to.end(), *set->list, set->slot);
        set->list = &to;
    }
}

} // namespace

BENCHMARK(ReKeyValueSet)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(ReKeyPlainSet)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(RenameTwinInstance)->RangeMultiplier(10)->Range(1000, 10000);
BENCHMARK(RenamePlainTwin)->RangeMultiplier(10)->Range(1000, 10000);
BENCHMARK(MoveValueSetBetweenLists)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(MovePlainSetBetweenLists)->RangeMultiplier(10)->Range(1000, 100000);
