// December's salaries are paid (the payment file written) when the clerk
// of a firm corrects Urs Keller's December in German: « Lohn des Monats »,
// 22'100.00 typed over 22'000.00 in « Monatslohn », OK. The form says the
// salary was paid and what the bank was sent; OK asks before changing it,
// saying that the difference is not paid by itself.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "duzazore/entry/ui/tests/FormCells.h"
#include "duzazore/entry/ui/tests/GermanModelFormTest.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;
using formcells::Cell;
using formcells::SlotOf;
using formcells::TypeOver;

constexpr int kPaidFormDecember = 11;
constexpr int kMsgPaidAmountChanges = 47372;
constexpr int kMsgPaidSalaryChanges = 47373;
constexpr const char* kMonthlySalary = "Monatslohn";

class PaidSalaryFormTest : public GermanModelFormTest {
protected:
    void SetUp() override
    {
        GermanModelFormTest::SetUp();
        EnterDate("NAISSANC", 1985, 3, 12);
        Enter("SALMENSD", 22000);
        MakeMonths(0, 11);
        doc->SetCurrentEmployeePeriod(0, kPaidFormDecember);
    }
    // What the payment writing its file marks: the salary payment's bit.
    void PayDecember()
    {
        CDTADef* def = doc->GetPaymentDefs();
        ASSERT_NE(def, nullptr);
        ASSERT_TRUE(def->GetSalaryPayment());
        const uint32_t bit = def->GetMarkerBit(employee, kPaidFormDecember);
        employee->SetValue(Fract64(int64_t(bit)), SpecialFieldId(kSpecialPaid), kPaidFormDecember, 0);
    }
    // « Lohn des Monats » on December; the script plays the clerk's part
    // on the shown form.
    void OpenDecember(int answer, const std::function<void(CDataSheetDlg&)>& script)
    {
        norvale::testing::TestUi().ExpectDialog(CDataSheet::kTemplate, answer, [&](platform::DialogState& s) {
            CDataSheetDlg dialog(dynamic_cast<CDataSheet&>(s));
            dialog.show();
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            script(dialog);
        });
        CDataFormCommands(*doc, nullptr, false).OnSalaireDuMois();
    }
    static QLineEdit* MonthlySalaryBox(CDataSheetDlg& dialog)
    {
        const int slot = SlotOf(dialog, kMonthlySalary);
        return slot < 0 ? nullptr : Cell<QLineEdit>(dialog, slot, 6);
    }
    static void PressOk(CDataSheetDlg& dialog) { dialog.findChild<QPushButton*>("1")->click(); }
};

// Paid 22'000.00 gross, December's amount to pay as the bank got it. At
// 22'100.00 the 100.00 more pays 100.00 - 5.30 % AHV/IV/EO = 94.70 more:
// the year's ALV ceiling of 148'200 was passed in July (7 x 22'000 =
// 154'000), and the month's NBU and KTG ceilings are below 22'000.
TEST_F(PaidSalaryFormTest, APaidSalarysFormSaysSoAndOkAsksBeforeChangingIt)
{
    PayDecember();
    const Fract64 paid = Read("XHBO4TKI", kPaidFormDecember);
    const std::string paidText = Fract64ToText(paid, 1, 2, false, false);
    auto& ui = norvale::testing::TestUi();
    OpenDecember(platform::kOk, [&](CDataSheetDlg& dialog) {
        const auto* notice = dialog.findChild<QLabel*>("47370");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text().toStdString(),
                  "Lohn ausbezahlt: " + paidText +
                      " für Dezember überwiesen. Eine Differenz aus einer Änderung wird nicht von selbst "
                      "ausbezahlt.");
        QLineEdit* box = MonthlySalaryBox(dialog);
        ASSERT_NE(box, nullptr);
        TypeOver(box, "22100");
        Shot(dialog, "paid-december-form");
        // "Nein": the form stays open, the salary as it was paid.
        ui.ExpectMessage(kMsgPaidAmountChanges, platform::kNo);
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Read("X2TOKC4Y", kPaidFormDecember), Fract64(22000));
        EXPECT_EQ(Read("XHBO4TKI", kPaidFormDecember), paid);
        // "Ja": the salary changes.
        ui.ExpectMessage(kMsgPaidAmountChanges, platform::kYes);
        PressOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    const std::vector<platform::MessageBoxRequest> boxes = ui.Boxes();
    ASSERT_FALSE(boxes.empty());
    const std::string& question = boxes.back().text;
    // Windows-1252: "\xFC" is "ü".
    const std::string ue = "\xFC";
    for (const std::string& part : {paidText + " " + ue + "berwiesen", std::string("Die Differenz von 94.70"),
                                    "KELLER Urs f" + ue + "r Dezember"})
        EXPECT_NE(question.find(part), std::string::npos) << part << "\n" << question;
    EXPECT_EQ(Read("X2TOKC4Y", kPaidFormDecember), Fract64(22100));
    EXPECT_EQ(Read("XHBO4TKI", kPaidFormDecember), paid + Fract64(9470, 2));
    // Still counted as paid: the difference is the clerk's to pay.
    Fract64 markers;
    employee->GetValue(markers, SpecialFieldId(kSpecialPaid), kPaidFormDecember, 0);
    EXPECT_NE(markers, Fract64(0));
}

// Paid by a payment the file no longer defines (its marker is not the
// salary payment's): the form and the question say it was paid without an
// amount, which the program cannot know.
TEST_F(PaidSalaryFormTest, PaidByAPaymentNoLongerDefinedSaysSoWithoutAnAmount)
{
    employee->SetValue(Fract64(1 << 5), SpecialFieldId(kSpecialPaid), kPaidFormDecember, 0);
    auto& ui = norvale::testing::TestUi();
    OpenDecember(platform::kOk, [&](CDataSheetDlg& dialog) {
        const auto* notice = dialog.findChild<QLabel*>("47370");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text().toStdString(),
                  "Lohn für Dezember ausbezahlt. Eine Differenz aus einer Änderung wird nicht von selbst "
                  "ausbezahlt.");
        QLineEdit* box = MonthlySalaryBox(dialog);
        ASSERT_NE(box, nullptr);
        TypeOver(box, "22100");
        ui.ExpectMessage(kMsgPaidSalaryChanges, platform::kYes);
        PressOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(Read("X2TOKC4Y", kPaidFormDecember), Fract64(22100));
}

// The form asks only where a paid salary would change: a salary not paid
// changes without a word, and a paid one left as it was ends with OK.
TEST_F(PaidSalaryFormTest, NoQuestionForASalaryNotPaidOrAPaidOneLeftAsItWas)
{
    struct Case {
        const char* what;
        bool paid;
        const char* typed;  // nullptr: nothing typed
    };
    for (const Case c :
         {Case{"not paid, corrected", false, "22100"}, Case{"paid, looked at only", true, nullptr}}) {
        SCOPED_TRACE(c.what);
        if (c.paid)
            PayDecember();
        const Fract64 monthly = Read("X2TOKC4Y", kPaidFormDecember);
        const Fract64 toPay = Read("XHBO4TKI", kPaidFormDecember);
        OpenDecember(platform::kOk, [&](CDataSheetDlg& dialog) {
            const auto* notice = dialog.findChild<QLabel*>("47370");
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->isVisible(), c.paid);
            if (c.typed != nullptr) {
                QLineEdit* box = MonthlySalaryBox(dialog);
                ASSERT_NE(box, nullptr);
                TypeOver(box, c.typed);
            }
            PressOk(dialog);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        });
        EXPECT_TRUE(norvale::testing::TestUi().Boxes().empty());
        if (c.typed != nullptr) {
            EXPECT_EQ(Read("X2TOKC4Y", kPaidFormDecember), Fract64(22100));
        } else {
            EXPECT_EQ(Read("X2TOKC4Y", kPaidFormDecember), monthly);
            EXPECT_EQ(Read("XHBO4TKI", kPaidFormDecember), toPay);
        }
    }
}

}  // namespace
