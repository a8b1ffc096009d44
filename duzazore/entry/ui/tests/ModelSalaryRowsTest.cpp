// The rows of the model's month salary typed in the data form's window as a
// clerk reads them: a row whose amount is computed is named after its first
// box (the rate, the amount per child) and shows the unit of its second (the
// hours); the month pays hours times rate and its slip prints the hours as
// the base and the rate as the rate. The amount per child is the company's
// unless the clerk types another for the employee.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/document/ui/tests/PdfPrint.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "duzazore/entry/ui/tests/FormCells.h"
#include "testsupport/TestUi.h"

namespace {

using formcells::Cell;

void Shot(QWidget& window, const std::string& name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}

// An hourly worker of the shop: 26.50 an hour and five weeks of holidays,
// paid as 10.64 % of the hourly salary (25 / 235 days worked), no agreed
// monthly salary.
class ModelSalaryRowsTest : public ModelSlipTest {
protected:
    void EnterMore(CValueSet& employee) override
    {
        employee.SetValue(Fract64::NaN(), Field("SALMENSD"), -1, 0);
        employee.SetValue(Fract64(2650, 2), Field("TAUXHORD"), -1, 0);
        employee.SetValue(Fract64(1064, 2), Field("TXVACANC"), -1, 0);
    }
    rub::FieldId Field(const char* ident, int k = rub::kValeur) const
    {
        return rub::MakeFieldId(doc->GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    Fract64 Paid(const char* ident, int period) const
    {
        Fract64 value;
        doc->GetEmployee(0)->GetValue(value, Field(ident), period, 0);
        return value;
    }
    // Opens the form of the month's salary in its window and runs the
    // clerk's script on it; the form is left by its OK or its Cancel.
    void MonthForm(int period, bool ok, const std::function<void(CDataSheetDlg&, CDataSheet&)>& script)
    {
        doc->SetCurrentEmployeePeriod(0, period);
        OpenForm(ok, script, [](CDataFormCommands& c) { c.OnSalaireDuMois(); });
    }
    void OpenForm(bool ok, const std::function<void(CDataSheetDlg&, CDataSheet&)>& script,
                  const std::function<void(CDataFormCommands&)>& command)
    {
        bool shown = false;
        auto run = [&](platform::DialogState& s) {
            auto& sheet = dynamic_cast<CDataSheet&>(s);
            CDataSheetDlg dialog(sheet);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            script(dialog, sheet);
            if (ok) {
                dialog.findChild<QPushButton*>("1")->click();
                EXPECT_EQ(dialog.result(), QDialog::Accepted);
            } else {
                dialog.reject();
            }
            shown = true;
        };
        norvale::testing::TestUi().ExpectDialog(CDataSheet::kTemplate, ok ? platform::kOk : platform::kCancel,
                                                run);
        CDataFormCommands commands(*doc, nullptr, false);
        command(commands);
        EXPECT_TRUE(shown);
    }
    // The slot of the window whose label reads so, -1 for none.
    static int SlotOf(CDataSheetDlg& dialog, const CDataSheet& sheet, const QString& label)
    {
        for (int slot = 0; slot < sheet.GetVisibleSlots(); ++slot) {
            const QLabel* shown = Cell<QLabel>(dialog, slot, 1);
            if (shown != nullptr && shown->isVisible() && shown->text() == label)
                return slot;
        }
        return -1;
    }
    // What the row's boxes show: rate or amount (3), quantity (4), unit (5)
    // and amount (6).
    struct RowShown {
        QString first;
        QString quantity;
        QString unit;
        QString amount;
    };
    static RowShown Shown(CDataSheetDlg& dialog, int slot)
    {
        const QLabel* unit = Cell<QLabel>(dialog, slot, 5);
        return {Cell<QLineEdit>(dialog, slot, 3)->text(), Cell<QLineEdit>(dialog, slot, 4)->text(),
                unit->isVisible() ? unit->text().trimmed() : QString(),
                Cell<QLineEdit>(dialog, slot, 6)->text()};
    }
    // Types over the box and leaves it, which stores what was typed.
    static void Type(CDataSheetDlg& dialog, int slot, int position, const char* text)
    {
        QLineEdit* box = Cell<QLineEdit>(dialog, slot, position);
        ASSERT_TRUE(box != nullptr && box->isVisible() && !box->isReadOnly()) << slot << " " << position;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // On each tab, each label and unit of a row is as wide as its text.
    static void ExpectWhole(CDataSheetDlg& dialog, const CDataSheet& sheet, const std::string& shot)
    {
        auto* tabs = dialog.findChild<QTabBar*>("1216");
        for (int tab = 0; tab < int(sheet.GetShownTabs().size()); ++tab) {
            tabs->setCurrentIndex(tab);
            for (int slot = 0; slot < sheet.GetVisibleSlots(); ++slot) {
                for (int position : {1, 5}) {
                    const QLabel* label = Cell<QLabel>(dialog, slot, position);
                    if (label != nullptr && label->isVisible()) {
                        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                            << label->text().toStdString();
                    }
                }
            }
            Shot(dialog, shot + "-" + std::to_string(tab));
        }
    }
    // January's slip as printed, in text.
    QString PrintedSlip()
    {
        return RunProgram("pdftotext",
                          {"-layout", PrintFirstSlip(*doc, PaySlipSlot(), m_folder.path()), "-"});
    }

    QTemporaryDir m_folder;
};

// January: the hourly row shows the agreed rate in its first box and
// "heures" beside its second; 160 hours typed there pay 160 x 26.50 =
// 4,240.00 and the holiday pay 10.64 % of it, 451.136 = 451.14. The overtime
// rate holds the 25 % supplement unrounded, 26.50 x 1.25 = 33.125; 10 hours
// pay 331.25 (not 10 x 33.13 = 331.30), as the slip shows them.
TEST_F(ModelSalaryRowsTest, HoursTypedBesideTheirUnitPayHoursTimesTheRate)
{
    MonthForm(0, true, [&](CDataSheetDlg& dialog, CDataSheet& sheet) {
        const int hourly = SlotOf(dialog, sheet, "Taux horaire");
        const int overtime =
            SlotOf(dialog, sheet, QString::fromUtf8("Taux horaire des heures supplémentaires"));
        ASSERT_TRUE(hourly >= 0 && overtime >= 0);
        EXPECT_EQ(dialog.findChild<QLabel*>("1072")->text(), QString::fromUtf8("Déterminant"));
        const RowShown before = Shown(dialog, hourly);
        EXPECT_EQ(before.first, "26.50");
        EXPECT_EQ(before.quantity, "");
        EXPECT_EQ(before.unit, "heures");
        EXPECT_EQ(Shown(dialog, overtime).first, "33.125");
        EXPECT_EQ(Shown(dialog, overtime).unit, "heures");
        Type(dialog, hourly, 4, "160");
        Type(dialog, overtime, 4, "10");
        EXPECT_EQ(Shown(dialog, hourly).amount, "4'240.00");
        EXPECT_EQ(Shown(dialog, overtime).amount, "331.25");
        Shot(dialog, "salary-hourly-fr");
    });
    EXPECT_EQ(Paid("SALHORAI", 0), Fract64(4240));
    EXPECT_EQ(Paid("VACHORAI", 0), Fract64(45114, 2));
    EXPECT_EQ(Paid("HEURSUPP", 0), Fract64(33125, 2));

    const QString slip = PrintedSlip();
    EXPECT_EQ(PrintedLine(slip, "Salaire horaire").toStdString(), "Salaire horaire 160.00 26.50 4'240.00")
        << slip.toStdString();
    EXPECT_EQ(PrintedLine(slip, "Indemnité de vacances").toStdString(),
              "Indemnité de vacances 4'240.00 10.64 % 451.14");
    EXPECT_EQ(PrintedLine(slip, "Heures supplémentaires").toStdString(),
              "Heures supplémentaires 10.00 33.125 331.25");
}

// The German form names the same boxes.
TEST_F(ModelSalaryRowsTest, GermanRowsNameTheRateAndTheHours)
{
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    ASSERT_TRUE(LangPush(1, true));
    MonthForm(0, false, [&](CDataSheetDlg& dialog, CDataSheet& sheet) {
        const int hourly = SlotOf(dialog, sheet, "Stundenansatz");
        const int overtime = SlotOf(dialog, sheet, QString::fromUtf8("Stundenansatz Überstunden"));
        ASSERT_TRUE(hourly >= 0 && overtime >= 0);
        EXPECT_EQ(Shown(dialog, hourly).first, "26.50");
        EXPECT_EQ(Shown(dialog, hourly).unit, "Stunden");
        EXPECT_EQ(Shown(dialog, overtime).unit, "Stunden");
        Shot(dialog, "salary-hourly-de");
    });
    LangPop();
}

// Two children at the company's 215.00 (the federal minimum the model gives)
// are 430.00 in January; February's 322.00 typed for the employee (her
// canton's amount) pays 2 x 322.00 = 644.00, and March, with nothing typed,
// keeps her amount: 644.00.
TEST_F(ModelSalaryRowsTest, ChildrenArePaidTheCompanysAmountUnlessAnotherIsTyped)
{
    const QString perChild = "Allocation par enfant";
    MonthForm(0, true, [&](CDataSheetDlg& dialog, CDataSheet& sheet) {
        const int children = SlotOf(dialog, sheet, perChild);
        const int training = SlotOf(dialog, sheet, "Allocation par enfant en formation");
        ASSERT_TRUE(children >= 0 && training >= 0);
        EXPECT_EQ(Shown(dialog, children).first, "215.00");
        EXPECT_EQ(Shown(dialog, training).first, "268.00");
        Type(dialog, children, 4, "2");
        Shot(dialog, "salary-children-fr");
    });
    EXPECT_EQ(Paid("G2JXIIUK", 0), Fract64(430));
    EXPECT_TRUE(Paid("VXY46H1T", 0).IsNaN() || Paid("VXY46H1T", 0) == Fract64(0));
    EXPECT_EQ(PrintedLine(PrintedSlip(), "Allocations pour enfants").toStdString(),
              "Allocations pour enfants 2.00 215.00 430.00");

    MonthForm(1, true, [&](CDataSheetDlg& dialog, CDataSheet& sheet) {
        const int children = SlotOf(dialog, sheet, perChild);
        ASSERT_GE(children, 0);
        EXPECT_EQ(Shown(dialog, children).quantity, "* 2.00");  // carried from January
        Type(dialog, children, 3, "322");
    });
    EXPECT_EQ(Paid("G2JXIIUK", 1), Fract64(644));
    MonthForm(2, true, [&](CDataSheetDlg& dialog, CDataSheet& sheet) {
        const int children = SlotOf(dialog, sheet, perChild);
        ASSERT_GE(children, 0);
        EXPECT_EQ(Shown(dialog, children).first, "* 322.00");
    });
    EXPECT_EQ(Paid("G2JXIIUK", 2), Fract64(644));
    EXPECT_EQ(Paid("G2JXIIUK", 0), Fract64(430)) << "January keeps the company's amount";
}

// The canton's amount typed in the company's rates replaces the federal
// minimum for every employee: one child in training at 322.00 is 322.00.
TEST_F(ModelSalaryRowsTest, TheCompanysAmountTypedInItsRatesReachesTheEmployeesRow)
{
    OpenForm(
        true,
        [&](CDataSheetDlg& dialog, CDataSheet& sheet) {
            const int training = SlotOf(dialog, sheet, "Allocation de formation par mois");
            ASSERT_GE(training, 0);
            Type(dialog, training, 6, "322");
            // January, made with the federal amount, is offered to be made again.
            norvale::testing::TestUi().ExpectMessage(47305, platform::kYes);
        },
        [](CDataFormCommands& c) { c.OnCompanyForm(CDataFormCommands::kCoefficients); });
    MonthForm(0, true, [&](CDataSheetDlg& dialog, CDataSheet& sheet) {
        const int training = SlotOf(dialog, sheet, "Allocation par enfant en formation");
        ASSERT_GE(training, 0);
        EXPECT_EQ(Shown(dialog, training).first, "322.00");
        Type(dialog, training, 4, "1");
    });
    EXPECT_EQ(Paid("VXY46H1T", 0), Fract64(322));
}

// An agreed 4,100.00 a month in the pension fund from 11 January, born in
// 1990: January's 20 days pay 2,733.33 and its coordinated salary, the
// year's share of its days, falls between centimes; the month's form shows
// it as an amount with two decimals (it showed six, as "8'140.571667").
TEST_F(ModelSalaryRowsTest, ThePensionFundsBaseShowsTwoDecimals)
{
    CValueSet& employee = *doc->GetEmployee(0);
    employee.SetValue(Fract64(4100), Field("SALMENSD"), -1, 0);
    employee.SetText(doc->GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetIdent(), Field("CAISSLPP"), -1, 0);
    int32_t day = 0;
    ASSERT_EQ(DateToDayNumber(1990, 3, 1, day), 0);
    employee.SetValue(Fract64(day), Field("NAISSANC"), -1, 0);
    ASSERT_EQ(DateToDayNumber(2025, 1, 11, day), 0);
    employee.SetValue(Fract64(day), Field("1OIJPME5"), -1, 0);
    MonthForm(0, true, [&](CDataSheetDlg& dialog, CDataSheet& sheet) {
        auto* tabs = dialog.findChild<QTabBar*>("1216");
        int slot = -1;
        for (int tab = 0; slot < 0 && tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            slot = SlotOf(dialog, sheet, "LPP");
        }
        ASSERT_GE(slot, 0);
        const QString shown = Shown(dialog, slot).first;
        EXPECT_TRUE(QRegularExpression("^[0-9']+\\.[0-9]{2}$").match(shown).hasMatch())
            << shown.toStdString();
        Shot(dialog, "salary-lpp-base-fr");
    });
    Fract64 coordinated;
    employee.GetValue(coordinated, Field("DEDLPPEM", rub::kDeterminant), 0, 0);
    Fract64 cents = coordinated;
    cents.Round(Fract64(1, 2), Fract64::Half::AwayFromZero);
    EXPECT_TRUE(Fract64(0) < coordinated);
    EXPECT_EQ(coordinated, cents);
}

// An employee on 6,000.00 a month taxed at source at a fixed 8 %: on the
// month's deductions the tax's row shows, as the AVS row does, the salary
// it is computed on first (6,000.00), then its rate (8 %) and the tax
// 6,000.00 x 8 % = 480.00, in French and German.
TEST_F(ModelSalaryRowsTest, TheTaxAtSourceRowShowsItsSalaryThenItsRate)
{
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    CValueSet& employee = *doc->GetEmployee(0);
    employee.SetValue(Fract64(6000), Field("SALMENSD"), -1, 0);
    employee.SetValue(Fract64(8), Field("TAUXFIXE"), -1, 0);
    employee.InvalidatePeriod(0, 0, false);
    ASSERT_EQ(employee.Calculate(0, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                 CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
              1);
    const struct {
        int language;
        const char* avs;
        const char* tax;
    } languages[] = {{0, "AVS/AI/APG", "Impôt à la source"}, {1, "AHV/IV/EO", "Quellensteuer"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.tax);
        ASSERT_TRUE(LangPush(l.language, true));
        MonthForm(0, false, [&](CDataSheetDlg& dialog, CDataSheet& sheet) {
            auto* tabs = dialog.findChild<QTabBar*>("1216");
            int tax = -1;
            for (int tab = 0; tax < 0 && tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                tax = SlotOf(dialog, sheet, QString::fromUtf8(l.tax));
            }
            ASSERT_GE(tax, 0);
            const int avs = SlotOf(dialog, sheet, l.avs);
            ASSERT_GE(avs, 0);
            EXPECT_EQ(Shown(dialog, avs).first, "6'000.00");
            const RowShown shown = Shown(dialog, tax);
            EXPECT_EQ(shown.first, "6'000.00");
            EXPECT_EQ(shown.quantity, "8.000");  // a rate in percent shows three decimals
            EXPECT_EQ(shown.unit, "%");
            EXPECT_EQ(shown.amount, "480.00");
            Shot(dialog, std::string("salary-tax-at-source-") + (l.language == 0 ? "fr" : "de"));
        });
        LangPop();
    }
}

// Every form of the model in both languages: each row's label and unit
// show whole beside their boxes (pictures saved for a look when
// NORVALE_SHOTS names a folder).
TEST_F(ModelSalaryRowsTest, EveryFormShowsItsLabelsAndUnitsWhole)
{
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    const std::map<std::string, std::function<void(CDataFormCommands&)>> forms = {
        {"salary", [](CDataFormCommands& c) { c.OnSalaireDuMois(); }},
        {"employee", [](CDataFormCommands& c) { c.OnEmployeeData(false); }},
        {"groups", [](CDataFormCommands& c) { c.OnGroups(); }},
        {"identity", [](CDataFormCommands& c) { c.OnCompanyForm(CDataFormCommands::kIdentity); }},
        {"coefficients", [](CDataFormCommands& c) { c.OnCompanyForm(CDataFormCommands::kCoefficients); }},
    };
    for (int language : {0, 1}) {
        ASSERT_TRUE(LangPush(language, true));
        for (const auto& [name, command] : forms) {
            SCOPED_TRACE(name + " " + std::to_string(language));
            doc->SetCurrentEmployeePeriod(0, 5);  // a month without salary yet
            const std::string shot = name + (language == 0 ? "-fr" : "-de");
            OpenForm(
                false, [&](CDataSheetDlg& dialog, CDataSheet& sheet) { ExpectWhole(dialog, sheet, shot); },
                command);
        }
        LangPop();
    }
}

}  // namespace
