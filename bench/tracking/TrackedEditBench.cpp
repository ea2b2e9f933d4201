// One tracked specification edit, from its commit to the report the host receives (renaming one
// component; changing one cached value), on specifications of N instantiated components, against
// instantiating the whole specification again, which is what a user without tracking does, and
// against the same edit's bookkeeping on plain standard containers.
//
// The specification: Top with N components, each standing for an architecture of its own; the
// middle one carries the property set P with the value x. Its instance tree: a root node and one
// node per component, filed under the component's architecture and under the component, each
// with one value set holding P.x. The second argument of the tracked edits is immediateUpdate: 0 rolls the
// marks back on every report, 1 keeps them (a mark already set changes nothing then).

#include "AnalysisInstantiation.hpp"
#include "corvane/analysis/SpecificationListener.hpp"

#include <zemlo/fakehost/FakeHost.hpp>
#include <zx/zx.hpp>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
using qm::zero::Model;
using qm::zero::Transaction;

constexpr std::size_t PER_TRANSACTION = 1000;

std::u16string nameOf(std::size_t i) {
    // Appended rather than "C" + text: GCC 12 warns falsely (-Wrestrict) on the latter at -O3.
    std::u16string name = u"C";
    for (char const digit : std::to_string(i)) {
        name.push_back(static_cast<char16_t>(digit));
    }
    return name;
}

struct HostArray {
    zxArray_tag* array;
    explicit HostArray(double value) : array(zxCreateDoubleScalar(value)) {}
    ~HostArray() { zxDestroyArray(array); }
    HostArray(HostArray const&) = delete;
    HostArray& operator=(HostArray const&) = delete;
};

// The specification of one size, built once and kept while that size is benchmarked. Only the
// middle component carries a value: the edit changes that one.
struct Specification {
    corvane::standin::SpecFixture fixture;
    design::Architecture top = fixture.architecture(u"Top");
    corvane::property::PropertySet set = fixture.propertySet(u"P", {u"x"});
    std::vector<design::Component> components;
    corvane::property::Value value;

    explicit Specification(std::size_t n) {
        components.reserve(n);
        for (std::size_t first = 0; first < n; first += PER_TRANSACTION) {
            Transaction transaction = fixture.spec()->beginTransaction(false);
            for (std::size_t i = first; i < std::min(n, first + PER_TRANSACTION); ++i) {
                design::Component const component = fixture.component(top, nameOf(i));
                component->createOwnedArchitecture(nameOf(i));
                components.push_back(component);
            }
            transaction.commit();
        }
        design::Component const& middle = components[n / 2];
        corvane::property::PropertySetUsage const usage = fixture.apply(middle, set);
        HostArray const one(1);
        fixture.setValue(middle, usage, u"x", one.array, u"kg");
        value = fixture.value(middle, usage, u"x");
        fixture.spec()->clearUndoHistory();
        fixture.lib()->clearUndoHistory();
    }

    // One size at a time (the benchmarks run size by size). The last one is never destroyed: at
    // exit the host's statics may be gone before its models would free their arrays.
    static Specification& of(std::size_t n) {
        static Specification* current = nullptr;
        static std::size_t size = 0;
        if (current == nullptr || size != n) {
            delete current;
            current = new Specification(n);
            size = n;
        }
        return *current;
    }
};

// The instance tree of a specification, as an analysis builds it.
struct Instantiation {
    Model model = Model::create(u"analysis");
    ArchitectureInstance owner = ArchitectureInstance::create(model);

    explicit Instantiation(Specification const& spec) {
        // Each node filed under its component, with one value set holding P.x.
        struct Steps : corvane::analysis::instantiation::PlainSteps {
            ArchitectureInstance owner;
            zxArray_tag const* zero;
            void node(NodeInstance const& node, design::BaseComponent const& component) const {
                owner->addInstanceToMap(node, component);
                qm::zero::Model const model = node->getModel();
                ValueSet const values = ValueSet::create(model);
                values->setParentSetUUID(u"00000000-0000-0000-0000-000000000001");
                values->setInstance(node);
                PropertySetValue const setValue = PropertySetValue::create(model);
                setValue->setP_Name(u"P");
                values->getValuesMutable().insert(setValue, qm::zero::CollisionResolution::THROW_ON_COLLISION);
                PropertyValue const value = PropertyValue::create(model);
                value->setP_Name(u"x");
                value->setCachedValue(zero);
                value->setParent(setValue);
            }
        };
        HostArray const zero(0);
        Transaction transaction = model->beginTransaction(false);
        corvane::analysis::instantiation::instantiate(owner, spec.top, Steps{{}, owner, zero.array});
        owner->createListener(spec.top);
        owner->startListener(spec.top);
        transaction.commit();
        model->clearUndoHistory();
    }
    ~Instantiation() {
        if (auto const& listener = owner->getListener()) {
            listener->stopAll();
        }
        owner = ArchitectureInstance();
        model->close();
    }
};

// The instance tree the tracked edits run on: one per specification, kept like it.
Instantiation& instancesOf(Specification const& spec) {
    static Instantiation* current = nullptr;
    static Specification const* of = nullptr;
    if (of != &spec) {
        delete current;
        current = new Instantiation(spec);
        of = &spec;
    }
    return *current;
}

// Runs one edit per iteration, each of which must reach the host. What piles up with every edit
// (the host's call log, the undo histories) is dropped now and then.
template <class Edit>
void runTracked(benchmark::State& state, Specification& spec, Edit const& edit) {
    Instantiation& instances = instancesOf(spec);
    instances.owner->setImmediateUpdate(state.range(1) != 0);
    auto const dropHistory = [&] {
        zemlo::fakehost::clearCalls();
        spec.fixture.spec()->clearUndoHistory();
        instances.model->clearUndoHistory();
    };
    dropHistory();
    std::size_t i = 0;
    for (auto _ : state) {
        edit(i++);
        if (i % 1024 == 0) {
            dropHistory();
        }
    }
    if (zemlo::fakehost::calls().size() != i % 1024) {
        state.SkipWithError("an edit did not reach the host");
    }
    dropHistory();
}

void TrackedRename(benchmark::State& state) {
    Specification& spec = Specification::of(static_cast<std::size_t>(state.range(0)));
    std::size_t const middle = spec.components.size() / 2;
    design::Component const& component = spec.components[middle];
    // The specification outlives each run: start from the name it does not have.
    std::u16string const names[] = {nameOf(middle) + u"-a", nameOf(middle) + u"-b"};
    std::size_t const first = component->getP_Name() == names[0] ? 1 : 0;
    runTracked(state, spec, [&](std::size_t i) { component->setP_Name(names[(first + i) % 2]); });
}

void TrackedValueChange(benchmark::State& state) {
    Specification& spec = Specification::of(static_cast<std::size_t>(state.range(0)));
    corvane::property::Value const& value = spec.value;
    // New arrays every run: the value holds a copy of the last one set.
    HostArray const arrays[] = {HostArray(2), HostArray(3)};
    std::size_t const first = zxAreMatricesEqual(value->getCachedValue(), arrays[0].array) ? 1 : 0;
    runTracked(state, spec, [&](std::size_t i) { value->setCachedValue(arrays[(first + i) % 2].array); });
}

// Without tracking: the whole instance tree made again.
void Reinstantiate(benchmark::State& state) {
    Specification& spec = Specification::of(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto instances = std::make_unique<Instantiation>(spec);
        benchmark::DoNotOptimize(instances.get());
        state.PauseTiming();
        instances.reset();
        state.ResumeTiming();
    }
}

// The same bookkeeping on plain containers: the changed element looked up in a multimap of
// instances, each found one marked and given a record.
struct PlainInstance {
    std::u16string uuid;
    bool current = true;
};
struct PlainRecord {
    PlainInstance* instance;
    std::u16string label;
    std::uint8_t change;
};

void PlainTrackedEdit(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    std::vector<PlainInstance> instances(n);
    std::unordered_multimap<std::size_t, PlainInstance*> bySpecification;
    for (std::size_t i = 0; i < n; ++i) {
        instances[i].uuid = nameOf(i);
        bySpecification.emplace(i, &instances[i]);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        std::vector<PlainRecord> records;
        auto const range = bySpecification.equal_range(n / 2 + (i++ % 2));
        for (auto it = range.first; it != range.second; ++it) {
            it->second->current = false;
            records.push_back({it->second, u"#N", 0});
        }
        benchmark::DoNotOptimize(records.data());
    }
}

} // namespace

// Size by size, so that one specification serves every benchmark of its size.
BENCHMARK(TrackedRename)->Args({1000, 0})->Args({1000, 1});
BENCHMARK(TrackedValueChange)->Args({1000, 0})->Args({1000, 1});
BENCHMARK(Reinstantiate)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(TrackedRename)->Args({10000, 0})->Args({10000, 1});
BENCHMARK(TrackedValueChange)->Args({10000, 0})->Args({10000, 1});
BENCHMARK(Reinstantiate)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(TrackedRename)->Args({100000, 0})->Args({100000, 1});
BENCHMARK(TrackedValueChange)->Args({100000, 0})->Args({100000, 1});
BENCHMARK(Reinstantiate)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTrackedEdit)->Arg(1000)->Arg(10000)->Arg(100000);
