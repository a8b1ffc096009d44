// A raise or a fixed rate entered once the year's salaries are made, as the
// clerk of a garage enters it in German: from July's cell, "Mitarbeiter
// ändern" (Ctrl+M), "Editer" in the question about July's salary, then the
// value typed on its row or in its month view ("..."), OK.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <string>

#include "duzazore/document/CDocumentContext.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/entry/ui/CEmplDataChoiceDlg.h"
#include "duzazore/entry/ui/tests/FormCells.h"
#include "duzazore/entry/ui/tests/GermanModelFormTest.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;
using formcells::Cell;
using formcells::SlotOf;
using formcells::TypeOver;

constexpr int kJuly = 6;
constexpr int kSeptember = 8;
constexpr int kDecember = 11;
constexpr const char* kAgreed = "Vereinbarter Monatslohn";

class RaiseFromAMonthTest : public GermanModelFormTest {
protected:
    void SetUp() override
    {
        GermanModelFormTest::SetUp();
        EnterDate("NAISSANC", 1985, 3, 12);
        Enter("SALMENSD", 4800);
        Enter("OZA6NX6H", 12);  // the 13th paid in December
        MakeMonths(0, 11);
    }
    // From July's cell: Ctrl+M, "Editer", then the form's script.
    // With a blocked month, the notice the data give as they open comes
    // before the form.
    void ModifyFromJuly(const FormScript& script, bool blockedNotice = false)
    {
        doc->SetCurrentEmployeePeriod(0, kJuly);
        auto& ui = norvale::testing::TestUi();
        ui.ExpectDialog(CEmplDataChoiceState::kTemplate, platform::kOk, [](platform::DialogState& s) {
            auto& choice = dynamic_cast<CEmplDataChoiceState&>(s);
            CEmplDataChoiceDlg dialog(choice);
            dialog.show();
            dialog.findChild<QPushButton*>("1")->click();
            EXPECT_FALSE(choice.m_consult);
        });
        if (blockedNotice)
            ui.ExpectMessageText("gesperrt");
        ExpectForm(script);
        CDataFormCommands(*doc, nullptr, false).OnEmployeeData(false);
    }
};

// 4,800 raised to 5,000 from July. January to June keep 4,800; July to
// December pay 5,000. The 13th, a twelfth of the agreed salary of each
// month of entitlement paid in December: (6 x 4,800 + 6 x 5,000) / 12 =
// 4,900.00. December's gross 5,000 + 4,900 = 9,900.00. The new year starts
// at 5,000.
TEST_F(RaiseFromAMonthTest, RaiseTypedFromJulysCellPaysJulyToDecemberAndTheNewYear)
{
    struct Case {
        const char* way;
        bool monthView;
    };
    for (const Case c : {Case{"the agreed salary's row", false}, Case{"its month view", true}}) {
        SCOPED_TRACE(c.way);
        Enter("SALMENSD", 4800);
        for (int period = 0; period < 12; ++period)
            employee->SetValue(Fract64::NaN(), Field("SALMENSD"), period, 0);
        doc->RecalculateAllSalaries();
        ASSERT_EQ(Read("X2TOKC4Y", 11), Fract64(4800));
        ModifyFromJuly([&](CDataSheet& sheet, CDataSheetDlg& dialog) {
            const int slot = SlotOf(dialog, kAgreed);
            ASSERT_GE(slot, 0);
            // The row says from which month a typed value holds.
            EXPECT_EQ(Cell<QLabel>(dialog, slot, 1)->text().toStdString(),
                      "Vereinbarter Monatslohn (ab Juli) ");
            if (!c.monthView) {
                TypeOver(Cell<QLineEdit>(dialog, slot, 6), "5000");
                Shot(dialog, "raise-row");
                return;
            }
            OpenMonthView(sheet, dialog, slot);
            // Slot 0 is the whole year, then January: the months before July
            // keep the salaries made; July and the months after it take the raise.
            for (int month = 0; month < 12; ++month) {
                const QLineEdit* field = Cell<QLineEdit>(dialog, month + 1, 6);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->isReadOnly(), month < kJuly) << "month " << month + 1;
            }
            TypeOver(Cell<QLineEdit>(dialog, kJuly + 1, 6), "5000");
            Cell<QLineEdit>(dialog, kJuly + 2, 6)->setFocus();
            EXPECT_EQ(Cell<QLineEdit>(dialog, 12, 6)->text(), "5'000.00");
            Shot(dialog, "raise-month-view");
            dialog.findChild<QPushButton*>("1")->click();  // leaves the month view
            EXPECT_FALSE(sheet.InPeriodView());
        });
        for (int month = 0; month < 12; ++month)
            EXPECT_EQ(Read("X2TOKC4Y", month), Fract64(month < kJuly ? 4800 : 5000)) << "month " << month + 1;
        EXPECT_EQ(Read("TREIZIEM", 11), Fract64(490000, 2));
        EXPECT_EQ(Read("QQ2AXE6I", 11), Fract64(990000, 2));
    }

    // "Neues Jahr", the year's data taken over.
    const std::string folder = norvale::testing::MakeTestFolder("raise-new-year");
    ASSERT_TRUE(doc->SaveFile(folder + "/Loehne 2027.sal6"));
    CDocumentContext& app = CDocumentContext::Get();
    app.pendingName = folder + "/Loehne 2027.sal6";
    app.currentDocumentYear = 2027;
    CDuzazoreDoc next;
    ASSERT_TRUE(next.OnNewDocument([&](CDuzazoreDoc::NewFileDialog, CDuzazoreDoc::NewFileAnswers& answers) {
        answers.name = folder + "/Loehne 2028";
        return true;
    }));
    CValueSet* employee = next.GetEmployee(0);
    ASSERT_NE(employee, nullptr);
    ASSERT_EQ(employee->Calculate(0, kDonnee | kIndemnite | kDeduction | kBase,
                                  CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
              1);
    Fract64 january;
    employee->GetValue(january, Field("X2TOKC4Y"), 0, 0);
    EXPECT_EQ(january, Fract64(5000));
}

// September's salaries are blocked (the month was blocked after its
// payment) when the garage raises Urs from 4,800 to 5,000 from July. The
// form says so as it opens: September stays as it was made, the raise holds
// from July, and the salaries of July, August and October to December are
// made again; in the month view September takes nothing and says why. July,
// August and October to December pay 5,000.00, September 4,800.00.
TEST_F(RaiseFromAMonthTest, ARaiseFromJulyLeavesABlockedSeptemberAndSaysSo)
{
    ASSERT_EQ(doc->LockMonth(kSeptember), 1);
    auto& ui = norvale::testing::TestUi();
    ModifyFromJuly(
        [&](CDataSheet& sheet, CDataSheetDlg& dialog) {
            const int slot = SlotOf(dialog, kAgreed);
            ASSERT_GE(slot, 0);
            EXPECT_EQ(Cell<QLabel>(dialog, slot, 1)->text().toStdString(),
                      "Vereinbarter Monatslohn (ab Juli) ");
            OpenMonthView(sheet, dialog, slot);
            for (int month = 0; month < 12; ++month) {
                const QLineEdit* field = Cell<QLineEdit>(dialog, month + 1, 6);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->isReadOnly(), month < kJuly || month == kSeptember) << "month " << month + 1;
            }
            // September's label says why it takes nothing.
            EXPECT_TRUE(Cell<QLabel>(dialog, kSeptember + 1, 1)->text().contains("(Lohn gesperrt)"))
                << Cell<QLabel>(dialog, kSeptember + 1, 1)->text().toStdString();
            TypeOver(Cell<QLineEdit>(dialog, kJuly + 1, 6), "5000");
            Cell<QLineEdit>(dialog, kJuly + 2, 6)->setFocus();
            Shot(dialog, "raise-blocked-september");
            dialog.findChild<QPushButton*>("1")->click();  // leaves the month view
        },
        true);
    std::string notice;
    for (const platform::MessageBoxRequest& box : ui.Boxes())
        notice = box.text.find("gesperrt") != std::string::npos ? box.text : notice;
    EXPECT_NE(notice.find("September"), std::string::npos) << notice;
    EXPECT_NE(notice.find("ab Juli"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Juli, August, Oktober, November, Dezember"), std::string::npos) << notice;
    for (int month = 0; month < 12; ++month) {
        const int agreed = month < kJuly || month == kSeptember ? 4800 : 5000;
        EXPECT_EQ(Read("X2TOKC4Y", month), Fract64(agreed)) << "month " << month + 1;
    }
}

// December is paid (the bank has its amount) when the clerk types a fixed
// rate of 5 % on July's data. The form says so as it opens: December stays
// as it was paid, without tax at source, and how to make it again; July to
// November are made again with 4,800.00 x 5 % = 240.00. December made
// again would withhold 480.00 of its 9,600.00 (with the 13th) that the bank
// did not keep.
TEST_F(RaiseFromAMonthTest, AFixedRateFromJulyLeavesAPaidDecemberAndSaysSo)
{
    employee->SetValue(Fract64(1), SpecialFieldId(kSpecialPaid), kDecember, 0);
    const Fract64 paid = Read("XHBO4TKI", kDecember);
    auto& ui = norvale::testing::TestUi();
    ModifyFromJuly(
        [&](CDataSheet& sheet, CDataSheetDlg& dialog) {
            // Its row is low on its page: typed as the row's box commits it.
            auto* tabs = dialog.findChild<QTabBar*>("1216");
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                const std::vector<CDataSheet::Row>& rows = sheet.GetRows();
                for (size_t r = 0; r < rows.size(); ++r) {
                    if (rows[r].item != nullptr && rows[r].item->GetIdent() == "TAUXFIXE") {
                        EXPECT_EQ(rows[r].period, kJuly);
                        ASSERT_TRUE(sheet.CommitText(int(r), 6, "5"));
                        return;
                    }
                }
            }
            ADD_FAILURE() << "no fixed rate row";
        },
        true);
    std::string notice;
    for (const platform::MessageBoxRequest& box : ui.Boxes())
        notice = box.text.find("ausbezahlt") != std::string::npos ? box.text : notice;
    EXPECT_NE(notice.find(": Dezember."), std::string::npos) << notice;
    EXPECT_NE(notice.find("Juli, August, September, Oktober, November"), std::string::npos) << notice;
    EXPECT_NE(notice.find("diesen Lohn und best"), std::string::npos) << notice;
    for (int month = kJuly; month < kDecember; ++month)
        EXPECT_EQ(Read("IBOLVYNF", month), Fract64(240)) << "month " << month + 1;
    EXPECT_TRUE(Read("IBOLVYNF", kDecember).IsNaN() || Read("IBOLVYNF", kDecember) == Fract64(0));
    EXPECT_EQ(Read("XHBO4TKI", kDecember), paid);
}

}  // namespace
