// A medical practice pays the 13th salary of 5,300 half in June and half in
// December: June is its period for the year, and once June's salary is
// made the clerk opens the employee's data from July's cell, opens the
// month view of "Période du 13e salaire" ("...") and types December's
// number for July, which holds for the months after it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/ModelDocument.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "duzazore/entry/ui/tests/FormCells.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;
using formcells::Cell;
using formcells::SlotOf;

constexpr int kThirteenthJune = 5;
constexpr int kThirteenthJuly = 6;
constexpr int kThirteenthDecember = 11;

class ThirteenthPeriodMonthViewTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        ASSERT_TRUE(BuildModelDocument(*doc, platform::ProgramFolder() + "/resources/salaires/model", 2027));
        AddAssistant(1, "Julie");
    }
    // An assistant at 5,300 a month, the 13th in June for the year.
    void AddAssistant(int number, const char* firstName)
    {
        assistant = docbuild::AddEmployee(*doc, number, "Favre", firstName);
        int32_t born = 0;
        ASSERT_EQ(DateToDayNumber(1990, 4, 2, born), 0);
        assistant->SetValue(Fract64(born), Field("NAISSANC"), -1, 0);
        assistant->SetValue(Fract64(0), Field("SEXEEMPL"), -1, 0);
        assistant->SetValue(Fract64(5300), Field("SALMENSD"), -1, 0);
        assistant->SetValue(Fract64(6), Field("OZA6NX6H"), -1, 0);
    }
    void TearDown() override
    {
        doc.reset();
        PayrollStateTest::TearDown();
    }
    FieldId Field(const char* ident, int k = kValeur) const
    {
        return MakeFieldId(doc->GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    Fract64 Read(const char* ident, int period, int mode = 0) const
    {
        Fract64 value;
        assistant->GetValue(value, Field(ident), period, mode);
        return value;
    }
    // From July's cell, July not made yet: the employee's data, then the
    // month view of the 13th's period, where the script types.
    void MonthViewFromJuly(int employee, const std::function<void(CDataSheetDlg&)>& script)
    {
        doc->SetCurrentEmployeePeriod(employee, kThirteenthJuly);
        auto& ui = norvale::testing::TestUi();
        ui.ExpectDialog(CDataSheet::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            auto& sheet = dynamic_cast<CDataSheet&>(s);
            CDataSheetDlg dialog(sheet);
            dialog.show();
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            const int slot = SlotOf(dialog, QString::fromUtf8("Période du 13e salaire"));
            ASSERT_GE(slot, 0);
            for (QToolButton* link : dialog.findChildren<QToolButton*>("link")) {
                if (link->property("slot").toInt() == slot)
                    link->click();
            }
            ASSERT_TRUE(sheet.InPeriodView());
            script(dialog);
            if (const char* folder = std::getenv("NORVALE_SHOTS"))
                dialog.grab().save(QString(folder) + "/thirteenth-period-month-view.png");
            dialog.findChild<QPushButton*>("1")->click();  // leaves the month view
            EXPECT_FALSE(sheet.InPeriodView());
            dialog.findChild<QPushButton*>("1")->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        });
        CDataFormCommands(*doc, nullptr, false).OnEmployeeData(false);
    }
    // Types over July's box of the month view (slot 0 is the whole year).
    static void TypeForJuly(CDataSheetDlg& dialog, const QString& text)
    {
        QLineEdit* july = Cell<QLineEdit>(dialog, kThirteenthJuly + 1, 6);
        ASSERT_TRUE(july != nullptr && !july->isReadOnly());
        july->setFocus();
        july->selectAll();
        QTest::keyClicks(july, text);
        Cell<QLineEdit>(dialog, kThirteenthJuly + 2, 6)->setFocus();
    }

    std::unique_ptr<CDuzazoreDoc> doc;
    CValueSet* assistant = nullptr;
};

// June's share typed, 2,650.00: December pays the rest of the year's 5,300,
// 5,300.00 - 2,650.00 = 2,650.00. Nothing typed: June pays the whole 5,300.00
// and December nothing. The months between pay none: 12 typed for July
// holds for August to December (it held for July alone, and December at 6
// paid no 13th at all).
TEST_F(ThirteenthPeriodMonthViewTest, DecemberTypedForJulyHoldsForTheMonthsAfter)
{
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "June's share typed" : "nothing typed");
        if (!typed) {
            AddAssistant(2, "Line");
        } else {
            assistant->SetValue(Fract64(2650), Field("TREIZIEM"), kThirteenthJune, 0);
        }
        const int employee = typed ? 0 : 1;
        for (int period = 0; period <= kThirteenthJune; ++period)
            ASSERT_EQ(doc->MakeMonthSalaries(period, -1, 0), 1);
        EXPECT_EQ(Read("TREIZIEM", kThirteenthJune), Fract64(typed ? 2650 : 5300));
        MonthViewFromJuly(employee, [&](CDataSheetDlg& dialog) {
            TypeForJuly(dialog, "12");
            // The months after July show the period carried from it.
            for (int month = kThirteenthJuly + 1; month <= kThirteenthDecember; ++month)
                EXPECT_EQ(Cell<QLineEdit>(dialog, month + 1, 6)->text().toStdString(), "12")
                    << "month " << month + 1;
        });
        for (int period = kThirteenthJuly; period <= kThirteenthDecember; ++period)
            ASSERT_EQ(doc->MakeMonthSalaries(period, -1, 0), 1);
        for (int period = kThirteenthJuly; period < kThirteenthDecember; ++period) {
            EXPECT_EQ(Read("OZA6NX6H", period, CDataBlock::kCarryForward), Fract64(12)) << period;
            EXPECT_TRUE(Read("TREIZIEM", period).IsNaN()) << period;
        }
        if (typed) {
            EXPECT_EQ(Read("TREIZIEM", kThirteenthDecember), Fract64(2650));
        } else {
            EXPECT_TRUE(Read("TREIZIEM", kThirteenthDecember).IsNaN());
        }
    }
}

// In a year in 13 periods, the 13th pays the 13th salary and has no days of
// its own (it starts on 1 January 2028, after the year it closes): its
// salary form is titled with the period table's name and the year it pays,
// "13ème mois 2027"; December keeps its month.
TEST_F(ThirteenthPeriodMonthViewTest, ThirteenthPeriodsFormIsTitledWithItsNameInItsYear)
{
    int32_t newYear = 0;
    ASSERT_EQ(DateToDayNumber(2027, 1, 1, newYear), 0);
    ASSERT_TRUE(doc->GetPeriods().ResetPeriods(CPeriodTable::kThirteenMonths, newYear));
    assistant->SetValue(Fract64(13), Field("OZA6NX6H"), -1, 0);
    constexpr int kThirteenth = 12;
    for (int period = 0; period <= kThirteenth; ++period)
        ASSERT_EQ(doc->MakeMonthSalaries(period, -1, 0), 1) << period;
    for (const auto& [period, title] :
         {std::pair{kThirteenthDecember, "Salaire de FAVRE Julie - décembre 2027"},
          std::pair{kThirteenth, "Salaire de FAVRE Julie - 13ème mois 2027"}}) {
        doc->SetCurrentEmployeePeriod(0, period);
        norvale::testing::TestUi().ExpectDialog(CDataSheet::kTemplate, platform::kCancel,
                                                [&, title = title](platform::DialogState& s) {
                                                    CDataSheetDlg dialog(dynamic_cast<CDataSheet&>(s));
                                                    dialog.show();
                                                    EXPECT_EQ(dialog.windowTitle().toStdString(), title);
                                                });
        CDataFormCommands(*doc, nullptr, false).OnSalaireDuMois();
    }
}

}  // namespace
