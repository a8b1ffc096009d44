// Dialog 149 as a user drives it over the model's presentations.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/ui/CChoixImpressionDlg.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"

namespace {

using State = CChoixImpressionState;

template <class Widget> Widget* Control(QWidget& dialog, int id)
{
    return dialog.findChild<Widget*>(QString::number(id));
}

TEST_F(ModelSlipTest, PrintChoiceDialogOffersTheModelsAndNeedsASelection)
{
    doc->SetPrintPresentation(PaySlipSlot());
    State state(*doc);
    CChoixImpressionDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        dialog.grab().save(QString(folder) + "/dialog-149.png");
    auto* models = Control<QCheckBox>(dialog, State::kModels);
    EXPECT_TRUE(models->isChecked());
    auto* list = Control<QListWidget>(dialog, State::kList);
    ASSERT_GT(list->count(), 1);
    EXPECT_EQ(state.Choice().slot, PaySlipSlot());
    auto* forWhom = Control<QComboBox>(dialog, State::kForWhom);
    EXPECT_EQ(forWhom->itemText(0), "l'employé ...");
    auto* employee = Control<QComboBox>(dialog, State::kEmployee);
    EXPECT_TRUE(employee->isEnabled());
    EXPECT_EQ(employee->count(), 2);
    // Choosing "< choix d'un employé >" prints every employee.
    employee->setCurrentIndex(0);
    emit employee->activated(0);
    EXPECT_EQ(forWhom->currentIndex(), 1);
    EXPECT_EQ(Control<QComboBox>(dialog, State::kLanguage)->currentText(), "Automatique");

    // The model has no presentation of the user's own: OK keeps the dialog.
    models->setChecked(false);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(forWhom->count(), 0);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    models->setChecked(true);
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc->GetPrintPresentationSlot(), state.Choice().slot);
}

}  // namespace
