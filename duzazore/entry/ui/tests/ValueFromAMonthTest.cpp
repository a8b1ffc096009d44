// A withholding-tax tariff and a pension fund chosen for one month, as a
// clerk in German chooses them: from the month's cell, "Mitarbeiter ändern"
// (Ctrl+M), then the row itself or its month view ("..."), OK; the months
// are made with the month command. What is chosen for a month holds for the
// months after it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/tests/SingleAndMarriedTariffs.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/ui/tests/FormCells.h"
#include "duzazore/entry/ui/tests/GermanModelFormTest.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace valuefromamonth {

using namespace rub;
using formcells::Cell;
using formcells::SlotOf;
using formcells::TypeOver;

constexpr int kMarch = 2;
constexpr int kJune = 5;
constexpr int kJuly = 6;
constexpr int kSeptember = 8;
constexpr int kOctober = 9;
constexpr int kNovember = 10;
constexpr int kDecember = 11;

Fract64 Chf(int64_t centimes)
{
    return Fract64(centimes, 2);
}

class ValueFromAMonthTest : public GermanModelFormTest {
protected:
    // Born on 2 April 1990, as the form asks before it saves.
    void EnterBirthDate() { EnterDate("NAISSANC", 1990, 4, 2); }
    // From the month's cell (no salary made in it yet): Ctrl+M, the form's
    // script, OK.
    void ModifyFrom(int month, const FormScript& script)
    {
        doc->SetCurrentEmployeePeriod(0, month);
        ExpectForm(script);
        CDataFormCommands(*doc, nullptr, false).OnEmployeeData(false);
    }
    // Chooses the entry of the data in the list of the slot.
    static void Choose(CDataSheetDlg& dialog, int slot, int data)
    {
        auto* list = Cell<QComboBox>(dialog, slot, 8);
        ASSERT_NE(list, nullptr);
        const int index = list->findData(data);
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The certificate's box 12 of the year: the tax of every slip.
    Fract64 BoxTwelve() const
    {
        Fract64 total(0);
        for (int period = 0; period < 12; ++period)
            total = total + Read("IBOLVYNF", period);
        return total;
    }

    void EnterMarriedInJune();
    void ExpectC0NFromJuly();
    void RaiseAndMarriageTypedOnJulysData();
    void ExpectFundFromJune(bool monthView, int lastMade);
};

// 6,500.00 a month, the 13th in December, taxed at source with A0N from
// January; married in June, C0N chosen for July before July is made.
// Zurich's monthly model taxes each month at the bracket of its own salary:
// - January to June, A0N 6.50 %: 6,500.00 x 6.5 % = 422.50;
// - July to November, C0N 5.00 %: 325.00;
// - December, 13,000.00 with the 13th, C0N 11.50 %: 1,495.00 (A0N 13.00 %:
//   1,690.00);
// - box 12: 6 x 422.50 + 5 x 325.00 + 1,495.00 = 5,655.00 (not 6,240.00).
void ValueFromAMonthTest::EnterMarriedInJune()
{
    ImportSingleAndMarriedTariffs(*doc);
    Enter("SALMENSD", 6500);
    Enter("OZA6NX6H", 12);
    Enter("33FKL1EN", TariffSlot(*doc, "ZH2027-A0N"));
    EnterBirthDate();
}

void ValueFromAMonthTest::ExpectC0NFromJuly()
{
    for (int month = 0; month <= kNovember; ++month)
        EXPECT_EQ(Read("IBOLVYNF", month), Chf(month < kJuly ? 42250 : 32500)) << "month " << month + 1;
    EXPECT_EQ(Read("IBOLVYNF", kDecember, kQuantite), Fract64(1150, 2));
    EXPECT_EQ(Read("IBOLVYNF", kDecember), Chf(149500));
    EXPECT_EQ(BoxTwelve(), Chf(565500));
}

// January to June made, C0N chosen in the tariff's month view (August to
// November, without the carry, went back to A0N: 422.50).
TEST_F(ValueFromAMonthTest, TariffChosenForJulyTaxesJulyToDecember)
{
    EnterMarriedInJune();
    MakeMonths(0, kJune);

    ModifyFrom(kJuly, [&](CDataSheet& sheet, CDataSheetDlg& dialog) {
        const int slot = SlotOf(dialog, "Quellensteuertarif");
        ASSERT_GE(slot, 0);
        EXPECT_EQ(Cell<QLabel>(dialog, slot, 1)->text().toStdString(), "Quellensteuertarif (ab Juli) ");
        OpenMonthView(sheet, dialog, slot);
        Choose(dialog, kJuly + 1, TariffSlot(*doc, "ZH2027-C0N"));
        // The months after July show the tariff they will take.
        EXPECT_EQ(Cell<QComboBox>(dialog, kDecember + 1, 8)->currentText().toStdString(), "ZH2027-C0N");
        EXPECT_EQ(Cell<QComboBox>(dialog, kJune + 1, 8)->currentText().toStdString(), "ZH2027-A0N");
        Shot(dialog, "tariff-from-july");
        dialog.findChild<QPushButton*>("1")->click();  // leaves the month view
    });
    MakeMonths(kJuly, kDecember);
    ExpectC0NFromJuly();
}

// The marriage recorded ahead, January alone made: C0N chosen on the row of
// the data opened on July holds from July, February to June, made after it,
// keeping A0N, 422.50 each (C0N from February, after the last salary made,
// taxed them 325.00: 487.50 too little by June).
TEST_F(ValueFromAMonthTest, TariffChosenOnJulysFormAheadOfTheMonthsMadeHoldsFromJuly)
{
    EnterMarriedInJune();
    MakeMonths(0, 0);

    ModifyFrom(kJuly, [&](CDataSheet&, CDataSheetDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Daten von KELLER Urs - Juli 2027");
        const int slot = SlotOf(dialog, "Quellensteuertarif");
        ASSERT_GE(slot, 0);
        EXPECT_EQ(Cell<QLabel>(dialog, slot, 1)->text().toStdString(), "Quellensteuertarif (ab Juli) ");
        EXPECT_EQ(Cell<QComboBox>(dialog, slot, 8)->currentText().toStdString(), "ZH2027-A0N");
        Choose(dialog, slot, TariffSlot(*doc, "ZH2027-C0N"));
        Shot(dialog, "tariff-ahead-from-july");
    });
    MakeMonths(1, kDecember);
    ExpectC0NFromJuly();
}

// A fixed-term contract from 1 March, extended in June beyond three months:
// subject to the LPP from the extension, nothing for the months before (OPP
// 2 art. 1k). 6,000.00 a month, born in 1980 (47 in 2027: 7.5 % on each
// side), the model's fund chosen on the data opened on June, on the row
// (which says from which month it holds) or in its month view, the months
// up to lastMade made before:
// - the year's LPP salary: 10 months of 6,000.00 on 300 days, 72,000.00;
//   coordinated (72,000 - 26,460) = 45,540.00, 3,795.00 a month;
// - March to May nothing; June to December 3,795.00 x 7.5 % = 284.65 on
//   each side (June caught up March to May before: 15,180.00 coordinated,
//   1,138.50), and December settles nothing;
// - chosen in the month view, July to December keep the fund (it insured
//   June alone before);
// - with March alone made, April and May, made after the choice, stay
//   uninsured (the fund, placed after the last salary made, charged them
//   284.65 on each side).
void ValueFromAMonthTest::ExpectFundFromJune(bool monthView, int lastMade)
{
    int32_t born = 0;
    ASSERT_EQ(DateToDayNumber(1980, 5, 14, born), 0);
    Enter("NAISSANC", born);
    EnterDate("1OIJPME5", 2027, 3, 1);
    Enter("SALMENSD", 6000);
    MakeMonths(kMarch, lastMade);

    ModifyFrom(kJune, [&](CDataSheet& sheet, CDataSheetDlg& dialog) {
        const int slot = SlotOf(dialog, "BVG-Kasse");
        ASSERT_GE(slot, 0);
        EXPECT_EQ(Cell<QLabel>(dialog, slot, 1)->text().toStdString(), "BVG-Kasse (ab Juni) ");
        if (!monthView) {
            Choose(dialog, slot, 1);
            return;
        }
        OpenMonthView(sheet, dialog, slot);
        Choose(dialog, kJune + 1, 1);
        EXPECT_EQ(Cell<QComboBox>(dialog, kJune, 8)->currentIndex(), 0);  // May
        EXPECT_EQ(Cell<QComboBox>(dialog, kDecember + 1, 8)->currentData().toInt(), 1);
        Shot(dialog, "fund-from-june");
        dialog.findChild<QPushButton*>("1")->click();  // leaves the month view
    });
    MakeMonths(lastMade + 1, kDecember);

    for (int month = kMarch; month <= kDecember; ++month) {
        const Fract64 lpp = month < kJune ? Chf(0) : Chf(28465);
        EXPECT_EQ(Read("DEDLPPEM", month), lpp) << "month " << month + 1;
        EXPECT_EQ(Read("DEDLPPEM", month, kEValeur), lpp) << "month " << month + 1;
    }
    EXPECT_EQ(Read("DEDLPPEM", kJune, kDeterminant), Chf(379500));
    for (const int k : {kValeur, kEValeur})
        EXPECT_EQ(Read("REGULLPP", kDecember, k), Chf(0));
}

TEST_F(ValueFromAMonthTest, FundChosenOnJunesRowInsuresFromJuneWithoutCatchingUp)
{
    ExpectFundFromJune(false, kJune - 1);
}

TEST_F(ValueFromAMonthTest, FundChosenInTheMonthViewForJuneHoldsToDecember)
{
    ExpectFundFromJune(true, kJune - 1);
}

TEST_F(ValueFromAMonthTest, FundChosenOnJunesFormWithMarchAloneMadeLeavesAprilAndMayOut)
{
    ExpectFundFromJune(false, kMarch);
}

// 6,500.00 a month, A0N from January (Zurich, 6.50 %: 422.50); a permit C
// from October: in the tariff's month view, the fixed rate's entry (no
// tariff) chosen for October, with January to September made. October to
// December withhold nothing (the A0N carried on came back before: 422.50);
// box 12 9 x 422.50 = 3,802.50.
TEST_F(ValueFromAMonthTest, TariffEmptiedForOctoberEndsTheTaxAtSource)
{
    ImportSingleAndMarriedTariffs(*doc);
    Enter("SALMENSD", 6500);
    Enter("33FKL1EN", TariffSlot(*doc, "ZH2027-A0N"));
    EnterBirthDate();
    MakeMonths(0, kSeptember);

    ModifyFrom(kOctober, [&](CDataSheet& sheet, CDataSheetDlg& dialog) {
        const int slot = SlotOf(dialog, "Quellensteuertarif");
        ASSERT_GE(slot, 0);
        OpenMonthView(sheet, dialog, slot);
        Choose(dialog, kOctober + 1, CDataSheet::kListUndefined);
        EXPECT_EQ(Cell<QComboBox>(dialog, kSeptember + 1, 8)->currentText().toStdString(), "ZH2027-A0N");
        for (const int month : {kOctober, kDecember})
            EXPECT_EQ(Cell<QComboBox>(dialog, month + 1, 8)->currentData().toInt(),
                      CDataSheet::kListUndefined);
        Shot(dialog, "tariff-ended-october");
        dialog.findChild<QPushButton*>("1")->click();  // leaves the month view
    });
    MakeMonths(kOctober, kDecember);

    for (int month = 0; month <= kDecember; ++month)
        EXPECT_EQ(Read("IBOLVYNF", month), Chf(month < kOctober ? 42250 : 0)) << "month " << month + 1;
    EXPECT_EQ(BoxTwelve(), Chf(380250));
}

// A raise from 6,500.00 to 7,000.00 and a marriage (C0N), both from July,
// typed on July's data before any salary of the year is made; the twelve
// months then made. Zurich taxes each month at the bracket of its salary:
// - January to June, 6,500.00 at A0N 6.50 %: 422.50;
// - July to December, 7,000.00 at C0N 7.00 - 1.50 = 5.50 %: 385.00;
// - box 12: 6 x 422.50 + 6 x 385.00 = 4,845.00.
// Both were stored as the year's before: January paid 7,000.00, taxed
// 385.00.
void ValueFromAMonthTest::RaiseAndMarriageTypedOnJulysData()
{
    ModifyFrom(kJuly, [&](CDataSheet&, CDataSheetDlg& dialog) {
        const int agreed = SlotOf(dialog, "Vereinbarter Monatslohn");
        ASSERT_GE(agreed, 0);
        EXPECT_EQ(Cell<QLabel>(dialog, agreed, 1)->text().toStdString(),
                  "Vereinbarter Monatslohn (ab Juli) ");
        TypeOver(Cell<QLineEdit>(dialog, agreed, 6), "7000");
        const int tariff = SlotOf(dialog, "Quellensteuertarif");
        ASSERT_GE(tariff, 0);
        EXPECT_EQ(Cell<QLabel>(dialog, tariff, 1)->text().toStdString(), "Quellensteuertarif (ab Juli) ");
        Choose(dialog, tariff, TariffSlot(*doc, "ZH2027-C0N"));
    });
    MakeMonths(0, kDecember);
    for (int month = 0; month <= kDecember; ++month) {
        EXPECT_EQ(Read("X2TOKC4Y", month), Fract64(month < kJuly ? 6500 : 7000)) << "month " << month + 1;
        EXPECT_EQ(Read("IBOLVYNF", month), Chf(month < kJuly ? 42250 : 38500)) << "month " << month + 1;
    }
    EXPECT_EQ(BoxTwelve(), Chf(484500));
}

TEST_F(ValueFromAMonthTest, RaiseAndMarriageTypedOnJulysDataBeforeAnySalaryHoldFromJuly)
{
    ImportSingleAndMarriedTariffs(*doc);
    Enter("SALMENSD", 6500);
    Enter("33FKL1EN", TariffSlot(*doc, "ZH2027-A0N"));
    EnterBirthDate();
    RaiseAndMarriageTypedOnJulysData();
}

// The same in the file "Neues Jahr" made of 2026's, where the clerk records
// what is known of 2027 before its January is made.
TEST_F(ValueFromAMonthTest, RaiseAndMarriageTypedAheadInTheNewYearsFileHoldFromJuly)
{
    doc->SetYear(2026);
    doc->GetPeriods().ShiftPeriodsToYear(2026);
    ImportSingleAndMarriedTariffs(*doc);
    Enter("SALMENSD", 6500);
    Enter("33FKL1EN", TariffSlot(*doc, "ZH2027-A0N"));
    EnterBirthDate();
    MakeMonths(0, kDecember);

    const std::string folder = norvale::testing::MakeTestFolder("ahead-new-year");
    ASSERT_TRUE(doc->SaveFile(folder + "/Loehne 2026.sal6"));
    CDocumentContext& app = CDocumentContext::Get();
    app.pendingName = folder + "/Loehne 2026.sal6";
    app.currentDocumentYear = 2026;
    auto next = std::make_unique<CDuzazoreDoc>();
    ASSERT_TRUE(next->OnNewDocument([&](CDuzazoreDoc::NewFileDialog, CDuzazoreDoc::NewFileAnswers& answers) {
        answers.name = folder + "/Loehne 2027";
        return true;
    }));
    doc = std::move(next);
    employee = doc->GetEmployee(0);
    ASSERT_NE(employee, nullptr);
    ASSERT_EQ(doc->GetYear(), 2027);
    RaiseAndMarriageTypedOnJulysData();
}

// An entrant on 1 July, nothing made: July is his first month, and what is
// typed on its data is the year's, as on January's.
TEST_F(ValueFromAMonthTest, ValueTypedOnAnEntrantsFirstMonthIsTheYears)
{
    EnterDate("1OIJPME5", 2027, 7, 1);
    Enter("SALMENSD", 6500);
    EnterBirthDate();
    ModifyFrom(kJuly, [&](CDataSheet&, CDataSheetDlg& dialog) {
        const int agreed = SlotOf(dialog, "Vereinbarter Monatslohn");
        ASSERT_GE(agreed, 0);
        EXPECT_EQ(Cell<QLabel>(dialog, agreed, 1)->text().toStdString(), "Vereinbarter Monatslohn");
        TypeOver(Cell<QLineEdit>(dialog, agreed, 6), "7000");
    });
    EXPECT_EQ(Read("SALMENSD", -1), Fract64(7000));
}

}  // namespace valuefromamonth
