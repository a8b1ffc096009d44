// The field chooser's window offscreen on the model's items: opened for an
// amount, narrowed by its filter, Up and Down from the filter, the field
// chosen; saved as a picture in French and German when NORVALE_SHOTS names a
// folder.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/entry/CChoixRubriqueState.h"
#include "duzazore/entry/ui/CChoixRubriqueDlg.h"
#include "duzazore/entry/ui/tests/EditorClicks.h"
#include "kestromui/CMyListCtrl.h"

namespace {

using S = CChoixRubriqueState;

class CChoixRubriqueDlgTest : public ModelSlipTest { };

// Goes from the full list to a filtered one, moves the selection while the filter keeps the
// keyboard, then accepts. Each key is checked in the state and, for Up, also in the widget.
TEST_F(CChoixRubriqueDlgTest, FilterKeysMoveTheListSelectionAndOkHandsBackTheField)
{
    const CRubrique* salary = doc->GetRubriqueTable()->FindById("SALMENSD");
    ASSERT_NE(salary, nullptr);
    S state(&doc->GetTable());
    state.m_objectKind = 514;
    CChoixRubriqueDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("413")->isChecked());
    auto* list = dialog.findChild<CMyListCtrl*>("1003");
    auto* filter = dialog.findChild<QLineEdit*>("261");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(filter, nullptr);
    // More than 10 rows here and fewer than 10 after the typing show that the filter narrowed the
    // list.
    EXPECT_GT(list->topLevelItemCount(), 10);

    QTest::keyClicks(filter, "avs");
    const int rows = list->topLevelItemCount();
    // With a single row the first and last would be the same, and the key checks below would prove
    // nothing.
    ASSERT_GE(rows, 2);
    EXPECT_LT(rows, 10);
    // Up is expected on the last row and Down from there on the first: with 5 rows, row 4 and then
    // row 0.
    QTest::keyClick(filter, Qt::Key_Up);
    EXPECT_EQ(state.Fields().List().GetCurrentItem(), rows - 1);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(rows - 1));
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_EQ(state.Fields().List().GetCurrentItem(), 0);
    // The field id is the low 20 bits of the row's value; the mask drops the bits above.
    const rub::FieldId first = rub::FieldId(uint32_t(state.Fields().List().GetItemValue(0)) & 0xFFFFF);
    EXPECT_EQ(state.SelectedFieldId(), first);
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CChoixRubriqueDlgTest, TextsShowWholeInFrenchAndGerman)
{
    const char* shots = std::getenv("NORVALE_SHOTS");
    // The German texts are loaded before the loop, whose second round pushes language 1.
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    for (int language : {0, 1}) {
        // Pushed before the dialog is built, so that its texts are in this language; the pop at
        // the end of the round pairs with it.
        ASSERT_TRUE(LangPush(language, true));
        S state(&doc->GetTable());
        state.m_objectKind = 507;
        CChoixRubriqueDlg dialog(state);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        editorclicks::ExpectTextsWhole(dialog, std::to_string(language));
        if (shots != nullptr)
            dialog.grab().save(QString("%1/1650-%2.png").arg(shots).arg(language));
        dialog.done(QDialog::Rejected);
        LangPop();
    }
}

}  // namespace
