// Printing the model's salary list and its pay slips of January for 75, 750
// and 7,500 employees: the pages laid out (the job's start, which lays out
// every line) and then drawn to a surface that draws nothing. The counter
// "per_page" of the salary list should stay within 3x the slips', and
// "per_employee" flat from 75 to 7,500 employees.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/ModelDocument.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/layout/CDrawSurface.h"
#include "duzazore/layout/CGraList.h"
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

// Lays out January's pages of the presentation for every employee, and
// draws them when asked.
void PrintJanuary(benchmark::State& state, const std::string& ident, bool draw)
{
    const int count = int(state.range(0));
    const auto doc = MakeModelDocument(count);
    const int slot = doc ? FindSlot(*doc, ident) : -1;
    if (slot < 0) {
        state.SkipWithError("the model document MODELE6.SAL6 or its presentation is missing");
        return;
    }
    platform::SilentUi silent;
    platform::SetUi(&silent);
    doc->MakeMonthSalaries(0, -1, doc->GetPeriodFirstDay(0));
    doc->SetCurrentEmployeePeriod(0, 0);
    CPrintChoice choice;
    choice.slot = slot;
    choice.forWhom = 0;  // all employees
    int32_t pages = 0;
    for (auto _ : state) {
        CPrintView view(*doc);
        if (!view.PreparePrint(false, &choice) || view.BeginPrinting() != CPrintLayout::kReady) {
            state.SkipWithError("the job did not start");
            break;
        }
        pages = view.GetPageCount();
        if (draw) {
            NullSurface dc;
            for (int32_t n = 0; n < pages; ++n)
                view.PrintPage(dc, n);
        }
        view.EndPrinting();
        view.PrintDone();
    }
    platform::SetUi(nullptr);
    state.counters["pages"] = pages;
    state.counters["per_page"] = benchmark::Counter(
        double(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["per_employee"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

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
BENCHMARK(BM_SalaryListLayout)->Arg(75)->Arg(750)->Arg(7500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlipsLayout)->Arg(75)->Arg(750)->Arg(7500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalaryListPrint)->Arg(75)->Arg(750)->Arg(7500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlipsPrint)->Arg(75)->Arg(750)->Arg(7500)->Unit(benchmark::kMillisecond);

}  // namespace
