// The exit day counts itself on the 360-day calendar, which reads the 31st
// as the 30th: the month's salary form, opened in its real window, shows the
// days of an employee who leaves on the 30th of a 31-day month.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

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

class ExitDayFormTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        ASSERT_TRUE(BuildModelDocument(*doc, platform::ProgramFolder() + "/resources/salaires/model", 2027));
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
    static Fract64 Date(int month, int day)
    {
        int32_t n = 0;
        DateToDayNumber(2027, month, day, n);
        return Fract64(n);
    }
    // The text of the value box at the position of the row named by label.
    static std::string Shown(CDataSheetDlg& dialog, const QString& label, int position)
    {
        const int slot = SlotOf(dialog, label);
        EXPECT_GE(slot, 0) << label.toStdString();
        if (const QLineEdit* box = Cell<QLineEdit>(dialog, slot, position))
            return box->text().toStdString();
        if (const QLabel* text = Cell<QLabel>(dialog, slot, position))
            return text->text().toStdString();
        return "(none)";
    }

    std::unique_ptr<CDuzazoreDoc> doc;
};

// A camp helper on 2,200 from 5 to 30 July 2027 works 26 days: 2,200 x 26 /
// 30 = 1,906.67 (counted to the day after the exit, the 31st read as the
// 30th, the form said 25 days and 1,833.33), and the LPP year's days beside
// "jours" are 26. On 3,000 from 16 to 30 August: 15 days, 1,500.00 (it was
// 14 days and 1,400.00), as to the 31st.
TEST_F(ExitDayFormTest, TheMonthsFormCountsTheExitDay)
{
    struct Case {
        int salary;
        int month;
        int entryDay;
        const char* paid;
        const char* days;
    };
    const Case cases[] = {{2200, 7, 5, "1'906.67", "26"}, {3000, 8, 16, "1'500.00", "15"}};
    for (int e = 0; e < 2; ++e) {
        const Case& c = cases[e];
        SCOPED_TRACE(c.paid);
        CValueSet* helper = docbuild::AddEmployee(*doc, e + 1, "Roulin", "Eva");
        helper->SetValue(Date(c.month, c.entryDay), Field("1OIJPME5"), -1, 0);
        helper->SetValue(Date(c.month, 30), Field("AA4WHNKD"), -1, 0);
        helper->SetValue(Fract64(c.salary), Field("SALMENSD"), -1, 0);
        std::vector<const CValueSet*> leftOut;
        doc->MakeMonthSalaries(c.month - 1, -1, 0, {}, &leftOut);
        ASSERT_TRUE(helper->HasSalary(c.month - 1));
        doc->SetCurrentEmployeePeriod(e, c.month - 1);
        norvale::testing::TestUi().ExpectDialog(
            CDataSheet::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
                CDataSheetDlg dialog(dynamic_cast<CDataSheet&>(s));
                dialog.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                EXPECT_EQ(Shown(dialog, "Salaire mensuel", 6), c.paid);
                EXPECT_EQ(Shown(dialog, QString::fromUtf8("Régularisation LPP"), 4), c.days);
                EXPECT_EQ(Shown(dialog, QString::fromUtf8("Régularisation LPP"), 5), "jours");
                dialog.reject();
            });
        CDataFormCommands(*doc, nullptr, false).OnSalaireDuMois();
    }
}

}  // namespace
