// Print jobs over a payroll document: who gets a line, split periods,
// chains, printing as before and the pages drawn from evaluated copies.
#include "duzazore/document/CPrintView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"
#include "duzazore/layout/tests/RecordingSurface.h"
#include "platform/ScriptedUi.h"

namespace {

using docbuild::AddEmployee;
using docbuild::AddItem;
using docbuild::Value;

constexpr uint16_t kStartItem = 11;
constexpr uint16_t kPayItem = 20;

class CPrintViewTest : public NewDocumentTest {
protected:
    void SetUp() override
    {
        NewDocumentTest::SetUp();
        // The period's first working day is the Déterminant of its item.
        AddItem(*doc, kStartItem, rub::kDonnee, rub::kModeDate | rub::kModeDetermUsed, "Debut",
                rub::kSpecialPeriodStart);
        doc->GetTable().BuildSpecialIndex();
        AddItem(*doc, kPayItem, rub::kIndemnite, rub::kModeNumerique, "Salaire")->SetIdent("SALAIREX");
    }

    // A presentation for the printer with one body line showing the name
    // and the salary.
    CGraList* AddPresentation(int slot, int kind, int period, const std::string& ident)
    {
        auto list = std::make_unique<CGraList>();
        list->SetIdent(ident);
        list->SetKindAndPeriod(kind, period);
        list->SetForPrinter(true);
        list->SetFlags(list->GetFlags() | CGraList::kAllEmployees);
        CGraList* raw = list.get();
        doc->SetPresentation(slot, std::move(list));
        const int32_t bodyTop = raw->GetBand(1) + CGraList::kSeparatorHeight;
        Cell(*raw, bodyTop, true);
        Cell(*raw, bodyTop, false);
        return raw;
    }
    static void Cell(CGraList& list, int32_t top, bool name)
    {
        CGraObject* cell = list.AddObject(std::make_unique<CGraObject>());
        cell->SetKind(name ? CGraObject::kAlpha : CGraObject::kMoney);
        cell->SetPoints({name ? 100 : 500, top}, {name ? 480 : 800, top + 30});
        const uint16_t item = name ? 1 : kPayItem;
        cell->SetReference(list.GetDocument()->GetRubriqueTable()->FindByNumber(item)->GetIdent(Value(item)));
    }
    // A cell of the salary summed over the employees cumul names, in the band
    // below separator band, from left to right.
    static void TotalCell(CGraList& list, int band, int32_t left, int32_t right, int32_t cumul)
    {
        CGraObject* cell = list.AddObject(std::make_unique<CGraObject>());
        cell->SetKind(CGraObject::kMoney);
        const int32_t top = list.GetBand(band) + CGraList::kSeparatorHeight;
        cell->SetPoints({left, top}, {right, top + 30});
        cell->SetReference("SALAIREX1");
        cell->SetEmployeeCumul(cumul);
    }
    CValueSet* Employee(int number, const std::string& name, int workedPeriods)
    {
        CValueSet* e = AddEmployee(*doc, number, name, "Anne");
        for (int p = 0; p < workedPeriods; ++p) {
            e->MarkSalary(p);
            e->SetValue(Fract64(45292 + 31 * p), rub::SpecialFieldId(rub::kSpecialPeriodStart), p, 0);
            e->SetValue(Fract64(1000 * number), Value(kPayItem), p, 0);
        }
        return e;
    }
    CPrintChoice Choice(int slot, int first = 0, int last = 0)
    {
        CPrintChoice choice;
        choice.slot = slot;
        choice.firstPeriod = first;
        choice.lastPeriod = last;
        return choice;
    }
    // The texts drawn on page n, one per line.
    static std::string PageTexts(CPrintView& view, int32_t n)
    {
        layouttest::RecordingSurface dc;
        view.PrintPage(dc, n);
        std::string texts;
        for (const std::string& call : dc.calls)
            texts += call.rfind("text", 0) == 0 ? call + "\n" : "";
        return texts;
    }
    std::vector<std::string> LineList(const CPrintView& view)
    {
        std::vector<std::string> out;
        for (const CPrintLayout::Line& line : view.GetLayout()->GetLines())
            out.push_back(std::to_string(line.chain) + ":" + std::to_string(line.employee) + "@" +
                          std::to_string(line.period));
        return out;
    }

    platform::ScriptedUi ui;  // any unexpected box fails the test
    platform::UiScope scope{ui};
};

TEST_F(CPrintViewTest, MonthlyStatementsSkipEmployeesNotWorkingInThePeriod)
{
    AddPresentation(0, CGraList::kEachEmployee, CGraList::kMonth, "FICHE001");
    Employee(1, "Aebi", 3);
    Employee(2, "Blanc", 1);  // not in period 2
    Employee(3, "Chollet", 3);
    CPrintView view(*doc);
    doc->SetCurrentEmployeePeriod(0, 5);
    const CPrintChoice choice = Choice(0, 2, 2);
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    EXPECT_EQ(LineList(view), (std::vector<std::string>{"0:0@2", "0:2@2"}));
    // One statement per page, each drawn with its employee's values.
    ASSERT_EQ(view.GetPageCount(), 2);
    const std::string texts = PageTexts(view, 1);
    EXPECT_NE(texts.find("'Chollet'"), std::string::npos) << texts;
    EXPECT_NE(texts.find("'3'000.00'"), std::string::npos) << texts;
    EXPECT_EQ(doc->GetPrintPage(), 2);
    view.EndPrinting();
    EXPECT_EQ(doc->GetPrintPage(), 0);
    EXPECT_EQ(doc->GetPrintLanguage(), -1);
    EXPECT_EQ(doc->GetCurrentPeriod(), 5);
    view.PrintDone();
    EXPECT_FALSE(doc->GetPresentation(0)->IsPrintMode());
}

TEST_F(CPrintViewTest, JobComputesTheYearlyValuesAgain)
{
    CRubrique* yearly = AddItem(*doc, 40, rub::kDonnee, rub::kModeNumerique | rub::kModeGlobalOnly, "Annuel");
    yearly->SetIdent("ANNUELXX");
    const auto setCalc = [&](const std::string& source) {
        std::string tokens;
        int errorPos = -1;
        ASSERT_EQ(1, CompileCalc(nullptr, &doc->GetTable(), source, tokens, errorPos));
        CCalcul* calc = nullptr;
        yearly->GetCalcul(Value(40), calc);
        calc->SetText(tokens, &doc->GetTable());
    };
    CGraList* list = AddPresentation(0, CGraList::kEachEmployee, CGraList::kMonth, "FICHE001");
    CGraObject* cell = list->AddObject(std::make_unique<CGraObject>());
    cell->SetKind(CGraObject::kMoney);
    cell->SetPoints({900, list->GetBand(1) + CGraList::kSeparatorHeight}, {1100, list->GetBand(2)});
    cell->SetReference("ANNUELXX1");
    CValueSet* e = Employee(1, "Aebi", 1);
    setCalc("1200");
    e->RecalculateGlobals();
    // The definition changed since the yearly values were computed.
    setCalc("1300");
    CPrintView view(*doc);
    const CPrintChoice choice = Choice(0);
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    const std::string texts = PageTexts(view, 0);
    EXPECT_NE(texts.find("'1'300.00'"), std::string::npos) << texts;
    view.EndPrinting();
    view.PrintDone();
}

// A job computes again only the yearly values of the items it reads and
// of what these read in turn: a printed value follows an entry made since the
// last computation through every step, whether a cell or a calculation
// reads it, and a value taken over from the company too.
TEST_F(CPrintViewTest, JobComputesAgainWhatItsYearlyValuesRead)
{
    const auto yearly = [&](uint16_t number, const std::string& ident, const std::string& name,
                            const std::string& source) {
        CRubrique* item =
            AddItem(*doc, number, rub::kDonnee, rub::kModeNumerique | rub::kModeGlobalOnly, name);
        item->SetIdent(ident);
        if (source.empty())
            return;
        std::string tokens;
        int errorPos = -1;
        ASSERT_EQ(1, CompileCalc(nullptr, &doc->GetTable(), source, tokens, errorPos)) << source;
        CCalcul* calc = nullptr;
        item->GetCalcul(Value(number), calc);
        calc->SetText(tokens, &doc->GetTable());
    };
    const std::string data = "@Donn\xE9"
                             "e:";
    yearly(41, "BASEXXXX", "Base", "");
    yearly(42, "DOUBLEXX", "Double", data + "Base * 2");
    yearly(43, "PRIMEXXX", "Prime", data + "Double + 100");
    yearly(44, "TRIPLEXX", "Triple", data + "Base * 3");
    yearly(45, "TAUXXXXX", "Taux", "");
    yearly(46, "MONTANTX", "Montant", data + "Taux * 10");
    CGraList* list = AddPresentation(0, CGraList::kEachEmployee, CGraList::kMonth, "FICHE001");
    const int32_t top = list->GetBand(1) + CGraList::kSeparatorHeight;
    const auto cell = [&](int32_t x, const std::string& ref, const std::string& source) {
        CGraObject* object = list->AddObject(std::make_unique<CGraObject>());
        object->SetKind(ref.empty() ? CGraObject::kCalc : CGraObject::kMoney);
        object->SetPoints({x, top}, {x + 200, top + 30});
        if (!ref.empty()) {
            object->SetReference(ref);
            return;
        }
        std::string tokens;
        int errorPos = -1;
        ASSERT_EQ(1, CompileCalc(nullptr, &doc->GetTable(), source, tokens, errorPos)) << source;
        object->SetText(tokens);
    };
    cell(900, "PRIMEXXX1", "");
    cell(1100, "", data + "Triple + 0.5");
    cell(1300, "MONTANTX1", "");
    CValueSet* e = Employee(1, "Aebi", 1);
    e->SetValue(Fract64(1000), Value(41), -1, 0);
    doc->GetCompany()->SetValue(Fract64(7), Value(45), -1, 0);
    e->RecalculateGlobals();
    // Entered since the yearly values were last computed.
    e->SetValue(Fract64(2000), Value(41), -1, 0);
    doc->GetCompany()->SetValue(Fract64(8), Value(45), -1, 0);
    CPrintView view(*doc);
    const CPrintChoice choice = Choice(0);
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    const std::string texts = PageTexts(view, 0);
    EXPECT_NE(texts.find("'4'100.00'"), std::string::npos) << texts;  // (2000 x 2) + 100
    EXPECT_NE(texts.find("'6'000.50'"), std::string::npos) << texts;  // 2000 x 3 + 0.5
    EXPECT_NE(texts.find("'80.00'"), std::string::npos) << texts;     // 8 x 10
    view.EndPrinting();
    view.PrintDone();
}

TEST_F(CPrintViewTest, PageTotalsAndTotalsCarriedFromPageToPage)
{
    CGraList* list = AddPresentation(0, CGraList::kEmployeeList, CGraList::kMonth, "LISTE001");
    // The first footer on the last page too.
    list->SetFlags(list->GetFlags() | CGraList::kFirstFooterOnLast);
    const auto total = [&](int band, int32_t x, int32_t cumul) {
        TotalCell(*list, band - 1, x, x + 300, cumul);
    };
    total(1, 100, 2);  // carried from the pages before, in the second header
    total(3, 100, 4);  // this page's total
    total(4, 500, 3);  // up to this page, on the last page
    total(3, 500, 1);  // every employee's, on every page
    for (int number = 1; number <= 40; ++number)
        Employee(number, "Employe" + std::to_string(number), 1);
    CPrintView view(*doc);
    const CPrintChoice choice = Choice(0);
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    ASSERT_EQ(view.GetPageCount(), 2);
    // Employee k is paid 1000 x (k + 1).
    int sums[2] = {0, 0};
    for (int n = 0; n < 2; ++n) {
        const CPrintLayout::Page& page = view.GetLayout()->GetPages()[size_t(n)];
        for (int32_t i = page.first; i < page.end; ++i)
            sums[n] += 1000 * (view.GetLayout()->GetLines()[size_t(i)].employee + 1);
    }
    ASSERT_EQ(sums[0] + sums[1], 820000);
    const auto amount = [](int value) {
        const std::string digits = std::to_string(value / 1000);
        return "'" + digits + "'000.00'";
    };
    const std::string first = PageTexts(view, 0);
    const std::string second = PageTexts(view, 1);
    EXPECT_NE(first.find(amount(sums[0])), std::string::npos) << first;
    EXPECT_NE(second.find(amount(sums[1])), std::string::npos) << second;
    EXPECT_NE(second.find(amount(sums[0])), std::string::npos) << second;
    EXPECT_NE(second.find(amount(820000)), std::string::npos) << second;
    {
        // Pages drawn in one run share the sums that do not depend on the
        // page; the page totals still follow each page.
        const CPrintView::KeptSums run(view);
        EXPECT_EQ(PageTexts(view, 0), first);
        EXPECT_EQ(PageTexts(view, 1), second);
        EXPECT_EQ(PageTexts(view, 0), first);
    }
    view.EndPrinting();
    view.PrintDone();
}

// A list of several months prints one line per employee summing them, so
// that a year of a large staff fits one job; each month's own lines come
// first only when asked.
TEST_F(CPrintViewTest, ListOfSeveralMonthsSumsThemPerEmployeeUnlessEachMonthIsAsked)
{
    AddPresentation(0, CGraList::kEmployeeList, CGraList::kMonth, "LISTE001");
    // 250 x 12 monthly lines would pass the job's 2,166.
    const int count = 250;
    for (int number = 1; number <= count; ++number)
        Employee(number, "Employe" + std::to_string(number), 12);
    CPrintChoice choice = Choice(0, 0, 11);
    {
        CPrintView view(*doc);
        ASSERT_TRUE(view.PreparePrint(false, &choice));
        ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
        const auto& lines = view.GetLayout()->GetLines();
        ASSERT_EQ(lines.size(), size_t(count));
        for (const CPrintLayout::Line& line : lines) {
            EXPECT_EQ(line.periodMask, 0xFFF);
            EXPECT_EQ(line.period, 11);
        }
        // The first employee: 12 x 1,000.00.
        const std::string texts = PageTexts(view, 0);
        EXPECT_NE(texts.find("'12'000.00'"), std::string::npos) << texts;
        view.EndPrinting();
        view.PrintDone();
    }
    // Asked for, the months come first: past the job's limit here.
    choice.eachMonth = true;
    ui.ExpectMessage(int(CPrintLayout::kMsgLimit), platform::kCancel);
    CPrintView view(*doc);
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    EXPECT_EQ(view.BeginPrinting(), CPrintLayout::kCancelled);
    const auto& lines = view.GetLayout()->GetLines();
    ASSERT_EQ(lines.size(), size_t(CPrintLayout::kMaxLines));
    EXPECT_EQ(lines[0].periodMask, -1);
    EXPECT_EQ(lines[0].period, 0);
    EXPECT_EQ(lines[count].period, 1);
    view.EndPrinting();
    view.PrintDone();
}

// Laying out and drawing the list and the statements of a large staff walks
// the employee list a few times per job, not once per employee or per total.
TEST_F(CPrintViewTest, PrintingWalksTheEmployeeListAFewTimesPerJob)
{
    // Below the print run's limits of 2,166 lines and 1,000 pages.
    const int count = 900;
    CGraList* list = AddPresentation(0, CGraList::kEmployeeList, CGraList::kMonth, "LISTE001");
    for (const int32_t cumul : {1, 4}) {  // all employees, this page
        TotalCell(*list, 2, 100 + 400 * cumul, 400 + 400 * cumul, cumul);
    }
    AddPresentation(1, CGraList::kEachEmployee, CGraList::kMonth, "FICHE001");
    for (int number = 1; number <= count; ++number)
        Employee(number, "Employe" + std::to_string(number), 1);
    for (const int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        const uint64_t before = doc->GetEmployeeLookupSteps();
        CPrintView view(*doc);
        const CPrintChoice choice = Choice(slot);
        ASSERT_TRUE(view.PreparePrint(false, &choice));
        ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
        layouttest::RecordingSurface dc;
        EXPECT_GE(view.GetPageCount(), slot == 1 ? count : 2);
        for (int32_t n = 0; n < view.GetPageCount(); ++n)
            view.PrintPage(dc, n);
        if (slot == 0) {
            // The page before the last (the last has the second footer) lists
            // employees past the 750th: its total counts them.
            const int32_t page = view.GetPageCount() - 2;
            const CPrintLayout::Page& last = view.GetLayout()->GetPages()[size_t(page)];
            int64_t thousands = 0;
            for (int32_t i = last.first; i < last.end; ++i)
                thousands += view.GetLayout()->GetLines()[size_t(i)].employee + 1;
            ASSERT_GT(thousands, 750 * (last.end - last.first));
            const std::string texts = PageTexts(view, page);
            const std::string total = "'" + std::to_string(thousands / 1000) + "'" +
                                      std::to_string(thousands % 1000 + 1000).substr(1) + "'000.00'";
            EXPECT_NE(texts.find(total), std::string::npos) << total << texts;
        }
        view.EndPrinting();
        view.PrintDone();
        EXPECT_LE(doc->GetEmployeeLookupSteps() - before, uint64_t(4 * count));
    }
}

// A staff past the 750 employees of the first page index: every page's total
// is the sum of the lines printed on it.
TEST_F(CPrintViewTest, PageTotalsOfAThousandEmployeesAreTheSumsOfTheirLines)
{
    CGraList* list = AddPresentation(0, CGraList::kEmployeeList, CGraList::kMonth, "LISTE001");
    list->SetFlags(list->GetFlags() | CGraList::kFirstFooterOnLast);
    TotalCell(*list, 2, 100, 600, 4);  // this page
    const int count = 1000;
    for (int number = 1; number <= count; ++number)
        Employee(number, "Employe" + std::to_string(number), 1);
    CPrintView view(*doc);
    const CPrintChoice choice = Choice(0);
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    const auto& lines = view.GetLayout()->GetLines();
    ASSERT_EQ(lines.size(), size_t(count));
    // 1'234'000.00, as printed.
    const auto printed = [](int64_t thousands) {
        std::string digits = std::to_string(thousands) + "000";
        for (int at = int(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(size_t(at), "'");
        return "'" + digits + ".00'";
    };
    const auto& pages = view.GetLayout()->GetPages();
    for (size_t n = 0; n < pages.size(); ++n) {
        int64_t thousands = 0;
        for (int32_t i = pages[n].first; i < pages[n].end; ++i) {
            Fract64 pay;
            doc->GetEmployee(lines[size_t(i)].employee)->GetValue(pay, Value(kPayItem), 0, 0);
            thousands += int32_t(pay) / 1000;
        }
        const std::string texts = PageTexts(view, int32_t(n));
        EXPECT_NE(texts.find(printed(thousands)), std::string::npos)
            << n << " " << printed(thousands) << texts;
    }
    view.EndPrinting();
    view.PrintDone();
}

// A list printed for a group totals its members alone, on every page and
// at its end.
TEST_F(CPrintViewTest, GroupListTotalsItsMembers)
{
    CGraList* list = AddPresentation(0, CGraList::kEmployeeList, CGraList::kMonth, "LISTE001");
    list->SetFlags(list->GetFlags() | CGraList::kFirstFooterOnLast);
    for (const int32_t cumul : {1, 4}) {  // all employees of the group, this page
        TotalCell(*list, 2, 100 + 400 * cumul, 400 + 400 * cumul, cumul);
    }
    docbuild::AddGroup(*doc, 300, "Bureau");
    docbuild::AddGroup(*doc, 301, "Atelier");
    // Employees 2, 4 and 6 in the workshop: 12,000.00 of the 21,000.00.
    for (int number = 1; number <= 6; ++number)
        Employee(number, "Employe" + std::to_string(number), 1)
            ->SetValue(Fract64(number % 2 == 0 ? 301 : 300), rub::SpecialFieldId(rub::kSpecialGroupRef), -1,
                       0);
    doc->LinkEmployeesToGroups();
    CPrintView view(*doc);
    CPrintChoice choice = Choice(0);
    choice.forWhom = doc->FindGroupIndex(301) + 1;
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    ASSERT_EQ(view.GetLayout()->GetLines().size(), 3u);
    ASSERT_EQ(view.GetPageCount(), 1);
    const CPrintView::KeptSums run(view);
    const std::string texts = PageTexts(view, 0);
    size_t found = 0;
    for (size_t at = texts.find("'12'000.00'"); at != std::string::npos;
         at = texts.find("'12'000.00'", at + 1))
        ++found;
    EXPECT_EQ(found, 2u) << texts;
    EXPECT_EQ(texts.find("'21'000.00'"), std::string::npos) << texts;
    view.EndPrinting();
    view.PrintDone();
}

TEST_F(CPrintViewTest, YearlySplitCalculationMakesALinePerPart)
{
    CGraList* list = AddPresentation(0, CGraList::kEachEmployee, CGraList::kYear, "ANNUEL01");
    std::string tokens;
    int errorPos = -1;
    ASSERT_EQ(1, CompileCalc(nullptr, &doc->GetTable(), "@Ind:Salaire>1500", tokens, errorPos));
    list->SetSplitCalc(tokens);
    CValueSet* e = Employee(1, "Aebi", 12);
    for (int p = 6; p < 12; ++p)
        e->SetValue(Fract64(2000), Value(kPayItem), p, 0);
    CPrintView view(*doc);
    const CPrintChoice choice = Choice(0);
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    const auto& lines = view.GetLayout()->GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].periodMask, 0x3F);
    EXPECT_EQ(lines[1].periodMask, int64_t(((uint64_t(1) << doc->GetPeriodCount()) - 1) & ~uint64_t(0x3F)));
    view.EndPrinting();
}

TEST_F(CPrintViewTest, ChainPrintsEachPresentationInTurnPerPeriod)
{
    AddPresentation(0, CGraList::kEachEmployee, CGraList::kMonth, "PREMIER1")->SetChainedIdent("DEUXIEME");
    AddPresentation(1, CGraList::kEachEmployee, CGraList::kMonth, "DEUXIEME")->SetChainedIdent("TROISIEM");
    AddPresentation(2, CGraList::kEachEmployee, CGraList::kMonth, "TROISIEM")->SetChainedIdent("PREMIER1");
    Employee(1, "Aebi", 2);
    Employee(2, "Blanc", 2);
    CPrintView view(*doc);
    const CPrintChoice choice = Choice(0, 0, 1);
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    // The cycle back to the first stops at ten presentations.
    const std::vector<std::string> lines = LineList(view);
    ASSERT_EQ(lines.size(), 2u * 2u * 10u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
              (std::vector<std::string>{"0:0@0", "0:1@0", "1:0@0", "1:1@0", "2:0@0", "2:1@0", "3:0@0"}));
    EXPECT_EQ(lines[20], "0:0@1");
    // Each presentation starts a page with its first header.
    EXPECT_TRUE(view.GetLayout()->GetPages()[2].firstFlag);
    view.EndPrinting();
}

TEST_F(CPrintViewTest, PrintingAsBeforeNeedsAJobBeforeAndJobsDoNotOverlap)
{
    AddPresentation(0, CGraList::kEachEmployee, CGraList::kMonth, "FICHE001");
    Employee(1, "Aebi", 3);
    doc->SetCurrentEmployeePeriod(0, 1);
    CPrintView view(*doc);
    EXPECT_FALSE(view.PreparePrint(false, nullptr));
    doc->SetPrintPresentation(0);
    const CPrintChoice choice = CChoixImpressionState(*doc).Choice();
    EXPECT_EQ(choice.slot, 0);
    EXPECT_EQ(choice.forWhom, 0);  // the presentation's flags ask for all employees
    doc->SetModifiedFlag(0);
    ASSERT_TRUE(view.PreparePrint(false, &choice));
    EXPECT_FALSE(view.PreparePrint(false, &choice));
    view.EndPrinting();
    // Until the printer lets go of the job, none starts.
    EXPECT_FALSE(view.PreparePrint(false, nullptr));
    view.PrintDone();
    ASSERT_TRUE(view.PreparePrint(false, nullptr));
    ASSERT_EQ(view.BeginPrinting(), CPrintLayout::kReady);
    EXPECT_EQ(view.GetPageCount(), 1);
    view.EndPrinting();
    view.PrintDone();
    // A print changes nothing of the file.
    EXPECT_FALSE(doc->IsModified());
}

}  // namespace
