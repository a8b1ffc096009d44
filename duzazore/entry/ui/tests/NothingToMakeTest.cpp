// "Fait tous les salaires du mois" run through its dialog (261, shown
// offscreen) on the model: a run that finds no salary to make tells the
// clerk why, in French and in German: every employee employed in the month
// already has one (of all or of the group chosen), none is employed in it,
// none is in the group chosen, or the file has no employee yet. The month
// is named as the file names its periods; a name in French quotes keeps
// them on its line.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/ModelDocument.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/entry/ui/CFaireTousDlg.h"
#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;

// Runs the command on a fresh model document for each test and reads the message box it leaves
// behind. A case first arranges employees, dates and salaries already made, then does the same run
// in French and again in German on one document, which works because a run that makes nothing
// leaves the arrangement as it was. The dialog and its message are announced to the test UI before
// the command starts. The last test is the counterpart: salaries are made and no box may appear.
constexpr int kMsgNoEmployee = 48201;
constexpr int kMsgNoneInGroup = 48202;
constexpr int kMsgNoneEmployed = 48203;
constexpr int kMsgAllMade = 48204;
// Periods count months from 0, while Date() below takes calendar months from 1: March is period 2
// here but month 3 there.
constexpr int kJanuary = 0;
constexpr int kMarch = 2;
constexpr int kGerman = 1;

// The members are public because the cases arrange their document in lambdas outside the class,
// which reach doc, Employee() and Date() through a reference to the fixture.
class NothingToMakeTest : public PayrollStateTest {
public:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        ASSERT_TRUE(BuildModelDocument(*doc, platform::ProgramFolder() + "/resources/salaires/model", 2027));
        docbuild::AddGroup(*doc, 301, "Atelier");
        docbuild::AddGroup(*doc, 302, "Bureau");
        // Has to come before the LangPush(kGerman) of the parameterised test, which switches to
        // this table.
        ASSERT_TRUE(LangLoadModule(kGerman, LangTableFile('D').c_str(), 101));
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the document was created after the base fixture's state, so it
        // goes before that state is taken down.
        doc.reset();
        PayrollStateTest::TearDown();
    }
    // Paid 5,000.00 a month, from entry to exit when given (day, month).
    CValueSet* Employee(int number, const char* name, int group = CValueSet::kUngroupedReference)
    {
        CValueSet* employee = docbuild::AddEmployee(*doc, number, name, "Anne", group);
        const CRubrique* salary = doc->GetRubriqueTable()->FindById("SALMENSD");
        employee->SetValue(Fract64(5000), MakeFieldId(salary->GetNumero(), kValeur), -1, 0);
        employee->SetValue(Fract64(1), SpecialFieldId(kSpecialSex), -1, 0);
        // The group is given as its number (301 or 302), so the links are made again after each
        // employee; a case can then add employees one by one in any order.
        doc->LinkEmployeesToGroups();
        return employee;
    }
    // Returns void because ASSERT_EQ needs it. A date that cannot be converted ends only this
    // function: the test is marked failed, the field stays unset and the caller goes on. The year
    // is that of the document built in SetUp.
    static void Date(CValueSet& employee, int special, int month, int day)
    {
        int32_t date = 0;
        ASSERT_EQ(DateToDayNumber(2027, month, day, date), 0);
        employee.SetValue(Fract64(date), SpecialFieldId(special), -1, 0);
    }
    // The command with the month and the group line chosen in its window
    // and OK clicked; the message box it shows is the one expected.
    std::string RunCommand(int period, int groupLine, int message)
    {
        auto& ui = norvale::testing::TestUi();
        // Registered first, run later: the script is called while DoAllSalaries() below is
        // executing, so its captures by reference are still alive. An ASSERT that fails in it
        // leaves the script only, not RunCommand.
        ui.ExpectDialog(CFaireTousState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            CFaireTousDlg dialog(dynamic_cast<CFaireTousState&>(s));
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            dialog.findChild<QComboBox*>(QString::number(CFaireTousState::kPeriods))->setCurrentIndex(period);
            dialog.findChild<QComboBox*>(QString::number(CFaireTousState::kGroups))
                ->setCurrentIndex(groupLine);
            QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        });
        ui.ExpectMessage(message);
        // Arranging the employees may have marked the document as modified; cleared here, the flag
        // read after the command tells about this run alone.
        doc->SetModifiedFlag(0);
        CDataFormCommands(*doc, nullptr, false).DoAllSalaries();
        EXPECT_EQ(ui.Pending(), 0u);
        EXPECT_FALSE(doc->IsModified());
        // The last box is the one read, as a test may call this twice. Its text is Windows-1252
        // and becomes UTF-8 to match the literals of the cases. Without a box the result is empty,
        // so the searches for fragments fail instead of back() being called on an empty vector.
        const std::vector<platform::MessageBoxRequest> boxes = ui.Boxes();
        return boxes.empty() ? std::string() : platform::Cp1252ToUtf8(boxes.back().text);
    }

    std::unique_ptr<CDuzazoreDoc> doc;
};

// The group lines of the window: "(tous)", then the groups by name.
int GroupLine(const CDuzazoreDoc& doc, const char* name)
{
    for (int index = 0; index < doc.GetGroupCount(); ++index) {
        if (doc.GetGroupName(index) == name)
            return index + 1;
    }
    // A fatal assertion cannot be used in a function that returns int. The 0 returned is the
    // "(tous)" line, so the run continues on the whole file, but the test has already failed.
    ADD_FAILURE() << "no group " << name;
    return 0;
}

struct Reason {
    const char* what;
    // A function rather than a ready document, because the parameters exist before any fixture
    // does; the test body calls it once SetUp is done.
    std::function<void(NothingToMakeTest&)> arrange;
    int period;
    const char* group;  // null: "(tous)"
    int message;
    std::vector<const char*> french;
    std::vector<const char*> german;
};

// The fixture already has a base class of its own, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class NothingToMakeReasonTest : public NothingToMakeTest, public ::testing::WithParamInterface<Reason> { };

TEST_P(NothingToMakeReasonTest, ARunThatMakesNoSalarySaysWhy)
{
    const Reason& reason = GetParam();
    reason.arrange(*this);
    const int line = reason.group != nullptr ? GroupLine(*doc, reason.group) : 0;
    // Taken after arranging and before the first run, so that both runs are measured against the
    // same state.
    std::vector<bool> paid;
    for (int e = 0; e < doc->GetEmployeeCount(); ++e)
        paid.push_back(doc->GetEmployee(e)->HasSalary(reason.period));
    const std::string french = RunCommand(reason.period, line, reason.message);
    for (const char* part : reason.french)
        EXPECT_NE(french.find(part), std::string::npos) << french;
    ASSERT_TRUE(LangPush(kGerman, true));
    const std::string german = RunCommand(reason.period, line, reason.message);
    // Reached even when a check in RunCommand fails, since those checks do not leave this
    // function; German therefore does not stay on for later tests.
    LangPop(kGerman);
    for (const char* part : reason.german)
        EXPECT_NE(german.find(part), std::string::npos) << german;
    // Nothing was made or undone.
    for (int e = 0; e < doc->GetEmployeeCount(); ++e)
        EXPECT_EQ(doc->GetEmployee(e)->HasSalary(reason.period), paid[size_t(e)]) << e;
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, NothingToMakeReasonTest,
    ::testing::Values(
        Reason{"every employee already paid in January",
               [](NothingToMakeTest& t) {
                   t.Employee(1, "Rochat");
                   t.Employee(2, "Muller", 301);
                   // Group -1 takes the whole file, hence 2 salaries. The command then finds
                   // January done for both employees.
                   ASSERT_EQ(t.doc->MakeMonthSalaries(kJanuary, -1, 0), 2);
               },
               kJanuary,
               nullptr,
               kMsgAllMade,
               {"pour Janvier : tous les employés engagés ce mois-là ont déjà leur salaire"},
               {"Für Janvier wurde kein Lohn erstellt: Alle Mitarbeiter, die in diesem Monat"}},
        Reason{
            "the group's employee already paid, the other one not chosen",
            [](NothingToMakeTest& t) {
                t.Employee(1, "Rochat");
                t.Employee(2, "Muller", 301);
                // Only Muller is in Atelier, so 1 salary is made. Rochat still has none for
                // January, which must neither change the answer for the group nor get him a
                // salary.
                ASSERT_EQ(t.doc->MakeMonthSalaries(kJanuary, GroupLine(*t.doc, "Atelier") - 1, 0), 1);
            },
            kJanuary,
            "Atelier",
            kMsgAllMade,
            {"pour Janvier : tous les employés du groupe «\u00A0Atelier\u00A0» engagés ce mois-là ont déjà"},
            {"Alle Mitarbeiter der Gruppe «Atelier», die in diesem Monat in der Firma sind"}},
        Reason{"one left in February, the other enters in July",
               [](NothingToMakeTest& t) {
                   NothingToMakeTest::Date(*t.Employee(1, "Rochat"), kSpecialExitDate, 2, 28);
                   // With an exit on 28 February and an entry on 1 July, March lies in the gap
                   // between the two.
                   NothingToMakeTest::Date(*t.Employee(2, "Muller"), kSpecialEntryDate, 7, 1);
               },
               kMarch,
               nullptr,
               kMsgNoneEmployed,
               {"pour Mars : aucun employé n'est engagé ce mois-là"},
               {"Für Mars wurde kein Lohn erstellt: Kein Mitarbeiter ist in diesem Monat in der Firma"}},
        Reason{"the group's only employee left in February",
               [](NothingToMakeTest& t) {
                   // Rochat has no exit date and no group: still employed in March, he shows that
                   // the reason is worked out for the chosen group, not for the file.
                   t.Employee(1, "Rochat");
                   NothingToMakeTest::Date(*t.Employee(2, "Muller", 301), kSpecialExitDate, 2, 28);
               },
               kMarch,
               "Atelier",
               kMsgNoneEmployed,
               {"aucun employé du groupe «\u00A0Atelier\u00A0» n'est engagé ce mois-là"},
               {"Kein Mitarbeiter der Gruppe «Atelier» ist in diesem Monat in der Firma"}},
        Reason{
            "no employee in the group chosen",
            [](NothingToMakeTest& t) { t.Employee(1, "Rochat", 301); },
            kMarch,
            "Bureau",
            kMsgNoneInGroup,
            {"pour Mars : aucun employé n'est dans le groupe «\u00A0Bureau\u00A0»", "«\u00A0(tous)\u00A0»"},
            {"Für Mars wurde kein Lohn erstellt: Kein Mitarbeiter gehört zur Gruppe «Bureau»", "«(alle)»"}},
        Reason{"no employee at all",
               [](NothingToMakeTest&) {},
               kMarch,
               nullptr,
               kMsgNoEmployee,
               {"pour Mars : ce fichier n'a encore aucun employé (Employés > Nouvel employé...)"},
               {"Diese Datei hat noch keinen Mitarbeiter (Mitarbeiter > Neuer Mitarbeiter...)"}}),
    [](const ::testing::TestParamInfo<Reason>& info) { return std::to_string(info.index); });

// A run that makes salaries says nothing more.
TEST_F(NothingToMakeTest, ARunThatMakesSalariesAsksNothing)
{
    Employee(1, "Rochat");
    Employee(2, "Muller");
    auto& ui = norvale::testing::TestUi();
    // Works on the dialog's state without building the window, and leaves the group as the dialog
    // proposes it. No message is announced, so the list of boxes has to be empty afterwards.
    ui.ExpectDialog(CFaireTousState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        dynamic_cast<CFaireTousState&>(s).ChoosePeriod(kJanuary);
    });
    CDataFormCommands(*doc, nullptr, false).DoAllSalaries();
    EXPECT_EQ(ui.Pending(), 0u);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_TRUE(doc->GetEmployee(0)->HasSalary(kJanuary));
    EXPECT_TRUE(doc->GetEmployee(1)->HasSalary(kJanuary));
}

}  // namespace
