// Names typed with accents in the employee's form reach the list of payment
// orders letter for letter: an accented capital stays a capital ("X Éberle",
// never "X éberle"), a name typed in small letters stays as typed (the
// program changes no name's case), and the letters of the Windows character
// set beyond Latin-1 (Œ) come back whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <vector>

#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "duzazore/exchange/CDTAListState.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "duzazore/exchange/ui/CDTAListDlg.h"
#include "duzazore/exchange/ui/tests/DialogControls.h"
#include "platform/Cp1252.h"
#include "testsupport/TestUi.h"

namespace {

// Types into the box that has the focus, a key for each letter as the
// keyboard sends it (an accented capital as its own character).
void PayeeTypes(QWidget& window, const QString& text)
{
    QWidget* focused = window.focusWidget();
    ASSERT_NE(focused, nullptr) << text.toStdString();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focused, &press);
    }
}

// Anne Muller paid 6,000.00 a month to her IBAN from the model's file.
class PayeeNamesTypedTest : public ModelSlipTest {
protected:
    void EnterMore(CValueSet& employee) override
    {
        CValueSet& company = *doc->GetCompany();
        company.SetText("Boulangerie du Lac SA", Field("WV3LWYXT"), -1, 0);
        company.SetText("CH93 0076 2011 6238 5295 7", Field("IBANENTR"), -1, 0);
        company.SetText("762", Field("CLEARENT"), -1, 0);
        company.SetText("BOULA", Field("EMETTDTA", rub::kEValeur), -1, 0);
        employee.SetText("CH56 0483 5012 3456 7800 9", Field("IBANEMPL"), -1, 0);
        employee.SetText("Rue des Pins 4", Field("ADRESEMP"), -1, 0);
        employee.SetText("2800", Field("NPAEMPLO"), -1, 0);
        employee.SetText("Delemont", Field("LOCALEMP"), -1, 0);
        employee.SetValue(Fract64(1), rub::SpecialFieldId(rub::kSpecialSex), -1, 0);
        int32_t born = 0;
        ASSERT_EQ(DateToDayNumber(1990, 3, 1, born), 0);
        employee.SetValue(Fract64(born), Field("NAISSANC"), -1, 0);
    }
    rub::FieldId Field(const char* ident, int k = rub::kValeur) const
    {
        return rub::MakeFieldId(doc->GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    // The employee's form opened by its command, the surname and first name
    // typed over what the boxes hold, OK.
    void TypeNames(const QString& surname, const QString& firstName)
    {
        if (doc->GetEmployee(0)->HasSalary(0))
            norvale::testing::TestUi().ExpectDialog(CEmplDataChoiceState::kTemplate, platform::kOk);
        norvale::testing::TestUi().ExpectDialog(
            CDataSheet::kTemplate, platform::kOk, [&](platform::DialogState& s) {
                CDataSheetDlg dialog(dynamic_cast<CDataSheet&>(s));
                dialog.show();
                QApplication::setActiveWindow(&dialog);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                PayeeTypes(dialog, surname);  // the form opens on the surname, selected
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
                PayeeTypes(dialog, firstName);
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
                dialog.findChild<QPushButton*>("1")->click();
                EXPECT_EQ(dialog.result(), QDialog::Accepted);
            });
        CDataFormCommands(*doc, nullptr, false).OnEmployeeData(false);
        EXPECT_TRUE(norvale::testing::TestUi().Verify());
    }
    // January's salary made again; the name of its order in the list of
    // orders as the window shows it.
    QString OrderName(const std::string& shot)
    {
        CValueSet& employee = *doc->GetEmployee(0);
        employee.ClearSalary(0, 15);
        employee.MarkSalary(0);
        EXPECT_EQ(employee.Calculate(0, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                     CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
                  1);
        CDTADef& def = *doc->GetPaymentDefs();
        std::vector<std::string> entries;
        EXPECT_EQ(SummarizePayerAccounts(*doc, entries, def, 0, -1), 1);
        if (entries.empty())
            return {};
        CPayerData payer;
        CDTAList list;
        CollectPayments(*doc, entries[0], payer, def, list, 0, -1, false);
        CDTAListState state(*doc, list, payer, 0);
        state.Init();
        CDTAListDlg dialog(state);
        dialog.show();
        exchangeui::Grab(dialog, shot.c_str());
        auto* table = exchangeui::Control<QTableWidget>(dialog, CDTAListState::kList);
        const QString name = table->rowCount() == 1 ? table->item(0, CDTAListState::kFor)->text() : QString();
        dialog.reject();
        return name;
    }
};

TEST_F(PayeeNamesTypedTest, TheOrderNamesThePayeeAsTyped)
{
    const struct {
        const char* surname;
        const char* firstName;
    } names[] = {{"Éberle", "X"}, {"Éberle", "Élodie"}, {"éberle", "x"}, {"Über", "Jürg"}, {"Œuvray", "Zoé"}};
    int shot = 0;
    for (const auto& n : names) {
        const QString surname = QString::fromUtf8(n.surname);
        const QString firstName = QString::fromUtf8(n.firstName);
        SCOPED_TRACE(n.surname);
        TypeNames(surname, firstName);
        std::string stored;
        doc->GetEmployee(0)->GetText(stored, Field("NOMEMPLO"), -1, 0);
        EXPECT_EQ(platform::Cp1252ToUtf8(stored), n.surname);
        EXPECT_EQ(OrderName("dialog-221-names-" + std::to_string(++shot)), firstName + " " + surname);
    }
}

}  // namespace
