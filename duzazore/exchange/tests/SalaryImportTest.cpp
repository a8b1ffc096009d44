/*
 * These tests run the salary import command on a small payroll document and compare the document
 * with what the text file should have changed. Two tests check the splitting of a line and the
 * merging of lines directly. The others set the column definition, write a file, queue the answers
 * to the dialogs and message boxes, run the command, and then read back values, counts and message
 * texts. The expectations must be queued before the command runs, because it is answered from that
 * queue, and Verify is checked afterwards. Amounts are compared in hundredths, with -1 for a value
 * that is not there.
 */
#include "duzazore/exchange/SalaryImport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "duzazore/core/CNotesState.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/exchange/CComptaDuzazoreState.h"
#include "duzazore/exchange/CImportDuzazoreState.h"
#include "duzazore/exchange/CImportEmployesState.h"
#include "duzazore/exchange/CImportQuestionState.h"
#include "duzazore/exchange/CFieldSplitter.h"
#include "duzazore/exchange/CImportEmployeeIndex.h"
#include "duzazore/exchange/PostingCommands.h"
#include "duzazore/exchange/tests/ImportDocument.h"
#include "kestrom/KestromClock.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestUi.h"

namespace {

using namespace importtest;
using norvale::testing::PathExists;
using norvale::testing::TestUi;

// Months count from 0 in the document but from 1 in a file's month column, so the lines for this
// month carry a 2 there.
constexpr int kFebruary = 1;

// A delimiter ends a field and does not open one, so "a;" has one field while ";a" has two. In
// "1\r\n" the \r ends "1" and the \n ends an empty second field. GetAt is called only below the
// count here; GetField is also called at the count itself and must give an empty text.
TEST(FieldSplitterTest, CutsAtEachDelimiterAndKeeps255Characters)
{
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"", {}},          {"a;;b", {"a", "", "b"}}, {"a;", {"a"}},
        {";a", {"", "a"}}, {"1\t2\r", {"1", "2"}},   {"1\r\n", {"1", ""}},
    };
    CFieldSplitter splitter;
    for (const Case& c : cases) {
        splitter.Split(c.text, ";\t\r\n");
        ASSERT_EQ(splitter.GetCount(), int(c.fields.size())) << c.text;
        for (int i = 0; i < splitter.GetCount(); ++i)
            EXPECT_EQ(splitter.GetAt(i), c.fields[size_t(i)]) << c.text;
        EXPECT_EQ(splitter.GetField(splitter.GetCount()), "");
    }
    // The 45 characters past the 255 kept are dropped, not moved to a field of their own: the next
    // field must still be "y", or all later columns of such a line would shift.
    splitter.Split(std::string(300, 'x') + ";y", ";");
    EXPECT_EQ(splitter.GetAt(0), std::string(255, 'x'));
    EXPECT_EQ(splitter.GetAt(1), "y");
}

TEST(MergeImportLinesTest, KeepsTheLastLineOfAnEmployeeMonthAndModeExceptMode1)
{
    const std::vector<ImportLine> lines = {
        {2, 5, 1, -1}, {2, 5, 2, -1}, {2, 5, 3, 1}, {2, 5, 4, 1}, {2, 6, 5, -1}, {2, 5, 6, 0},
    };
    std::vector<int32_t> kept;
    for (const ImportLine& line : MergeImportLines(lines))
        kept.push_back(line.line);
    EXPECT_EQ(kept, (std::vector<int32_t>{2, 3, 4, 5, 6}));
}

// Anne is employee 1 and Paul employee 2 throughout. They are the only employees at the start, so
// the counts expected below are these 2 plus whatever an import creates.
class SalaryImportTest : public ImportDocumentTest {
protected:
    void SetUp() override
    {
        ImportDocumentTest::SetUp();
        anne = Employee(1, "Muller", "Anne");
        paul = Employee(2, "Rochat", "Paul");
    }

    // An existing February salary.
    static void Salary(CValueSet* e, int salary, int overtime)
    {
        e->MarkSalary(kFebruary);
        e->SetValue(Fract64(salary), Value(kSalaryItem), kFebruary, 0);
        e->SetValue(Fract64(overtime), Value(kOvertimeItem), kFebruary, 0);
    }

    // The command on the file, for February, the answers of dialog 1612
    // given by choose (none when it is not expected), applied by OK as the
    // dialog's window applies them.
    void Import(const std::string& path, std::function<void(CImportEmployesState&)> choose = {},
                int32_t day = 0)
    {
        // The callback fills the dialog's fields when the command opens it, not here. Its captures
        // are references to this method's parameters, which stay valid because the command runs
        // before the method returns.
        TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            auto& state = dynamic_cast<CImportDuzazoreState&>(s);
            state.m_period = kFebruary;
            state.m_path = path;
            // Day 0 leaves the date the dialog proposes. Any other day is written in the
            // document's own date format, since the field holds text that the command has to read
            // back.
            if (day != 0)
                state.m_dateText = FormatDayNumber(doc->GetDefaultFormat(), day);
        });
        if (choose) {
            TestUi().ExpectDialog(CImportEmployesState::kTemplate, platform::kOk,
                                  [&](platform::DialogState& s) {
                                      auto& state = dynamic_cast<CImportEmployesState&>(s);
                                      choose(state);
                                      state.OnOK();
                                  });
        }
        // The text is only a fragment of the closing message. This stem occurs in the message for
        // imported salaries as well as in the one for salaries left as they were, so one helper
        // serves both outcomes.
        TestUi().ExpectMessageText("import");
        ImportDuzazore(*doc);
        EXPECT_TRUE(TestUi().Verify());
    }

    CValueSet* anne = nullptr;
    CValueSet* paul = nullptr;
};

// Both existing salaries listed; replace keeps their other values, erase
// rebuilds the one selected and leaves the other alone.
TEST_F(SalaryImportTest, ExistingSalariesAreReplacedOrErasedAsChosen)
{
    // The three columns match the fields by position: in "1\t5000\t100" employee 1 gets a salary
    // of 5,000.00 and a bonus of 100.00, read back below as 500000 and 10000.
    Define({kNumber, kSalary, kBonus});
    const std::string file = "1\t5000\t100\n2\t6000\t200\n";
    for (const int mode : {CImportEmployesState::kModeReplace, CImportEmployesState::kModeErase}) {
        SCOPED_TRACE(mode);
        // Both salaries are set again in each round, so the second round does not start from the
        // amounts the first one imported.
        Salary(anne, 4000, 300);
        Salary(paul, 4500, 400);
        Import(WriteText("feb.txt", file), [mode](CImportEmployesState& state) {
            EXPECT_EQ(state.Entries(), (std::vector<std::string>{"1\tMULLER Anne", "2\tROCHAT Paul"}));
            EXPECT_EQ(state.Title(), "Importation de salaires pour " + std::string("F\xE9vrier"));
            state.m_mode = mode;
            // For replace both entries are chosen. For erase all are cleared first and the next
            // line selects entry 0, so only Anne's salary is rebuilt and Paul's must stay at
            // 4,500.00.
            state.SelectAll(mode == CImportEmployesState::kModeReplace);
            state.m_selected[0] = true;
        });
        EXPECT_EQ(Cents(anne, Value(kSalaryItem), kFebruary), 500000);
        EXPECT_EQ(Cents(anne, Value(kBonusItem), kFebruary), 10000);
        // Replace keeps the overtime; erase rebuilt the salary without it.
        EXPECT_EQ(Cents(anne, Value(kOvertimeItem), kFebruary),
                  mode == CImportEmployesState::kModeReplace ? 30000 : -1);
        const bool paulImported = mode == CImportEmployesState::kModeReplace;
        EXPECT_EQ(Cents(paul, Value(kSalaryItem), kFebruary), paulImported ? 600000 : 450000);
        EXPECT_EQ(Cents(paul, Value(kOvertimeItem), kFebruary), 40000);
        EXPECT_TRUE(anne->HasSalary(kFebruary));
        EXPECT_TRUE(doc->IsModified());
    }
}

// No closing message is expected after the cancelled choice. Anne must still have 4,000.00, not
// the 5,000.00 of the file.
TEST_F(SalaryImportTest, CancelInTheChoiceChangesNothing)
{
    Define({kNumber, kSalary});
    Salary(anne, 4000, 300);
    TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CImportDuzazoreState&>(s);
        state.m_period = kFebruary;
        state.m_path = WriteText("feb.txt", "1\t5000\n");
    });
    TestUi().ExpectDialog(CImportEmployesState::kTemplate, platform::kCancel);
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(Cents(anne, Value(kSalaryItem), kFebruary), 400000);
}

// Without existing salaries: which lines a mode column and the period keys
// let through, and what the modes do to a salary that exists.
TEST_F(SalaryImportTest, ModesMonthsAndYearsDecideWhatIsImported)
{
    // The two amounts are hundredths, as Cents returns them, and -1 means that no salary may be
    // there after the import.
    struct Case {
        const char* name;
        std::vector<std::string> columns;
        std::string file;
        bool paulHasSalary;
        int32_t anneSalary;
        int32_t paulSalary;
    };
    // No case expects dialog 1612. Where Paul has a salary, each line carries its own mode, which
    // decides in place of the clerk. With mode 0 Anne, who has none, gets her 100.00 while Paul
    // keeps 4,500.00. In the month case the line for month 2 and the one for month 0 both count
    // for February, and the later one leaves 300.00; month 3 is dropped.
    const Case cases[] = {
        {"mode -1 keeps the second line", {kNumber, kSalary}, "1\t100\n1\t200\n", false, 20000, -1},
        {"mode 0 leaves an existing salary",
         {kNumber, kSalary, "modeimport"},
         "1\t100\t0\n2\t200\t0\n",
         true,
         10000,
         450000},
        {"mode 1 imports over it", {kNumber, kSalary, "modeimport"}, "2\t200\t1\n", true, -1, 20000},
        {"mode 2 erases first", {kNumber, kSalary, "modeimport"}, "2\t200\t2\n", true, -1, 20000},
        {"mode 3 erases only", {kNumber, kSalary, "modeimport"}, "1\t100\t3\n2\t200\t3\n", true, -1, -1},
        {"mode 4 leaves everything",
         {kNumber, kSalary, "modeimport"},
         "1\t100\t4\n2\t200\t4\n",
         true,
         -1,
         450000},
        {"other months are dropped",
         {kNumber, kMonth, kSalary},
         "1\t2\t100\n2\t3\t200\n1\t0\t300\n",
         false,
         30000,
         -1},
        {"other years are dropped",
         {kYear, kNumber, kSalary},
         "2024\t1\t100\n2023\t2\t200\n",
         false,
         10000,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both salaries are cleared before each case. Without this, a salary imported by one case
        // would be an existing one in the next, and lines without a mode would bring up dialog
        // 1612.
        for (CValueSet* e : {anne, paul})
            e->ClearSalary(kFebruary, 15);
        if (c.paulHasSalary)
            Salary(paul, 4500, 400);
        Define(c.columns);
        Import(WriteText("feb.txt", c.file));
        EXPECT_EQ(Cents(anne, Value(kSalaryItem), kFebruary), c.anneSalary);
        EXPECT_EQ(Cents(paul, Value(kSalaryItem), kFebruary), c.paulSalary);
    }
    // No case has a bonus column, so no import may have given Anne a bonus.
    EXPECT_EQ(Cents(anne, Value(kBonusItem), kFebruary), -1);
}

// Two lines of one employee: with mode 1 both are imported, without a mode
// only the second (a line short of the salary column leaves it alone).
TEST_F(SalaryImportTest, Mode1ImportsEveryLineOfAnEmployee)
{
    for (const char* mode : {"1", "-1"}) {
        SCOPED_TRACE(mode);
        anne->ClearSalary(kFebruary, 15);
        // The first line is "1", the mode, an empty bonus and 100; the second is "1", the mode and
        // a bonus of 7, with no fourth field. With mode 1 the salary comes from the first line and
        // the bonus from the second. With -1 the first line is merged away, so 7.00 is stored and
        // there is no salary.
        Define({kNumber, "modeimport", kBonus, kSalary});
        Import(WriteText("feb.txt", std::string("1\t") + mode + "\t\t100\n1\t" + mode + "\t7\n"));
        // The first character is enough to tell the two modes apart, as "-1" begins with the minus
        // sign.
        EXPECT_EQ(Cents(anne, Value(kSalaryItem), kFebruary), mode[0] == '1' ? 10000 : -1);
        EXPECT_EQ(Cents(anne, Value(kBonusItem), kFebruary), 700);
    }
}

// Mode 3 erases and imports nothing, so the salary of 1 in the file must not be stored. The
// closing message has to give the number of erased salaries on a line of its own, which the
// leading line break in the expected text checks.
TEST_F(SalaryImportTest, ErasedSalariesAreCounted)
{
    Define({kNumber, kSalary, "modeimport"});
    Salary(anne, 4000, 300);
    Salary(paul, 4500, 400);
    TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CImportDuzazoreState&>(s);
        state.m_period = kFebruary;
        state.m_path = WriteText("feb.txt", "1\t1\t3\n2\t1\t3\n");
    });
    TestUi().ExpectMessageText("\n2 salaires ont \xE9t\xE9 effac\xE9s.");
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_FALSE(anne->HasSalary(kFebruary));
    EXPECT_FALSE(paul->HasSalary(kFebruary));
}

// February's salary of Anne blocked, posted or paid: the import leaves it
// as made, whatever is chosen or the file's mode says, and names it.
class KeptSalaryImportTest : public SalaryImportTest {
protected:
    // The ids run from 40 to 42. They must differ from the ids of the items the document already
    // has.
    enum KeepItem : uint16_t { kLockItem = 40, kPostedItem, kPaidItem };
    struct Cause {
        const char* name;
        const char* marked;        // as dialog 1612 shows it
        std::vector<int> markers;  // special fields set to 1
    };
    static constexpr const char* kKeptNamed =
        "l'importation les a laiss\xE9s tels qu'ils ont \xE9t\xE9 faits";

    void SetUp() override
    {
        // The base SetUp comes first because it makes the document and the two employees. The
        // special index is built again at the end, when the three marker items are in the table,
        // so that the lookup by special field finds them.
        SalaryImportTest::SetUp();
        AddItem(*doc, kLockItem, rub::kDonnee, rub::kModeNumerique | rub::kModeDetermUsed, "Bloque",
                rub::kSpecialSalaryLock);
        AddItem(*doc, kPostedItem, rub::kDonnee, rub::kModeNumerique, "Comptabilise", rub::kSpecialPosted);
        AddItem(*doc, kPaidItem, rub::kDonnee, rub::kModeNumerique, "Paye", rub::kSpecialPaid);
        doc->GetTable().BuildSpecialIndex();
    }
    // The posted cause sets the lock marker too and yet expects "salaire comptabilisé", so when
    // both are set the choice must name the posting and not the block. The paid cause comes first,
    // and a later test relies on that by taking entry 0.
    static std::vector<Cause> Causes()
    {
        // A posted salary is blocked too.
        return {{"paid", "salaire pay\xE9", {rub::kSpecialPaid}},
                {"blocked", "salaire bloqu\xE9", {rub::kSpecialSalaryLock}},
                {"posted", "salaire comptabilis\xE9", {rub::kSpecialSalaryLock, rub::kSpecialPosted}}};
    }
    // Anne's salary made and marked, Paul's made and open.
    void MakeSalaries(const Cause& cause)
    {
        // Clearing first removes what the round before left, such as a bonus imported for Paul or
        // the marker of another cause, which would otherwise be shown as the reason instead of the
        // one under test.
        for (CValueSet* e : {anne, paul})
            e->ClearSalary(kFebruary, 15);
        Salary(anne, 4000, 300);
        Salary(paul, 4500, 400);
        for (const int special : cause.markers)
            anne->SetValue(Fract64(1), Special(special), kFebruary, 0);
    }
    // Checks that the salary and the overtime are as MakeSalaries set them, that no bonus came in
    // from the file, and that the markers are still 1, which is 100 in hundredths. It reads the
    // last message box, so it must be called straight after the import.
    void ExpectAnneAsMade(const Cause& cause)
    {
        EXPECT_TRUE(anne->HasSalary(kFebruary));
        EXPECT_EQ(Cents(anne, Value(kSalaryItem), kFebruary), 400000);
        EXPECT_EQ(Cents(anne, Value(kOvertimeItem), kFebruary), 30000);
        EXPECT_EQ(Cents(anne, Value(kBonusItem), kFebruary), -1);
        for (const int special : cause.markers)
            EXPECT_EQ(Cents(anne, Special(special), kFebruary), 100) << special;
        // The closing message names her salary with how to make it again.
        const std::string closing = TestUi().Boxes().back().text;
        EXPECT_NE(closing.find(kKeptNamed), std::string::npos) << closing;
        // The colon and line break before her name and the closing sentence right after it leave
        // no room for a second entry: the list must hold Anne's February salary and nothing else.
        EXPECT_NE(closing.find(":\nMULLER Anne (F\xE9vrier)\nPour en refaire un"), std::string::npos)
            << closing;
        EXPECT_EQ(closing.find("ROCHAT"), std::string::npos) << closing;
    }
};

// Dialog 1612 shows Anne's salary marked and never chooses it, even asked
// to; Paul's, chosen, is replaced or erased and imported.
TEST_F(KeptSalaryImportTest, ChoiceLeavesABlockedPostedOrPaidSalaryAsMade)
{
    Define({kNumber, kSalary, kBonus});
    for (const Cause& cause : Causes()) {
        for (const int mode : {CImportEmployesState::kModeReplace, CImportEmployesState::kModeErase}) {
            SCOPED_TRACE(std::string(cause.name) +
                         (mode == CImportEmployesState::kModeErase ? " erase" : ""));
            MakeSalaries(cause);
            Import(WriteText("feb.txt", "1\t5000\t100\n2\t6000\t200\n"), [&](CImportEmployesState& state) {
                EXPECT_EQ(state.Entries(),
                          (std::vector<std::string>{"1\tMULLER Anne (" + std::string(cause.marked) + ")",
                                                    "2\tROCHAT Paul"}));
                // The indexes are places in the list shown, not employee numbers: 0 is Anne and 1
                // is Paul.
                EXPECT_TRUE(state.IsKept(0));
                EXPECT_FALSE(state.IsKept(1));
                state.SelectAll(true);
                EXPECT_EQ(state.m_selected, (std::vector<bool>{false, true}));
                // This sets the choice directly, past SelectAll, which has just left it out. The
                // import must therefore check again for itself and not rely on the dialog having
                // kept the salary unselected.
                state.m_selected[0] = true;
                state.m_mode = mode;
            });
            ExpectAnneAsMade(cause);
            EXPECT_EQ(Cents(paul, Value(kSalaryItem), kFebruary), 600000);
            EXPECT_EQ(Cents(paul, Value(kBonusItem), kFebruary), 20000);
            // The file has no overtime column, so the 400.00 show which way was taken: they
            // survive a replace and are gone after an erase.
            EXPECT_EQ(Cents(paul, Value(kOvertimeItem), kFebruary),
                      mode == CImportEmployesState::kModeErase ? -1 : 40000);
        }
    }
}

// Lines that import over, erase and import, or only erase a salary: Anne's
// kept one is left as made; Paul's open one takes the line.
TEST_F(KeptSalaryImportTest, FileModesLeaveABlockedPostedOrPaidSalaryAsMade)
{
    Define({kNumber, kSalary, "modeimport"});
    for (const Cause& cause : Causes()) {
        for (const char* mode : {"1", "2", "3"}) {
            SCOPED_TRACE(std::string(cause.name) + " mode " + mode);
            MakeSalaries(cause);
            Import(WriteText("feb.txt", std::string("1\t5000\t") + mode + "\n2\t6000\t" + mode + "\n"));
            ExpectAnneAsMade(cause);
            EXPECT_EQ(Cents(paul, Value(kSalaryItem), kFebruary), mode[0] == '3' ? -1 : 600000);
            EXPECT_EQ(Cents(paul, Value(kOvertimeItem), kFebruary), mode[0] == '1' ? 40000 : -1);
        }
    }
    // A file that reaches only kept salaries takes nothing, and says so.
    MakeSalaries(Causes()[0]);
    // Making the salaries and the imports before have changed the document, so the flag is reset
    // here. Only then does the check after the import tell whether this file altered anything.
    doc->SetModifiedFlag(0);
    Import(WriteText("feb.txt", "1\t5000\t2\n"));
    ExpectAnneAsMade(Causes()[0]);
    EXPECT_FALSE(doc->IsModified());
    // Erasing the chosen salaries before the import spares them too.
    CImportEmployeeIndex index(*doc);
    // Both employees are passed but the count is 1. Paul's salary was made open just before and
    // the file did not name him, so his is the one erased, while Anne's paid one is passed over.
    EXPECT_EQ(EraseSalaries(index, {1, 2}, kFebruary), 1);
    EXPECT_TRUE(anne->HasSalary(kFebruary));
}

// The shipped model, December 2025 of Anne and Paul made at 6,500.00 a
// month, Anne's salary then paid, blocked or posted; a file of bonuses of
// 500.00 for both. By hand: 6,500.00 less AVS 5.3 % (344.50) and AC 1.1 %
// (71.50) pays 6,084.00; with the bonus, 7,000.00 less 371.00 and 77.00
// pays 6,552.00.
class ModelKeptImportTest : public ModelEmployeeTest {
protected:
    static constexpr int kDecember = 11;

    void MakeDecember(CValueSet& employee)
    {
        // The inherited Enter, Compute and Read take no employee, so m_employee is set first to
        // the one meant. The month is cleared before the amount is entered and computed last, so
        // the deductions come from 6,500.00 alone.
        m_employee = &employee;
        employee.ClearSalary(kDecember, 15);
        Enter("SALMENSD", 6500);
        employee.MarkSalary(kDecember);
        Compute(kDecember);
    }
    // Both amounts are in hundredths: 34450 is 344.50. The call also leaves m_employee on the
    // employee it checked, which decides whose values a later Read returns.
    void ExpectDecember(CValueSet& employee, int64_t avs, int64_t net)
    {
        m_employee = &employee;
        EXPECT_EQ(Read("DEDAVSAI", kDecember), Chf(avs));
        EXPECT_EQ(Read("J4PRKGLA", kDecember), Chf(net));
    }
};

TEST_F(ModelKeptImportTest, BonusesLeaveAPaidBlockedOrPostedDecemberAsItWasMade)
{
    // The reference is taken before MakeDecember and ExpectDecember move m_employee to someone
    // else. It stays bound to the first employee whatever that pointer shows later.
    CValueSet& anne = *m_employee;
    CValueSet& paul = *docbuild::AddEmployee(m_doc, 2, "Rochat", "Paul");
    m_doc.GetSettings().importColumns = {"NUMEMPLO1", "GRATIFIC1"};
    const std::string path = norvale::testing::TestRoot() + "/primes.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the import opens it. The file is written once and read in all six rounds, so the
    // import has to leave it under its name.
    std::ofstream(path, std::ios::binary) << "1\t500.00\n2\t500.00\n";
    const std::vector<std::vector<int>> causes = {
        {rub::kSpecialPaid}, {rub::kSpecialSalaryLock}, {rub::kSpecialSalaryLock, rub::kSpecialPosted}};
    for (const std::vector<int>& markers : causes) {
        for (const int mode : {CImportEmployesState::kModeReplace, CImportEmployesState::kModeErase}) {
            SCOPED_TRACE(std::to_string(markers.back()) + " mode " + std::to_string(mode));
            MakeDecember(paul);
            MakeDecember(anne);
            ExpectDecember(anne, 34450, 608400);
            // The markers are set once the salary is made and its figures checked, so what the
            // import meets is a complete salary that was closed afterwards.
            for (const int special : markers)
                anne.SetValue(Fract64(1), rub::SpecialFieldId(special), kDecember, 0);
            TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk,
                                  [&](platform::DialogState& s) {
                                      auto& state = dynamic_cast<CImportDuzazoreState&>(s);
                                      state.m_period = kDecember;
                                      state.m_path = path;
                                  });
            TestUi().ExpectDialog(CImportEmployesState::kTemplate, platform::kOk,
                                  [&](platform::DialogState& s) {
                                      auto& state = dynamic_cast<CImportEmployesState&>(s);
                                      state.SelectAll(true);
                                      state.m_mode = mode;
                                      state.OnOK();
                                  });
            // Both salaries are chosen, but only Paul's counts as imported, hence the singular.
            // The part about the blocked ones follows in the same message.
            TestUi().ExpectMessageText("Un salaire a \xE9t\xE9 import\xE9.\n\nCes salaires sont bloqu\xE9s");
            ImportDuzazore(m_doc);
            EXPECT_TRUE(TestUi().Verify());
            ExpectDecember(anne, 34450, 608400);
            // This reads Anne's bonus, because the ExpectDecember just before left m_employee on
            // her. Placed after the check of Paul it would read his, which is 500.00.
            EXPECT_TRUE(Read("GRATIFIC", kDecember).IsNaN());
            for (const int special : markers) {
                Fract64 marker;
                anne.GetValue(marker, rub::SpecialFieldId(special), kDecember, 0);
                EXPECT_EQ(marker, Fract64(1)) << special;
            }
            // The test does not call Compute after the import, so the command itself must have
            // worked out Paul's deductions again. Erase gives the same figures as replace, though
            // the file holds only the bonus: the monthly 6,500.00 must still count in the rebuilt
            // salary.
            ExpectDecember(paul, 37100, 655200);
        }
    }
}

// A data file: employee 77 is created after "Oui", each line without a
// number gets the next free number, "Oui pour tous" asks only once.
TEST_F(SalaryImportTest, DataFileCreatesTheEmployeesItDoesNotFind)
{
    // None of these columns is a monthly value, so no period is set in the dialog, and the
    // employees are created rather than reported as unknown.
    Define({kNumber, kPhone, kStreet});
    const std::string path = WriteText("data.txt", "77\t021 555 55 55\tRue du Lac 1\n"
                                                   "\t022 111 11 11\tRue Haute 2\n"
                                                   "80\t\tRue Basse 3\n"
                                                   "81\t\tRue Neuve 4\n"
                                                   "\t023 222 22 22\tRue Haute 5\n");
    TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CImportDuzazoreState&>(s);
        state.m_path = path;
    });
    std::string asked;
    // The first question is for number 77 and is answered for that one only. The line without a
    // number asks nothing. The second question, for 80, is answered for all, so 81 is created
    // without a third.
    TestUi().ExpectDialog(CImportQuestionState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        asked = dynamic_cast<CImportQuestionState&>(s).m_question;
    });
    TestUi().ExpectDialog(CImportQuestionState::kTemplate, CImportQuestionState::kYesToAll);
    TestUi().ExpectMessageText("5 employ\xE9s ont \xE9t\xE9 import\xE9s.");
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_NE(asked.find("le num\xE9ro 77."), std::string::npos);
    EXPECT_NE(asked.find("Num\xE9ro de ligne: 1"), std::string::npos);
    const CValueSet* created = Find(77);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Text(created, Value(kPhoneItem)), "021 555 55 55");
    EXPECT_EQ(Text(created, Value(kStreetItem)), "Rue du Lac 1");
    // The first line without a number follows 77 and becomes 78. The last one becomes 82, after
    // 81, although 79 is still free: the number follows the highest one in use and does not fill
    // gaps.
    const CValueSet* numbered = Find(78);
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(Text(numbered, Value(kStreetItem)), "Rue Haute 2");
    ASSERT_NE(Find(80), nullptr);
    ASSERT_NE(Find(81), nullptr);
    // Each line without a number is an employee of its own.
    ASSERT_NE(Find(82), nullptr);
    EXPECT_EQ(Text(Find(82), Value(kStreetItem)), "Rue Haute 5");
    EXPECT_EQ(doc->GetEmployeeCount(), 7);
}

// A file of employees' data: the sex in the words of either language, in
// any case; a date that does not exist and a sex word that means nothing
// are named (employee, column, value) before anything is stored, and left
// out when the clerk goes on. Declining stores nothing.
TEST_F(SalaryImportTest, UnreadableValuesAreNamedBeforeTheImport)
{
    Define({kNumber, "NOMEMPLO1", "SEXEEMPL1", "NAISSANC1", kPhone});
    const std::string path = WriteText("staff.txt", "1\tMuller\tFrau\t15.03.1980\t021 1\n"
                                                    "2\tRochat\tm\t1.2.1975\t021 2\n"
                                                    "3\tBlanc\tHomme\t\t021 3\n"
                                                    "4\tDupont\tfemme\t31.02.1990\t021 4\n"
                                                    "5\tNoir\tX\t1.1.1990\t021 5\n"
                                                    "6\tVert\tF\t2.2.1992\t021 6\n"
                                                    "7\tRoux\tMANN\t3.3.1993\t021 7\n"
                                                    "8\tGris\tH\t4.4.1994\t021 8\n");
    // Declining comes first, so the second round starts from the same two employees and can read
    // the same file again.
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            dynamic_cast<CImportDuzazoreState&>(s).m_path = path;
        });
        std::string notes;
        // The notes with the bad values come before the question whether to go on, so the clerk
        // can read them before answering.
        TestUi().ExpectDialog(CNotesState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            notes = dynamic_cast<CNotesState&>(s).m_text;
        });
        TestUi().ExpectMessage(161090005, goOn ? platform::kYes : platform::kNo);
        // These dialogs may come only after Yes. Employees 3 to 8 are new and need the question,
        // answered once for all. Employees 1 and 2 exist, which brings up the choice even though
        // the file holds no salaries.
        if (goOn) {
            TestUi().ExpectDialog(CImportQuestionState::kTemplate, CImportQuestionState::kYesToAll);
            TestUi().ExpectDialog(CImportEmployesState::kTemplate, platform::kOk,
                                  [](platform::DialogState& s) {
                                      auto& state = dynamic_cast<CImportEmployesState&>(s);
                                      state.SelectAll(true);
                                      state.OnOK();
                                  });
            TestUi().ExpectMessageText("8 employ\xE9s ont \xE9t\xE9 import\xE9s.");
        }
        ImportDuzazore(*doc);
        EXPECT_TRUE(TestUi().Verify());
        EXPECT_NE(notes.find("Dupont (ligne 4) :\r\n  Naissance (colonne 4) : \xAB 31.02.1990 \xBB"),
                  std::string::npos)
            << notes;
        EXPECT_NE(notes.find("Noir (ligne 5) :\r\n  Sexe (colonne 3) : \xAB X \xBB"), std::string::npos)
            << notes;
        EXPECT_EQ(TestUi().Boxes().at(0).text.find("2 valeurs du fichier"), 0u);
        // Anne's own line is entirely readable, yet her sex and telephone must stay empty:
        // declining drops the whole file, not just the lines with a bad value.
        if (!goOn) {
            EXPECT_EQ(doc->GetEmployeeCount(), 2);
            EXPECT_EQ(Cents(anne, Special(rub::kSpecialSex), -1), -1);
            EXPECT_EQ(Text(anne, Value(kPhoneItem)), "");
            continue;
        }
        // "Frau", "femme" and "F" give 1, which is 100 in hundredths; "m", "Homme", "MANN" and "H"
        // give 0. A stored 0 is thus different from the -1 of Noir, whose word was not understood.
        const struct {
            int number;
            int32_t sex;  // hundredths, -1 none
            int32_t birth;
        } expected[] = {
            {1, 100, Day(1980, 3, 15)},
            {2, 0, Day(1975, 2, 1)},
            {3, 0, -1},
            {4, 100, -1},
            {5, -1, Day(1990, 1, 1)},
            {6, 100, Day(1992, 2, 2)},
            {7, 0, Day(1993, 3, 3)},
            {8, 0, Day(1994, 4, 4)},
        };
        for (const auto& e : expected) {
            const CValueSet* employee = Find(e.number);
            ASSERT_NE(employee, nullptr) << e.number;
            EXPECT_EQ(Cents(employee, Special(rub::kSpecialSex), -1), e.sex) << e.number;
            // The birth date is stored as a day number, so in hundredths it is that number times
            // 100. The period -1 is used for values that belong to the employee and not to a
            // month.
            EXPECT_EQ(Cents(employee, Special(rub::kSpecialBirthDate), -1), e.birth < 0 ? -1 : e.birth * 100)
                << e.number;
            // Each telephone is there, also for Dupont and Noir: a bad value is left out on its
            // own and the rest of its line is stored.
            EXPECT_EQ(Text(employee, Value(kPhoneItem)), "021 " + std::to_string(e.number));
        }
    }
}

// Numbers are read whole: grouped thousands and a decimal comma are read, a
// text with letters is named, never stored as the digits before them.
TEST_F(SalaryImportTest, NumbersAreReadWholeOrNamed)
{
    // "5'000,50" must give 5,000.50 and "6 000.25" must give 6,000.25. "12abc" must not become 12,
    // nor the lone "-" a 0. Both salaries are still imported, each without its bonus.
    Define({kNumber, kSalary, kBonus});
    TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CImportDuzazoreState&>(s);
        state.m_period = kFebruary;
        state.m_path = WriteText("feb.txt", "1\t5'000,50\t12abc\n2\t6 000.25\t-\n");
    });
    std::string notes;
    TestUi().ExpectDialog(CNotesState::kTemplate, platform::kOk,
                          [&](platform::DialogState& s) { notes = dynamic_cast<CNotesState&>(s).m_text; });
    TestUi().ExpectMessage(161090005, platform::kYes);
    TestUi().ExpectMessageText("2 salaires ont \xE9t\xE9 import\xE9s.");
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_NE(notes.find("MULLER Anne (ligne 1) :\r\n  Prime (colonne 3) : \xAB 12abc \xBB"),
              std::string::npos)
        << notes;
    EXPECT_NE(notes.find("ROCHAT Paul (ligne 2) :\r\n  Prime (colonne 3) : \xAB - \xBB"), std::string::npos)
        << notes;
    EXPECT_EQ(Cents(anne, Value(kSalaryItem), kFebruary), 500050);
    EXPECT_EQ(Cents(paul, Value(kSalaryItem), kFebruary), 600025);
    EXPECT_EQ(Cents(anne, Value(kBonusItem), kFebruary), -1);
    EXPECT_EQ(Cents(paul, Value(kBonusItem), kFebruary), -1);
}

// A date is stored only when the whole text is the date, a text only when
// it holds no control character: each other value is named with its
// employee, line and column (a NUL shown as ^@) and nothing of it stored.
TEST_F(SalaryImportTest, DatesAndTextsAreStoredOnlyWhole)
{
    using namespace std::string_literals;
    // All five employees exist before the import, so no question about creating one is expected,
    // only the choice among those found.
    Employee(3, "Blanc", "Luc");
    Employee(4, "Dupont", "Eva");
    Employee(5, "Roux", "Marc");
    Define({kNumber, "NAISSANC1", kPhone});
    const std::string path = WriteText("staff.txt", "1\t15.03.1980\0x\t021 1\n"
                                                    "2\t15.3.1980x\t021 2\n"
                                                    "3\t1.1\0"
                                                    "990\t021 3\n"
                                                    "4\t2.2.1992\t021\0"
                                                    "999\n"
                                                    "5\t15.3.1980\t021 5\n"s);
    TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        dynamic_cast<CImportDuzazoreState&>(s).m_path = path;
    });
    std::string notes;
    TestUi().ExpectDialog(CNotesState::kTemplate, platform::kOk,
                          [&](platform::DialogState& s) { notes = dynamic_cast<CNotesState&>(s).m_text; });
    TestUi().ExpectMessage(161090005, platform::kYes);
    TestUi().ExpectDialog(CImportEmployesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CImportEmployesState&>(s);
        state.SelectAll(true);
        state.OnOK();
    });
    TestUi().ExpectMessageText("5 employ\xE9s ont \xE9t\xE9 import\xE9s.");
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    for (const char* named : {"MULLER Anne (ligne 1) :\r\n  Naissance (colonne 2) : \xAB 15.03.1980^@x \xBB",
                              "ROCHAT Paul (ligne 2) :\r\n  Naissance (colonne 2) : \xAB 15.3.1980x \xBB",
                              "BLANC Luc (ligne 3) :\r\n  Naissance (colonne 2) : \xAB 1.1^@990 \xBB",
                              "DUPONT Eva (ligne 4) :\r\n  Telephone (colonne 3) : \xAB 021^@999 \xBB"})
        EXPECT_NE(notes.find(named), std::string::npos) << named << "\n" << notes;
    for (const int number : {1, 2, 3})
        EXPECT_EQ(Cents(Find(number), Special(rub::kSpecialBirthDate), -1), -1) << number;
    EXPECT_EQ(Text(Find(1), Value(kPhoneItem)), "021 1");
    // Employee 4 loses only the telephone, the value with the NUL in it, and keeps the birth date
    // from the same line. Employee 1 is the reverse case.
    EXPECT_EQ(Text(Find(4), Value(kPhoneItem)), "");
    EXPECT_EQ(Cents(Find(4), Special(rub::kSpecialBirthDate), -1), Day(1992, 2, 2) * 100);
    EXPECT_EQ(Cents(Find(5), Special(rub::kSpecialBirthDate), -1), Day(1980, 3, 15) * 100);
}

// An import that takes nothing says why, leaves the document unmodified
// and the file under its name (the definition renames imported files).
TEST_F(SalaryImportTest, AnImportThatTakesNothingSaysWhy)
{
    struct Case {
        const char* name;
        std::vector<std::string> columns;
        int separator;
        std::string file;
        std::string why;
    };
    // Separator 0 is the tab, so the semicolon lines of the first case have one field each. The
    // first column to import there is 4, since the number and the month only select lines and the
    // empty name is skipped. Some texts are split after \xE9 because a following e or f would be
    // read as part of the hexadecimal escape.
    const Case cases[] = {
        {"the separator is not the file's",
         {kNumber, "", kMonth, kSalary},
         0,
         "1;Muller;2;5000\n2;Rochat;2;6000\n",
         "les lignes du fichier ont au plus 1 champ(s) s\xE9par\xE9s par \xAB Tab \xBB, et la premi\xE8re colonne "
         "\xE0 importer de la d\xE9"
         "finition est la colonne 4."},
        {"another month",
         {kNumber, kMonth, kSalary},
         0,
         "1\t3\t100\n2\t4\t200\n",
         "2 ligne(s) d'un autre mois ou d'une autre ann\xE9"
         "e que F\xE9vrier 2024 ont \xE9t\xE9 laiss\xE9"
         "es"},
        {"an employee the file lacks",
         {kNumber, kSalary},
         0,
         "9\t100\n",
         "1 ligne(s) nomment un employ\xE9 que ce fichier de salaires n'a pas."},
        {"no column names an item",
         {kNumber, "ZZZZZZZZ1"},
         0,
         "1\t100\n",
         "Aucune colonne de la d\xE9"
         "finition d'importation ne nomme une rubrique"},
        {"no line",
         {kNumber, kSalary},
         0,
         "",
         "Le fichier n'a aucune ligne \xE0 lire \xE0 partir de la ligne 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument turns on the renaming of imported files. Without it, finding the file
        // under its name at the end would prove nothing.
        Define(c.columns, c.separator, 1, true);
        const std::string path = WriteText("feb.txt", c.file);
        TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            auto& state = dynamic_cast<CImportDuzazoreState&>(s);
            state.m_period = kFebruary;
            state.m_path = path;
        });
        // The case with employee 9 shows a box for the unknown number first and the closing
        // message after it, so its expectation has to be queued before the common one.
        if (c.file.rfind("9\t", 0) == 0)
            TestUi().ExpectMessageText("le num\xE9ro 9.");
        TestUi().ExpectMessageText(c.why);
        ImportDuzazore(*doc);
        EXPECT_TRUE(TestUi().Verify());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(PathExists(path));
        EXPECT_FALSE(anne->HasSalary(kFebruary));
    }
}

// An empty definition stops the command before its dialog opens: the message box is the only thing
// expected.
TEST_F(SalaryImportTest, WithoutADefinitionTheImportSaysWhereOneIsMade)
{
    Define({});
    TestUi().ExpectMessage(47903);
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_NE(TestUi().Boxes().at(0).text.find("Fichier > Importation..."), std::string::npos);
    EXPECT_FALSE(doc->IsModified());
}

// Thousands of new employees: each line finds its employee without a walk
// through the list (the lookup counter grows with the lines, not their
// square), and a long import shows its progress.
TEST_F(SalaryImportTest, ManyNewEmployeesAreFoundInTimeInProportionToTheLines)
{
    // The lines have no number, so the new employees get 3 to 3002 after the two of the fixture.
    // The last line, with "021 2999", is therefore employee 3002.
    constexpr int kLines = 3000;
    Define({kNumber, kPhone});
    std::string file;
    for (int i = 0; i < kLines; ++i)
        file += "\t021 " + std::to_string(i) + "\n";
    TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        dynamic_cast<CImportDuzazoreState&>(s).m_path = WriteText("many.txt", file);
    });
    TestUi().ExpectMessageText("3000 employ\xE9s ont \xE9t\xE9 import\xE9s.");
    // The counter is not reset by the import, so the difference counts. The limit is 10 steps a
    // line, 30,000 in all, whereas a walk through the list for each line would take some 4.5
    // million.
    const uint64_t before = doc->GetEmployeeLookupSteps();
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_LT(doc->GetEmployeeLookupSteps() - before, uint64_t(10 * kLines));
    EXPECT_EQ(doc->GetEmployeeCount(), kLines + 2);
    EXPECT_EQ(Text(Find(kLines + 2), Value(kPhoneItem)), "021 2999");
    const std::vector<int> views = TestUi().Views();
    EXPECT_NE(std::find(views.begin(), views.end(), 205), views.end());
}

// A file that would make more employees than a payroll file holds (it
// counts them in 16 bits) is refused before any is created.
TEST_F(SalaryImportTest, EmployeesBeyondWhatTheFileHoldsAreRefusedBeforeAnyIsCreated)
{
    Define({kNumber, kPhone});
    std::string lines;
    // One line less than the limit makes 32,766 new employees. With the two already there that is
    // 32,768, one more than the 32,767 allowed, so the existing employees must be counted too.
    for (int i = 0; i < kMaxImportEmployees - 1; ++i)
        lines += "\tx\n";
    TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        dynamic_cast<CImportDuzazoreState&>(s).m_path = WriteText("too-many.txt", lines);
    });
    TestUi().ExpectMessage(47902);
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_NE(TestUi().Boxes().at(0).text.find("32766 employ\xE9s, en plus des 2"), std::string::npos);
    EXPECT_NE(TestUi().Boxes().at(0).text.find("au plus 32767"), std::string::npos);
    EXPECT_EQ(doc->GetEmployeeCount(), 2);
    EXPECT_FALSE(doc->IsModified());
}

// A payroll file numbers its distinct texts in 16 bits, 32,766 besides the
// empty one. An import whose names and telephones would pass that is refused
// before any employee is created, with how many it would add to how many;
// one that just fits is taken, and the file then holds every text, up to the
// one more that its save refuses.
TEST_F(SalaryImportTest, TextsBeyondWhatTheFileHoldsAreRefusedBeforeAnyEmployeeIsCreated)
{
    Define({kNumber, "NOMEMPLO1", kPhone});
    // 20 new texts: Muller is held already, and "021 0" given twice is one.
    std::string lines = "\tMuller\t021 0\n";
    for (int i = 0; i < 10; ++i)
        lines += "\tNom " + std::to_string(i) + "\t021 " + std::to_string(i) + "\n";
    // The fixture's texts: the two employees' names and the group's.
    constexpr int kFixtureTexts = 5;
    // This leaves room for exactly 20 more texts: 32,766 less 20 is 32,746 held.
    constexpr int kHeld = int(CStringPool::kMaxStoredTexts) - 20;
    for (int n = 100; n <= 100 + kHeld / 50; ++n)
        AddItem(*doc, uint16_t(n), rub::kDonnee, rub::kModeAlpha, "Texte " + std::to_string(n));
    // Each item takes 50 texts, at 0 to 49 in the third argument, so the 32,741 texts need the
    // items 100 to 754 made just above. Every text is different, because a repeated one would not
    // add to the count. With the five of the fixture this gives the 32,746 the refusal names, so
    // the items' own labels are not part of it.
    for (int i = 0; i < kHeld - kFixtureTexts; ++i)
        anne->SetText("T" + std::to_string(i), Value(uint16_t(100 + i / 50)), i % 50, 0);
    // The command on the file, its closing message expected by expect.
    const auto run = [this](const std::string& name, const std::string& file,
                            const std::function<void()>& expect) {
        TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            dynamic_cast<CImportDuzazoreState&>(s).m_path = WriteText(name, file);
        });
        expect();
        ImportDuzazore(*doc);
        EXPECT_TRUE(TestUi().Verify());
        return TestUi().Boxes().back().text;
    };

    // "Nom 10" is the one text too many: 32,746 and 21 make 32,767. Its telephone "021 0" adds
    // nothing, being in the file already.
    const std::string refused =
        run("one-more.txt", lines + "\tNom 10\t021 0\n", [] { TestUi().ExpectMessage(47910); });
    EXPECT_NE(refused.find("ajouterait 21 textes diff\xE9rents"), std::string::npos) << refused;
    EXPECT_NE(refused.find("aux 32746 que ce fichier"), std::string::npos) << refused;
    EXPECT_NE(refused.find("au plus 32766"), std::string::npos) << refused;
    EXPECT_EQ(doc->GetEmployeeCount(), 2);
    EXPECT_FALSE(doc->IsModified());

    // The same lines without the last one bring the count to exactly 32,766. All 11 lines create
    // an employee, including the one named Muller, which has no number and is not matched to Anne
    // by name.
    run("fits.txt", lines, [] { TestUi().ExpectMessageText("11 employ\xE9s ont \xE9t\xE9 import\xE9s."); });
    EXPECT_EQ(doc->GetEmployeeCount(), 13);
    const std::string path = norvale::testing::TestRoot() + "/Salaires.sal6";
    EXPECT_TRUE(doc->SaveFile(path));
    // Every place is taken now, and "021 99" is a text the document does not hold yet. The
    // document accepts it, and the limit is enforced when it is saved.
    anne->SetText("021 99", Value(kPhoneItem), -1, 0);
    TestUi().ExpectMessage(CDuzazoreDoc::kMsgTooManyTexts);
    EXPECT_FALSE(doc->SaveFile(path));
}

TEST_F(SalaryImportTest, UnknownEmployeeOfASalaryFileIsNamedWithItsLineInTheFile)
{
    Define({kNumber, kSalary}, 1, 2);
    TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CImportDuzazoreState&>(s);
        state.m_period = kFebruary;
        state.m_path = WriteText("feb.txt", "No;Salaire\n1;100\n9;200\n");
    });
    TestUi().ExpectMessageText("le num\xE9ro 9.\n\nFichier: ");
    TestUi().ExpectMessageText("Un salaire a \xE9t\xE9 import\xE9.");
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_NE(TestUi().Boxes().at(0).text.find("Num\xE9ro de ligne: 3"), std::string::npos);
    EXPECT_EQ(Cents(anne, Value(kSalaryItem), kFebruary), 10000);
}

TEST_F(SalaryImportTest, LongFieldsAndLinesAndTheSalaryDate)
{
    Define({kNumber, kPhone, kSalary});
    // Past 2,000 characters the line goes on; a cut tail would be a line of
    // employee 0.
    const std::string line = "1\t" + std::string(300, 'a') + "\t100\t" + std::string(2700, 'z') + "\n";
    const std::string after = "2\tb\t200\n";
    Import(WriteText("feb.txt", line + after), {}, Day(2024, 2, 25));
    EXPECT_EQ(Text(anne, Value(kPhoneItem)), std::string(255, 'a'));
    EXPECT_EQ(Cents(anne, Value(kSalaryItem), kFebruary), 10000);
    EXPECT_EQ(Cents(paul, Value(kSalaryItem), kFebruary), 20000);
    // A count of 2 shows that no part of the long line was taken for a line of its own with a new
    // employee.
    EXPECT_EQ(doc->GetEmployeeCount(), 2);
    // The day passed to Import went into the dialog as text and must come back from the salary as
    // the same day number, times 100 in hundredths.
    EXPECT_EQ(Cents(paul, Special(rub::kSpecialSalaryDate), kFebruary), Day(2024, 2, 25) * 100);
}

TEST_F(SalaryImportTest, ImportedFileIsRenamedToOldReplacingAnOlderOne)
{
    Define({kNumber, kSalary}, 0, 1, true);
    const std::string path = WriteText("feb.txt", "1\t100\n");
    // An older .old file is put in the way on purpose: the rename must replace it and not fail or
    // keep the old content.
    WriteText("feb.txt.old", "older");
    Import(path);
    EXPECT_FALSE(PathExists(path));
    EXPECT_EQ(norvale::testing::ReadFileBytes(path + ".old"), "1\t100\n");
    // The path remembered is the one the clerk entered, not the renamed file, so it names a file
    // that is no longer there.
    EXPECT_EQ(doc->GetSettings().importLastFile, path);
}

// The path goes through the dialog, which accepts it; the failure shows when the file is opened.
// No closing message is expected after the one that names the file.
TEST_F(SalaryImportTest, MissingFileGivesItsMessageAndChangesNothing)
{
    Define({kNumber, kSalary});
    TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        dynamic_cast<CImportDuzazoreState&>(s).m_path = norvale::testing::TestRoot() + "/none.txt";
    });
    // The message names the file.
    TestUi().ExpectMessageText("ne peut pas trouver le fichier\n" + norvale::testing::TestRoot() +
                               "/none.txt.");
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_FALSE(doc->IsModified());
}

// The import's salary date proposed in a file: today within the file's
// year, else the current period's last day; the posting date: the end of the
// month posted, whatever day it is.
TEST_F(ImportDocumentTest, ProposedDatesLieInTheFilesYear)
{
    struct Case {
        LocalTime today;
        int year;
        int period;
        const char* proposed;
        const char* posting;
    } cases[] = {
        {{2026, 12, 15, 9, 0, 0}, 2027, 0, "31.01.2027", "31.01.2027"},  // a new year's file made in December
        {{2026, 12, 15, 9, 0, 0}, 2027, 2, "31.03.2027", "31.03.2027"},
        {{2028, 1, 10, 9, 0, 0}, 2027, 11, "31.12.2027", "31.12.2027"},  // December finished in January
        {{2027, 3, 10, 9, 0, 0}, 2027, 0, "10.03.2027", "31.01.2027"},   // today, within the year
        {{2027, 1, 20, 9, 0, 0}, 2027, 1, "20.01.2027", "28.02.2027"},   // February posted in January
    };
    for (const Case& c : cases) {
        // The clock is set for the whole program, and the function given refers to the loop's
        // case. It must be put back after the loop, as it is at the end, or later tests would call
        // it with a case that no longer exists.
        KestromClock::Set([&c] { return c.today; });
        doc->SetYear(c.year);
        // The periods are laid out again from the first day of the new year before one is chosen,
        // since the dates proposed come from the current period.
        doc->GetPeriods().ResetPeriods(0, doc->GetYearFirstDay());
        doc->SetCurrentEmployeePeriod(0, c.period);
        // The state is only constructed here, without a dialog, because the proposed date is
        // already set in the constructor.
        EXPECT_EQ(CImportDuzazoreState(*doc).m_dateText, c.proposed) << c.proposed;
        // The posting dialog is cancelled, so the command ends once the date has been read and
        // nothing is posted in the document between cases.
        TestUi().ExpectDialog(CComptaDuzazoreState::kTemplate, platform::kCancel,
                              [&c](platform::DialogState& s) {
                                  EXPECT_EQ(static_cast<CComptaDuzazoreState&>(s).m_dateText, c.posting);
                              });
        CDocumentStorage storage(*doc);
        OnComptabiliser(*doc, storage);
        EXPECT_TRUE(TestUi().Verify());
    }
    KestromClock::Set({});
}

}  // namespace
