// Paying January through the model's first payment definition: the summary
// of the payer accounts and the orders of the first account, over 75 and
// 750 employees. The counter "per_employee" should stay flat from 75 to 750
// employees.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ModelDocument.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/exchange/CDTAList.h"
#include "duzazore/exchange/CPayerData.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "platform/SilentUi.h"

namespace {

void BM_PayJanuary(benchmark::State& state)
{
    const int count = int(state.range(0));
    const auto doc = MakeModelDocument(count);
    CDTADef* def = doc ? doc->GetPaymentDef(0) : nullptr;
    if (def == nullptr) {
        state.SkipWithError("the model document MODELE6.SAL6 or its payment definition is missing");
        return;
    }
    doc->MakeMonthSalaries(0, -1, doc->GetPeriodFirstDay(0));
    platform::SilentUi silent;
    platform::SetUi(&silent);
    int made = 0;
    for (auto _ : state) {
        std::vector<std::string> entries;
        made = SummarizePayerAccounts(*doc, entries, *def, 0, -1);
        CPayerData payer;
        CDTAList list;
        CollectPayments(*doc, entries.empty() ? std::string() : entries.front(), payer, *def, list, 0, -1,
                        true);
        benchmark::DoNotOptimize(list.GetCount(true));
    }
    platform::SetUi(nullptr);
    state.counters["orders"] = made;
    state.counters["per_employee"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PayJanuary)->Arg(75)->Arg(750)->Unit(benchmark::kMillisecond);

}  // namespace
