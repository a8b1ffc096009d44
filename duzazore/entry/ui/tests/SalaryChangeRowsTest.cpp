// The window "Changement sur le salaire" after a raise, as a clerk meets it:
// Anne Rochat, 6,500.00 a month from her entry on 11 March 2027, has March
// and April made; her agreed salary goes to 7,000.00 and the clerk opens
// April's salary. Every row names its field: the AVS salary declared for
// the month ("Salaire AVS du mois", a data item's second field, which the
// data kind leaves without a display name) as well as the others. The LPP
// salary of the year, worked out over her 290 days (11.03 to 31.12), shows
// in francs and centimes like every amount of the window.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/ModelDocument.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/document/ui/CSalaryChangeDlg.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;

constexpr int kFirstMade = 2;
constexpr int kReopened = 3;

struct ShownRow {
    std::string number;
    std::string name;
    std::string before;
    std::string after;
};

class SalaryChangeRowsTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        ASSERT_TRUE(BuildModelDocument(*doc, platform::ProgramFolder() + "/resources/salaires/model", 2027));
        anne = docbuild::AddEmployee(*doc, 1, "Rochat", "Anne");
        anne->SetText(doc->GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetIdent(), Field("CAISSLPP"), -1, 0);
        Enter("SEXEEMPL", Fract64(1));
        Enter("NAISSANC", Day(1985, 3, 12));
        Enter("1OIJPME5", Day(2027, 3, 11));
        Enter("SALMENSD", Fract64(6500));
        for (int period : {kFirstMade, kReopened})
            ASSERT_EQ(doc->MakeMonthSalaries(period, -1, 0), 1);
    }
    void TearDown() override
    {
        CSalaryChangeReport::Instance().Reset();
        doc.reset();
        PayrollStateTest::TearDown();
    }
    FieldId Field(const char* ident, int k = kValeur) const
    {
        return MakeFieldId(doc->GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    static Fract64 Day(int year, int month, int day)
    {
        int32_t n = 0;
        DateToDayNumber(year, month, day, n);
        return Fract64(n);
    }
    void Enter(const char* ident, const Fract64& value) { anne->SetValue(value, Field(ident), -1, 0); }

    std::unique_ptr<CDuzazoreDoc> doc;
    CValueSet* anne = nullptr;
};

TEST_F(SalaryChangeRowsTest, EveryRowNamesItsFieldAndAmountsShowTheirCents)
{
    Enter("SALMENSD", Fract64(7000));
    std::vector<ShownRow> rows;
    CSalaryChangeReport::Instance().SetViewer([&](const CSalaryChangeReport::Changes& changes) {
        CSalaryChangeDlg dialog(changes);
        dialog.show();
        const auto* list = dialog.findChild<QTreeWidget*>(QString::number(CSalaryChangeDlg::kList));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            rows.push_back({item->text(0).toStdString(), item->text(1).toStdString(),
                            item->text(2).toStdString(), item->text(3).toStdString()});
        }
        if (const char* folder = std::getenv("NORVALE_SHOTS"))
            dialog.grab().save(QString(folder) + "/salary-change-rows.png");
    });
    doc->SetCurrentEmployeePeriod(0, kReopened);
    norvale::testing::TestUi().ExpectDialog(CDataSheet::kTemplate, platform::kCancel,
                                            [](platform::DialogState&) {});
    CDataFormCommands(*doc, nullptr, false).OnSalaireDuMois();
    ASSERT_FALSE(rows.empty());

    // An amount with its cents, "* " before one typed by hand.
    const std::regex amount("(\\* )?-?[0-9']+\\.[0-9]{2}");
    bool declared = false;
    bool lppYear = false;
    for (const ShownRow& row : rows) {
        SCOPED_TRACE(row.number + " | " + row.name + " | " + row.before + " | " + row.after);
        EXPECT_FALSE(row.name.empty());
        if (row.name == "Salaire AVS du mois") {
            declared = true;
            EXPECT_EQ(row.before, "6'500.00");
            EXPECT_EQ(row.after, "7'000.00");
        }
        if (row.name == "Salaire LPP de l'année") {
            lppYear = true;
            for (const std::string& text : {row.before, row.after})
                EXPECT_TRUE(std::regex_match(text, amount)) << text;
        }
    }
    EXPECT_TRUE(declared);
    EXPECT_TRUE(lppYear);
}

}  // namespace
