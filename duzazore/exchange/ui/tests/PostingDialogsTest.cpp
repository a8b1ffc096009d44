// The posting dialogs offscreen over the January of three employees: what
// they show and what the user's changes do; each is saved as a picture when
// SALAIRES_GRAB names a folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/exchange/CComptaDuzazoreState.h"
#include "duzazore/exchange/CComptaRubriquesState.h"
#include "duzazore/exchange/tests/PostingDocument.h"
#include "duzazore/exchange/ui/tests/DialogControls.h"
#include "duzazore/exchange/ui/CComptaDuzazoreDlg.h"
#include "duzazore/exchange/ui/CComptaRubriquesDlg.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "testsupport/TestUi.h"

namespace {

using namespace posttest;
using exchangeui::Control;
using exchangeui::Grab;
using norvale::testing::TestUi;

class PostingDialogsTest : public PostingDocumentTest {
protected:
    void SetUp() override
    {
        PostingDocumentTest::SetUp();
        LangInitModules();
        doc->SetCurrentEmployeePeriod(0, 1);
    }
};

// The month proposes its last day and its piece, the current month first;
// the date steps by a day and is read on OK.
TEST_F(PostingDialogsTest, PostingDialogProposesTheMonthsEndAndPiece)
{
    CComptaDuzazoreState state(*doc);
    state.Init();
    CComptaDuzazoreDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Grab(dialog, "dialog-174");
    auto* date = Control<QLineEdit>(dialog, CComptaDuzazoreState::kDate);
    EXPECT_EQ(date->text(), "29.02.2024");
    EXPECT_EQ(Control<QLineEdit>(dialog, CComptaDuzazoreState::kPiece)->text(), "S-2");
    auto* periods = Control<QComboBox>(dialog, CComptaDuzazoreState::kPeriods);
    periods->setCurrentIndex(2);
    EXPECT_EQ(date->text(), "31.03.2024");
    periods->setCurrentIndex(0);
    EXPECT_EQ(date->text(), "31.01.2024");
    EXPECT_EQ(Control<QLineEdit>(dialog, CComptaDuzazoreState::kPiece)->text(), "S-1");
    auto* groups = Control<QComboBox>(dialog, CComptaDuzazoreState::kGroups);
    ASSERT_EQ(groups->count(), 4);
    groups->setCurrentIndex(3);
    // The spin has no Qt meta-object of its own: found by its C++ type.
    CMySpinCtrl* spin = nullptr;
    for (QWidget* child : dialog.findChildren<QWidget*>())
        if (auto* s = dynamic_cast<CMySpinCtrl*>(child))
            spin = s;
    ASSERT_NE(spin, nullptr);
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    EXPECT_EQ(date->text(), "01.02.2024");
    Control<QPushButton>(dialog, platform::kOk)->click();
    EXPECT_EQ(state.m_date, 45322);
    EXPECT_EQ(state.m_period, 0);
    EXPECT_EQ(state.ChosenGroup(), 7);
}

// A calculated element is shown by its placeholder and cannot be typed
// over; the exchange files' group follows the secure-posting box.
TEST_F(PostingDialogsTest, DefinitionsDialogShowsCalculatedElementsReadOnly)
{
    Item(kSalary).SetCodeTva(Value(kSalary), Calculation("\"TVA\""));
    CComptaRubriquesState state(*doc);
    state.Init();
    CComptaRubriquesDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Grab(dialog, "dialog-162");
    auto* list = Control<QTreeWidget>(dialog, CComptaRubriquesState::kList);
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(list->topLevelItem(0)->text(4), "< Selon calcul ... >");
    auto* vat = Control<QLineEdit>(dialog, CComptaRubriquesState::kVat);
    EXPECT_TRUE(vat->isReadOnly());
    auto* debit = Control<QLineEdit>(dialog, CComptaRubriquesState::kDebit);
    EXPECT_FALSE(debit->isReadOnly());
    QTest::keyClicks(debit, "1");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "50001");

    TestUi().ExpectDialog(CCalculState::kTemplate, platform::kOk,
                          [](platform::DialogState& s) { static_cast<CCalculState&>(s).m_tokens.clear(); });
    Control<QPushButton>(dialog, CComptaRubriquesState::kCalcVat)->click();
    EXPECT_FALSE(vat->isReadOnly());
    EXPECT_EQ(vat->text(), "");

    auto* files = Control<QGroupBox>(dialog, 1072);
    auto* secure = Control<QCheckBox>(dialog, CComptaRubriquesState::kSecure);
    EXPECT_EQ(files->isEnabled(), !secure->isChecked());
    secure->click();
    EXPECT_EQ(files->isEnabled(), !secure->isChecked());
    list->setCurrentItem(list->topLevelItem(2));
    EXPECT_EQ(debit->text(), "5700");
    dialog.reject();
}

}  // namespace
