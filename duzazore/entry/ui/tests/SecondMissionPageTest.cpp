// A temp worker's second mission, entered as the help says: Luc Berger
// worked from 10.03.2027 to 20.04.2027 (his data); in August the clerk
// opens his data, clicks "..." beside "Date d'entrée" and types 16.08.2027
// for August, then the same beside "Date de sortie" with 30.09.2027. The
// Identité page of "Données de BERGER Luc - Août 2027" then shows the dates
// August's salary uses, from August on, and so it does when the data are
// opened on August again; a date typed over them there goes to August, the
// first mission keeping its dates. Opened on April, the page shows the first
// mission's.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/ModelDocument.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "duzazore/entry/ui/tests/FormCells.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;
using formcells::Cell;
using formcells::SlotOf;
using formcells::TypeOver;

constexpr int kFirstMission = 3;
constexpr int kSecondMission = 7;
const QString kEntryLabel = QString::fromUtf8("Date d'entrée");
const QString kExitLabel = QString::fromUtf8("Date de sortie");

class SecondMissionPageTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        ASSERT_TRUE(BuildModelDocument(*doc, platform::ProgramFolder() + "/resources/salaires/model", 2027));
        luc = docbuild::AddEmployee(*doc, 1, "Berger", "Luc");
        luc->SetValue(Fract64(0), SpecialFieldId(kSpecialSex), -1, 0);
        luc->SetValue(Day(1988, 6, 2), SpecialFieldId(kSpecialBirthDate), -1, 0);
        luc->SetValue(Day(2027, 3, 10), SpecialFieldId(kSpecialEntryDate), -1, 0);
        luc->SetValue(Day(2027, 4, 20), SpecialFieldId(kSpecialExitDate), -1, 0);
        const CRubrique* agreed = doc->GetRubriqueTable()->FindById("SALMENSD");
        luc->SetValue(Fract64(5200), MakeFieldId(agreed->GetNumero(), kValeur), -1, 0);
        for (int period = 2; period <= kFirstMission; ++period)
            ASSERT_EQ(doc->MakeMonthSalaries(period, -1, 0), 1);
    }
    void TearDown() override
    {
        doc.reset();
        PayrollStateTest::TearDown();
    }
    static Fract64 Day(int year, int month, int day)
    {
        int32_t n = 0;
        DateToDayNumber(year, month, day, n);
        return Fract64(n);
    }
    Fract64 Read(int special, int period) const
    {
        Fract64 value;
        doc->GetEmployee(0)->GetValue(value, SpecialFieldId(special), period, 0);
        return value;
    }
    // His data opened on the month, the form's script, then OK.
    void Data(int month, const std::function<void(CDataSheet&, CDataSheetDlg&)>& script)
    {
        doc->SetCurrentEmployeePeriod(0, month);
        // A month with a salary asks first: the clerk edits the data.
        if (doc->GetEmployee(0)->HasSalary(month))
            norvale::testing::TestUi().ExpectDialog(
                CEmplDataChoiceState::kTemplate, platform::kOk,
                [](platform::DialogState& s) { dynamic_cast<CEmplDataChoiceState&>(s).m_consult = false; });
        norvale::testing::TestUi().ExpectDialog(
            CDataSheet::kTemplate, platform::kOk,
            [&](platform::DialogState& s) { formcells::WorkThenOk(s, script); });
        CDataFormCommands(*doc, nullptr, false).OnEmployeeData(false);
    }
    // The box a slot shows.
    static QLineEdit* ShownBox(CDataSheetDlg& dialog, int slot)
    {
        for (int position = 3; position < CDataSheet::kPositions; ++position) {
            QLineEdit* box = Cell<QLineEdit>(dialog, slot, position);
            if (box != nullptr && box->isVisible())
                return box;
        }
        return nullptr;
    }
    // The date box of the row the label starts, on the Identité page.
    static QLineEdit* DateBox(CDataSheetDlg& dialog, const QString& label)
    {
        const int slot = SlotOf(dialog, label);
        return slot >= 0 ? ShownBox(dialog, slot) : nullptr;
    }
    static std::string LabelOf(CDataSheetDlg& dialog, const QString& label)
    {
        const QLabel* shown = Cell<QLabel>(dialog, SlotOf(dialog, label), 1);
        return shown != nullptr ? shown->text().toStdString() : std::string();
    }
    // "..." beside the date, the date typed for August, OK back to the page.
    static void TypeForAugust(CDataSheet& sheet, CDataSheetDlg& dialog, const QString& label,
                              const QString& date)
    {
        const int slot = SlotOf(dialog, label);
        ASSERT_GE(slot, 0) << label.toStdString();
        for (QToolButton* link : dialog.findChildren<QToolButton*>("link")) {
            if (link->property("slot").toInt() == slot)
                link->click();
        }
        ASSERT_TRUE(sheet.InPeriodView());
        // Slot 0 is the whole year, then January.
        QLineEdit* august = ShownBox(dialog, kSecondMission + 1);
        ASSERT_TRUE(august != nullptr && !august->isReadOnly());
        TypeOver(august, date);
        dialog.findChild<QPushButton*>("1")->click();  // leaves the month view
        ASSERT_FALSE(sheet.InPeriodView());
    }
    void ExpectPage(CDataSheetDlg& dialog, const char* entry, const char* exit, const char* from)
    {
        for (const auto& [label, date] : {std::pair{kEntryLabel, entry}, std::pair{kExitLabel, exit}}) {
            SCOPED_TRACE(label.toStdString());
            const QLineEdit* box = DateBox(dialog, label);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), date);
            EXPECT_EQ(LabelOf(dialog, label), label.toStdString() + from);
        }
    }

    std::unique_ptr<CDuzazoreDoc> doc;
    CValueSet* luc = nullptr;
};

TEST_F(SecondMissionPageTest, AugustsPageShowsTheSecondMissionsDates)
{
    Data(kSecondMission, [&](CDataSheet& sheet, CDataSheetDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Données de BERGER Luc - Août 2027");
        ExpectPage(dialog, "* 10.03.2027", "* 20.04.2027", "");
        TypeForAugust(sheet, dialog, kEntryLabel, "16.08.2027");
        TypeForAugust(sheet, dialog, kExitLabel, "30.09.2027");
        ExpectPage(dialog, "* 16.08.2027", "* 30.09.2027", " (dès Août) ");
        if (const char* folder = std::getenv("NORVALE_SHOTS"))
            dialog.grab().save(QString(folder) + "/second-mission-august.png");
    });
    Data(kSecondMission, [&](CDataSheet&, CDataSheetDlg& dialog) {
        ExpectPage(dialog, "* 16.08.2027", "* 30.09.2027", " (dès Août) ");
        // A day typed over the page's entry date goes to August.
        TypeOver(DateBox(dialog, kEntryLabel), "17.08.2027");
        DateBox(dialog, kExitLabel)->setFocus();
    });
    EXPECT_EQ(Read(kSpecialEntryDate, -1), Day(2027, 3, 10));
    EXPECT_EQ(Read(kSpecialExitDate, -1), Day(2027, 4, 20));
    EXPECT_EQ(Read(kSpecialEntryDate, kSecondMission), Day(2027, 8, 17));
    EXPECT_EQ(Read(kSpecialExitDate, kSecondMission), Day(2027, 9, 30));
    Data(kFirstMission,
         [&](CDataSheet&, CDataSheetDlg& dialog) { ExpectPage(dialog, "* 10.03.2027", "* 20.04.2027", ""); });
}

}  // namespace
