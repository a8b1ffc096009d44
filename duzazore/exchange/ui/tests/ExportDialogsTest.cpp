// The export dialogs offscreen: what the chooser and the model editor show
// and hide; each is saved as a picture when SALAIRES_GRAB names a folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CExportModel.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "duzazore/exchange/CAvsExportState.h"
#include "duzazore/exchange/CExportChoiceState.h"
#include "duzazore/exchange/CExportModelState.h"
#include "duzazore/exchange/ui/CAvsExportDlg.h"
#include "duzazore/exchange/ui/CExportChoiceDlg.h"
#include "duzazore/exchange/ui/CExportModelDlg.h"
#include "platform/UiService.h"
#include "testsupport/TestRoot.h"

namespace {

// Runs the three export dialogs offscreen, each over its own state object, which in turn works on
// the one document the fixture has filled. A test builds the state, then the dialog on it, shows
// it, drives the controls by their numeric id, and reads the outcome from the widgets or, after
// accept, from the state. The state is declared before its dialog because the dialog refers to it
// until it is destroyed. The pictures are by-products: no check looks at them.
void Grab(QWidget& window, const char* name)
{
    // Without the variable no picture is made; the result of save is not looked at, so a folder
    // that does not exist costs the pictures but fails no test.
    if (const char* folder = std::getenv("SALAIRES_GRAB"))
        window.grab().save(QString("%1/%2.png").arg(folder).arg(name));
}

// The object name must be the id in decimal digits and the widget must be of class T; when either
// differs the result is nullptr, which most callers use without a check.
template <class T> T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

// Gives each test one employee and two export models, so that the chooser has something to list
// and the editor something to open.
class ExportDialogsTest : public NewDocumentTest {
protected:
    void SetUp() override
    {
        // Must come first, as the lines below already work on doc.
        NewDocumentTest::SetUp();
        LangInitModules();
        doc->SetAccess(1, 1, true);
        doc->SetPathName(norvale::testing::TestRoot() + "/paie.sal6");
        docbuild::AddEmployee(*doc, 1, "Muller", "Anne");
        doc->LinkEmployeesToGroups();
        // Salaires goes in first, so it is the model at index 0, although the chooser lists Banque
        // above it.
        for (const char* name : {"Salaires", "Banque"}) {
            auto model = std::make_unique<CExportModel>(name);
            // The block's opening and closing elements carry the same name and enclose the one
            // field, which therefore sits at index 1.
            model->InsertElement(0, "BLOCK001", CExportElement::kBlockEachEmployee);
            model->InsertElement(1, doc->GetTable().GetFieldRef(docbuild::Value(1)), CExportElement::kField);
            model->InsertElement(2, "BLOCK001", CExportElement::kBlockEnd);
            model->UpdateBlockFlags();
            // The move empties the local pointer, so all the elements have to be in the model
            // before this line.
            doc->GetExportModels().AddModel(std::move(model), false);
        }
    }
};

TEST_F(ExportDialogsTest, ChooserFollowsTheDestination)
{
    CExportChoiceState state(*doc);
    state.Init();
    CExportChoiceDlg dialog(state);
    dialog.show();
    // isVisible is true only once the window and all the parents of a control are shown, so the
    // checks wait for the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = Control<QListWidget>(dialog, CExportChoiceState::kModels);
    ASSERT_EQ(list->count(), 2);
    // The list is not in the order of insertion: Banque was added second. A row of this list is
    // therefore no index for GetModel.
    EXPECT_EQ(list->item(0)->text(), "Banque");
    list->setCurrentRow(1);
    EXPECT_TRUE(Control<QPushButton>(dialog, platform::kOk)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(dialog, CExportChoiceState::kDelete)->isVisible());
    EXPECT_TRUE(Control<QComboBox>(dialog, CExportChoiceState::kGroups)->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(dialog, CExportChoiceState::kFileName)->isEnabled());
    Grab(dialog, "dialog-1618");
    // click() sends the signals a user's click would, and the state knows the new destination at
    // once, without waiting for OK.
    Control<QRadioButton>(dialog, CExportChoiceState::kClipboard)->click();
    EXPECT_TRUE(state.ToClipboard());
    // The file name and the box for replacing a file mean nothing when the text goes to the
    // clipboard, so both are greyed.
    EXPECT_FALSE(Control<QLineEdit>(dialog, CExportChoiceState::kFileName)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(dialog, CExportChoiceState::kReplaceFile)->isEnabled());
    dialog.reject();
}

TEST_F(ExportDialogsTest, EditorShowsThePropertiesOfTheFormat)
{
    // A reference into the document, not a copy: the last check of the test would see a change the
    // editor made too early.
    CExportModel& model = *doc->GetExportModels().GetModel(0);
    CExportModelState state(*doc, model);
    state.Open();
    state.Select(1);
    CExportModelDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Modèle d'exportation: Salaires"));
    EXPECT_TRUE(Control<QLineEdit>(dialog, CExportModelState::kEndSeparator)->isVisible());
    EXPECT_FALSE(Control<QLineEdit>(dialog, CExportModelState::kLength)->isVisible());
    Grab(dialog, "dialog-1617");
    // From here the dialog is on the fixed format: the length appears, while the quotes and the
    // separator, which that format does without, are hidden.
    Control<QRadioButton>(dialog, CExportModelState::kFormatFixed)->click();
    EXPECT_TRUE(Control<QLineEdit>(dialog, CExportModelState::kLength)->isVisible());
    EXPECT_FALSE(Control<QCheckBox>(dialog, CExportModelState::kQuotes)->isVisible());
    EXPECT_FALSE(Control<QComboBox>(dialog, CExportModelState::kSeparator)->isVisible());
    Grab(dialog, "dialog-1617-fixed");
    dialog.reject();
    EXPECT_EQ(model.GetFormat(), CExportModel::kFormatLines);  // Cancel keeps the model
}

TEST_F(ExportDialogsTest, AvsDialogReadsItsEditsBack)
{
    CAvsExportState state(*doc);
    CAvsExportDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* ventilation = Control<QLineEdit>(dialog, CAvsExportState::kVentilation);
    // QLineEdit cuts a longer text to this length, also one given by setText; "22" just fits.
    EXPECT_EQ(ventilation->maxLength(), 2);
    ventilation->setText("22");
    Control<QComboBox>(dialog, CAvsExportState::kCategory)->setCurrentIndex(1);
    Grab(dialog, "dialog-1620");
    dialog.accept();
    EXPECT_EQ(state.m_ventilation, "22");
    // The code is three characters wide, so the blank after "PA" belongs to it.
    EXPECT_EQ(state.Employer().categoryCode, "PA ");
}

// A code of another length kept in the file is shown whole, as OK refuses it.
TEST_F(ExportDialogsTest, AvsDialogShowsAStoredCodeOfAnotherLengthWhole)
{
    CAvsExportState state(*doc);
    // Three digits, one more than the limit of two in the test above; with that limit in force the
    // box would show "22".
    state.m_ventilation = "221";
    CAvsExportDlg dialog(state);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* ventilation = Control<QLineEdit>(dialog, CAvsExportState::kVentilation);
    EXPECT_EQ(ventilation->text(), "221");
    Grab(dialog, "dialog-1620-stored");
    dialog.accept();
    // Reading back must not shorten the value either, or OK would have a changed code before it.
    EXPECT_EQ(state.m_ventilation, "221");
}

// The dialog shows a long address whole (the file's width is checked on
// OK) and says what the code is and where the file puts the AVS number.
TEST_F(ExportDialogsTest, AvsDialogShowsTheWholeAddressAndExplainsTheCode)
{
    for (const char language : {'F', 'D'}) {
        SCOPED_TRACE(language);
        if (language == 'D') {
            ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
            ASSERT_TRUE(LangPush(1, true));
        }
        // Made anew in each round and only after the push, so that its texts can come from the
        // language of that round.
        CAvsExportState state(*doc);
        state.m_address = "Chemin des Grands-Vignobles 121";
        CAvsExportDlg dialog(state);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Grab(dialog, language == 'D' ? "dialog-1620-D" : "dialog-1620-F");
        auto* address = Control<QLineEdit>(dialog, CAvsExportState::kAddress);
        EXPECT_EQ(address->text(), "Chemin des Grands-Vignobles 121");
        auto* explanation = Control<QLabel>(dialog, CAvsExportState::kExplanation);
        ASSERT_NE(explanation, nullptr);
        // The four numbers are needed in both languages; only the words checked after them differ.
        for (const char* part : {"01", "13", "25", "37"})
            EXPECT_TRUE(explanation->text().contains(part)) << part;
        EXPECT_TRUE(
            explanation->text().contains(language == 'D' ? "Ausgleichskasse" : "caisse de compensation"));
        EXPECT_TRUE(explanation->isVisible());
        dialog.accept();
        EXPECT_EQ(state.m_address, "Chemin des Grands-Vignobles 121");
        // Undoes the push of this round, so that the tests that follow in the same process find
        // the former language again.
        if (language == 'D')
            LangPop(1);
    }
}

}  // namespace
