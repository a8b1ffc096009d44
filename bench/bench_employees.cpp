// Passes over every employee at 75, 750 and 7,500 employees: the AVS file
// of the year and the deletion of a month's salaries. The counter
// "per_employee" should stay flat from 75 to 7,500. The year has January
// paid: the file numbers its records in 4 digits, so 7,500 employees paid
// twelve months (90,000 records) are more than one file holds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/ModelDocument.h"
#include "duzazore/core/AvsNumber.h"
#include "duzazore/exchange/AvsExport.h"

namespace {

constexpr int kMonths = 1;

void BM_AvsFile(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QuietModelDocument model(state, count);
    const auto& doc = model.doc;
    if (!doc)
        return;
    int n = 0;
    for (CValueSet* employee : doc->ListEmployees()) {
        std::string formatted;
        FormatNewAvs(AvsNumber(++n), formatted);
        employee->SetText(formatted, rub::SpecialFieldId(rub::kSpecialNewAvs), -1, 0);
    }
    for (int period = 0; period < kMonths; ++period)
        doc->MakeMonthSalaries(period, -1, doc->GetPeriodFirstDay(period));
    AvsEmployer employer{"1234567", "Norvale SA", "Rue du Lac 1", "1000", "Lausanne", "", ""};
    size_t bytes = 0;
    for (auto _ : state) {
        std::string records;
        std::string tooWide;
        if (!BuildAvsRecords(*doc, employer, records, tooWide)) {
            state.SkipWithError(("a value is too wide: " + tooWide).c_str());
            break;
        }
        bytes = records.size();
    }
    state.counters["bytes"] = double(bytes);
    PerEmployee(state, count);
}
BENCHMARK(BM_AvsFile)->Arg(75)->Arg(750)->Arg(7500)->Unit(benchmark::kMillisecond);

// January's salaries made (not timed), then deleted.
void BM_DeleteMonth(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QuietModelDocument model(state, count);
    const auto& doc = model.doc;
    if (!doc)
        return;
    doc->SetCurrentEmployeePeriod(0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        doc->MakeMonthSalaries(0, -1, doc->GetPeriodFirstDay(0));
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->DeleteMonthSalaries(true));
    }
    PerEmployee(state, count);
}
BENCHMARK(BM_DeleteMonth)->Arg(75)->Arg(750)->Arg(7500)->Unit(benchmark::kMillisecond);

}  // namespace
