// Building a tree of N nodes (each created, named, filed under its parent and in its instance
// model, one transaction per 1000 nodes), then renaming or moving one node per transaction,
// against the same tree of plain structs in standard maps. Bytes are counted by a counting
// operator new/delete that adds and takes the allocator's block size (malloc_usable_size) of each
// block. bytes_per_node is the heap the tree holds once its undo history is cleared; the history
// (what clearing it gives back: the records of the creating change sets) is undo_bytes_per_node.
// s_per_node is the build time per node, allocs_per_node the blocks the build allocates per node
// (freed ones included).

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"

#include "CountingHeap.hpp"

#include <corvane/property/PropertySet.hpp>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace corvane::analysis;
using qm::zero::Model;
using qm::zero::Transaction;

constexpr std::size_t PER_TRANSACTION = 1000;
constexpr std::size_t FAN_OUT = 8;

std::u16string nameOf(std::size_t i) {
    std::string const text = "node-" + std::to_string(i);
    return std::u16string(text.begin(), text.end());
}

long long heapInUse() { return corvane::bench::liveHeapBytes(); }
long long allocations() { return corvane::bench::allocationCount(); }

// After the build: the build's undo history goes, and the allocator gives back what it freed, so
// that single edits are timed on the tree rather than on the free lists the build left.
void settle(Model const& model) {
    model->clearUndoHistory();
    malloc_trim(0);
}

struct Tree {
    Model model = Model::create(u"bench");
    InstanceModel owner = InstanceModel::create(model);
    std::vector<NodeInstance> nodes;

    explicit Tree(std::size_t n) {
        nodes.reserve(n);
        for (std::size_t first = 0; first < n; first += PER_TRANSACTION) {
            Transaction transaction = model->beginTransaction(false);
            for (std::size_t i = first; i < std::min(n, first + PER_TRANSACTION); ++i) {
                NodeInstance const node = NodeInstance::create(model);
                node->setP_Name(nameOf(i));
                node->setInstanceModel(owner);
                if (i > 0) {
                    node->setParent(nodes[(i - 1) / FAN_OUT]);
                }
                nodes.push_back(node);
            }
            transaction.commit();
        }
    }
    ~Tree() {
        nodes.clear();
        model->close();
    }
};

struct PlainNode {
    std::u16string name;
    PlainNode* parent = nullptr;
    std::map<std::u16string, PlainNode*> children;
};

struct PlainTree {
    std::vector<std::unique_ptr<PlainNode>> nodes;
    std::multimap<std::u16string, PlainNode*> instances;

    explicit PlainTree(std::size_t n) {
        nodes.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            auto node = std::make_unique<PlainNode>();
            node->name = nameOf(i);
            instances.emplace(node->name, node.get());
            if (i > 0) {
                node->parent = nodes[(i - 1) / FAN_OUT].get();
                node->parent->children.emplace(node->name, node.get());
            }
            nodes.push_back(std::move(node));
        }
    }

    void rename(PlainNode* node, std::u16string const& name) {
        node->parent->children.erase(node->name);
        auto range = instances.equal_range(node->name);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == node) {
                instances.erase(it);
                break;
            }
        }
        node->name = name;
        node->parent->children.emplace(name, node);
        instances.emplace(name, node);
    }

    void move(PlainNode* node, PlainNode* to) {
        node->parent->children.erase(node->name);
        node->parent = to;
        to->children.emplace(node->name, node);
    }
};

void BuildTree(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        long long const before = heapInUse();
        long long const allocationsBefore = allocations();
        state.ResumeTiming();
        auto tree = std::make_unique<Tree>(n);
        state.PauseTiming();
        state.counters["allocs_per_node"] = static_cast<double>(allocations() - allocationsBefore) / static_cast<double>(n);
        long long const withHistory = heapInUse() - before;
        tree->model->clearUndoHistory();
        long long const held = heapInUse() - before;
        state.counters["bytes_per_node"] = static_cast<double>(held) / static_cast<double>(n);
        state.counters["undo_bytes_per_node"] = static_cast<double>(withHistory - held) / static_cast<double>(n);
        tree.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
    state.counters["s_per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BuildPlainTree(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        long long const before = heapInUse();
        long long const allocationsBefore = allocations();
        state.ResumeTiming();
        auto tree = std::make_unique<PlainTree>(n);
        state.PauseTiming();
        state.counters["allocs_per_node"] = static_cast<double>(allocations() - allocationsBefore) / static_cast<double>(n);
        state.counters["bytes_per_node"] = static_cast<double>(heapInUse() - before) / static_cast<double>(n);
        tree.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
    state.counters["s_per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The share of the sibling stand-in's named-element base (its feature slots) and the model's
// element directory: N named property sets (the smallest concrete named element), each named in
// its own change.
void BuildNamedElements(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        long long const before = heapInUse();
        state.ResumeTiming();
        Model model = Model::create(u"bench");
        std::vector<corvane::property::PropertySet> sets;
        sets.reserve(n);
        for (std::size_t first = 0; first < n; first += PER_TRANSACTION) {
            Transaction transaction = model->beginTransaction(false);
            for (std::size_t i = first; i < std::min(n, first + PER_TRANSACTION); ++i) {
                sets.push_back(corvane::property::PropertySet::create(model));
                sets.back()->setP_Name(nameOf(i));
            }
            transaction.commit();
        }
        state.PauseTiming();
        model->clearUndoHistory();
        state.counters["bytes_per_element"] = static_cast<double>(heapInUse() - before) / static_cast<double>(n);
        sets.clear();
        model->close();
        state.ResumeTiming();
    }
}

// One leaf renamed back and forth, one change per transaction.
void RenameNode(benchmark::State& state) {
    Tree tree(static_cast<std::size_t>(state.range(0)));
    settle(tree.model);
    NodeInstance const leaf = tree.nodes.back();
    std::u16string const names[] = {u"renamed", nameOf(tree.nodes.size() - 1)};
    std::size_t i = 0;
    for (auto _ : state) {
        leaf->setP_Name(names[i++ % 2]);
        if (tree.model->getUndoDepth() > 1000) {
            state.PauseTiming();
            tree.model->clearUndoHistory();
            state.ResumeTiming();
        }
    }
}

void RenamePlainNode(benchmark::State& state) {
    PlainTree tree(static_cast<std::size_t>(state.range(0)));
    PlainNode* const leaf = tree.nodes.back().get();
    std::u16string const names[] = {u"renamed", leaf->name};
    std::size_t i = 0;
    for (auto _ : state) {
        tree.rename(leaf, names[i++ % 2]);
    }
}

// One leaf moved between two parents, one change per transaction.
void MoveNode(benchmark::State& state) {
    Tree tree(static_cast<std::size_t>(state.range(0)));
    settle(tree.model);
    NodeInstance const leaf = tree.nodes.back();
    NodeInstance const parents[] = {tree.nodes[1], leaf->getParent()};
    std::size_t i = 0;
    for (auto _ : state) {
        leaf->setParent(parents[i++ % 2]);
        if (tree.model->getUndoDepth() > 1000) {
            state.PauseTiming();
            tree.model->clearUndoHistory();
            state.ResumeTiming();
        }
    }
}

void MovePlainNode(benchmark::State& state) {
    PlainTree tree(static_cast<std::size_t>(state.range(0)));
    PlainNode* const leaf = tree.nodes.back().get();
    PlainNode* const parents[] = {tree.nodes[1].get(), leaf->parent};
    std::size_t i = 0;
    for (auto _ : state) {
        tree.move(leaf, parents[i++ % 2]);
    }
}

} // namespace

BENCHMARK(BuildTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildPlainTree)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildNamedElements)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RenameNode)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(RenamePlainNode)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(MoveNode)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(MovePlainNode)->RangeMultiplier(10)->Range(1000, 1000000);
