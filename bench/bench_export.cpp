// Exporting the fields of the model's "Salaires AVS" for every employee and
// every month of the year, with the employees' and the year's totals, over
// 75 and 750 employees, side by side with the same values appended to a
// text without any model (the floor of the writer). The counter
// "per_employee" should stay flat from 75 to 750 employees.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CExportModel.h"
#include "duzazore/exchange/ExportWithModel.h"
#include "platform/ScriptedUi.h"
#include "platform/SilentUi.h"
#include "bench/ModelDocument.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr int kMonths = 12;

// The model's document with its twelve salaries made.
std::unique_ptr<CDuzazoreDoc> MakeDocument(int employees)
{
    auto doc = MakeModelDocument(employees);
    for (int period = 0; doc && period < kMonths; ++period)
        doc->MakeMonthSalaries(period, -1, doc->GetPeriodFirstDay(period));
    return doc;
}

// The fields of "Salaires AVS" separated by tabs, one line per employee
// and month, in a block per month with the year's total inside a block per
// employee with the employees' total.
std::unique_ptr<CExportModel> MakeModel(const CDuzazoreDoc& doc)
{
    const CExportModelList& models = doc.GetExportModels();
    const CExportModel* supplied = nullptr;
    for (int i = 0; i < models.GetCount(); ++i)
        if (models.GetModel(i)->GetIdentifier() == "SALAIAVS")
            supplied = models.GetModel(i);
    if (supplied == nullptr)
        return nullptr;
    auto model = std::make_unique<CExportModel>("Salaires AVS par mois");
    model->SetOptions(CExportModel::kOptionClipboard);
    model->InsertElement(0, "EMPLOYES", CExportElement::kBlockEachEmployeeAndTotal);
    model->InsertElement(1, "MOIS0001", CExportElement::kBlockEachMonthAndTotal);
    for (int i = 0; i < supplied->GetCount(); ++i) {
        const CExportElement& element = *supplied->GetElement(i);
        if (element.GetKind() == CExportElement::kField)
            model->InsertElement(model->GetCount(), element.GetReference(), CExportElement::kField)
                ->SetEndSeparator("\\t");
    }
    model->InsertElement(model->GetCount(), "MOIS0001", CExportElement::kBlockEnd)->SetEndSeparator("\\n");
    model->InsertElement(model->GetCount(), "EMPLOYES", CExportElement::kBlockEnd)->SetEndSeparator("\\n");
    model->UpdateBlockFlags();
    return model;
}

void BM_ExportSalairesAvs(benchmark::State& state)
{
    const int count = int(state.range(0));
    const auto doc = MakeDocument(count);
    const auto model = doc ? MakeModel(*doc) : nullptr;
    if (!model) {
        state.SkipWithError("the model document MODELE6.SAL6 or its model SALAIAVS is missing");
        return;
    }
    platform::SilentUi silent;
    const platform::UiScope quiet(silent);
    size_t bytes = 0;
    SetExportClipboardSink([&bytes](const std::string& text) { bytes += text.size(); });
    for (auto _ : state)
        ExportWithModel(*doc, *model, 0, kExportAllEmployees);
    SetExportClipboardSink({});
    state.counters["bytes"] = double(bytes) / double(state.iterations());
    PerEmployee(state, count);
}
BENCHMARK(BM_ExportSalairesAvs)->Arg(75)->Arg(750)->Unit(benchmark::kMillisecond);

// The same count of values, each a formatted amount and a tab, appended to
// one text.
void BM_PlainText(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int values = 9;
    for (auto _ : state) {
        std::string text;
        char buffer[32];
        for (int employee = 0; employee < count; ++employee) {
            for (int month = 0; month <= kMonths; ++month) {
                for (int v = 0; v < values; ++v) {
                    std::snprintf(buffer, sizeof buffer, "%d.%02d\t", 5000 + employee, month);
                    text += buffer;
                }
                text += "\r\n";
            }
        }
        benchmark::DoNotOptimize(text.data());
    }
    PerEmployee(state, count);
}
BENCHMARK(BM_PlainText)->Arg(75)->Arg(750)->Unit(benchmark::kMillisecond);

}  // namespace
