// The definitions commands hand a dialog's copy back only after OK on a
// writable document.
#include "duzazore/document/CDefinitionCommands.h"

#include <gtest/gtest.h>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CAssuranceSheetState.h"
#include "duzazore/document/CDefinitionsGeneralesState.h"
#include "duzazore/document/CDivisionPeriodesState.h"
#include "duzazore/document/CDonneesEntrepriseState.h"
#include "duzazore/document/CFilePasswords.h"
#include "duzazore/document/CImpotSourceState.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "duzazore/document/CMotsDePasseState.h"
#include "duzazore/document/CJoursFeriesState.h"
#include "duzazore/document/CSuppressionEmployeState.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "platform/UiService.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

// Each test registers the dialog it expects together with the answer and a handler that plays the
// user. It then runs one command on m_doc and checks what was stored, the modified flag and
// sometimes the autosave countdown. The dialog opens inside the command, so the expectation has to
// come first.
class CDefinitionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        docbuild::AddSpecialItems(m_doc);
        // The year is set before the periods, because their first day is derived from it. The
        // modified flag is cleared last, so that this preparation does not count as a change.
        m_doc.SetYear(2024);
        m_doc.GetPeriods().ResetPeriods(CPeriodTable::kTwelveMonths, m_doc.GetYearFirstDay());
        m_doc.SetModifiedFlag(0);
    }
    // The language state is shared by the whole process and would otherwise carry over into the
    // next test.
    void TearDown() override { CLangState::Instance().Reset(); }

    CDuzazoreDoc m_doc;
};

TEST_F(CDefinitionCommandsTest, PeriodsMovedToAnotherYearMoveTheDocumentsYear)
{
    // Periods count from 0, so this selects the twelfth; -1 stands for no employee.
    m_doc.SelectEmployeePeriod(-1, 12 - 1);
    TestUi().ExpectDialog(CDivisionPeriodesState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CDivisionPeriodesState&>(s);
        // Thirteen periods less the two removed leave eleven.
        state.ChooseDivision(CPeriodTable::kThirteenMonths);
        state.Remove(state.Shown());  // down to 12 periods
        state.Remove(state.Shown());  // and 11
        // The start date belongs to the selected period, and moving the first one is what moves
        // the document's year.
        state.Select(0, state.Shown());
        ASSERT_TRUE(state.LeaveStart("1.1.2025"));
        state.Accept(state.Shown());
    });
    CDefinitionCommands(m_doc).OnPeriods();
    EXPECT_EQ(m_doc.GetPeriodCount(), 11);
    EXPECT_EQ(m_doc.GetYear(), 2025);
    int32_t first = 0;
    DateToDayNumber(2025, 1, 1, first);
    EXPECT_EQ(m_doc.GetYearFirstDay(), first);
    // Index 11 no longer exists among eleven periods, so the selection falls back to index 10.
    EXPECT_EQ(m_doc.GetCurrentPeriod(), 10);  // the last period left
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(CDefinitionCommandsTest, NothingChangesWithoutOkOrOnAReadOnlyDocument)
{
    // All three runs use the same entry, so they differ just in the answer and in the read-only
    // flag.
    const auto addHoliday = [](platform::DialogState& s) {
        auto& state = dynamic_cast<CJoursFeriesState&>(s);
        state.Init();
        state.Accept("F\xEAte nationale", true);
    };
    TestUi().ExpectDialog(CJoursFeriesState::kTemplate, platform::kCancel, addHoliday);
    CDefinitionCommands(m_doc).OnHolidays();
    m_doc.SetReadOnly(true);
    // OK is answered here, so it is the read-only flag alone that keeps the holiday out.
    TestUi().ExpectDialog(CJoursFeriesState::kTemplate, platform::kOk, addHoliday);
    CDefinitionCommands(m_doc).OnHolidays();
    EXPECT_EQ(m_doc.GetHolidays().GetCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
    m_doc.SetReadOnly(false);
    TestUi().ExpectDialog(CJoursFeriesState::kTemplate, platform::kOk, addHoliday);
    CDefinitionCommands(m_doc).OnHolidays();
    ASSERT_EQ(m_doc.GetHolidays().GetCount(), 1);
    EXPECT_EQ(m_doc.GetHolidays().Get(0).name, "F\xEAte nationale");
    EXPECT_TRUE(m_doc.IsModified());
    // Storing a change also sets the countdown to the next autosave; the general definitions use a
    // shorter one.
    EXPECT_EQ(m_doc.GetAutosaveCountdown(), 20);
}

TEST_F(CDefinitionCommandsTest, AnEmployeeWithSalariesIsNotDeleted)
{
    CValueSet* paid = docbuild::AddEmployee(m_doc, 1, "Muller", "Anne");
    docbuild::AddEmployee(m_doc, 2, "Favre", "Luc");
    // A single salary value is enough to block the deletion.
    paid->SetValue(Fract64(5000), docbuild::Special(rub::kSpecialSalaryShown), 6, 0);
    m_doc.SelectEmployeePeriod(m_doc.GetEmployeeIndex(paid), 0);
    // The refusal is a message, and the question about deleting is not put at all.
    TestUi().ExpectMessage(CDefinitionCommands::kMsgHasSalaries);
    CDefinitionCommands(m_doc).OnDeleteEmployee();
    EXPECT_EQ(m_doc.GetEmployeeCount(), 2);

    // With two employees, 1 minus the index of one is the index of the other. This avoids assuming
    // in which order the document sorts them.
    m_doc.SelectEmployeePeriod(1 - m_doc.GetEmployeeIndex(paid), 0);
    std::string asked;
    const auto name = [&asked](platform::DialogState& s) {
        asked = dynamic_cast<CSuppressionEmployeState&>(s).m_name;
    };
    TestUi().ExpectDialog(CSuppressionEmployeState::kTemplate, platform::kCancel, name);
    CDefinitionCommands(m_doc).OnDeleteEmployee();
    // The question names the employee with the family name in capitals, although it was entered as
    // "Favre".
    EXPECT_EQ(asked, "FAVRE Luc");
    EXPECT_EQ(m_doc.GetEmployeeCount(), 2);
    TestUi().ExpectDialog(CSuppressionEmployeState::kTemplate, platform::kOk);
    CDefinitionCommands(m_doc).OnDeleteEmployee();
    ASSERT_EQ(m_doc.GetEmployeeCount(), 1);
    // The employee left is the same object as before, not a copy.
    EXPECT_EQ(m_doc.GetEmployee(0), paid);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(CDefinitionCommandsTest, CompanyNotesKeepTheirLinesWhenTheItemExists)
{
    // Without the item that took over the older company text, no dialog.
    CDefinitionCommands(m_doc).OnCompanyData();
    CRubrique* notes = docbuild::AddItem(m_doc, 30, rub::kDonnee, rub::kModeAlpha, "Notes");
    // The command finds its item by this source, a set and a row, and not by the name "Notes" or
    // the number 30.
    notes->SetGralmSource(rub::kValeur, CDefinitionCommands::kCompanyTextSet,
                          CDefinitionCommands::kCompanyTextRow);
    TestUi().ExpectDialog(CDonneesEntrepriseState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CDonneesEntrepriseState&>(s);
        EXPECT_EQ(state.m_text, "");
        // The edit field separates lines with a bare \n and the document stores \r\n, so the text
        // is converted on the way in and on the way out.
        state.SetEditText("Fiduciaire Favre\nCase postale 12");
    });
    CDefinitionCommands(m_doc).OnCompanyData();
    std::string text;
    m_doc.GetCompany()->GetText(text, docbuild::Value(30), -1, 0);
    EXPECT_EQ(text, "Fiduciaire Favre\r\nCase postale 12");
    EXPECT_TRUE(m_doc.IsModified());
    // The lines are kept in the file.
    const std::string path = norvale::testing::TestRoot() + "/notes.sal6";
    ASSERT_TRUE(m_doc.SaveFile(path));
    // A second document proves that the lines come from the file and not from memory.
    CDuzazoreDoc reopened;
    ASSERT_TRUE(reopened.LoadFile(path));
    reopened.GetCompany()->GetText(text, docbuild::Value(30), -1, 0);
    EXPECT_EQ(text, "Fiduciaire Favre\r\nCase postale 12");
    TestUi().ExpectDialog(CDonneesEntrepriseState::kTemplate, platform::kCancel,
                          [](platform::DialogState& s) {
                              auto& state = dynamic_cast<CDonneesEntrepriseState&>(s);
                              EXPECT_EQ(state.EditText(), "Fiduciaire Favre\nCase postale 12");
                              // Emptied and then cancelled: the stored text must stay.
                              state.SetEditText("");
                          });
    CDefinitionCommands(m_doc).OnCompanyData();
    m_doc.GetCompany()->GetText(text, docbuild::Value(30), -1, 0);
    EXPECT_EQ(text, "Fiduciaire Favre\r\nCase postale 12");
    // OK on the lines as they were leaves the file unmodified.
    m_doc.SetModifiedFlag(0);
    // With no handler the text goes through both conversions untouched. It must compare equal to
    // the stored one, or a plain OK would mark the document.
    TestUi().ExpectDialog(CDonneesEntrepriseState::kTemplate, platform::kOk);
    CDefinitionCommands(m_doc).OnCompanyData();
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(CDefinitionCommandsTest, GeneralDefinitionsShowTheInverseOfTheBaseFlags)
{
    const auto tickAc = [](platform::DialogState& s) {
        auto& state = dynamic_cast<CDefinitionsGeneralesState&>(s);
        // The box is the inverse of the flag: acBaseFlag 1 shows it unticked, and
        // professionalBaseFlag 0 shows it ticked. As the handler runs twice, this check also
        // proves that the read-only run left nothing behind.
        EXPECT_FALSE(state.m_acSameAsAvs);
        EXPECT_TRUE(state.m_professionalSameAsAvs);
        state.m_acSameAsAvs = true;
    };
    m_doc.GetSettings().acBaseFlag = 1;
    m_doc.SetReadOnly(true);
    TestUi().ExpectDialog(CDefinitionsGeneralesState::kTemplate, platform::kOk, tickAc);
    CDefinitionCommands(m_doc).OnDefinitions();
    EXPECT_EQ(m_doc.GetSettings().acBaseFlag, 1);
    EXPECT_FALSE(m_doc.IsModified());
    m_doc.SetReadOnly(false);
    TestUi().ExpectDialog(CDefinitionsGeneralesState::kTemplate, platform::kOk, tickAc);
    CDefinitionCommands(m_doc).OnDefinitions();
    // Ticking the box stores 0. The professional box was not touched, so its flag remains 0.
    EXPECT_EQ(m_doc.GetSettings().acBaseFlag, 0);
    EXPECT_EQ(m_doc.GetSettings().professionalBaseFlag, 0);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetAutosaveCountdown(), 10);
}

TEST_F(CDefinitionCommandsTest, FundsGoBackOnlyAfterOk)
{
    // Changes a list of funds and a plain setting together, since both have to wait for OK.
    const auto create = [](platform::DialogState& s) {
        auto& state = dynamic_cast<CAssuranceSheetState&>(s);
        EXPECT_TRUE(state.m_canStore);
        // ASSERT leaves the handler and not the test, so the checks after the command still run if
        // it fails.
        ASSERT_NE(state.m_sickness.Create("CAISSE X"), nullptr);
        state.m_lpp.SetAnnualBase(false);
    };
    TestUi().ExpectDialog(CAssuranceSheetState::kTemplate, platform::kCancel, create);
    CDefinitionCommands(m_doc).OnFunds();
    EXPECT_EQ(m_doc.GetFunds(CDuzazoreDoc::kFundsSickness).GetCount(), 0);
    EXPECT_EQ(m_doc.GetSettings().insuranceOption1, 1);
    TestUi().ExpectDialog(CAssuranceSheetState::kTemplate, platform::kOk, create);
    CDefinitionCommands(m_doc).OnFunds();
    ASSERT_EQ(m_doc.GetFunds(CDuzazoreDoc::kFundsSickness).GetCount(), 1);
    EXPECT_EQ(m_doc.GetFunds(CDuzazoreDoc::kFundsSickness).GetAt(0)->GetName(), "CAISSE X");
    // insuranceOption1 stood at 1 after Cancel; turning off the annual base stores 0.
    EXPECT_EQ(m_doc.GetSettings().insuranceOption1, 0);
    EXPECT_TRUE(m_doc.IsModified());
    // A document that may not be changed offers no OK.
    m_doc.SetReadOnly(true);
    // The handler reads the flag and changes nothing, because the point is what the dialog is told
    // about the document.
    TestUi().ExpectDialog(CAssuranceSheetState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
        EXPECT_FALSE(dynamic_cast<CAssuranceSheetState&>(s).m_canStore);
    });
    CDefinitionCommands(m_doc).OnFunds();
}

TEST_F(CDefinitionCommandsTest, TaxTablesChangedMarkTheDocumentHoweverTheDialogCloses)
{
    CImpotTableSlots& tables = m_doc.GetTaxTables();
    CImpotTable::SharedColumn bounds;
    // The table is prepared directly in the document's slots, without marking the document as
    // modified.
    tables.GetTable(tables.FindOrCreateImpotTable("GE2009-A"))->Reset("GE2009-A", bounds, 0);
    TestUi().ExpectDialog(CImpotSourceState::kTemplate, platform::kCancel);
    CDefinitionCommands(m_doc).OnTaxTables();
    EXPECT_FALSE(m_doc.IsModified());
    TestUi().ExpectDialog(CImpotSourceState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
        // This dialog works on the document's own tables. The new hours therefore survive Cancel,
        // and the command has to notice the change by itself.
        dynamic_cast<CImpotSourceState&>(s).SetHours("190");
    });
    CDefinitionCommands(m_doc).OnTaxTables();
    EXPECT_EQ(tables.GetTable(0)->GetHours(), Fract64(190));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetAutosaveCountdown(), 20);
}

TEST_F(CDefinitionCommandsTest, ANewPasswordIsStoredHashed)
{
    TestUi().ExpectDialog(CMotsDePasseState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CMotsDePasseState&>(s);
        // None of the three passwords is set at the start.
        EXPECT_EQ(state.m_isSet, (std::array<bool, 3>{false, false, false}));
        state.m_entries[CFilePasswords::kModification] = "secret";
        // The entry comes with a flag that says it was changed, and both are set for the
        // modification password alone.
        state.m_changed[CFilePasswords::kModification] = true;
    });
    CDefinitionCommands(m_doc).OnPasswords();
    const std::string& stored = m_doc.GetPassword(CDuzazoreDoc::kPasswordModification);
    // "secret" was typed and "SECRET" matches, so case makes no difference.
    EXPECT_TRUE(CFilePasswords::Matches(stored, "SECRET"));
    // The password must not be readable within the stored text.
    EXPECT_EQ(stored.find("SECRET"), std::string::npos);
    EXPECT_TRUE(m_doc.GetPassword(CDuzazoreDoc::kPasswordConsultation).empty());
    EXPECT_TRUE(m_doc.IsModified());
}

}  // namespace
