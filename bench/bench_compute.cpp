// Computing the salaries of one month of a document made from the model,
// with 1, 75 and 750 employees, side by side with the same pay slips worked
// out in plain integers (the floor no calculation language can beat). The
// counter "per_employee" gives the time per employee; it should stay flat
// from 75 to 750 employees.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "bench/ModelDocument.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr int kAllKinds = rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase;
constexpr int kPeriod = 0;

void BM_ComputeMonth(benchmark::State& state)
{
    const int count = int(state.range(0));
    const auto doc = ModelDocumentOrSkip(state, count);
    if (!doc)
        return;
    int failed = 0;
    for (auto _ : state) {
        // Along the list: GetEmployee(i) walks it from the start.
        for (CValueSet* employee = doc->GetEmployees(); employee != nullptr; employee = employee->GetNext()) {
            employee->InvalidatePeriod(kPeriod, 0, true);
            failed += employee->Calculate(kPeriod, kAllKinds, CValueSet::CalcMode::IgnoreLock,
                                          CValueSet::FinalPass::Fix) == 0;
        }
    }
    state.counters["failed"] = failed;
    state.counters["per_employee"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputeMonth)->Arg(1)->Arg(75)->Arg(750)->Unit(benchmark::kMillisecond);

// The same slips in centimes: AVS 5.3 %, AC 1.1 % up to 12,350.00, net.
void BM_HandComputedMonth(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<int64_t> gross(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        gross[size_t(i)] = (5000 + 10 * (i % 750)) * int64_t(100);
    auto round5 = [](int64_t milli) { return (milli + 2500) / 5000 * 5; };
    for (auto _ : state) {
        int64_t total = 0;
        for (int64_t g : gross) {
            const int64_t ac = g < 1235000 ? g : 1235000;
            total += g - round5(g * 53) - round5(ac * 11);
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["per_employee"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HandComputedMonth)->Arg(1)->Arg(75)->Arg(750);

}  // namespace
