// Dialogs 170 and 224 as a user drives them, and dialog 103's default.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDivisionPeriodesState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CJoursFeriesState.h"
#include "duzazore/document/CSuppressionEmployeState.h"
#include "duzazore/document/ui/CDivisionPeriodesDlg.h"
#include "duzazore/document/ui/CJoursFeriesDlg.h"
#include "duzazore/document/ui/CSuppressionEmployeDlg.h"

namespace {

void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

template <class Widget> Widget* Control(QWidget& dialog, int id)
{
    return dialog.findChild<Widget*>(QString::number(id));
}

QStringList Lines(QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

class PeriodDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        m_doc.SetYear(2024);
        m_doc.GetPeriods().ResetPeriods(CPeriodTable::kTwelveMonths, m_doc.GetYearFirstDay());
    }
    void TearDown() override { CLangState::Instance().Reset(); }

    CDuzazoreDoc m_doc;
};

TEST_F(PeriodDialogsTest, PeriodDialogShiftsLaterPeriodsAndOffersTheDivisions)
{
    using State = CDivisionPeriodesState;
    State state(m_doc);
    CDivisionPeriodesDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Shot(dialog, "dialog-170");
    auto* list = Control<QListWidget>(dialog, State::kList);
    ASSERT_EQ(list->count(), 12);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_FALSE(Control<QLineEdit>(dialog, State::kEnd)->isEnabled());
    list->setCurrentRow(2);
    QLineEdit* start = Control<QLineEdit>(dialog, State::kStart);
    EXPECT_EQ(start->text(), "01.03.2024");
    start->setText("15.3.2024");
    emit start->editingFinished();  // the field is left
    EXPECT_EQ(start->text(), "15.03.2024");
    EXPECT_EQ(list->item(3)->text(), "15.04.2024  Avril");
    list->setCurrentRow(1);
    EXPECT_EQ(Control<QLineEdit>(dialog, State::kLength)->text(), "44");
    EXPECT_EQ(Control<QLineEdit>(dialog, State::kEnd)->text(), "14.03.2024");
    // "paie les vacances" carries "y compris mois courant".
    auto* holidays = Control<QCheckBox>(dialog, State::kHolidays);
    auto* currentMonth = Control<QCheckBox>(dialog, State::kCurrentMonth);
    EXPECT_FALSE(currentMonth->isEnabled());
    holidays->click();
    EXPECT_TRUE(currentMonth->isEnabled());
    EXPECT_TRUE(currentMonth->isChecked());

    auto* division = Control<QComboBox>(dialog, State::kDivision);
    ASSERT_EQ(division->count(), CPeriodTable::kDivisionCount);
    division->setCurrentIndex(CPeriodTable::kThirteenMonths);
    emit division->activated(CPeriodTable::kThirteenMonths);
    ASSERT_EQ(list->count(), 13);
    list->setCurrentRow(12);
    EXPECT_EQ(start->text(), "01.01.2025");
    EXPECT_EQ(Control<QLineEdit>(dialog, State::kEnd)->text(), "01.01.2025");
    EXPECT_TRUE(Control<QCheckBox>(dialog, State::kThirteenth)->isChecked());
    emit division->activated(CPeriodTable::kWeekly);
    EXPECT_FALSE(Control<QPushButton>(dialog, State::kAdd)->isEnabled());
    Shot(dialog, "dialog-170-weeks");
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(state.Table().GetPeriodCount(), 52);
}

TEST_F(PeriodDialogsTest, HolidayDialogKeepsTheListInOrderOfDay)
{
    using State = CJoursFeriesState;
    State state(m_doc);
    CJoursFeriesDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = Control<QListWidget>(dialog, State::kList);
    EXPECT_EQ(Lines(list), QStringList{"01.01.2024  nouveau"});
    Control<QPushButton>(dialog, State::kAdd)->click();
    EXPECT_EQ(Lines(list), (QStringList{"01.01.2024  nouveau", "02.01.2024  nouveau"}));
    EXPECT_EQ(list->currentRow(), 1);
    QLineEdit* name = Control<QLineEdit>(dialog, State::kName);
    EXPECT_EQ(name->selectedText(), "nouveau");
    name->setText(QString::fromUtf8("Fête nationale"));  // typed: no key clicks for accents
    emit name->textEdited(name->text());
    QLineEdit* date = Control<QLineEdit>(dialog, State::kDate);
    date->selectAll();
    QTest::keyClicks(date, "1.8.2024");
    EXPECT_EQ(Lines(list),
              (QStringList{"01.01.2024  nouveau", QString::fromUtf8("01.08.2024  Fête nationale")}));
    list->setCurrentRow(0);
    EXPECT_EQ(name->text(), "nouveau");
    date->selectAll();
    QTest::keyClicks(date, "25.12.2024");
    EXPECT_EQ(list->currentRow(), 1);
    Shot(dialog, "dialog-224");
    Control<QPushButton>(dialog, 1)->click();
    const CHolidayTable& stored = state.Holidays();
    ASSERT_EQ(stored.GetCount(), 2);
    EXPECT_EQ(stored.Get(0).name, "F\xEAte nationale");
    EXPECT_EQ(stored.Get(1).name, "nouveau");
}

TEST_F(PeriodDialogsTest, DeletingAnEmployeeIsCancelledByDefault)
{
    CSuppressionEmployeState state("MULLER Anne");
    CSuppressionEmployeDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Shot(dialog, "dialog-103");
    EXPECT_EQ(Control<QLabel>(dialog, CSuppressionEmployeState::kName)->text(), "MULLER Anne");
    EXPECT_TRUE(Control<QPushButton>(dialog, 2)->isDefault());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
