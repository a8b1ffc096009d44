// The "Assurances" sheet as a user drives it: funds created, renamed and
// deleted through their dialogs, amounts shown monthly or annually.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CAssuranceSheetState.h"
#include "duzazore/document/CNouveauNomState.h"
#include "duzazore/document/CRenommerState.h"
#include "duzazore/document/ui/CAssuranceSheetDlg.h"
#include "platform/UiService.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;
using Sheet = CAssuranceSheetState;

void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

template <class Widget> Widget* Control(QWidget* page, int id)
{
    return page->findChild<Widget*>(QString::number(id));
}

class FundSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        CAssurance* fund = m_sickness.Append(std::make_unique<CAssurance>());
        fund->SetName("Helvetia");
        fund->SetValue(CAssurance::kMaximum, CAssurance::kMan, Fract64(6450));
        m_lpp.Append(std::make_unique<CAssurance>())->SetName("Fondation");
    }
    void TearDown() override { CLangState::Instance().Reset(); }

    CAssuranceList m_sickness;
    CAssuranceList m_lpp;
};

TEST_F(FundSheetTest, FundsAreCreatedRenamedAndDeletedOnTheWorkingList)
{
    Sheet state(m_sickness, false, m_lpp, true, true);
    CAssuranceSheetDlg sheet(state);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    Shot(sheet, "sheet-40703-126");
    QWidget* page = sheet.findChild<QWidget*>(QString::number(Sheet::kSicknessPage));
    ASSERT_NE(page, nullptr);
    auto* funds = Control<QComboBox>(page, Sheet::kFundCombo);
    QLineEdit* maximum = Control<QLineEdit>(page, 1210);
    EXPECT_EQ(maximum->text(), "6'450.00");
    Control<QRadioButton>(page, Sheet::kAnnual)->click();
    EXPECT_EQ(maximum->text(), "77'400.00");

    TestUi().ExpectDialog(CNouveauNomState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& name = dynamic_cast<CNouveauNomState&>(s);
        name.m_name = "caisse x";
        ASSERT_TRUE(name.Accept());
    });
    Control<QPushButton>(page, Sheet::kCreate)->click();
    EXPECT_EQ(funds->currentText(), "CAISSE X");
    TestUi().ExpectDialog(CNouveauNomState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
        auto& name = dynamic_cast<CNouveauNomState&>(s);
        name.m_name = "Caisse X";
        TestUi().ExpectMessage(CNouveauNomState::kSicknessFundExists);
        EXPECT_FALSE(name.Accept());
    });
    Control<QPushButton>(page, Sheet::kCreate)->click();
    EXPECT_EQ(funds->count(), 2);

    TestUi().ExpectDialog(CRenommerState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& rename = dynamic_cast<CRenommerState&>(s);
        EXPECT_EQ(rename.OldName(), "CAISSE X");
        EXPECT_FALSE(rename.CanAccept());  // the same name
        rename.m_newName = "Assura";
        ASSERT_TRUE(rename.Accept());
    });
    Control<QPushButton>(page, Sheet::kRename)->click();
    EXPECT_EQ(funds->itemText(0), "Assura");
    EXPECT_EQ(funds->currentIndex(), 0);

    TestUi().ExpectMessage(CAssuranceEditor::kAskDeleteSickness, platform::kNo);
    Control<QPushButton>(page, Sheet::kDelete)->click();
    EXPECT_EQ(funds->count(), 2);
    TestUi().ExpectMessage(CAssuranceEditor::kAskDeleteSickness, platform::kYes);
    Control<QPushButton>(page, Sheet::kDelete)->click();
    EXPECT_EQ(funds->count(), 1);
    EXPECT_EQ(funds->currentText(), "Helvetia");

    // The annual amount typed is stored monthly.
    maximum->setText("77400");
    emit maximum->textEdited(maximum->text());
    emit maximum->editingFinished();
    EXPECT_EQ(state.m_sickness.GetSelected()->GetStored(CAssurance::kMaximum, CAssurance::kMan),
              Fract64(6450));
    EXPECT_EQ(m_sickness.GetCount(), 1);  // the document's list waits for OK
}

TEST_F(FundSheetTest, LppBracketsAndAnEmptyListAndAReadOnlyDocument)
{
    m_lpp.Clear();
    Sheet state(m_sickness, false, m_lpp, true, false);
    CAssuranceSheetDlg sheet(state);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_FALSE(Control<QPushButton>(&sheet, platform::kOk)->isEnabled());
    auto* tabs = sheet.findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    QWidget* page = sheet.findChild<QWidget*>(QString::number(Sheet::kLppPage));
    EXPECT_FALSE(Control<QComboBox>(page, Sheet::kFundCombo)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(page, Sheet::kRename)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(page, 1210)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(page, Sheet::kCreate)->isEnabled());
    TestUi().ExpectDialog(CNouveauNomState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        dynamic_cast<CNouveauNomState&>(s).m_name = "FONDATION";
    });
    Control<QPushButton>(page, Sheet::kCreate)->click();
    EXPECT_TRUE(Control<QLineEdit>(page, 1210)->isEnabled());
    auto* brackets = Control<QListWidget>(page, Sheet::kBrackets);
    brackets->setCurrentRow(2);
    EXPECT_TRUE(Control<QLineEdit>(page, 1210)->isReadOnly());
    EXPECT_FALSE(Control<QLineEdit>(page, 1208)->isReadOnly());
    EXPECT_NE(state.m_lpp.GetSelected()->GetBracket(2), nullptr);
    Shot(sheet, "sheet-40703-167");
}

}  // namespace
