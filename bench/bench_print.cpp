// Printing the model's salary list and its pay slips of January: the pages
// laid out (the job's start, which lays out every line) and then drawn to a
// surface that draws nothing, as a print or one rendering of the preview
// draws them. Arguments: the staff, and n to print the group that every
// n-th employee belongs to (1: the whole staff). The whole staff of 75 and
// 750 stays within the job's limits of 2,166 lines and 1,000 pages; 7,500
// employees are printed a group of a tenth at a time, as such a staff
// would, and a tenth of 75 and 750 beside it shows the growth: the counter
// "per_employee" (of the staff) should stay flat from 75 to 7,500. For the
// whole staff, "per_page" of the salary list is compared with the slips'
// (goal: within 3x); both include the yearly values every job computes
// again for each employee, of the items it reads and of their inputs, which
// a page of the list pays once per line and a slip once (BM_YearlyValues:
// of every item, as a job pays that cannot tell what it reads).
// The salary certificates of the year for the whole staff of 75 and 750
// (BM_Certificates*) are timed beside the January slips of the same staff in
// each iteration: "x_slip_page" is a certificate page's time over a slip
// page's (goal: within 3x, for the layout and for the print).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/ModelDocument.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/layout/CDrawSurface.h"
#include "duzazore/layout/CGraList.h"
#include "platform/ScriptedUi.h"
#include "platform/SilentUi.h"

namespace {

// Answers fixed metrics and draws nothing.
class NullSurface : public CDrawSurface {
public:
    void SetOffset(int32_t, int32_t) override { }
    void SelectFont(const LogFont* font) override { m_font = font; }
    const LogFont* GetSelectedFont() const override { return m_font; }
    int32_t GetCharWidth(uint8_t) override { return 8; }
    int32_t GetFontHeight() override { return 16; }
    void DrawText(int32_t, int32_t, TextAlign, const std::string& text, uint32_t) override
    {
        benchmark::DoNotOptimize(text.data());
    }
    void FillRect(const LayoutRect&, uint32_t) override { }
    void FillHatch(const LayoutRect&, uint32_t) override { }
    void DrawLine(LayoutPoint, LayoutPoint, int32_t, uint32_t) override { }
    void DrawDottedLine(LayoutPoint, LayoutPoint, uint32_t) override { }
    void FillPolygon(const std::vector<LayoutPoint>&, uint32_t) override { }
    void DrawRoundRect(const LayoutRect&, int32_t, const uint32_t*, int32_t, uint32_t) override { }
    void DrawImage(const CBmpImage&, const LayoutRect&) override { }

private:
    const LogFont* m_font = nullptr;
};

int FindSlot(const CDuzazoreDoc& doc, const std::string& ident)
{
    for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
        const CGraList* list = doc.GetPresentation(slot);
        if (list != nullptr && list->GetIdent() == ident)
            return slot;
    }
    return -1;
}

// One job of the choice laid out and, when asked, drawn as a print or the
// preview draws its pages: its pages and lines; false when it does not start.
bool PrintJob(CDuzazoreDoc& doc, const CPrintChoice& choice, bool draw, int32_t& pages, size_t& lines)
{
    CPrintView view(doc);
    if (!view.PreparePrint(false, &choice) || view.BeginPrinting() != CPrintLayout::kReady)
        return false;
    pages = view.GetPageCount();
    lines = view.GetLayout()->GetLines().size();
    if (draw) {
        const CPrintView::KeptSums sums(view);
        NullSurface dc;
        for (int32_t n = 0; n < pages; ++n)
            view.PrintPage(dc, n);
    }
    view.EndPrinting();
    view.PrintDone();
    return true;
}

// Lays out January's pages of the presentation for every employee or the
// group, and draws them when asked.
void PrintJanuary(benchmark::State& state, const std::string& ident, bool draw)
{
    const int count = int(state.range(0));
    const int every = int(state.range(1));
    const auto doc = MakeModelDocument(count, every > 1 ? every : 0);
    const int slot = doc ? FindSlot(*doc, ident) : -1;
    if (slot < 0) {
        state.SkipWithError("the model document MODELE6.SAL6 or its presentation is missing");
        return;
    }
    platform::SilentUi silent;
    const platform::UiScope quiet(silent);
    doc->MakeMonthSalaries(0, -1, doc->GetPeriodFirstDay(0));
    doc->SetCurrentEmployeePeriod(0, 0);
    CPrintChoice choice;
    choice.slot = slot;
    // All employees, or the group (choice n is group n - 1).
    choice.forWhom = every > 1 ? doc->FindGroupIndex(kBenchGroup) + 1 : 0;
    int32_t pages = 0;
    size_t lines = 0;
    for (auto _ : state) {
        if (!PrintJob(*doc, choice, draw, pages, lines)) {
            state.SkipWithError("the job did not start");
            break;
        }
    }
    state.counters["pages"] = pages;
    state.counters["lines"] = double(lines);
    state.counters["per_page"] = benchmark::Counter(
        double(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    PerEmployee(state, count);
}

// One job of the choice laid out and, when asked, drawn: its time in
// seconds and its pages; false when it does not start.
bool TimedJob(CDuzazoreDoc& doc, const CPrintChoice& choice, bool draw, double& seconds, int32_t& pages)
{
    const auto start = std::chrono::steady_clock::now();
    size_t lines = 0;
    if (!PrintJob(doc, choice, draw, pages, lines))
        return false;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

// The year's certificates of every employee, paid every month, beside the
// January slips of the same staff.
void Certificates(benchmark::State& state, bool draw)
{
    const int count = int(state.range(0));
    const QuietModelDocument model(state, count);
    CDuzazoreDoc* doc = model.doc.get();
    if (doc == nullptr)
        return;
    for (int period = 0; period < 12; ++period)
        doc->MakeMonthSalaries(period, -1, doc->GetPeriodFirstDay(period));
    doc->SetCurrentEmployeePeriod(0, 11);
    CPrintChoice certificates;
    certificates.slot = FindSlot(*doc, "CERTISAL");
    certificates.firstPeriod = certificates.lastPeriod = 11;
    CPrintChoice slips;
    slips.slot = FindSlot(*doc, "FICHESAL");
    double certificateTime = 0;
    double slipTime = 0;
    int32_t pages = 0;
    int32_t slipPages = 0;
    for (auto _ : state) {
        double seconds = 0;
        double slipSeconds = 0;
        if (!TimedJob(*doc, certificates, draw, seconds, pages) ||
            !TimedJob(*doc, slips, draw, slipSeconds, slipPages)) {
            state.SkipWithError("the job did not start");
            break;
        }
        state.SetIterationTime(seconds);
        certificateTime += seconds;
        slipTime += slipSeconds;
    }
    state.counters["pages"] = pages;
    state.counters["per_page"] = benchmark::Counter(
        double(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (pages > 0 && slipPages > 0 && slipTime > 0)
        state.counters["x_slip_page"] = (certificateTime / pages) / (slipTime / slipPages);
}
void BM_CertificatesLayout(benchmark::State& state)
{
    Certificates(state, false);
}
void BM_CertificatesPrint(benchmark::State& state)
{
    Certificates(state, true);
}
BENCHMARK(BM_CertificatesLayout)->Arg(75)->Arg(750)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CertificatesPrint)->Arg(75)->Arg(750)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SalaryListLayout(benchmark::State& state)
{
    PrintJanuary(state, "LISTESAL", false);
}
void BM_SalaryListPrint(benchmark::State& state)
{
    PrintJanuary(state, "LISTESAL", true);
}
void BM_SlipsLayout(benchmark::State& state)
{
    PrintJanuary(state, "FICHESAL", false);
}
void BM_SlipsPrint(benchmark::State& state)
{
    PrintJanuary(state, "FICHESAL", true);
}
// What a job does first when it cannot tell what it reads: each employee's
// yearly values of every item computed again.
void BM_YearlyValues(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QuietModelDocument model(state, count);
    const auto& doc = model.doc;
    if (!doc)
        return;
    doc->MakeMonthSalaries(0, -1, doc->GetPeriodFirstDay(0));
    for (auto _ : state) {
        for (CValueSet* employee : doc->ListEmployees())
            employee->RecalculateGlobals();
    }
    PerEmployee(state, count);
}
BENCHMARK(BM_YearlyValues)->Arg(75)->Arg(750)->Arg(7500)->Unit(benchmark::kMillisecond);

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"staff", "every"});
    bench->Args({75, 1})->Args({750, 1});
    bench->Args({75, 10})->Args({750, 10})->Args({7500, 10});
    bench->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SalaryListLayout)->Apply(Sizes);
BENCHMARK(BM_SlipsLayout)->Apply(Sizes);
BENCHMARK(BM_SalaryListPrint)->Apply(Sizes);
BENCHMARK(BM_SlipsPrint)->Apply(Sizes);

}  // namespace
