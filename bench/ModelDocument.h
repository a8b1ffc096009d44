#pragma once
// The benchmarks' document: the model written by the build, with employees
// paid 5,000.00 to 12,490.00 a month, every one of groupEvery (when not 0)
// in the group numbered kBenchGroup; null when the model is missing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/ScriptedUi.h"
#include "platform/SilentUi.h"
#include "platform/SpecialFolders.h"

inline constexpr int kBenchGroup = 1;

// A valid 13-digit AVS number for a sequence number.
inline std::string AvsNumber(int n)
{
    std::string digits = "756" + std::to_string(100000000 + n).substr(0, 9);
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return digits + char('0' + (10 - sum % 10) % 10);
}

inline std::unique_ptr<CDuzazoreDoc> MakeModelDocument(int employees, int groupEvery = 0)
{
    static const bool languages = (LangInitModules(), true);
    (void)languages;
    auto doc = std::make_unique<CDuzazoreDoc>();
    if (!doc->LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"))
        return nullptr;
    doc->EnsureUngroupedGroup();
    CRubriqueTable& table = doc->GetTable();
    if (groupEvery > 0) {
        auto* group = new CValueSet(&table, doc.get(), doc->GetCompany());
        doc->AddGroup(group);
        group->SetText("Cadres", rub::SpecialFieldId(rub::kSpecialGroupName), -1, 0);
        group->SetValue(Fract64(kBenchGroup), rub::SpecialFieldId(rub::kSpecialGroupRef), -1, 0);
    }
    const rub::FieldId salary = rub::MakeFieldId(table.FindById("SALMENSD")->GetNumero(), rub::kValeur);
    for (int i = 0; i < employees; ++i) {
        auto* employee = new CValueSet(&table, doc.get(), doc->GetCompany());
        employee->SetValue(Fract64(i + 1), rub::SpecialFieldId(rub::kSpecialUniqueNumber), -1, 0);
        const bool inGroup = groupEvery > 0 && i % groupEvery == 0;
        employee->SetValue(Fract64(inGroup ? kBenchGroup : CValueSet::kUngroupedReference),
                           rub::SpecialFieldId(rub::kSpecialGroupRef), -1, 0);
        employee->SetValue(Fract64(5000 + 10 * (i % 750)), salary, -1, 0);
        doc->AddEmployee(employee);
    }
    return doc;
}

// The model document of that many employees, or null with the benchmark
// skipped when the model is missing.
inline std::unique_ptr<CDuzazoreDoc> ModelDocumentOrSkip(benchmark::State& state, int employees)
{
    auto doc = MakeModelDocument(employees);
    if (!doc)
        state.SkipWithError("the model document MODELE6.SAL6 is missing");
    return doc;
}

// The model document of that many employees (null, with the benchmark
// skipped, when the model is missing) under a silent UI for its life.
struct QuietModelDocument {
    QuietModelDocument(benchmark::State& state, int employees)
        : doc(ModelDocumentOrSkip(state, employees))
    {
    }
    platform::SilentUi silent;
    const platform::UiScope quiet{silent};
    const std::unique_ptr<CDuzazoreDoc> doc;
};

// The time of an iteration per employee, beside the iteration's.
inline void PerEmployee(benchmark::State& state, int count)
{
    state.counters["per_employee"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
