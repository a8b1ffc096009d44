// Posting a month of 750 salaries in the summed mode: the posting lines of
// one allowance whose analytic code is a calculation, once with a code of
// each employee (one line per employee, as many batches) and once with a
// code they share (one line). Beside it, the baseline of evaluating every
// remaining employee's accounts again for each batch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/exchange/SalaryPostingLines.h"

namespace {

// The baseline's cost grows with the square of this number, that of a single batch only in
// proportion to it.
constexpr int kEmployees = 750;
constexpr uint16_t kSalary = 20;
constexpr uint16_t kCode = 21;

// The constructor works in a fixed order: the items, then the calculation that names one of them,
// then the employees whose values refer to both items.
struct PostingDocument {
    std::unique_ptr<CDuzazoreDoc> doc;
    std::vector<CValueSet*> employees;

    explicit PostingDocument(bool codePerEmployee)
    {
        LangInitModules();
        CStringPool::Get().Reset();
        CDocumentContext::Get().defaultYear = 2024;
        doc = std::make_unique<CDuzazoreDoc>();
        docbuild::AddSpecialItems(*doc);
        docbuild::AddItem(*doc, kCode, rub::kDonnee, rub::kModeAlpha, "Code");
        CRubrique* salary = docbuild::AddItem(*doc, kSalary, rub::kIndemnite, rub::kModeNumerique, "Salaire");
        salary->SetCompteDebit(docbuild::Value(kSalary), "5000");
        salary->SetCompteCredit(docbuild::Value(kSalary), "...");
        std::string tokens;
        int error = 0;
        // The calculation refers to the Code item by name, so that item is added to the table
        // first. The literal is split after \xE9 because a hex escape takes in each hex digit that
        // follows, and the next letter, e, is one.
        CompileCalc(nullptr, &doc->GetTable(),
                    "@Donn\xE9"
                    "e:Code",
                    tokens, error);
        salary->SetCompteAnalytique(docbuild::Value(kSalary), "\x01" + tokens);
        doc->EnsureUngroupedGroup();
        for (int e = 0; e < kEmployees; ++e) {
            CValueSet* set = docbuild::AddEmployee(*doc, e + 1, "Nom" + std::to_string(e), "Prenom");
            set->MarkSalary(0);
            set->SetValue(Fract64(int64_t(500000 + e * 13), 2), docbuild::Value(kSalary), 0, 0);
            // The codes are K0 to K749 in one case, so no two employees fall into the same batch;
            // in the other case they are all K.
            set->SetText(codePerEmployee ? "K" + std::to_string(e) : "K", docbuild::Value(kCode), -1, 0);
        }
        // Collected after the loop, when the whole staff has been added.
        employees = DocumentEmployees(*doc);
    }
    CRubrique& Salary() const { return *doc->GetTable().FindByNumber(docbuild::Value(kSalary)); }
};

// The document is built before the timed loop, so the measured time is that of BuildFieldLines and
// its callback.
void PostField(benchmark::State& state, bool codePerEmployee)
{
    const PostingDocument d(codePerEmployee);
    int lines = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows the lines of one run and not the sum over the
        // iterations.
        lines = 0;
        BuildFieldLines(*d.doc, d.employees, d.Salary(), rub::kValeur, PostingScope{0, -1}, kPostTotal,
                        PostingRoute::Library, [&lines](const SalaryPostingLine&) {
                            ++lines;
                            return 0;
                        });
    }
    state.counters["lines"] = lines;
}

void BM_PostingCodePerEmployee(benchmark::State& state)
{
    PostField(state, true);
}

void BM_PostingSharedCode(benchmark::State& state)
{
    PostField(state, false);
}

// The baseline: each batch evaluates the accounts of every employee not yet
// summed, as a batch loop without remembered accounts does.
void BM_BaselineEvaluatedPerBatch(benchmark::State& state)
{
    const PostingDocument d(true);
    CRubrique& item = d.Salary();
    const rub::FieldId id = docbuild::Value(kSalary);
    int lines = 0;
    for (auto _ : state) {
        std::vector<bool> marked(d.employees.size(), false);
        lines = 0;
        // Each pass is one batch and starts at the first employee left over by the one before.
        // With 750 different codes the passes evaluate 750, 749, ... 1 employees, 281,625 in all.
        for (size_t start = 0; start < d.employees.size(); ++lines) {
            // Stands for "no code taken yet": the first unmarked employee gives the batch its
            // code.
            std::string analytic = "@@@";
            size_t next = d.employees.size();
            for (size_t i = start; i < d.employees.size(); ++i) {
                // Employees of an earlier batch can lie beyond start: with codes A, B, A the first
                // batch takes 0 and 2, and the second starts at 1 and skips 2.
                if (marked[i])
                    continue;
                CValueSet* e = d.employees[i];
                // The results are dropped; these calls are here for the cost of evaluating them.
                item.GetCompteDebit(id, e, 0);
                item.GetCompteCredit(id, e, 0);
                item.GetCodeTva(id, e, 0);
                const std::string code = item.GetCompteAnalytique(id, e, 0);
                if (analytic != "@@@" && analytic != code) {
                    // Keeps the lowest index with another code. If there is none, next stays at
                    // the size and ends the outer loop.
                    next = std::min(next, i);
                    continue;
                }
                analytic = code;
                marked[i] = true;
            }
            start = next;
        }
    }
    state.counters["lines"] = lines;
}

}  // namespace

BENCHMARK(BM_PostingCodePerEmployee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostingSharedCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineEvaluatedPerBatch)->Unit(benchmark::kMillisecond)->Iterations(1);
