// A salary whose amount to pay comes out below zero, as a household's
// young employee's when an advance is taken back from a month of 20.00:
// the clerk is told before it is made, by "Fait tous les salaires du mois"
// and by the month's salary form (its OK pressed in the real window).
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/ModelDocument.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;

constexpr int kNegativeMarch = 2;
constexpr int kMsgNegativeOne = 47300;
constexpr int kMsgNegativeList = 47301;

// Born in 2005: young until the end of 2030. Paid 60.00 in January and in
// February, then 20.00 in March (12 x 60.00 = 720.00 foreseen, 140.00 in
// the year: within the 750 of a young employee of a private household, no
// AVS); March takes back an advance of 50.00, so it pays 20.00 - 50.00 =
// -30.00.
class NegativeAmountToPayTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        ASSERT_TRUE(BuildModelDocument(*doc, platform::ProgramFolder() + "/resources/salaires/model", 2027));
        young = docbuild::AddEmployee(*doc, 1, "Rochat", "Elsa");
        Enter("SEXEEMPL", 1, -1);
        int32_t born = 0;
        ASSERT_EQ(DateToDayNumber(2005, 5, 3, born), 0);
        Enter("NAISSANC", born, -1);
        Enter("EXCEPAVS", 1, -1);  // a private household
        for (const int month : {0, 1}) {
            Enter("X2TOKC4Y", 60, month);
            ASSERT_EQ(doc->MakeMonthSalaries(month, -1, PayDay(month)), 1);
        }
        Enter("X2TOKC4Y", 20, kNegativeMarch);
        Enter("AVANCESA", 50, kNegativeMarch);
    }
    void TearDown() override
    {
        doc.reset();
        PayrollStateTest::TearDown();
    }
    FieldId Field(const char* ident) const
    {
        return MakeFieldId(doc->GetRubriqueTable()->FindById(ident)->GetNumero(), kValeur);
    }
    void Enter(const char* ident, int32_t value, int period)
    {
        young->SetValue(Fract64(value), Field(ident), period, 0);
    }
    Fract64 Paid(int period) const
    {
        Fract64 value;
        young->GetValue(value, Field("XHBO4TKI"), period, 0);
        return value;
    }
    static int32_t PayDay(int month)
    {
        int32_t day = 0;
        DateToDayNumber(2027, month + 1, 25, day);
        return day;
    }
    void MakeAllOfMarch(int answer)
    {
        auto& ui = norvale::testing::TestUi();
        ui.ExpectDialog(CFaireTousState::kTemplate, platform::kOk, [](platform::DialogState& s) {
            dynamic_cast<CFaireTousState&>(s).ChoosePeriod(kNegativeMarch);
        });
        ui.ExpectMessage(kMsgNegativeList, answer);
        CDataFormCommands(*doc, nullptr, false).DoAllSalaries();
    }

    std::unique_ptr<CDuzazoreDoc> doc;
    CValueSet* young = nullptr;
};

TEST_F(NegativeAmountToPayTest, MakingAllSalariesAsksBeforeMakingOneThatPaysLessThanNothing)
{
    std::vector<CDuzazoreDoc::NegativePay> negative;
    EXPECT_EQ(doc->MakeMonthSalaries(kNegativeMarch, -1, PayDay(kNegativeMarch), {}, nullptr, &negative), 0);
    ASSERT_EQ(negative.size(), 1u);
    EXPECT_EQ(negative[0].employee, young);
    EXPECT_EQ(negative[0].amount, Fract64(-3000, 2));
    EXPECT_FALSE(young->HasSalary(kNegativeMarch));

    // "Non": March is not made.
    MakeAllOfMarch(platform::kNo);
    EXPECT_FALSE(young->HasSalary(kNegativeMarch));
    const std::vector<platform::MessageBoxRequest> boxes = norvale::testing::TestUi().Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find("ROCHAT Elsa : -30.00"), std::string::npos) << boxes.back().text;
    // "Oui": it is made, and the payment leaves it out as before.
    MakeAllOfMarch(platform::kYes);
    ASSERT_TRUE(young->HasSalary(kNegativeMarch));
    EXPECT_EQ(Paid(kNegativeMarch), Fract64(-3000, 2));
}

TEST_F(NegativeAmountToPayTest, TheMonthsSalaryFormAsksAtOk)
{
    doc->SetCurrentEmployeePeriod(0, kNegativeMarch);
    auto& ui = norvale::testing::TestUi();
    ui.ExpectDialog(CDataSheet::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& sheet = dynamic_cast<CDataSheet&>(s);
        CDataSheetDlg dialog(sheet);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // "Non" keeps the form open; "Oui" makes the salary.
        ui.ExpectMessage(kMsgNegativeOne, platform::kNo);
        dialog.findChild<QPushButton*>("1")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ui.ExpectMessage(kMsgNegativeOne, platform::kYes);
        dialog.findChild<QPushButton*>("1")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    CDataFormCommands(*doc, nullptr, false).OnSalaireDuMois();
    const std::vector<platform::MessageBoxRequest> boxes = ui.Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find("-30.00"), std::string::npos) << boxes.back().text;
    ASSERT_TRUE(young->HasSalary(kNegativeMarch));
    EXPECT_EQ(Paid(kNegativeMarch), Fract64(-3000, 2));
}

}  // namespace
