// One tracked specification edit, from its commit to the report the host receives (renaming one
// component; changing one cached value), on specifications of N instantiated components, against
// instantiating the whole specification again, which is what a user without tracking does, and
// against the same edit's bookkeeping on plain standard containers.
//
// The specification: Top with N components, each standing for an architecture of its own and
// carrying the property set P with the value x. Its instance tree: a root node and one node per
// component, filed under the component's architecture and under the component, each with one
// value set holding P.x. The second argument of the tracked edits is immediateUpdate: 0 rolls the
// marks back on every report, 1 keeps them (a mark already set changes nothing then).

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/SpecificationListener.hpp"

#include <corvane/property/Value.hpp>
#include <corvane/standin/SpecFixture.hpp>
#include <zemlo/fakehost/FakeHost.hpp>
#include <zx/zx.hpp>

#include <benchmark/benchmark.h>

#include <map>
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
    std::string const text = "C" + std::to_string(i);
    return std::u16string(text.begin(), text.end());
}

struct HostArray {
    zxArray_tag* array;
    explicit HostArray(double value) : array(zxCreateDoubleScalar(value)) {}
    ~HostArray() { zxDestroyArray(array); }
    HostArray(HostArray const&) = delete;
    HostArray& operator=(HostArray const&) = delete;
};

// The specification, built once per size and kept for every benchmark of that size.
struct Specification {
    corvane::standin::SpecFixture fixture;
    design::Architecture top = fixture.architecture(u"Top");
    corvane::property::PropertySet set = fixture.propertySet(u"P", {u"x"});
    std::vector<design::Component> components;
    std::vector<corvane::property::PropertySetUsage> usages;

    explicit Specification(std::size_t n) {
        HostArray const one(1);
        components.reserve(n);
        for (std::size_t first = 0; first < n; first += PER_TRANSACTION) {
            Transaction transaction = fixture.spec()->beginTransaction(false);
            for (std::size_t i = first; i < std::min(n, first + PER_TRANSACTION); ++i) {
                design::Component const component = fixture.component(top, nameOf(i));
                component->createOwnedArchitecture(nameOf(i));
                usages.push_back(fixture.apply(component, set));
                fixture.setValue(component, usages.back(), u"x", one.array, u"kg");
                components.push_back(component);
            }
            transaction.commit();
        }
        fixture.spec()->clearUndoHistory();
        fixture.lib()->clearUndoHistory();
    }

    // Kept to the end of the process and never destroyed: at exit the host's statics may be
    // gone before the models would free their arrays.
    static Specification& of(std::size_t n) {
        static auto* const made = new std::map<std::size_t, Specification*>();
        Specification*& entry = (*made)[n];
        if (entry == nullptr) {
            entry = new Specification(n);
        }
        return *entry;
    }
};

// The instance tree of a specification, as an analysis builds it.
struct Instantiation {
    Model model = Model::create(u"analysis");
    ArchitectureInstance owner = ArchitectureInstance::create(model);

    explicit Instantiation(Specification const& spec) {
        HostArray const zero(0);
        Transaction transaction = model->beginTransaction(false);
        owner->setSpecification(spec.top);
        NodeInstance const root(static_cast<NodeInstance::Impl*>(owner->addInstanceForSpecification(spec.top).getImpl()));
        owner->setRoot(root);
        for (design::Component const& component : spec.components) {
            NodeInstance const node(static_cast<NodeInstance::Impl*>(owner->addInstanceForSpecification(component).getImpl()));
            node->setP_Name(component->getP_Name());
            node->setParent(root);
            owner->addInstanceToMap(node, component);
            ValueSet const values = ValueSet::create(model);
            values->setParentSetUUID(u"00000000-0000-0000-0000-000000000001");
            values->setInstance(node);
            PropertySetValue const setValue = PropertySetValue::create(model);
            setValue->setP_Name(u"P");
            values->getValuesMutable().insert(setValue, qm::zero::CollisionResolution::THROW_ON_COLLISION);
            PropertyValue const value = PropertyValue::create(model);
            value->setP_Name(u"x");
            value->setCachedValue(zero.array);
            value->setParent(setValue);
        }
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

// What piles up with every edit (the host's call log, the undo histories) is dropped now and then.
void dropHistory(Specification& spec, Instantiation& instances) {
    zemlo::fakehost::clearCalls();
    spec.fixture.spec()->clearUndoHistory();
    instances.model->clearUndoHistory();
}

void TrackedRename(benchmark::State& state) {
    Specification& spec = Specification::of(static_cast<std::size_t>(state.range(0)));
    Instantiation instances(spec);
    instances.owner->setImmediateUpdate(state.range(1) != 0);
    std::size_t const middle = spec.components.size() / 2;
    design::Component const& component = spec.components[middle];
    // The specification outlives each run: start from the name it does not have.
    std::u16string const names[] = {nameOf(middle) + u"-a", nameOf(middle) + u"-b"};
    std::size_t const first = component->getP_Name() == names[0] ? 1 : 0;
    dropHistory(spec, instances);
    std::size_t i = 0;
    for (auto _ : state) {
        component->setP_Name(names[(first + i++) % 2]);
        if (i % 1024 == 0) {
            dropHistory(spec, instances);
        }
    }
    if (zemlo::fakehost::calls().size() != i % 1024) {
        state.SkipWithError("a rename did not reach the host");
    }
    dropHistory(spec, instances);
}

void TrackedValueChange(benchmark::State& state) {
    Specification& spec = Specification::of(static_cast<std::size_t>(state.range(0)));
    Instantiation instances(spec);
    instances.owner->setImmediateUpdate(state.range(1) != 0);
    std::size_t const middle = spec.components.size() / 2;
    corvane::property::Value const value = spec.fixture.value(spec.components[middle], spec.usages[middle], u"x");
    // New arrays every run: the value holds a copy of the last one set.
    HostArray const arrays[] = {HostArray(2), HostArray(3)};
    std::size_t const first = zxAreMatricesEqual(value->getCachedValue(), arrays[0].array) ? 1 : 0;
    dropHistory(spec, instances);
    std::size_t i = 0;
    for (auto _ : state) {
        value->setCachedValue(arrays[(first + i++) % 2].array);
        if (i % 1024 == 0) {
            dropHistory(spec, instances);
        }
    }
    if (zemlo::fakehost::calls().size() != i % 1024) {
        state.SkipWithError("a value change did not reach the host");
    }
    dropHistory(spec, instances);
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

BENCHMARK(TrackedRename)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});
BENCHMARK(TrackedValueChange)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});
BENCHMARK(Reinstantiate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTrackedEdit)->Arg(1000)->Arg(10000)->Arg(100000);
