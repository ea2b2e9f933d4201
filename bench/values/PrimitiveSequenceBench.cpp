// Plain-value sequences against a std::vector baseline: appending inside one transaction, and the
// untyped add and search the framework uses.

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include <qm/zero/PrimitiveSequence.hpp>

#include "support/ValueFixture.hpp"

namespace {

// Shared by all four benchmarks, so their times compare like for like; the sequences hold 0 to
// 999, each value equal to its index.
constexpr unsigned long COUNT = 1000;

void BM_VectorPushBack(benchmark::State& state) {
    for (auto _ : state) {
        // Constructed anew in each iteration with no reserve, so the timing includes the
        // reallocations as it grows.
        std::vector<unsigned long> values;
        for (unsigned long i = 0; i < COUNT; ++i)
            values.push_back(i);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_VectorPushBack);

void BM_PrimitiveSequencePushBack(benchmark::State& state) {
    qm::zero::Model model = qm::zero::Model::create(u"bench");
    valuetest::Circle circle = valuetest::Circle::create(model);
    auto& radii = circle.radii();
    for (auto _ : state) {
        qm::zero::Transaction transaction = model->beginTransaction();
        // The sequence outlives the iteration: without this it would hold 2000 values after the
        // second pass, 3000 after the third. From the second pass on, removing the previous 1000
        // is timed too.
        radii.clear();
        for (unsigned long i = 0; i < COUNT; ++i)
            radii.push_back(i);
        transaction.commit();
        // Every commit adds to the undo history, so it is dropped each pass, off the clock.
        state.PauseTiming();
        model->clearUndoHistory();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrimitiveSequencePushBack);

void BM_VectorFind(benchmark::State& state) {
    std::vector<unsigned long> values(COUNT);
    for (unsigned long i = 0; i < COUNT; ++i)
        values[i] = i;
    // The value sought, 999, is in the last place, so each search passes over the 999 elements
    // before it.
    for (auto _ : state)
        benchmark::DoNotOptimize(std::find(values.begin(), values.end(), COUNT - 1));
}
BENCHMARK(BM_VectorFind);

void BM_PrimitiveSequenceGenericIndexOf(benchmark::State& state) {
    qm::zero::Model model = qm::zero::Model::create(u"bench");
    valuetest::Circle circle = valuetest::Circle::create(model);
    auto& radii = circle.radii();
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        for (unsigned long i = 0; i < COUNT; ++i)
            radii.push_back(i);
        transaction.commit();
    }
    auto& view = *dynamic_cast<qm::zero::GenericPrimitiveSequenceInterface*>(radii.getGenericInterface());
    // Built once ahead of the loop, so only the search is timed, not the wrapping of 999 in an
    // untyped value.
    qm::zero::Value const last =
        qm::zero::Value::createPrimitiveValue<unsigned long>(valuetest::standard(u"UInteger64"), COUNT - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(view.genericIndexOf(last));
}
BENCHMARK(BM_PrimitiveSequenceGenericIndexOf);

} // namespace
