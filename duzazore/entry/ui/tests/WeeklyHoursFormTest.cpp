// The employee's own form, in the simplified mode, takes the weekly hours
// that leave out the AANP: someone working under 8 hours a week for the
// employer is not insured against non-occupational accidents, while the
// employer's AAP stays. Typed as a clerk types them, in the shipped model's
// form; the month's salaries and the certificate's box 9 follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "duzazore/entry/ui/tests/FormCells.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestUi.h"

namespace {

using formcells::Cell;

constexpr int kYearMonths = 12;

Fract64 Chf(int64_t centimes)
{
    return Fract64(centimes, 2);
}

class WeeklyHoursFormTest : public PayrollStateTest {
protected:
    // The shipped model's file of 2027, the company's accident rates typed
    // (AANP 1.2 %, AAP 0.8 %), and a shop's part-timer at 26 h a month x
    // 32.00 + 8.33 % holiday pay = 832.00 + 69.31 = 901.31.
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        ASSERT_TRUE(doc->LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
        ASSERT_EQ(doc->IsCompleteMode(), 0);
        doc->SetYear(2027);
        doc->GetPeriods().ShiftPeriodsToYear(2027);
        doc->EnsureUngroupedGroup();
        doc->GetCompany()->SetValue(Fract64(12, 1), Field("TAUXLAAE"), -1, 0);
        doc->GetCompany()->SetValue(Fract64(8, 1), Field("TAUXLAAE", rub::kEValeur), -1, 0);
        NewPartTimer(1);
    }
    // The part-timer of that number, the employee the forms open on.
    void NewPartTimer(int number)
    {
        employee = docbuild::AddEmployee(*doc, number, "Favre", "Lea");
        employee->SetValue(Fract64(1), rub::SpecialFieldId(rub::kSpecialSex), -1, 0);
        int32_t born = 0;
        ASSERT_EQ(DateToDayNumber(1985, 5, 20, born), 0);
        employee->SetValue(Fract64(born), Field("NAISSANC"), -1, 0);
        employee->SetValue(Fract64(32), Field("TAUXHORD"), -1, 0);
        employee->SetValue(Chf(833), Field("TXVACANC"), -1, 0);
        for (int e = 0; e < doc->GetEmployeeCount(); ++e) {
            if (doc->GetEmployee(e) == employee)
                doc->SetCurrentEmployeePeriod(e, 0);
        }
    }
    void TearDown() override
    {
        doc.reset();
        PayrollStateTest::TearDown();
    }
    rub::FieldId Field(const char* ident, int k = rub::kValeur) const
    {
        return rub::MakeFieldId(doc->GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    Fract64 Read(const char* ident, int period, int k = rub::kValeur) const
    {
        Fract64 v;
        employee->GetValue(v, Field(ident, k), period, 0);
        return v;
    }
    // The employee's data form in its window, from January, the clerk's
    // script run on it and OK pressed.
    void EmployeeData(const std::function<void(CDataSheetDlg&)>& script)
    {
        norvale::testing::TestUi().ExpectDialog(CDataSheet::kTemplate, platform::kOk,
                                                [&](platform::DialogState& s) {
                                                    CDataSheetDlg dialog(dynamic_cast<CDataSheet&>(s));
                                                    dialog.show();
                                                    QApplication::setActiveWindow(&dialog);
                                                    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                                                    script(dialog);
                                                    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
                                                    EXPECT_EQ(dialog.result(), QDialog::Accepted);
                                                });
        CDataFormCommands(*doc, nullptr, false).OnEmployeeData(false);
    }
    // The box of the row so labelled on the Engagement page, paged to.
    static QLineEdit* EngagementBox(CDataSheetDlg& dialog, const QString& label)
    {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        return Box(dialog, label);
    }
    static QLineEdit* Box(CDataSheetDlg& dialog, const QString& label)
    {
        for (int page = 0; page < 4; ++page) {
            for (int slot = 0; slot < CDataSheet::kMaxSlots; ++slot) {
                const QLabel* shown = Cell<QLabel>(dialog, slot, 1);
                if (shown != nullptr && shown->isVisible() &&
                    shown->text().remove(QChar(0x26)).startsWith(label))
                    return Cell<QLineEdit>(dialog, slot, 6);
            }
            QTest::keyClick(dialog.focusWidget(), Qt::Key_PageDown);
        }
        return nullptr;
    }
    static void TypeInto(CDataSheetDlg& dialog, QLineEdit* box, const char* text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (const char* folder = std::getenv("NORVALE_SHOTS"))
            dialog.grab().save(QString(folder) + "/weekly-hours-" + text + ".png");
    }
    // The employee's amount of the certificate's box 9 for the period.
    Fract64 CertificateBoxNine(int period)
    {
        std::string tokens;
        int errorPos = -1;
        EXPECT_EQ(CompileCalc(nullptr, doc->GetRubriqueTable(), "CUMUL(\"9.\")", tokens, errorPos), 1);
        Fract64 number;
        std::string text;
        EvaluateCalcToText(tokens, employee, number, text, period, nullptr, 0, false);
        return number;
    }

    std::unique_ptr<CDuzazoreDoc> doc;
    CValueSet* employee = nullptr;
};

// The clerk types 6 hours a week on the Engagement page: every month's
// AANP is 0 instead of 901.31 x 1.2 % = 10.8157 -> 10.80 (129.60 in the
// year), the AAP 901.31 x 0.8 % = 7.2105 -> 7.20 stays (86.40 in the year),
// and the certificate's box 9 holds the year's AVS and AC only.
TEST_F(WeeklyHoursFormTest, SixHoursTypedLeaveOutTheAanpAndKeepTheAap)
{
    EmployeeData([](CDataSheetDlg& dialog) {
        QLineEdit* hours = EngagementBox(dialog, QString::fromUtf8("Heures de travail par semaine"));
        ASSERT_NE(hours, nullptr);
        TypeInto(dialog, hours, "6");
    });
    Fract64 yearAanp(0), yearAap(0), yearAvsAc(0), boxNine(0);
    for (int period = 0; period < kYearMonths; ++period) {
        SCOPED_TRACE(period);
        employee->SetValue(Fract64(26), Field("SALHORAI", rub::kQuantite), period, 0);
        ASSERT_EQ(doc->MakeMonthSalaries(period, -1, 0), 1);
        EXPECT_EQ(Read("QQ2AXE6I", period), Chf(90131));
        EXPECT_EQ(Read("HEURSEMA", period), Fract64(6));
        EXPECT_EQ(Read("DEDLAAEM", period, rub::kDeterminant), Chf(90131));
        yearAanp = yearAanp + Read("DEDLAAEM", period);
        yearAap = yearAap + Read("DEDLAAEM", period, rub::kEValeur);
        yearAvsAc = yearAvsAc + Read("DEDAVSAI", period) + Read("DEDACEMP", period);
        boxNine = boxNine + CertificateBoxNine(period);
    }
    EXPECT_EQ(yearAanp, Fract64(0));
    EXPECT_EQ(yearAap, Chf(8640));
    EXPECT_GT(yearAvsAc, Fract64(0));
    EXPECT_EQ(boxNine, yearAvsAc);
}

// The occupation rate typed instead: 15 % of the company's 42 hours a week
// are 6.30 hours, shown in the hours' row; 20 % are 8.40, insured.
TEST_F(WeeklyHoursFormTest, TheOccupationRateIsReadAgainstTheCompanysWeek)
{
    struct Case {
        const char* rate;
        const char* shown;
        Fract64 hours;
        int64_t aanp;  // centimes
    };
    int number = 1;
    for (const Case& c : {Case{"15", "6.30", Fract64(63, 1), 0}, Case{"20", "8.40", Fract64(84, 1), 1080}}) {
        SCOPED_TRACE(c.rate);
        NewPartTimer(++number);
        EmployeeData([&](CDataSheetDlg& dialog) {
            QLineEdit* rate = EngagementBox(dialog, QString::fromUtf8("Taux d'occupation"));
            ASSERT_NE(rate, nullptr);
            TypeInto(dialog, rate, c.rate);
            QLineEdit* hours = Box(dialog, QString::fromUtf8("Heures de travail par semaine"));
            ASSERT_NE(hours, nullptr);
            EXPECT_EQ(hours->text().trimmed(), c.shown);
        });
        employee->SetValue(Fract64(26), Field("SALHORAI", rub::kQuantite), 0, 0);
        ASSERT_EQ(doc->MakeMonthSalaries(0, -1, 0), 1);
        EXPECT_EQ(Read("HEURSEMA", 0), c.hours);
        EXPECT_EQ(Read("DEDLAAEM", 0), Chf(c.aanp));
        EXPECT_EQ(Read("DEDLAAEM", 0, rub::kEValeur), Chf(720));
    }
}

}  // namespace
