// The definitions commands as a clerk uses them on a file made from the
// model: the division of the year, a holiday and a deleted employee are
// saved and read back; the passwords command follows the mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <filesystem>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDefinitionCommands.h"
#include "duzazore/document/CDivisionPeriodesState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CJoursFeriesState.h"
#include "duzazore/document/CMotDePasseState.h"
#include "duzazore/document/CMotsDePasseState.h"
#include "duzazore/document/CSuppressionEmployeState.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/app/ui/tests/SilentUiTest.h"
#include "platform/ScriptedUi.h"
#include "platform/SilentUi.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"

namespace {

// Runs the real application on a private copy of the model file and proves each change by opening
// that file a second time. SetUp makes the copy; a test opens it, runs commands through the main
// frame while scripted answers stand in for the dialogs, saves, closes the window and ends the
// application. A new document or a new application then loads the same path, so the last checks
// see what reached the disk. The user interface is one shared pointer, which has to refer to a
// living object whenever a command may open a dialog.
class DefinitionCommandsAppTest : public SilentUiTest {
protected:
    void SetUp() override
    {
        LangInitModules();
        platform::SetUi(&m_silent);
        m_path = norvale::testing::TestRoot() + "/paie.sal6";
        // Both tests use the same path and save into it. Without the overwrite option, copy_file
        // would throw on a file left there, and each test needs the untouched model.
        std::filesystem::copy_file(platform::ProgramFolder() + "/MODELE6.SAL6", m_path,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override { platform::SetUi(nullptr); }

    std::string m_path;
};

TEST_F(DefinitionCommandsAppTest, PeriodsHolidaysAndADeletedEmployeeAreSavedAndReadBack)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({m_path}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    doc.SetAccess(doc.IsPasswordGiven(), 1, true);  // the complete mode
    app.UpdateFrame();
    const int year = doc.GetYear();
    // Counted before the mistaken employee is added, so the deletion must bring the count back to
    // exactly this number.
    const int employees = doc.GetEmployeeCount();
    CValueSet* mistake = docbuild::AddEmployee(doc, 999, "Erreur", "Eve");
    // The deletion acts on the current employee, so the new one is selected first; its index is
    // looked up, not taken to be the last.
    doc.SelectEmployeePeriod(doc.GetEmployeeIndex(mistake), 0);

    platform::ScriptedUi scripted;
    scripted.ExpectDialog(CDivisionPeriodesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CDivisionPeriodesState&>(s);
        state.ChooseDivision(CPeriodTable::kThirteenMonths);
        state.Accept(state.Shown());
    });
    scripted.ExpectDialog(CJoursFeriesState::kTemplate, platform::kOk, [year](platform::DialogState& s) {
        auto& state = dynamic_cast<CJoursFeriesState&>(s);
        state.Init();
        const std::string shown = state.Holidays().Get(state.Current()).name;
        // A failed ASSERT inside a lambda leaves only the lambda: the test itself goes on after
        // it.
        ASSERT_TRUE(state.Add(shown, true));
        // \xEA is the single Latin-1 byte for ê, not UTF-8. The escape ends there because "t" is
        // no hexadecimal digit.
        state.TypeName("F\xEAte nationale");
        ASSERT_TRUE(state.TypeDate("1.8." + std::to_string(year)));
        state.Accept("F\xEAte nationale", true);
    });
    scripted.ExpectDialog(CSuppressionEmployeState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        EXPECT_EQ(dynamic_cast<CSuppressionEmployeState&>(s).m_name, "ERREUR Eve");
    });
    Scripted(scripted, [&] {
        EXPECT_TRUE(main->Execute(CDefinitionCommands::kPeriods));
        EXPECT_TRUE(main->Execute(CDefinitionCommands::kHolidays));
        EXPECT_TRUE(main->Execute(CDefinitionCommands::kDeleteEmployee));
    });
    ASSERT_EQ(doc.GetPeriodCount(), 13);
    // The general table: a column per period and the total.
    EXPECT_EQ(main->ActiveFrame()->GetDuzazoreView()->model()->columnCount(), 14);
    EXPECT_EQ(doc.GetEmployeeCount(), employees);
    // The list and the table lost the employee's row.
    EXPECT_EQ(main->ActiveFrame()->GetDuzazoreView()->model()->rowCount(), employees + 2);
    // Kept in a local, like the year and the employee count, for comparison once the application
    // has ended.
    const int holidays = doc.GetHolidays().GetCount();
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(main->Execute(57603));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(main->ActiveFrame()->parentWidget()->close());
    app.ExitInstance();

    CDuzazoreDoc reopened;
    ASSERT_TRUE(reopened.LoadFile(m_path));
    EXPECT_EQ(reopened.GetPeriodCount(), 13);
    EXPECT_EQ(reopened.GetEmployeeCount(), employees);
    ASSERT_EQ(reopened.GetHolidays().GetCount(), holidays);
    int32_t august = 0;
    DateToDayNumber(year, 8, 1, august);
    // A range of one day finds the holiday by its date alone; a negative result would mean none.
    EXPECT_GE(reopened.GetHolidays().FindInRange(0, august, august), 0);
}

TEST_F(DefinitionCommandsAppTest, PasswordsNeedTheCompleteModeAndAWritableDocument)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({m_path}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    main->UpdateActions();
    // The simplified mode has no such entry.
    const QAction* simplified = main->Action(CDefinitionCommands::kPasswords);
    // Either a missing action or a disabled one will do, so null is tested first.
    EXPECT_TRUE(simplified == nullptr || !simplified->isEnabled());
    doc.SetAccess(doc.IsPasswordGiven(), 1, true);
    app.UpdateFrame();
    main->UpdateActions();
    // Fetched anew, since the earlier pointer may have been null.
    ASSERT_NE(main->Action(CDefinitionCommands::kPasswords), nullptr);
    ASSERT_TRUE(main->Action(CDefinitionCommands::kPasswords)->isEnabled());
    // The complete mode stays on, so only the read-only state can disable the command here.
    doc.SetReadOnly(true);
    main->UpdateActions();
    EXPECT_FALSE(main->Action(CDefinitionCommands::kPasswords)->isEnabled());
    doc.SetReadOnly(false);
    main->UpdateActions();
    platform::ScriptedUi scripted;
    scripted.ExpectDialog(CMotsDePasseState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CMotsDePasseState&>(s);
        state.m_entries[1] = "salaires";
        state.m_changed[1] = true;
    });
    Scripted(scripted, [&] { EXPECT_TRUE(main->Execute(CDefinitionCommands::kPasswords)); });
    EXPECT_TRUE(main->Execute(57603));
    EXPECT_TRUE(main->ActiveFrame()->parentWidget()->close());
    app.ExitInstance();

    // The next opening asks for it.
    struct Prompted : platform::SilentUi {
        int asked = 0;
        int RunDialog(int templateId, platform::DialogState& state) override
        {
            // The prompt is recognised by the type of its state; other dialogs get the silent
            // answer.
            auto* prompt = dynamic_cast<CMotDePasseState*>(&state);
            if (!prompt)
                return platform::SilentUi::RunDialog(templateId, state);
            ++asked;
            // The capital differs from the password as set, yet changes must still be allowed.
            prompt->m_entry = "Salaires";
            return platform::kOk;
        }
    } prompted;
    // Set before InitInstance, because the password is asked for while the file opens.
    platform::SetUi(&prompted);
    CDuzazoreApp again;
    ASSERT_TRUE(again.InitInstance({m_path}));
    ASSERT_NE(again.MainFrame()->ActiveFrame(), nullptr);
    EXPECT_TRUE(again.MainFrame()->ActiveFrame()->GetDocument().AreChangesAllowed());
    again.ExitInstance();
    // prompted is a local, so the shared pointer must leave it before the test returns.
    platform::SetUi(&m_silent);
    EXPECT_EQ(prompted.asked, 1);
}

}  // namespace
