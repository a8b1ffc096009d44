// The payment dialogs offscreen over a document paying three employees in
// January: what each shows and enables; each is saved as a picture when
// SALAIRES_GRAB names a folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/exchange/CDTADefState.h"
#include "duzazore/exchange/CDTAListState.h"
#include "duzazore/exchange/CPaiementState.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "duzazore/exchange/tests/PaymentDocument.h"
#include "duzazore/exchange/ui/tests/DialogControls.h"
#include "duzazore/exchange/ui/CDTADefDlg.h"
#include "duzazore/exchange/ui/CDTAListDlg.h"
#include "duzazore/exchange/ui/CPaiementDlg.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace paytest;
using exchangeui::Control;
using exchangeui::Grab;

// Shows the payment dialogs over a document that pays three employees in January. The order list
// needs its data in steps: SummarizePayerAccounts gives the payer accounts, CollectPayments turns
// one of them into a payer and a list of orders, and CDTAListState is built on both and
// initialised before the dialog opens. The payment dialog only needs the document and a day to
// take as today. Def(), the payment definition, is shared by the collection and by the definition
// dialog, and commands that open a further dialog are answered through TestUi.
class PaymentDialogsTest : public PaymentDocumentTest {
protected:
    void SetUp() override
    {
        PaymentDocumentTest::SetUp();
        LangInitModules();
        const CDTAList orders = Orders(0);
        // Takes the orders 0, 1 and 3 and leaves out 2, so the employees get the numbers 1, 2 and
        // 4.
        for (int i : {0, 1, 3})
            Employee(orders.GetAt(i), i + 1);
        // The dialogs start from the current period, here 0 for January.
        doc->SetCurrentEmployeePeriod(0, 0);
    }
};

TEST_F(PaymentDialogsTest, PaymentDialogProposesTomorrowAndTheBankAccount)
{
    // The day is passed in rather than read from the clock, so the proposed date is the same on
    // each run: 24.1.2025 gives 25.01.2025.
    CPaiementState state(*doc, Day(2025, 1, 24));
    state.Init();
    CPaiementDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Grab(dialog, "dialog-173");
    EXPECT_EQ(Control<QLineEdit>(dialog, CPaiementState::kDate)->text(), "25.01.2025");
    auto* accounts = Control<QComboBox>(dialog, CPaiementState::kAccounts);
    EXPECT_EQ(accounts->count(), 2);
    // Two payments to make and one possible add up to the three employees of the fixture.
    EXPECT_TRUE(accounts->currentText().endsWith("(2 \u00E0 payer, 1 \u00E9ventuel)"));
    EXPECT_TRUE(Control<QPushButton>(dialog, platform::kOk)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, CPaiementState::kWaitingFiles)->isVisible());
    EXPECT_TRUE(Control<QLabel>(dialog, CPaiementState::kPayer)->text().contains("Case postale 40"));
    // The last line, the choice of a new definition, has nothing to pay.
    auto* definitions = Control<QComboBox>(dialog, CPaiementState::kDefinitions);
    definitions->setCurrentIndex(definitions->count() - 1);
    EXPECT_FALSE(Control<QPushButton>(dialog, platform::kOk)->isEnabled());
    EXPECT_FALSE(accounts->isEnabled());
    // The label that named the payer now gives the reason why OK is greyed.
    EXPECT_EQ(Control<QLabel>(dialog, CPaiementState::kPayer)->text(),
              "Aucun paiement trouv\u00E9 pour Janvier.");
    dialog.reject();
}

// In December for a file of the next year's January, the dialog proposes
// tomorrow; its spin reaches today at the lowest; another period leaves
// the date alone.
TEST_F(PaymentDialogsTest, PaymentDateIsTomorrowWithinTodayAndSixtyDays)
{
    CPaiementState state(*doc, Day(2024, 12, 15));
    state.Init();
    CPaiementDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* date = Control<QLineEdit>(dialog, CPaiementState::kDate);
    EXPECT_EQ(date->text(), "16.12.2024");
    // The spin has no meta-object of its own: found by its type.
    CMySpinCtrl* spin = nullptr;
    // Keeps the first widget that passes the cast: once spin is set, later children no longer
    // replace it.
    for (QWidget* child : dialog.findChildren<QWidget*>())
        spin = spin != nullptr ? spin : dynamic_cast<CMySpinCtrl*>(child);
    ASSERT_NE(spin, nullptr);
    // Two pixels above the bottom edge, which is on the arrow that lowers the date; the clicks
    // further down use the upper edge to raise it.
    const QPoint lower(spin->width() / 2, spin->height() - 2);
    // The first click goes from 16.12 to 15.12; the other two must do nothing, as today is the
    // lowest day.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(spin, Qt::LeftButton, {}, lower);
    EXPECT_EQ(date->text(), "15.12.2024");
    // A short form with a two-digit year is understood too. The first click up gives 13.02.2025
    // and the second stays there: 16 days to the end of December, 31 in January and 13 in February
    // make the 60.
    date->setText("12.2.25");
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    EXPECT_EQ(date->text(), "13.02.2025");  // 15.12.2024 + 60, the highest
    auto* periods = Control<QComboBox>(dialog, CPaiementState::kPeriods);
    // Goes to December and back to January, so that a date recomputed from the period would show
    // in either check.
    periods->setCurrentIndex(11);
    EXPECT_EQ(date->text(), "13.02.2025");
    periods->setCurrentIndex(0);
    EXPECT_EQ(date->text(), "13.02.2025");
    Grab(dialog, "dialog-173-december");
    Control<QPushButton>(dialog, platform::kOk)->click();
    // The date set by the spin, not the one first proposed, is what OK hands to the state.
    EXPECT_EQ(state.m_date, Day(2025, 2, 13));
}

TEST_F(PaymentDialogsTest, OrderListShowsTheOrdersAndTheirFiles)
{
    std::vector<std::string> entries;
    SummarizePayerAccounts(*doc, entries, Def(), 0, -1);
    CPayerData payer;
    CDTAList list;
    // at() throws when no account was found, so the test fails here instead of going on with an
    // empty list.
    CollectPayments(*doc, entries.at(0), payer, Def(), list, 0, -1, false);
    doc->GetSettings().paymentSetting1 = uint32_t(Day(2025, 1, 27));
    CDTAListState state(*doc, list, payer, 0);
    state.Init();
    CDTAListDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Grab(dialog, "dialog-221");
    auto* table = Control<QTableWidget>(dialog, CDTAListState::kList);
    EXPECT_EQ(table->rowCount(), 3);
    // Marked orders over all orders: three rows, two of them marked at the start. With "mark none"
    // below it becomes 0/3.
    EXPECT_EQ(Control<QLabel>(dialog, CDTAListState::kDtaCount)->text(), "2/3");
    EXPECT_EQ(Control<QLabel>(dialog, CDTAListState::kOpaeTotal)->text(), "2'750.00");
    EXPECT_TRUE(Control<QPushButton>(dialog, CDTAListState::kDta)->isEnabled());
    QTest::mouseClick(Control<QPushButton>(dialog, CDTAListState::kMarkNone), Qt::LeftButton);
    // With no order marked there is nothing to write, so the buttons of both kinds of file are
    // greyed.
    EXPECT_FALSE(Control<QPushButton>(dialog, CDTAListState::kDta)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, CDTAListState::kOpae)->isEnabled());
    EXPECT_EQ(Control<QLabel>(dialog, CDTAListState::kDtaCount)->text(), "0/3");
    dialog.reject();
}

// A red line says why in the list itself, without a click.
TEST_F(PaymentDialogsTest, OrderListShowsTheReasonOfARedLine)
{
    // Only the first employee is changed, and before the orders are collected, so row 0 has a
    // reason to show and row 1 keeps an empty cell.
    doc->GetEmployee(0)->SetText("", Value(kTown), -1, 0);
    std::vector<std::string> entries;
    SummarizePayerAccounts(*doc, entries, Def(), 0, -1);
    CPayerData payer;
    CDTAList list;
    CollectPayments(*doc, entries.at(0), payer, Def(), list, 0, -1, false);
    CDTAListState state(*doc, list, payer, 0);
    state.Init();
    CDTAListDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Grab(dialog, "dialog-221-reason");
    auto* table = Control<QTableWidget>(dialog, CDTAListState::kList);
    EXPECT_EQ(table->horizontalHeaderItem(CDTAListState::kReason)->text(), "Motif");
    EXPECT_EQ(table->item(0, CDTAListState::kReason)->text(),
              "Il manque la localit\u00E9 \"versement pour\".");
    EXPECT_EQ(table->item(1, CDTAListState::kReason)->text(), "");
    dialog.reject();
}

TEST_F(PaymentDialogsTest, DefinitionDialogReadsItsBoxesBack)
{
    CDTADefState state(Def(), "Salaires");
    CDTADefDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Grab(dialog, "dialog-240");
    for (const CDTADefState::CalcButton& b : CDTADefState::kCalcButtons)
        EXPECT_TRUE(Control<QPushButton>(dialog, b.id)->isEnabled()) << b.id;
    // "Calcul" of the amount: the editor on the definition's items, titled
    // by the element, with its text; OK stores the new text in the copy.
    const std::string before = Def().GetCalcul(CDTADef::kAmount).GetText();
    std::string tokens;
    int error = -1;
    // Compiled beforehand so that the answer given to the editor is a valid calculation. The
    // literal is split after \xE9 because the "e" that follows is a hex digit and would be read as
    // part of the escape.
    ASSERT_EQ(CompileCalc(nullptr, &doc->GetTable(),
                          "@Donn\xE9"
                          "e:Net * 2",
                          tokens, error),
              1);
    // Set before the click, since the click itself opens the editor and waits for its answer.
    norvale::testing::TestUi().ExpectDialog(
        CCalculState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            auto& editor = dynamic_cast<CCalculState&>(s);
            EXPECT_EQ(editor.m_tokens, before);
            EXPECT_EQ(editor.m_title, "Montant \xE0 payer \xE9lectroniquement");
            editor.m_tokens = tokens;
        });
    QTest::mouseClick(Control<QPushButton>(dialog, 1042), Qt::LeftButton);
    // The definition has the new text as soon as the editor closes, before the definition dialog
    // is accepted.
    EXPECT_EQ(Def().GetCalcul(CDTADef::kAmount).GetText(), tokens);
    // Cancel in the editor leaves the calculation as it was.
    norvale::testing::TestUi().ExpectDialog(CCalculState::kTemplate, platform::kCancel);
    // This button belongs to the filter, which was empty; the cancelled editor must leave it so.
    QTest::mouseClick(Control<QPushButton>(dialog, 1044), Qt::LeftButton);
    EXPECT_TRUE(Def().GetCalcul(CDTADef::kFilter).IsEmpty());
    Control<QLineEdit>(dialog, CDTADefState::kName)->setText("Avances");
    Control<QCheckBox>(dialog, CDTADefState::kRegroup)->setChecked(true);
    dialog.accept();
    // The boxes are read back to two places: the name goes to the state, the regroup mark to the
    // definition itself.
    EXPECT_EQ(state.m_name, "Avances");
    EXPECT_TRUE(Def().GetRegroup());
}

// "Aide" of the payment dialog and of the order list shows each one's page
// (the payment dialog shares the command's).
TEST_F(PaymentDialogsTest, HelpShowsEachDialogsPage)
{
    const std::string folder = norvale::testing::TestRoot();
    std::filesystem::create_directories(folder + "/help");
    // Empty pages are enough, as only the name of the page asked for is checked. They lie in the
    // folder "help" beside the path given for the .chm file, which itself is not created.
    for (const char* page : {"hid_file_dta", "hidd_writedta"})
        std::ofstream(folder + "/help/" + page + ".htm") << "<html></html>";
    SetProgramHelpFile(folder + "/salaires.chm");
    CPaiementState choice(*doc, Day(2025, 1, 24));
    choice.Init();
    // An empty list and payer will do, because the help button does not depend on the orders.
    CDTAList list;
    CPayerData payer;
    CDTAListState orders(*doc, list, payer, 0);
    orders.Init();
    CPaiementDlg first(choice);
    CDTAListDlg second(orders);
    for (const auto& [dialog, page] : {std::pair<QDialog*, const char*>{&first, "hid_file_dta.htm"},
                                       std::pair<QDialog*, const char*>{&second, "hidd_writedta.htm"}}) {
        dialog->show();
        norvale::testing::TestUi().ExpectHelp(page);
        // Both dialogs have their help button under the id 9, so one loop serves them.
        QPushButton* help = Control<QPushButton>(*dialog, 9);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text(), "&Aide");
        help->click();
        // Nothing pending means that the click did ask for the expected page; checked in each
        // round, it tells the two dialogs apart.
        EXPECT_EQ(norvale::testing::TestUi().Pending(), 0u) << page;
        dialog->reject();
    }
    // The help file is set for the whole program, so it is reset for the tests that run
    // afterwards.
    SetProgramHelpFile("");
}

}  // namespace
