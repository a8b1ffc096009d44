// The services a payroll document gives the rest of the program: employees
// and groups, the selection and what its windows are told, presentation
// slots, the print page index, payment ids and the simplified mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDocumentObserver.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/NewDocumentTest.h"

namespace {

using docbuild::AddEmployee;
using docbuild::Special;

// Works on a new document for 2024, whose twelve periods are the calendar months counted from 0.
class DocumentServicesTest : public NewDocumentTest {
protected:
    // Turns the output parameter into a result, so that dates can stand directly inside an
    // expectation.
    static int32_t Day(int y, int m, int d)
    {
        int32_t day = 0;
        DateToDayNumber(y, m, d, day);
        return day;
    }
};

TEST_F(DocumentServicesTest, EmployeesByIndexNumberAndName)
{
    // An employee without a name is shown by number instead. The other surname is stored in lower
    // case to show that the display name capitalises it, accented letters included, and leaves the
    // first name as it is.
    AddEmployee(*doc, 12, "", "");
    AddEmployee(*doc, 7, "m\xFCller", "Anne");
    EXPECT_EQ(doc->GetEmployeeName(0), "Employ\xE9(e) 12");
    EXPECT_EQ(doc->GetEmployeeName(1), "M\xDCLLER Anne");
    // An index past the end gives an empty name rather than failing.
    EXPECT_EQ(doc->GetEmployeeName(5), "");
    EXPECT_EQ(doc->FindEmployeeIndexByNumber(7), 1);
    EXPECT_EQ(doc->FindEmployeeByNumber(8), nullptr);
    EXPECT_EQ(doc->EmployeeNumberExists(12), 1);
    // One more than the highest number in use, 12, and not than the number added last, 7.
    EXPECT_EQ(doc->GetNextEmployeeNumber(), 13);
    EXPECT_EQ(doc->GetEmployeeIndex(doc->GetEmployee(1)), 1);

    doc->SelectEmployeePeriod(1, 3);
    // Index -1 stands for the selected employee, here the one at index 1.
    EXPECT_EQ(doc->GetEmployee(-1), doc->GetEmployee(1));
    doc->SortEmployees(0);
    EXPECT_EQ(doc->GetCurrentEmployee(), 1);  // "" sorts before "MÜLLER"
    // Deleting leaves no employee selected: the index becomes -1 instead of moving to a neighbour.
    doc->DeleteCurrentEmployee();
    EXPECT_EQ(doc->GetEmployeeCount(), 1);
    EXPECT_EQ(doc->GetCurrentEmployee(), -1);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentServicesTest, GroupsAndFilters)
{
    // The new document already has its group for the ungrouped at index 0, so this one lands at
    // index 1. The second employee names no group and stays out of it.
    docbuild::AddGroup(*doc, 301, "Atelier");
    CValueSet* worker = AddEmployee(*doc, 1, "Rochat", "Paul", 301);
    CValueSet* unclassed = AddEmployee(*doc, 2, "Favre", "Lea");
    // Class 2 is what the filters above the group indexes look at: 804 plus the class gives 806.
    worker->SetValue(Fract64(2), Special(rub::kSpecialEmployeeClass), -1, 0);
    EXPECT_EQ(doc->GetGroupName(0), "(non group\xE9)");
    // A filter number in the class range has a name too, though no group stands behind it.
    EXPECT_EQ(doc->GetGroupName(805), "PA");
    EXPECT_EQ(doc->FindGroupIndex(301), 1);
    EXPECT_EQ(doc->GetGroupNumber(1), 301);
    EXPECT_EQ(doc->FindGroupByNumber(999), nullptr);
    EXPECT_EQ(doc->MatchesGroupFilter(worker, -1), 1);
    EXPECT_EQ(doc->MatchesGroupFilter(worker, 1), 1);
    EXPECT_EQ(doc->MatchesGroupFilter(unclassed, 1), 0);
    EXPECT_EQ(doc->MatchesGroupFilter(worker, 806), 1);
    EXPECT_EQ(doc->MatchesGroupFilter(unclassed, 806), 0);
    // With 0 the answer is the index of the employee's group; with 804 it is the class filter, 804
    // + 2 = 806, or -1 for an employee without a class.
    EXPECT_EQ(doc->GetEmployeeGroupFilter(worker, 0), 1);
    EXPECT_EQ(doc->GetEmployeeGroupFilter(worker, 804), 806);
    EXPECT_EQ(doc->GetEmployeeGroupFilter(unclassed, 804), -1);
}

TEST_F(DocumentServicesTest, LeaversBeforeTheFirstPeriodAreRemoved)
{
    // The three employees surround the limit: no exit date, an exit on the first day of the year,
    // and one a day earlier. Only the last counts as gone before the first period.
    const int32_t firstDay = doc->GetPeriods().GetRecord(0).firstDay;
    AddEmployee(*doc, 1, "Reste", "Sans sortie");
    AddEmployee(*doc, 2, "Reste", "Sorti le premier jour")
        ->SetValue(Fract64(firstDay), Special(rub::kSpecialExitDate), -1, 0);
    AddEmployee(*doc, 3, "Part", "Sorti avant")
        ->SetValue(Fract64(firstDay - 1), Special(rub::kSpecialExitDate), -1, 0);
    doc->RemoveEmployees(false);
    ASSERT_EQ(doc->GetEmployeeCount(), 2);
    EXPECT_EQ(doc->FindEmployeeIndexByNumber(3), -1);
    // With true the exit dates no longer matter and everybody is removed.
    doc->RemoveEmployees(true);
    EXPECT_EQ(doc->GetEmployeeCount(), 0);
}

// A pass over the employees of a large document walks their list once, not
// from its head for each employee (which costs the square of the staff).
TEST_F(DocumentServicesTest, PassesOverTheEmployeesWalkTheListOnce)
{
    const int count = 2000;
    const int32_t firstDay = doc->GetPeriods().GetRecord(0).firstDay;
    for (int i = 0; i < count; ++i) {
        CValueSet* e = AddEmployee(*doc, i + 1, "Nom" + std::to_string(i), "Anne");
        // Gives everyone a salary in period 0, so that the later deletion for the last employee
        // has something to remove.
        e->MarkSalary(0);
        // Every odd index leaves before the year starts, which makes 1000 of the 2000 employees
        // leavers.
        if (i % 2 == 1)
            e->SetValue(Fract64(firstDay - 1), Special(rub::kSpecialExitDate), -1, 0);
    }
    // One step for each employee. Walking from the head each time would take 0 + 1 + ... + 1999 =
    // 1,999,000 steps.
    const uint64_t limit = count;
    // Runs a pass and returns how far the document's lookup counter moved meanwhile, so steps made
    // earlier do not count.
    const auto steps = [&](const std::function<void()>& pass) {
        const uint64_t before = doc->GetEmployeeLookupSteps();
        pass();
        return doc->GetEmployeeLookupSteps() - before;
    };
    // Both lookups, by index and back from the set to its index, must share the one walk: together
    // they may use no more than 2000 steps.
    EXPECT_LE(steps([&] {
                  for (int i = 0; i < doc->GetEmployeeCount(); ++i)
                      EXPECT_EQ(doc->GetEmployeeIndex(doc->GetEmployee(i)), i);
              }),
              limit);
    // Selects index 1999, an odd one, so the current employee is among those removed further down.
    doc->SetCurrentEmployeePeriod(count - 1, 0);
    EXPECT_LE(steps([&] { EXPECT_EQ(doc->DeleteMonthSalaries(true), 1); }), limit);
    EXPECT_FALSE(doc->GetEmployee(count - 1)->HasSalary(0));
    // The current employee leaves with every second one.
    EXPECT_LE(steps([&] { doc->RemoveEmployees(false); }), limit);
    ASSERT_EQ(doc->GetEmployeeCount(), count / 2);
    // The selected employee is gone, so -1 no longer leads to anyone.
    EXPECT_EQ(doc->GetEmployee(-1), nullptr);
    // Number 1999 sat at even index 1998 and stays; with every second one removed it moves to 1998
    // / 2 = 999. Number 2000, at index 1999, was a leaver.
    EXPECT_EQ(doc->FindEmployeeIndexByNumber(count - 1), count / 2 - 1);
    EXPECT_EQ(doc->FindEmployeeIndexByNumber(count), -1);
}

TEST_F(DocumentServicesTest, PeriodsGiveTheSelectionsDays)
{
    // Period 4 is May. No employee needs to be selected for the period's days.
    doc->SetCurrentEmployeePeriod(-1, 4);
    EXPECT_EQ(doc->GetCurrentPeriodFirstDay(), Day(2024, 5, 1));
    EXPECT_EQ(doc->GetCurrentPeriodLastDay(), Day(2024, 5, 31));
    // 56 is binary 111000, bits 3 to 5: April, May and June, the quarter that contains May.
    EXPECT_EQ(doc->GetQuarterMonthMask(), 56u);
    EXPECT_EQ(doc->GetQuarterFirstDay(), Day(2024, 4, 1));
    EXPECT_EQ(doc->GetQuarterLastDay(), Day(2024, 6, 30));

    // The 13th month has no days of its own: the whole year.
    doc->GetPeriods().ResetPeriods(CPeriodTable::kThirteenMonths, doc->GetYearFirstDay());
    doc->SetCurrentEmployeePeriod(-1, 12);
    // 0x3E00 sets bits 9 to 13: October to December, the 13th month at bit 12 and one bit beyond
    // it.
    EXPECT_EQ(doc->GetQuarterMonthMask(), 0x3E00u);
    EXPECT_EQ(doc->GetCurrentPeriodFirstDay(), Day(2024, 1, 1));
    EXPECT_EQ(doc->GetCurrentPeriodLastDay(), Day(2024, 12, 31));
    int32_t first = 0, last = 0;
    doc->GetPrintRange(2, first, last);
    EXPECT_EQ(last, Day(2024, 12, 31));
}

TEST_F(DocumentServicesTest, EmploymentInAPeriod)
{
    CValueSet* e = AddEmployee(*doc, 1, "Rochat", "Paul");
    // An entry on 20 March leaves February (period 1) out but counts March (period 2): part of a
    // month is enough.
    e->SetValue(Fract64(Day(2024, 3, 20)), Special(rub::kSpecialEntryDate), -1, 0);
    EXPECT_EQ(doc->IsEmployedInPeriod(e, 1), 0);
    EXPECT_EQ(doc->IsEmployedInPeriod(e, 2), 1);
    // The exit day itself still counts as employed, so leaving on 1 June keeps June (period 5) and
    // excludes July (period 6).
    e->SetValue(Fract64(Day(2024, 6, 1)), Special(rub::kSpecialExitDate), -1, 0);
    EXPECT_EQ(doc->IsEmployedInPeriod(e, 5), 1);
    EXPECT_EQ(doc->IsEmployedInPeriod(e, 6), 0);
}

// Turns each notification into a line of text, so one comparison checks which calls came, in what
// order and with which arguments.
class Recorder : public CDocumentObserver {
public:
    void OnSelectionChanged(CDuzazoreDoc&, int employee, int period) override
    {
        seen.push_back("selection " + std::to_string(employee) + " " + std::to_string(period));
    }
    void OnDataChanged(CDuzazoreDoc&, int employee, int period) override
    {
        seen.push_back("data " + std::to_string(employee) + " " + std::to_string(period));
    }
    // The same callback is called on both sides of a change; the flag tells the two calls apart.
    void OnPresentationsChanging(CDuzazoreDoc&, bool after) override
    {
        seen.push_back(after ? "presentations after" : "presentations before");
    }
    std::vector<std::string> seen;
};

TEST_F(DocumentServicesTest, ObserversFollowSelectionDataAndPresentations)
{
    AddEmployee(*doc, 1, "Rochat", "Paul");
    Recorder recorder;
    // The document keeps the pointer while the recorder lives on the stack, so it has to be
    // unsubscribed before the test ends.
    doc->Subscribe(&recorder);
    doc->SelectEmployeePeriod(0, 2);
    // Takes no arguments: observers are told the current selection, here employee 0 and period 2.
    doc->NotifyDataChanged();
    auto list = std::make_unique<CGraList>();
    list->SetForPrinter(true);
    CDuzazoreDoc::PresentationChoice choice;
    choice.ok = true;
    choice.chosen = 7;
    choice.option = 2;
    // The list is moved into the choice together with the slot it is to fill, and the choice is
    // itself moved into the call, so neither can be used afterwards.
    choice.replaced.emplace_back(7, std::move(list));
    EXPECT_EQ(doc->ChoosePresentation(std::move(choice)), 1);
    doc->Unsubscribe(&recorder);
    // Happens after the recorder was removed and therefore must not appear among the lines seen.
    doc->SelectEmployeePeriod(0, 3);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"selection 0 2", "data 0 2", "presentations before",
                                                       "presentations after"}));
    EXPECT_EQ(doc->GetCurrentPresentationSlot(), 7);
    // The chosen list is one for the printer, and slot 7 becomes the print slot as well as the
    // current one.
    EXPECT_EQ(doc->GetPrintPresentationSlot(), 7);
    EXPECT_EQ(doc->GetPresentationOption(), 2);
    // Choosing a presentation starts the countdown at 20. A later request can only bring the save
    // forward: 5 replaces 20, then 9 leaves 5 standing.
    EXPECT_EQ(doc->GetAutosaveCountdown(), 20);
    doc->ScheduleAutosave(5);
    doc->ScheduleAutosave(9);
    EXPECT_EQ(doc->GetAutosaveCountdown(), 5);
}

TEST_F(DocumentServicesTest, PresentationsAreFoundByIdentifier)
{
    // Two lists share one identifier and differ in kind, so a search by identifier alone is
    // ambiguous.
    for (int slot : {2, 5}) {
        auto list = std::make_unique<CGraList>();
        list->SetIdent("SAMEIDNT");
        list->SetKindAndPeriod(slot == 5 ? CGraList::kUndefined : CGraList::kEachEmployee, CGraList::kMonth);
        doc->SetPresentation(slot, std::move(list));
    }
    doc->SetCurrentPresentation(2);
    EXPECT_EQ(doc->GetCurrentPresentationSlot(), 5);  // the ordinary kind wins
    // The list found is still that of slot 2, whose kind was selected, although the slot reported
    // for the same selection is 5.
    EXPECT_EQ(doc->FindCurrentPresentation(), doc->GetPresentation(2));
    EXPECT_EQ(doc->FindPresentation("SAMEIDNT", CGraList::kEachEmployee), doc->GetPresentation(2));
    // An empty identifier matches nothing, and slot numbers below or beyond the table give null
    // instead of failing.
    EXPECT_EQ(doc->FindPresentation("", CGraList::kUndefined), nullptr);
    EXPECT_EQ(doc->GetPresentation(-1), nullptr);
    EXPECT_EQ(doc->GetPresentation(300), nullptr);
    doc->SetCurrentPresentation(3);  // empty: no change
    EXPECT_EQ(doc->GetCurrentPresentationSlot(), 5);
}

TEST_F(DocumentServicesTest, PageIndexHoldsThePageOfEveryPrintedLine)
{
    using Line = CDuzazoreDoc::PrintedLine;
    // Employees past the 750th are indexed too: their page totals count them.
    const std::vector<Line> lines = {{3, 1, 4}, {749, 9, 53}, {4, 10, 4}, {750, 0, 0}, {7499, 1, 4}};
    // A line holds employee, slot and period, while this lookup takes them the other way round:
    // period 4, slot 1, employee 3.
    EXPECT_EQ(doc->GetPageIndexEntry(4, 1, 3), 0);  // nothing printed yet
    doc->SetPageIndex(6, lines, 0, 3);
    EXPECT_EQ(doc->GetPageIndexEntry(4, 1, 3), 7);
    EXPECT_EQ(doc->GetPageIndexEntry(53, 9, 749), 7);
    EXPECT_EQ(doc->GetPageIndexEntry(4, 10, 4), 0);  // slot out of the table: skipped
    doc->SetPageIndex(8, lines, 3, 5);
    EXPECT_EQ(doc->GetPageIndexEntry(0, 0, 750), 9);
    // GetEmployeePage takes only the employee; slot and period come from the print slot and the
    // current period, so both are set first to match the lines {3, 1, 4} and {7499, 1, 4}.
    doc->SetPrintSlot(1);
    doc->SetCurrentEmployeePeriod(-1, 4);
    EXPECT_EQ(doc->GetEmployeePage(3), 7);
    EXPECT_EQ(doc->GetEmployeePage(7499), 9);
    doc->SetPageIndex(10, lines, 2, 2);  // an empty range changes nothing
    EXPECT_EQ(doc->GetEmployeePage(3), 7);
    doc->ClearPageIndex();
    EXPECT_EQ(doc->GetPageIndexEntry(4, 1, 3), 0);
    EXPECT_EQ(doc->GetEmployeePage(7499), 0);
}

TEST_F(DocumentServicesTest, FreePaymentIdsAreBitsNoDefinitionUses)
{
    // The search starts at 256 even when no definition exists; the lower bits are not given out.
    EXPECT_EQ(doc->GetFreePaymentDefId(), 256u);
    for (uint32_t id : {256u, 512u}) {
        auto def = std::make_unique<CDTADef>();
        def->SetId(id);
        // Ownership of the definition passes to the document's list.
        CDTADef::Append(doc->PaymentDefList(), std::move(def));
    }
    // Each id is a single bit: with 256 and 512 taken, the next one is 1024, not 513.
    EXPECT_EQ(doc->GetFreePaymentDefId(), 1024u);
    // Definitions are fetched by position from 0, not by id, and a position outside the list gives
    // null.
    EXPECT_EQ(doc->GetPaymentDef(1)->GetId(), 512u);
    EXPECT_EQ(doc->GetPaymentDef(2), nullptr);
    EXPECT_EQ(doc->GetPaymentDef(-1), nullptr);
}

TEST_F(DocumentServicesTest, SimplifiedModeAsksTheCompletePasswordOnce)
{
    int asked = 0;
    int definitions = 0;
    // Both password answers count how often they are called, which is how the test sees whether
    // the question was asked again.
    const auto refuse = [&] { return ++asked, false; };
    const auto accept = [&] { return ++asked, true; };
    const auto open = [&] { ++definitions; };
    doc->SetPassword(CDuzazoreDoc::kPasswordComplete, "X");
    // Starts in simplified mode with the definitions not yet shown, so that the first successful
    // change has to open them.
    doc->GetSettings().definitionsShown = 0;
    // A refused password gives 0, leaves the mode alone and does not open the definitions.
    EXPECT_EQ(doc->ToggleSimplifiedMode(refuse, open), 0);
    EXPECT_EQ(doc->IsCompleteMode(), 0);
    EXPECT_EQ(doc->ToggleSimplifiedMode(accept, open), 1);
    EXPECT_EQ(doc->IsCompleteMode(), 1);
    EXPECT_EQ(definitions, 1);
    // Two further toggles succeed without a question: asked stays at 2, one refusal and one
    // acceptance, and the definitions are not opened a second time.
    EXPECT_EQ(doc->ToggleSimplifiedMode(accept, open), 1);
    EXPECT_EQ(doc->ToggleSimplifiedMode(accept, open), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(definitions, 1);
}

TEST_F(DocumentServicesTest, FlaggedTabsAreListedByKind)
{
    // Four cases: two employee tabs of different kinds with the flag, one without it, and a
    // flagged tab from the month salary list.
    const struct {
        CDuzazoreDoc::TabList list;
        int kind;
        int flags;
    } tabs[] = {{CDuzazoreDoc::kTabsEmployee, 256, 4},
                {CDuzazoreDoc::kTabsEmployee, 512, 4},
                {CDuzazoreDoc::kTabsEmployee, 256, 0},
                {CDuzazoreDoc::kTabsMonthSalary, 4, 4}};
    std::vector<std::string> ids;
    for (const auto& t : tabs) {
        CEmplTab* tab = CreateEmplTab(0, doc->TabListHead(t.list), nullptr);
        tab->SetRubKind(t.kind);
        // The first argument says which option bit is set and the second gives its value, so 0
        // leaves the third tab unflagged.
        tab->SetOptions(4, t.flags);
        ids.push_back(tab->GetId());
    }
    doc->CollectFlaggedTabNames();
    // The flagged employee tab of kind 256 goes to list 0; the one of kind 512 and the month
    // salary tab share list 1. The unflagged ids[2] appears in neither, and a bar precedes every
    // id.
    EXPECT_EQ(doc->GetFlaggedTabNames(0), "|" + ids[0]);
    EXPECT_EQ(doc->GetFlaggedTabNames(1), "|" + ids[1] + "|" + ids[3]);
}

TEST_F(DocumentServicesTest, ItemDescriptionsOfPresentationCells)
{
    CRubrique* base = docbuild::AddItem(*doc, 40, rub::kBase, rub::kModeNumerique, "Base AVS");
    base->SetDeterminantFor("AVS|AHV", -1);
    CRubrique* allowance = docbuild::AddItem(*doc, 41, rub::kIndemnite, rub::kModeNumerique, "Prime");
    // The allowance names its base by identifier between bars, which ties it to the item made just
    // before.
    allowance->SetDeterminantFor("|" + base->GetIdent() + "|", -1);
    // A cell refers to an item by its eight-character identifier followed by one digit, the same
    // shape as ABSENT001 below.
    const std::string ref = allowance->GetIdent() + "1";
    EXPECT_EQ(doc->GetRubriqueDescription(ref, 0, false, true, false, nullptr, 0), "Prime");
    // The second argument picks the text: 0 the name, 1 ten columns of five characters, 2 a line
    // with the sign and yes/no letters.
    EXPECT_EQ(doc->GetRubriqueDescription(ref, 1, false, false, false, nullptr, 0),
              "0    1    0    0    0    0    0    0    0    0    ");
    EXPECT_EQ(doc->GetRubriqueDescription(ref, 2, false, false, false, nullptr, 0),
              " +  N    O    N    N    N    N    N    N    1.");  // certificate point 0
    // A reference to an item no longer in the table gives a notice quoting that reference, so the
    // user can see which cell lost its item.
    EXPECT_EQ(doc->GetRubriqueDescription("ABSENT001", 0, false, true, false, nullptr, 0),
              "Rubrique supprim\xE9"
              "e (ABSENT001)");
    // A reference that begins with a blank is treated as no reference at all: the text is empty,
    // without the notice.
    EXPECT_EQ(doc->GetRubriqueDescription(" ABSENT01", 0, false, true, false, nullptr, 0), "");
    // The posting text has no such notice: an unknown item simply gives an empty string.
    EXPECT_EQ(doc->GetRubriquePostingText("ABSENT001", 3, false), "");
    EXPECT_EQ(doc->GetRubriquePostingText(ref, 3, false), "Prime");
}

}  // namespace
