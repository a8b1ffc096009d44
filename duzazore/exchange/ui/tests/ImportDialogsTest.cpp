// The salary import dialogs offscreen: the definition's buttons move the
// columns, the choice of employees hides its radios without a period, the
// question answers "Oui pour tous"; each is saved as a picture when
// SALAIRES_GRAB names a folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "duzazore/exchange/CImportDefinitionState.h"
#include "duzazore/exchange/CImportDuzazoreState.h"
#include "duzazore/exchange/CImportEmployesState.h"
#include "duzazore/exchange/CImportQuestionState.h"
#include "duzazore/exchange/SalaryImport.h"
#include "duzazore/exchange/tests/ImportDocument.h"
#include "duzazore/exchange/ui/CImportDefinitionDlg.h"
#include "duzazore/exchange/ui/CImportDuzazoreDlg.h"
#include "duzazore/exchange/ui/CImportEmployesDlg.h"
#include "duzazore/exchange/ui/CImportQuestionDlg.h"
#include "duzazore/exchange/ui/tests/DialogControls.h"
#include "testsupport/TestUi.h"

namespace {

using namespace importtest;
using exchangeui::Control;
using exchangeui::Grab;
using norvale::testing::TestUi;

// Drives the four dialogs of the salary import offscreen: the definition of the columns, the
// import itself, the choice of employees and the question. Most tests build a state, lay the
// dialog over it and read the state after accept. The test of the clerk's file instead runs the
// commands: TestUi is told beforehand which dialog or message to expect, and its callback lays the
// real dialog over the state the command hands it. Two employees, numbers 1 and 2, are in the
// document for all the tests.
class ImportDialogsTest : public ImportDocumentTest {
protected:
    void SetUp() override
    {
        // The base prepares the document to which the two employees are then added.
        ImportDocumentTest::SetUp();
        Employee(1, "Muller", "Anne");
        Employee(2, "Rochat", "Paul");
    }
};

// Follows one definition through the buttons: its first column is removed, a key is added at the
// end, and the first line is changed, while the separator and the rename flag must come back
// untouched.
TEST_F(ImportDialogsTest, DefinitionButtonsMoveTheColumns)
{
    Define({kNumber, kSalary, ""}, 1, 2, true);
    CImportDefinitionState state(*doc);
    CImportDefinitionDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* columns = Control<QTreeWidget>(dialog, CImportDefinitionState::kColumns);
    auto* keys = Control<QTreeWidget>(dialog, CImportDefinitionState::kKeys);
    ASSERT_EQ(columns->topLevelItemCount(), 3);
    EXPECT_EQ(columns->topLevelItem(0)->text(0), "3");
    EXPECT_TRUE(columns->topLevelItem(0)->text(1).endsWith(":Numero"));
    // A key that a column already uses is not offered here. Once the number's column is removed,
    // its key returns and the count goes from 3 to 4.
    EXPECT_EQ(keys->topLevelItemCount(), 3);
    // Nothing is selected yet, so there is nothing to remove; selecting a column enables the
    // button.
    EXPECT_FALSE(Control<QPushButton>(dialog, CImportDefinitionState::kRemove)->isEnabled());
    Grab(dialog, "dialog-1616");
    columns->setCurrentItem(columns->topLevelItem(0));
    ASSERT_TRUE(Control<QPushButton>(dialog, CImportDefinitionState::kRemove)->isEnabled());
    Control<QPushButton>(dialog, CImportDefinitionState::kRemove)->click();
    EXPECT_EQ(keys->topLevelItemCount(), 4);
    // Index 3 exists only because the number's key has come back; before the removal the last
    // index was 2.
    keys->setCurrentItem(keys->topLevelItem(3));  // the import mode
    Control<QPushButton>(dialog, CImportDefinitionState::kPutKey)->click();
    Control<QLineEdit>(dialog, CImportDefinitionState::kFirstLine)->setText("5");
    dialog.accept();
    // The number left the front and the import mode was added behind the two columns that
    // remained, so the order is salary, the third column as it was, import mode.
    EXPECT_EQ(state.ColumnArray(), (std::vector<std::string>{kSalary, "", "modeimport"}));
    EXPECT_EQ(state.m_firstLine, 5);
    EXPECT_EQ(state.m_separator, 1);
    EXPECT_TRUE(state.m_rename);
}

// The clerk's ";" file (number; name; month; salary): without a definition
// the command says where one is made; with one made in dialog 1616 (the
// number, the name ignored, the month, the salary, ";" chosen), dialog 1610
// given the file imports both salaries.
TEST_F(ImportDialogsTest, TheClerksFileIsImportedOnceTheDefinitionIsMade)
{
    const std::string path = WriteText("fevrier.txt", "1;Muller;2;5000\n2;Rochat;2;6000\n");
    // Only announces the dialog: the inner function runs later, when ImportDuzazore opens it. The
    // call therefore has to come before the command.
    const auto importFile = [&] {
        TestUi().ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            // The cast to a reference throws if the command opens a dialog with another state, so
            // a mix-up cannot pass unnoticed.
            CImportDuzazoreDlg dialog(dynamic_cast<CImportDuzazoreState&>(s));
            dialog.show();
            auto* file = Control<QLineEdit>(dialog, CImportDuzazoreState::kFile);
            // Typed keys are added to what the box holds, so a proposed path has to go first.
            file->clear();
            QTest::keyClicks(file, QString::fromStdString(path));
            // The periods count from 0: index 1 is February, the month 2 of the file's lines and
            // the period 1 of the amounts checked below.
            Control<QComboBox>(dialog, CImportDuzazoreState::kPeriod)->setCurrentIndex(1);
            dialog.accept();
        });
    };
    // No dialog is expected here: without a definition the command stops at this message.
    TestUi().ExpectMessage(47903);
    ImportDuzazore(*doc);
    // Settles this step before the next expectations are set, so that a failure points to the
    // right step.
    ASSERT_TRUE(TestUi().Verify());

    TestUi().ExpectDialog(CImportDefinitionState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        CImportDefinitionDlg dialog(dynamic_cast<CImportDefinitionState&>(s));
        dialog.show();
        auto* keys = Control<QTreeWidget>(dialog, CImportDefinitionState::kKeys);
        auto* fields = Control<QTreeWidget>(dialog, CImportDefinitionState::kFields);
        // Putting a key takes it off the list, so the rest move up: item 0 is the number here and
        // the month when it is asked for again below.
        keys->setCurrentItem(keys->topLevelItem(0));  // the employee's number
        Control<QPushButton>(dialog, CImportDefinitionState::kPutKey)->click();
        // Holds the place of the name, the second column of the file; without it the month and the
        // salary would each be read one column too early.
        Control<QPushButton>(dialog, CImportDefinitionState::kIgnore)->click();
        keys->setCurrentItem(keys->topLevelItem(0));  // the month
        Control<QPushButton>(dialog, CImportDefinitionState::kPutKey)->click();
        // Searches the second column of the tree for the end of the text, as a prefix stands
        // before the colon. The check for exactly one hit also guards front() below.
        const QList<QTreeWidgetItem*> salary = fields->findItems(":Salaire", Qt::MatchEndsWith, 1);
        ASSERT_EQ(salary.size(), 1);
        fields->setCurrentItem(salary.front());
        Control<QPushButton>(dialog, CImportDefinitionState::kPutField)->click();
        Control<QComboBox>(dialog, CImportDefinitionState::kSeparator)->setCurrentIndex(1);
        Grab(dialog, "dialog-1616-clerk");
        dialog.accept();
    });
    OnImportation(*doc);
    ASSERT_TRUE(TestUi().Verify());
    // The accepted definition is now in the document's settings, where the import finds it.
    EXPECT_EQ(doc->GetSettings().importColumns, (std::vector<std::string>{kNumber, "", kMonth, kSalary}));

    importFile();
    // The message is in the Windows character set, one byte for each accented letter, unlike the
    // UTF-8 path in the next test.
    TestUi().ExpectMessageText("2 salaires ont \xE9t\xE9 import\xE9s.");
    ImportDuzazore(*doc);
    EXPECT_TRUE(TestUi().Verify());
    // The amounts are compared in cents: 5000 in the file becomes 500000.
    EXPECT_EQ(Cents(Find(1), Value(kSalaryItem), 1), 500000);
    EXPECT_EQ(Cents(Find(2), Value(kSalaryItem), 1), 600000);
}

TEST_F(ImportDialogsTest, SalaryImportDialogReadsItsFieldsBack)
{
    CImportDuzazoreState state(*doc);
    // The day and its text are set together, since the box shows the text; after OnOK the day must
    // still be the same.
    state.m_day = Day(2024, 2, 25);
    state.m_dateText = state.DateText();
    state.m_path = "/tmp/salaires f\xC3\xA9vrier.txt";
    CImportDuzazoreDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Control<QComboBox>(dialog, CImportDuzazoreState::kPeriod)->setCurrentIndex(1);
    Grab(dialog, "dialog-1610");
    dialog.accept();
    EXPECT_EQ(state.m_period, 1);
    // The accent takes two bytes in UTF-8, and the path must come back byte for byte.
    EXPECT_EQ(state.m_path, "/tmp/salaires f\xC3\xA9vrier.txt");
    EXPECT_TRUE(state.OnOK());
    EXPECT_EQ(state.m_day, Day(2024, 2, 25));
}

// The last argument of the state is the period: 1 is February, and -1 means that employees are
// imported without a salary, so the choice between replacing and erasing has no place.
TEST_F(ImportDialogsTest, EmployeeChoiceWithAndWithoutPeriod)
{
    {
        CImportEmployesState state(*doc, {1, 2}, 1);
        CImportEmployesDlg dialog(state);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(Control<QRadioButton>(dialog, CImportEmployesState::kReplace)->isChecked());
        Control<QPushButton>(dialog, CImportEmployesState::kAll)->click();
        // "Tous" has selected both; taking the first away leaves employee 2 alone, which is the
        // list expected after accept.
        Control<QListWidget>(dialog, CImportEmployesState::kList)->item(0)->setSelected(false);
        Control<QRadioButton>(dialog, CImportEmployesState::kErase)->click();
        Grab(dialog, "dialog-1612");
        dialog.accept();
        EXPECT_EQ(state.m_employees, std::vector<int32_t>{2});
        EXPECT_EQ(state.m_mode, CImportEmployesState::kModeErase);
    }
    CImportEmployesState state(*doc, {1, 2}, -1);
    CImportEmployesDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Importation des employ\xC3\xA9s");
    EXPECT_FALSE(Control<QRadioButton>(dialog, CImportEmployesState::kErase)->isVisible());
    Grab(dialog, "dialog-1612-employees");
    dialog.reject();
}

// Anne's February salary is paid: her entry is greyed with why, "Tous"
// passes over it, a note says what the import does with it, and OK never
// chooses it.
TEST_F(ImportDialogsTest, EmployeeChoiceGreysASalaryLeftAsMade)
{
    // Adds the item that marks a salary as paid; the index of special items is built again
    // afterwards so that it takes the new one in.
    docbuild::AddItem(*doc, 42, rub::kDonnee, rub::kModeNumerique, "Paye", rub::kSpecialPaid);
    doc->GetTable().BuildSpecialIndex();
    // Both get a February salary, but only Anne's is then marked as paid, so Paul's row shows the
    // ordinary case beside hers.
    for (const int number : {1, 2})
        Find(number)->MarkSalary(1);
    Find(1)->SetValue(Fract64(1), Value(42), 1, 0);
    CImportEmployesState state(*doc, {1, 2}, 1);
    CImportEmployesDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = Control<QListWidget>(dialog, CImportEmployesState::kList);
    EXPECT_EQ(list->item(0)->text(), "1    MULLER Anne (salaire pay\xC3\xA9)");
    EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(list->item(1)->flags() & Qt::ItemIsEnabled);
    // The note is named by a word, not by a number, so Control cannot find it.
    auto* note = dialog.findChild<QLabel*>("kept");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().startsWith("Les salaires gris\xC3\xA9s sont bloqu\xC3\xA9s"));
    // Selecting all is the way a greyed row could slip in, so both the selection and the employees
    // read back are checked.
    Control<QPushButton>(dialog, CImportEmployesState::kAll)->click();
    EXPECT_FALSE(list->item(0)->isSelected());
    EXPECT_TRUE(list->item(1)->isSelected());
    Grab(dialog, "dialog-1612-kept");
    dialog.accept();
    EXPECT_EQ(state.m_employees, std::vector<int32_t>{2});
}

TEST_F(ImportDialogsTest, QuestionAnswersYesForAll)
{
    CImportQuestionState state;
    state.m_question = "Il n'existe pas d'employ\xE9 avec le num\xE9ro 77.\n\nFichier: /tmp/data.txt\n"
                       "Num\xE9ro de ligne: 1";
    CImportQuestionDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Grab(dialog, "dialog-258");
    Control<QPushButton>(dialog, CImportQuestionState::kYesToAll)->click();
    // The dialog ends with the id of the button itself, not just accepted or rejected, so the
    // caller can tell "yes for all" from a single yes.
    EXPECT_EQ(dialog.result(), CImportQuestionState::kYesToAll);
}

}  // namespace
