#pragma once
// The base of the tests of the employee's form on the shipped model, as a
// clerk in German uses it: a file of 2027 with Urs Keller, short ways to
// enter and read his values, and the month view of a row.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/ModelDocument.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "duzazore/entry/ui/tests/FormCells.h"
#include "gralm32/Fract64.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"
#include "testsupport/TestUi.h"

class GermanModelFormTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
        ASSERT_TRUE(LangPush(1, true));
        // Made in German: the periods are named in the clerk's language.
        doc = std::make_unique<CDuzazoreDoc>();
        ASSERT_TRUE(BuildModelDocument(*doc, platform::ProgramFolder() + "/resources/salaires/model", 2027));
        employee = docbuild::AddEmployee(*doc, 1, "Keller", "Urs");
        Enter("SEXEEMPL", 0);
    }
    void TearDown() override
    {
        doc.reset();
        LangPop(1);
        PayrollStateTest::TearDown();
    }
    rub::FieldId Field(const char* ident, int k = rub::kValeur) const
    {
        return rub::MakeFieldId(doc->GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    void Enter(const char* ident, int32_t value) { employee->SetValue(Fract64(value), Field(ident), -1, 0); }
    void EnterDate(const char* ident, int year, int month, int day)
    {
        int32_t date = 0;
        ASSERT_EQ(DateToDayNumber(year, month, day, date), 0);
        Enter(ident, date);
    }
    // The month command, month after month, each paid on the 25th.
    void MakeMonths(int first, int last)
    {
        for (int period = first; period <= last; ++period) {
            int32_t payday = 0;
            ASSERT_EQ(DateToDayNumber(doc->GetYear(), period + 1, 25, payday), 0);
            ASSERT_EQ(doc->MakeMonthSalaries(period, -1, payday), 1) << "period " << period;
        }
    }
    Fract64 Read(const char* ident, int period, int k = rub::kValeur) const
    {
        Fract64 value;
        employee->GetValue(value, Field(ident, k), period, 0);
        return value;
    }
    // The row's month view ("..."): slot 0 is the whole year, then January.
    static void OpenMonthView(CDataSheet& sheet, CDataSheetDlg& dialog, int slot)
    {
        for (QToolButton* link : dialog.findChildren<QToolButton*>("link")) {
            if (link->property("slot").toInt() == slot)
                link->click();
        }
        ASSERT_TRUE(sheet.InPeriodView());
    }
    // The form that opens next: shown, the script run on it, then OK.
    using FormScript = std::function<void(CDataSheet&, CDataSheetDlg&)>;
    static void ExpectForm(const FormScript& script)
    {
        norvale::testing::TestUi().ExpectDialog(
            CDataSheet::kTemplate, platform::kOk,
            [script](platform::DialogState& s) { formcells::WorkThenOk(s, script); });
    }
    // The window's picture, where NORVALE_SHOTS names a folder.
    static void Shot(QWidget& window, const char* name)
    {
        if (const char* folder = std::getenv("NORVALE_SHOTS"))
            window.grab().save(QString(folder) + "/" + name + ".png");
    }

    std::unique_ptr<CDuzazoreDoc> doc;
    CValueSet* employee = nullptr;
};
