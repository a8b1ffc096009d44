// Dialogs 138 and 262 as a user drives them over the model's presentations.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>

#include "duzazore/document/CChoixPresentationState.h"
#include "duzazore/document/CRemplacePresentationState.h"
#include "duzazore/document/ui/CChoixPresentationDlg.h"
#include "duzazore/document/ui/CRemplacePresentationDlg.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/layout/CImpressionPresentationState.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;
using State = CChoixPresentationState;

template <class Widget> Widget* Control(QWidget& dialog, int id)
{
    return dialog.findChild<Widget*>(QString::number(id));
}

void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

TEST_F(ModelSlipTest, PresentationListDuplicatesRenamesAndSetsUpTheSlip)
{
    doc->SetCurrentPresentation(PaySlipSlot());
    State state(*doc);
    CChoixPresentationDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Shot(dialog, "dialog-138");
    EXPECT_TRUE(Control<QCheckBox>(dialog, State::kModels)->isChecked());
    auto* name = Control<QLineEdit>(dialog, State::kName);
    EXPECT_TRUE(name->isReadOnly());  // a model
    EXPECT_FALSE(Control<QPushButton>(dialog, State::kDelete)->isEnabled());

    QTest::mouseClick(Control<QPushButton>(dialog, State::kDuplicate), Qt::LeftButton);
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_EQ(name->selectedText(), name->text());
    name->setText("Fiche mensuelle");
    emit name->textEdited(name->text());
    auto* list = Control<QListWidget>(dialog, State::kList);
    EXPECT_EQ(list->currentItem()->text(), " Fiche mensuelle");
    // "Mode d'impression...": A3 vertical, every employee by default.
    TestUi().ExpectDialog(CImpressionPresentationState::kTemplate, platform::kOk,
                          [](platform::DialogState& s) {
                              auto& setup = dynamic_cast<CImpressionPresentationState&>(s);
                              setup.ChooseFamily(0);
                              setup.ChoosePaper(0);
                              setup.SetFlags(setup.Flags() | CGraList::kAllEmployees);
                              std::array<std::string, CImpressionPresentationState::kNumbers> texts;
                              for (size_t i = 0; i < texts.size(); ++i)
                                  texts[i] = std::to_string(setup.Numbers()[i]);
                              setup.Accept(texts);
                          });
    QTest::mouseClick(Control<QPushButton>(dialog, State::kPrintSetup), Qt::LeftButton);
    EXPECT_EQ(name->text(), "Fiche mensuelle");
    dialog.accept();
    ASSERT_EQ(doc->ChoosePresentation(state.TakeAnswer()), 1);
    const CGraList* chosen = doc->GetPresentation(doc->GetCurrentPresentationSlot());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetName().GetText(0, 0), "Fiche mensuelle");
    EXPECT_FALSE(chosen->IsModel());
    EXPECT_EQ(chosen->GetPageWidth(), 297);
    EXPECT_EQ(chosen->GetPageHeight(), 420);
    EXPECT_NE(chosen->GetFlags() & CGraList::kAllEmployees, 0);
}

// Looking at a presentation changes nothing: a clerk who chose one of the
// model's presentations in the list to look at it was asked to save at the
// close. Each is chosen as a clerk does, models shown, its line clicked, OK.
TEST_F(ModelSlipTest, ChoosingAPresentationToLookAtLeavesTheFileUnmodified)
{
    doc->SetModifiedFlag(0);
    int models = 0;
    for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
        const CGraList* model = doc->GetPresentation(slot);
        if (model == nullptr || !model->IsModel())
            continue;
        ++models;
        State state(*doc);
        CChoixPresentationDlg dialog(state);
        dialog.show();
        auto* shown = Control<QCheckBox>(dialog, State::kModels);
        if (!shown->isChecked())
            QTest::mouseClick(shown, Qt::LeftButton);
        const auto& items = state.Items();
        const auto row = std::find_if(items.begin(), items.end(),
                                      [slot](const State::Item& item) { return item.slot == slot; });
        ASSERT_NE(row, items.end());
        Control<QListWidget>(dialog, State::kList)->setCurrentRow(int(row - items.begin()));
        dialog.accept();
        CDuzazoreDoc::PresentationChoice choice = state.TakeAnswer();
        EXPECT_TRUE(choice.replaced.empty()) << model->GetName().GetText(0, 0);
        ASSERT_EQ(doc->ChoosePresentation(std::move(choice)), 1);
        EXPECT_EQ(doc->GetCurrentPresentationSlot(), slot);
        EXPECT_FALSE(doc->IsModified()) << model->GetName().GetText(0, 0);
    }
    EXPECT_GT(models, 1);
}

TEST_F(ModelSlipTest, ReplaceQuestionNamesThePresentation)
{
    const CGraList& slip = *doc->GetPresentation(PaySlipSlot());
    CRemplacePresentationState state("Fiche mensuelle", slip, slip);
    CRemplacePresentationDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Shot(dialog, "dialog-262");
    EXPECT_EQ(Control<QLabel>(dialog, CRemplacePresentationState::kQuestion)->text(),
              "Remplace la présentation\nFiche mensuelle ?");
    EXPECT_EQ(Control<QPushButton>(dialog, CRemplacePresentationState::kCompare)->isEnabled(),
              state.CanCompare());
    QTest::mouseClick(Control<QPushButton>(dialog, CRemplacePresentationState::kNo), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), CRemplacePresentationState::kNo);
}

}  // namespace
