// Instantiating a specification of N components (each with two component ports, one connector and
// one applied property set of two values) into an ArchitectureInstance the way an analysis does,
// in one transaction, and undoing that transaction; against the same tree of plain structs in
// standard maps, built and torn down. Port instances take names unique in the model ("C7.in"):
// the instance multimap's cost for many equal names is the collection's, measured elsewhere. Bytes per instance (node, port or connector) are the
// growth of the live heap across the instantiation with the undo history dropped, with and without
// the values. The specification itself is built one fixture call per transaction, as an editing
// session makes it; BuildSpecification reports the bytes its undo history keeps per component.
//
// Live heap: this program's operator new and delete count every block with the size the allocator
// gives it (malloc_usable_size), so allocator headers and free lists are not in the figures. The
// instantiation's bytes are also split by where they lie: the blocks of the links' elements (proxy
// sources and their proxies), those of every other element, and the rest (names, maps, the model's
// directory, the listener's table).

#include "AnalysisInstantiation.hpp"
#include "corvane/analysis/SpecificationListener.hpp"

#include "CountingHeap.hpp"

#include <corvane/services/proxy/ProxySource.hpp>
#include <corvane/standin/SpecFixture.hpp>
#include <zx/zx.hpp>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <boost/uuid/uuid_io.hpp>


#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
namespace property = corvane::property;
using qm::zero::Model;
using qm::zero::Transaction;

std::size_t heapInUse() { return static_cast<std::size_t>(corvane::bench::liveHeapBytes()); }

// The blocks of the model's live elements, links' elements apart, and how many links there are.
struct ElementBlocks {
    std::size_t links = 0;
    std::size_t linkBytes = 0;
    std::size_t otherBytes = 0;
};

ElementBlocks elementBlocks(Model const& model) {
    namespace proxy = corvane::services::proxy;
    auto const blockOf = [](qm::zero::ModelElement::Impl* impl) { return static_cast<char*>(dynamic_cast<void*>(impl)); };
    ElementBlocks blocks;
    for (qm::zero::ModelElement const& element : model->getElements()) {
        char* const start = blockOf(element.getImpl());
        if (proxy::ProxySource::from(element)) {
            ++blocks.links;
            blocks.linkBytes += malloc_usable_size(start);
        } else if (proxy::Proxy::from(element)) {
            // A proxy may lie in its source's block: that block is counted once, with the source.
            qm::zero::ModelElement::Impl* const source = element->containerImpl();
            char* const sourceStart = source != nullptr ? blockOf(source) : nullptr;
            bool const inSourceBlock = sourceStart != nullptr && proxy::ProxySource::from(element->container()) &&
                                       start > sourceStart && start < sourceStart + malloc_usable_size(sourceStart);
            blocks.linkBytes += inSourceBlock ? 0 : malloc_usable_size(start);
        } else {
            blocks.otherBytes += malloc_usable_size(start);
        }
    }
    return blocks;
}

std::u16string nameOf(char const* prefix, std::size_t i) {
    std::string const text = prefix + std::to_string(i);
    return std::u16string(text.begin(), text.end());
}

// Top holds N components standing for Sub, each with the ports "in" and "out" and the set Mass
// applied; connector i runs from component i's out to component i+1's in.
struct Specification {
    corvane::standin::SpecFixture fixture;
    design::Architecture top = fixture.architecture(u"Top");
    design::Architecture sub = fixture.architecture(u"Sub", fixture.lib());
    design::ArchitecturePort subIn = fixture.architecturePort(sub, u"in");
    design::ArchitecturePort subOut = fixture.architecturePort(sub, u"out");
    property::PropertySet mass = fixture.propertySet(u"Mass", {u"mass", u"cg"});
    std::vector<design::Component> components;
    std::vector<design::ComponentPort> ins, outs;
    std::vector<design::Connector> connectors;
    std::vector<property::PropertySetUsage> uses;

    explicit Specification(std::size_t n) {
        zxArray_tag* const five = zxCreateDoubleScalar(5.0);
        for (std::size_t i = 0; i < n; ++i) {
            components.push_back(fixture.component(top, nameOf("C", i), sub));
            ins.push_back(fixture.componentPort(components.back(), u"in", subIn));
            outs.push_back(fixture.componentPort(components.back(), u"out", subOut));
            uses.push_back(fixture.apply(components.back(), mass));
            fixture.setValue(components.back(), uses.back(), u"mass", five, u"kg");
        }
        for (std::size_t i = 0; i < n; ++i) {
            connectors.push_back(fixture.connector(top, nameOf("k", i), outs[i], ins[(i + 1) % n]));
        }
        zxDestroyArray(five);
    }
};

// The instance tree, in one transaction: root, a node per component with its ports and values, a
// connector instance per connector.
void instantiate(ArchitectureInstance const& owner, Specification const& spec, bool values) {
    struct Steps : corvane::analysis::instantiation::PlainSteps {
        bool values;
        std::u16string portName(design::BaseComponent const& component, design::ComponentPort const& port) const {
            return component->getP_Name() + u"." + port->getP_Name();
        }
        void node(NodeInstance const& node, design::BaseComponent const& component) const {
            if (values) {
                corvane::analysis::instantiation::addValues(node, component);
            }
        }
    };
    Transaction transaction = owner->getModel()->beginTransaction(false);
    corvane::analysis::instantiation::instantiate(owner, spec.top, Steps{{}, values});
    transaction.commit();
}

void Instantiate(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    bool const values = state.range(1) != 0;
    Specification const spec(n);
    for (auto _ : state) {
        state.PauseTiming();
        Model const model = Model::create(u"analysis");
        ArchitectureInstance const owner = ArchitectureInstance::create(model);
        std::size_t const before = heapInUse();
        state.ResumeTiming();
        instantiate(owner, spec, values);
        state.PauseTiming();
        model->clearUndoHistory();
        double const instances = static_cast<double>(4 * n);
        std::size_t const bytes = heapInUse() - before;
        ElementBlocks const blocks = elementBlocks(model);
        state.counters["bytes_per_instance"] = static_cast<double>(bytes) / instances;
        state.counters["link_element_bytes_per_instance"] = static_cast<double>(blocks.linkBytes) / instances;
        state.counters["other_element_bytes_per_instance"] = static_cast<double>(blocks.otherBytes) / instances;
        state.counters["rest_bytes_per_instance"] =
            static_cast<double>(bytes - blocks.linkBytes - blocks.otherBytes) / instances;
        state.counters["links_per_instance"] = static_cast<double>(blocks.links) / instances;
        model->close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

void UndoInstantiation(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    Specification const spec(n);
    for (auto _ : state) {
        state.PauseTiming();
        Model const model = Model::create(u"analysis");
        ArchitectureInstance const owner = ArchitectureInstance::create(model);
        instantiate(owner, spec, true);
        state.ResumeTiming();
        model->undo();
        state.PauseTiming();
        model->close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

// Building the specification, one fixture call per transaction; the undo history's bytes per
// component are the live heap before and after both models drop their histories.
void BuildSpecification(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::size_t const before = heapInUse();
        auto spec = std::make_unique<Specification>(n);
        state.PauseTiming();
        std::size_t const withHistory = heapInUse();
        spec->fixture.spec()->clearUndoHistory();
        spec->fixture.lib()->clearUndoHistory();
        std::size_t const withoutHistory = heapInUse();
        state.counters["history_bytes_per_component"] =
            static_cast<double>(withHistory - withoutHistory) / static_cast<double>(n);
        state.counters["spec_bytes_per_component"] = static_cast<double>(withoutHistory - before) / static_cast<double>(n);
        spec.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

// The same tree of plain structs: maps by name, links as pointers, the listener's map as a
// multimap from specification element to instance.
struct PlainValue {
    std::u16string name;
    void const* usage = nullptr;
};
struct PlainSetValue {
    std::u16string name;
    std::map<std::u16string, std::unique_ptr<PlainValue>> values;
};
struct PlainValueSet {
    std::u16string parentSet;
    std::map<std::u16string, std::unique_ptr<PlainSetValue>> values;
};
struct PlainInstance {
    std::u16string name;
    void const* specification = nullptr;
    PlainInstance* parent = nullptr;
    std::map<std::u16string, std::unique_ptr<PlainValueSet>> valueSets;
};
struct PlainPort : PlainInstance {};
struct PlainConnector : PlainInstance {
    PlainPort* source = nullptr;
    PlainPort* dest = nullptr;
};
struct PlainNode : PlainInstance {
    void const* architecture = nullptr;
    std::map<std::u16string, PlainNode*> children;
    std::map<std::u16string, PlainPort*> ports;
    std::map<std::u16string, PlainConnector*> connectors;
};
struct PlainTree {
    std::multimap<std::u16string, std::unique_ptr<PlainInstance>> instances;
    std::unordered_multimap<void const*, PlainInstance*> listenerMap;

    template <class T>
    T* add(std::u16string const& name, void const* specification, void const* key) {
        auto made = std::make_unique<T>();
        T* const raw = made.get();
        raw->name = name;
        raw->specification = specification;
        instances.emplace(name, std::move(made));
        listenerMap.emplace(key, raw);
        return raw;
    }
};

void buildPlain(PlainTree& tree, Specification const& spec) {
    PlainNode* const root = tree.add<PlainNode>(u"Top", spec.top.getImpl(), spec.top.getImpl());
    std::vector<PlainPort*> ins, outs;
    for (std::size_t i = 0; i < spec.components.size(); ++i) {
        PlainNode* const node = tree.add<PlainNode>(spec.components[i]->getP_Name(), spec.components[i].getImpl(),
                                                    spec.sub.getImpl());
        node->architecture = spec.sub.getImpl();
        node->parent = root;
        root->children.emplace(node->name, node);
        for (auto const& [port, into] : {std::pair{spec.ins[i], &ins}, std::pair{spec.outs[i], &outs}}) {
            PlainPort* const instance =
                tree.add<PlainPort>(node->name + u"." + port->getP_Name(), port.getImpl(), port.getImpl());
            instance->parent = node;
            node->ports.emplace(instance->name, instance);
            into->push_back(instance);
        }
        auto set = std::make_unique<PlainValueSet>();
        std::string const key = boost::uuids::to_string(spec.uses[i]->getUUID());
        set->parentSet = std::u16string(key.begin(), key.end());
        auto setValue = std::make_unique<PlainSetValue>();
        setValue->name = u"Mass";
        for (property::PropertyUsage const& usage : spec.uses[i]->getUsages()) {
            auto value = std::make_unique<PlainValue>();
            value->name = usage->getP_Name();
            value->usage = usage.getImpl();
            setValue->values.emplace(value->name, std::move(value));
        }
        set->values.emplace(setValue->name, std::move(setValue));
        node->valueSets.emplace(set->parentSet, std::move(set));
    }
    for (std::size_t i = 0; i < spec.connectors.size(); ++i) {
        PlainConnector* const instance =
            tree.add<PlainConnector>(spec.connectors[i]->getP_Name(), spec.connectors[i].getImpl(), spec.connectors[i].getImpl());
        instance->parent = root;
        root->connectors.emplace(instance->name, instance);
        instance->source = outs[i];
        instance->dest = ins[(i + 1) % spec.connectors.size()];
    }
}

void InstantiatePlain(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    Specification const spec(n);
    for (auto _ : state) {
        std::size_t const before = heapInUse();
        auto tree = std::make_unique<PlainTree>();
        buildPlain(*tree, spec);
        state.PauseTiming();
        state.counters["bytes_per_instance"] = static_cast<double>(heapInUse() - before) / static_cast<double>(4 * n);
        tree.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

void TearDownPlain(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    Specification const spec(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<PlainTree>();
        buildPlain(*tree, spec);
        state.ResumeTiming();
        tree.reset();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

} // namespace

BENCHMARK(BuildSpecification)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Instantiate)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(UndoInstantiation)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InstantiatePlain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TearDownPlain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
