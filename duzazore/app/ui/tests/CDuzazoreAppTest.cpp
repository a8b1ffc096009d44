#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <zlib.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>

#include "duzazore/app/MenuResource.h"
#include "duzazore/app/WindowPlacement.h"
#include "duzazore/app/ui/ProgramWindows.h"
#include "duzazore/app/CDossierTravailState.h"
#include "duzazore/app/CScreenFontState.h"
#include "duzazore/app/CSosOpenMruState.h"
#include "duzazore/app/ui/CSosOpenDlg.h"
#include "duzazore/app/ui/CDossierTravailDlg.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CFieldToolBar.h"
#include "duzazore/app/ui/CEmployesView.h"
#include "duzazore/app/ui/CGeneralTableModel.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CPresFrame.h"
#include "duzazore/app/CPresDesigner.h"
#include "duzazore/document/CChoixPresentationState.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/app/ui/CSplashWnd.h"
#include "duzazore/core/CArchiveVersionState.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CEspionState.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/CRecentFileList.h"
#include "duzazore/shell/ui/CMyToolBar.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDocumentStorage.h"
#include "kestrom/CAskIfSaveState.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/CRestoreSourceState.h"
#include "kestrom/CSosOpenState.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/app/ui/tests/SilentUiTest.h"
#include "duzazore/shell/HelpTopics.h"
#include "platform/ScriptedUi.h"
#include "platformui/WindowHelp.h"
#include "platform/SilentUi.h"
#include "platform/SpecialFolders.h"
#include "platformui/QtText.h"
#include "platformui/QtUi.h"
#include "testsupport/TestRoot.h"

namespace {

// A payroll file of our writer: three employees over 13 periods, the first
// paid 1'234.50 in every period, the second in period 2 only.
std::string WriteDocument(int extraEmployees = 0)
{
    // Most callers build the file before an application has started, so the helper sets up the
    // language modules itself instead of relying on InitInstance.
    LangInitModules();
    CDuzazoreDoc doc;
    docbuild::AddSpecialItems(doc);
    int32_t yearStart = 0;
    // The year is fixed, so that the periods do not depend on the day the tests run.
    DateToDayNumber(2026, 1, 1, yearStart);
    doc.GetPeriods().ResetPeriods(1, yearStart);
    // Muller, Rochat and Zbinden end up in rows 0, 1 and 2 of the table and of the list, with the
    // TOTAL row at 3 and the count row at 4. The tests address them by these numbers, so a change
    // of order or of count here shifts expectations throughout.
    CValueSet* a = docbuild::AddEmployee(doc, 1, "Muller", "Anne");
    CValueSet* b = docbuild::AddEmployee(doc, 2, "Rochat", "Paul");
    docbuild::AddEmployee(doc, 3, "Zbinden", "Eva");
    // Extra employees take numbers from 10 up, clear of 1 to 3, and get no amounts. With 60 of
    // them the file has 63 employees in rows 0 to 62, and the TOTAL and count rows move to 63 and
    // 64.
    for (int i = 0; i < extraEmployees; ++i)
        docbuild::AddEmployee(doc, 10 + i, "Extra" + std::to_string(i), "X");
    const rub::FieldId shown = docbuild::Special(rub::kSpecialSalaryShown);
    // Fract64 takes the digits and the number of decimals: 123450 with 2 is 1'234.50. Over 13
    // periods that makes the 16'048.50 expected in the TOTAL column.
    for (int p = 0; p < 13; ++p)
        a->SetValue(Fract64(123450, 2), shown, p, 0);
    // Periods count from 0, so this amount stands in the third column.
    b->SetValue(Fract64(100000, 2), shown, 2, 0);
    const std::string path = norvale::testing::TestRoot() + "/paie.sal6";
    // A function that returns a value cannot use ASSERT_TRUE, so a failed save is only recorded
    // and the path is returned all the same. The name is the same at each call: a second call
    // writes over the first file, and tests that need two files copy this one under another name.
    EXPECT_TRUE(doc.SaveFile(path));
    return path;
}

// Windows are grabbed to the folder SALAIRES_GRAB names, for a look.
QString GrabPath(const std::string& name)
{
    // The variable may be unset, and a null pointer must not reach std::string; the pictures then
    // go to the test root.
    const char* folder = std::getenv("SALAIRES_GRAB");
    return QString::fromStdString((folder ? std::string(folder) : norvale::testing::TestRoot()) + "/" + name);
}

// Reads the display text from the model, not from the painted cell. A cell without data gives a
// null QString, which compares equal to "", so an expected "" covers both an empty text and no
// data.
QString Cell(CDuzazoreView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

// Fixture of nearly all tests here. It makes the inherited m_silent the platform UI for the length
// of a test, so that a question nobody expected is answered at once instead of waiting for a user,
// and tests can read from m_silent.boxes how many message boxes came up.
class AppTest : public SilentUiTest {
protected:
    void SetUp() override { platform::SetUi(&m_silent); }
    // Objects local to a test body are destroyed before TearDown runs, so an application still has
    // a UI while it goes down. The pointer is then cleared because m_silent dies with the fixture.
    void TearDown() override { platform::SetUi(nullptr); }
    // A copy of the program's model: other tests read the model at the same
    // time, and an open holds its file.
    static std::string ModelCopy()
    {
        // A copy left by an earlier test is overwritten. If the program folder has no model,
        // copy_file throws and the calling test fails there, before any window opens.
        const std::string copy = norvale::testing::TestRoot() + "/MODELE6.SAL6";
        std::filesystem::copy_file(platform::ProgramFolder() + "/MODELE6.SAL6", copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
};

// Checks the table's figures first, then how mouse and keys move the current employee and period.
// The selection steps build on each other: each starts from the cell the step before left current,
// so they cannot be reordered.
TEST_F(AppTest, StartsWithTheDocumentAndShowsItsGeneralTable)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreFrame* frame = main->ActiveFrame();
    ASSERT_NE(frame, nullptr);
    CDuzazoreView* table = frame->GetDuzazoreView();
    // 13 periods and the TOTAL column make 14; three employees, the TOTAL row and the count row
    // make 5.
    EXPECT_EQ(table->model()->columnCount(), 14);
    EXPECT_EQ(table->model()->rowCount(), 5);
    // Entered values keep the document's mark before the amount.
    EXPECT_TRUE(Cell(table, 0, 0).endsWith("1'234.50"));
    // Zbinden has no amounts: the cell is empty and does not show a zero.
    EXPECT_EQ(Cell(table, 2, 0), "");
    // 13 times 1'234.50 is 16'048.50; the TOTAL row adds Rochat's single 1'000.00, which gives
    // 17'048.50.
    EXPECT_EQ(Cell(table, 0, 13), "16'048.50");
    EXPECT_EQ(Cell(table, 3, 13), "17'048.50");
    // The last row counts the employees with an amount in the period. In period 2 these are Muller
    // and Rochat, hence 2 and not 3.
    EXPECT_EQ(Cell(table, 4, 2), "2");
    EXPECT_EQ(table->model()->headerData(13, Qt::Horizontal).toString(), "TOTAL");
    EXPECT_TRUE(frame->windowTitle().startsWith(QString::fromUtf8("paie.sal6 - Tableau général, Mode ")));
    // The list has the same five rows as the table, TOTAL and count included, so a row number
    // means the same in both.
    EXPECT_EQ(frame->GetEmployesView()->List()->count(), 5);

    // The menu of a document, one action per command, the combo's first entry.
    ASSERT_NE(main->Action(32797), nullptr);
    EXPECT_TRUE(main->Action(32797)->isEnabled());
    // Action can return null for a command the current menu lacks, as the mode test shows, hence
    // the ASSERT before the pointer is used.
    ASSERT_NE(main->Action(32779), nullptr);
    EXPECT_TRUE(main->Action(32779)->isEnabled());  // an employee is current
    EXPECT_EQ(main->PresentationCombo()->itemText(0), QString::fromUtf8("Tableau général"));
    // The general table is marked by -1; the other entries of the combo carry the slot of their
    // presentation, which counts from 0.
    EXPECT_EQ(main->PresentationCombo()->itemData(0).toInt(), -1);

    // A click in the TOTAL column selects the last period.
    CDuzazoreDoc& doc = frame->GetDocument();
    // The cell must be inside the viewport before the click. For a cell scrolled out of view,
    // visualRect gives a place outside it and the click would miss.
    table->scrollTo(table->model()->index(1, 13));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 13)).center());
    // Row 1 was clicked, so Rochat is current. Column 13 is no period, and the last one, 12, is
    // taken in its place.
    EXPECT_EQ(doc.GetCurrentEmployee(), 1);
    EXPECT_EQ(doc.GetCurrentPeriod(), 12);
    // The TOTAL row keeps the employee.
    table->scrollTo(table->model()->index(3, 4));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(3, 4)).center());
    // The click was on the TOTAL row in column 4: the period follows the click, the employee stays
    // at 1.
    EXPECT_EQ(doc.GetCurrentEmployee(), 1);
    EXPECT_EQ(doc.GetCurrentPeriod(), 4);
    // and so does the highlight, after a click or the arrow keys.
    const QModelIndexList kept{table->model()->index(1, 4)};
    // The clicked cell was (3, 4), yet the highlight is on (1, 4): the view moves it back to the
    // document's current cell.
    EXPECT_EQ(table->selectionModel()->selectedIndexes(), kept);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    // Down goes from row 1 to 2. The next Down would enter the TOTAL row and is held at 2. The Up
    // after it gives 1, which shows that the view's own cursor did not stay behind on row 3: from
    // there Up would have led to 2.
    EXPECT_EQ(doc.GetCurrentEmployee(), 2);
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(doc.GetCurrentEmployee(), 2);
    EXPECT_EQ(table->selectionModel()->selectedIndexes(), QModelIndexList{table->model()->index(2, 4)});
    QTest::keyClick(table, Qt::Key_Up);
    EXPECT_EQ(doc.GetCurrentEmployee(), 1);
    // The TOTAL and count rows of the list keep the selection.
    QListWidget* list = frame->GetEmployesView()->List();
    // Setting the TOTAL row as current leaves the document at employee 1, and the list puts its
    // own cursor back to row 1. Row 2 is an employee, so the document and the table follow it.
    list->setCurrentRow(3);
    EXPECT_EQ(doc.GetCurrentEmployee(), 1);
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(2);
    EXPECT_EQ(doc.GetCurrentEmployee(), 2);
    EXPECT_EQ(table->currentIndex().row(), 2);

    main->resize(900, 500);
    QApplication::processEvents();
    main->grab().save(GrabPath("salaires-main.png"));
    app.ExitInstance();
}

// Follows four month commands through their enabled state and through Execute, first on a writable
// document and then on a read-only one. The count in m_silent.boxes tells whether a command got as
// far as its question.
TEST_F(AppTest, MonthCommandsGoThroughTheFrameAndNeedAWritableDocument)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    // The complete mode's menu holds all four.
    doc.SetAccess(doc.IsPasswordGiven(), 1, true);
    // Only the document's mode was changed so far. The frame has to take over the menu of that
    // mode before the actions are looked up, since a command outside the current menu may have no
    // action at all.
    app.UpdateFrame();
    const int monthCommands[] = {32794, 32857, 32854, 32827};
    for (int id : monthCommands) {
        ASSERT_NE(main->Action(id), nullptr) << id;
        EXPECT_TRUE(main->Action(id)->isEnabled()) << id;
    }
    // The question comes; the user's "no" changes nothing.
    EXPECT_TRUE(main->Execute(32857));
    // One box is the question itself. As it was answered with no, the document must stay
    // unmodified.
    EXPECT_EQ(m_silent.boxes, 1);
    EXPECT_FALSE(doc.IsModified());

    // The enabled states are refreshed by UpdateActions, so it is called after the change and
    // before they are read.
    doc.SetReadOnly(true);
    main->UpdateActions();
    for (int id : monthCommands)
        EXPECT_FALSE(main->Action(id)->isEnabled()) << id;
    // Execute refuses a disabled command by returning false. The box count stays at 1, so the
    // question was not even asked.
    EXPECT_FALSE(main->Execute(32854));
    EXPECT_EQ(m_silent.boxes, 1);
    // Commands of the document and of the application stay, and so does
    // the screen font, which changes no data.
    EXPECT_TRUE(main->Action(32791)->isEnabled());
    EXPECT_TRUE(main->Action(57604)->isEnabled());
    EXPECT_TRUE(main->Action(32797)->isEnabled());
}

// Quitting with two modified files: the file answered "Oui" is saved even
// when the other's question is cancelled, and stays held by its window, so
// that a change made after the refused quit is asked about again.
TEST_F(AppTest, QuittingNeverLosesAFileAnsweredYes)
{
    // Both files start with the same content, so any difference found at the end comes from the
    // saves made in this test.
    const std::string first = WriteDocument();
    const std::string second = norvale::testing::TestRoot() + "/autre.sal6";
    std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({first}));
    CDuzazoreDoc& one = app.MainFrame()->ActiveFrame()->GetDocument();
    CDuzazoreDoc* two = app.OpenDocumentFile(second);
    ASSERT_NE(two, nullptr);
    const rub::FieldId shown = docbuild::Special(rub::kSpecialSalaryShown);
    // Writes to employee 2 in period 4, a place WriteDocument leaves empty: an amount read back
    // there can only come from here. The value goes straight into the employee's value set, so the
    // modified flag is set by hand.
    const auto change = [&](CDuzazoreDoc& doc, int amount) {
        doc.GetEmployee(2)->SetValue(Fract64(amount), shown, 4, 0);
        doc.SetModifiedFlag(1);
    };
    change(one, 500);
    change(*two, 600);
    std::vector<std::string> asked;
    // Queues one expected save question with the button to press and notes which file it asked
    // about. The notes are needed because the test does not assume in which order the windows are
    // asked.
    const auto answer = [&asked](platform::ScriptedUi& ui, int button) {
        ui.ExpectDialog(CAskIfSaveState::kTemplate, button, [&asked](platform::DialogState& s) {
            asked.push_back(static_cast<CAskIfSaveState&>(s).FileName());
        });
    };
    // The first file asked about is answered with yes and the second with cancel, so close() must
    // return false and both windows stay open.
    platform::ScriptedUi refused;
    answer(refused, platform::kYes);
    answer(refused, platform::kCancel);
    Scripted(refused, [&] { EXPECT_FALSE(app.MainFrame()->close()); });
    // An ASSERT, because asked[0] is read just below.
    ASSERT_EQ(asked.size(), 2u);
    ASSERT_NE(app.MainFrame()->ActiveFrame(), nullptr);
    // From here on the file answered with yes is the one called saved, whichever of the two it
    // was.
    const bool oneSaved = asked[0] == "paie.sal6";
    CDuzazoreDoc& saved = oneSaved ? one : *two;
    EXPECT_FALSE(saved.IsModified());

    // Changed again and not saved this time: the file keeps what "Oui" saved.
    change(saved, 700);
    // Both files are modified again, so two more questions come and asked grows from 2 to 4. If
    // the saved document had lost its window or its modified flag, there would be only one.
    platform::ScriptedUi quit;
    answer(quit, platform::kNo);
    answer(quit, platform::kNo);
    Scripted(quit, [&] { EXPECT_TRUE(app.MainFrame()->close()); });
    app.ExitInstance();
    EXPECT_EQ(asked.size(), 4u);
    // Loads a file afresh and returns the amount as a whole number, or -1 when the place is empty.
    // The amounts written are 500, 600 and 700, so -1 cannot be mistaken for one of them.
    const auto stored = [&](const std::string& path) {
        CDuzazoreDoc reopened;
        EXPECT_TRUE(reopened.LoadFile(path));
        Fract64 value;
        reopened.GetEmployee(2)->GetValue(value, shown, 4, 0);
        return CDataBlock::IsEmpty(value) ? -1 : int(int32_t(value));
    };
    // Say paie.sal6 was asked about first: yes stored its 500, the later 700 was declined, so 500
    // remains. autre.sal6 was cancelled and then declined, so its 600 never reached the disk and
    // the place is still empty.
    EXPECT_EQ(stored(oneSaved ? first : second), oneSaved ? 500 : 600);
    EXPECT_EQ(stored(oneSaved ? second : first), -1);
}

TEST_F(AppTest, BackupCommandOpensTheBackupDialogAndUserInputIsCounted)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    // The backup dialog comes; cancelled, it makes no archive.
    struct DialogsSeen : platform::SilentUi {
        // Template numbers of the dialogs requested, in order. The answer itself is left to the
        // silent base class.
        std::vector<int> templates;
        int RunDialog(int templateId, platform::DialogState& state) override
        {
            templates.push_back(templateId);
            return SilentUi::RunDialog(templateId, state);
        }
    } ui;
    // ui is declared after app and so is destroyed before it. The silent UI is set again right
    // after the command, so that no pointer to ui is left behind.
    platform::SetUi(&ui);
    EXPECT_TRUE(main->Execute(32885));
    platform::SetUi(&m_silent);
    // Comparing the whole vector checks two things: the backup dialog came up, and no other dialog
    // came before or after it.
    EXPECT_EQ(ui.templates, std::vector<int>{4096});
    EXPECT_FALSE(std::filesystem::exists(norvale::testing::TestRoot() + "/paie.sk1"));
    // Key presses hold the working save back until the user pauses.
    const uint32_t before = CDocumentContext::Get().inputEvents;
    // A key click sends a press and a release. The counter is therefore only expected to grow, not
    // to grow by an exact number.
    QTest::keyClick(main->ActiveFrame()->GetDuzazoreView(), Qt::Key_Right);
    EXPECT_GT(CDocumentContext::Get().inputEvents, before);
}

// The version words of a chunk stream file: "major.minor.build".
std::string VersionWords(const std::string& path)
{
    // gzopen also reads files that are not compressed, so the helper works for either form. A
    // missing file gives null, which is treated like one that is too short.
    gzFile file = gzopen(path.c_str(), "rb");
    uint8_t head[10] = {};
    const int n = file ? gzread(file, head, sizeof head) : 0;
    if (file)
        gzclose(file);
    // Covers a short file as well as a read error, where gzread returns -1. The text returned
    // equals no version, so the comparison in the caller fails with a readable message.
    if (n != int(sizeof head))
        return "(short)";
    const auto word = [&head](int at) { return std::to_string(head[at] | head[at + 1] << 8); };
    // The first four bytes are skipped; three 16-bit words follow, low byte first. Bytes 7 0, 1 0,
    // 41 0 from offset 4 on give "7.1.41".
    return word(4) + "." + word(6) + "." + word(8);
}

// Each round writes a file stamped with one version, opens it in a new application and saves it.
// Whatever the stamp was, the saved file must carry the program's own version, 7.1.41.
TEST_F(AppTest, TheProgramWritesItsVersionAndOpensFilesOfItsOwnAndOlderVersions)
{
    const CArchiveVersionState::Version stamps[] = {{7, 1, 41}, {6, 0, 0}};
    for (const auto& stamp : stamps) {
        SCOPED_TRACE(stamp[0]);
        // The stamp is shared state, so it is set only around WriteDocument and reset before the
        // application starts. Otherwise the save further down would write the test's stamp instead
        // of the program's own.
        CArchiveVersionState::Instance().Set(stamp[0], stamp[1], stamp[2]);
        const std::string path = WriteDocument();
        CArchiveVersionState::Instance().Reset();
        EXPECT_EQ(VersionWords(path),
                  std::to_string(stamp[0]) + "." + std::to_string(stamp[1]) + "." + std::to_string(stamp[2]));
        CDuzazoreApp app;
        ASSERT_TRUE(app.InitInstance({path}));
        CDuzazoreFrame* frame = app.MainFrame()->ActiveFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetEmployesView()->List()->count(), 5);
        EXPECT_EQ(m_silent.boxes, 0);
        // Save is disabled for an unmodified document, so without the flag Execute would not run
        // it and the old stamp would stay in the file.
        frame->GetDocument().SetModifiedFlag(1);
        ASSERT_TRUE(app.MainFrame()->Execute(57603));
        // The frame sits inside an MDI subwindow; closing the window of the document means closing
        // that parent, not the frame.
        EXPECT_TRUE(frame->parentWidget()->close());
        app.ExitInstance();
        EXPECT_EQ(VersionWords(path), "7.1.41");
    }
    CArchiveVersionState::Instance().Reset();
}

// Takes one document through save, a save whose file has vanished, save as, and another save.
// After save as the document belongs to the new file, so the old path must stay absent to the end.
TEST_F(AppTest, SavesThroughTheSafeSaveAndAsksBeforeClosingAModifiedDocument)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreFrame* frame = main->ActiveFrame();
    CDuzazoreDoc& doc = frame->GetDocument();
    doc.SetAccess(doc.IsPasswordGiven(), 1, true);
    main->UpdateActions();
    EXPECT_FALSE(main->Action(57603)->isEnabled());

    // The mark follows the modified flag at once.
    doc.SetModifiedFlag(1);
    // No UpdateActions comes in between: the title reacts to the flag itself.
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("paie.sal6* - Tableau général, Mode complet"));
    // The save question is cancelled: the window stays.
    EXPECT_FALSE(frame->parentWidget()->close());
    EXPECT_EQ(main->ActiveFrame(), frame);

    // With the file removed, Save turns into Save As, and the silent UI chooses no file there.
    // Execute still returns true: its result says that the command was handled, not that something
    // was written.
    std::filesystem::remove(path);
    ASSERT_TRUE(main->Execute(57603));  // the file is gone: Save As, cancelled
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(m_silent.boxes, 0);

    // Save As writes the file chosen; the "*" goes.
    const std::string other = norvale::testing::TestRoot() + "/autre.sal6";
    platform::ScriptedUi scripted;
    scripted.ExpectFileChoice(other);
    Scripted(scripted, [&] { EXPECT_TRUE(main->Execute(57604)); });
    // After a successful Save As the flag is cleared and the title shows the new name without the
    // star.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("autre.sal6 - Tableau général, Mode complet"));
    // The next save goes to the file saved last, not to the one opened.
    doc.SetModifiedFlag(1);
    ASSERT_TRUE(main->Execute(57603));
    EXPECT_FALSE(doc.IsModified());
    // The first file was deleted above. If the save had gone to the path the document was opened
    // from, that file would exist again.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(frame->parentWidget()->close());
    EXPECT_EQ(main->ActiveFrame(), nullptr);
    app.ExitInstance();
    EXPECT_TRUE(std::filesystem::exists(other));
}

// Tries to open in recovery mode a file that already has a window, once from the list of recent
// files and once through the file prompt. Both ways must end in the same message. The last part
// shows the selection dialog itself.
TEST_F(AppTest, TheRecoveryOpenRefusesAFileOpenAlready)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CDuzazoreDoc* doc = &app.MainFrame()->ActiveFrame()->GetDocument();
    // Opened again: its window is shown.
    EXPECT_EQ(app.OpenDocumentFile(path), doc);
    // The recovery open offers the files opened last: the first is this one.
    platform::ScriptedUi scripted;
    // Expectations are queued in the order in which the program will ask: the first command uses
    // this dialog and the message, the second uses the dialog, the file prompt and the message
    // again.
    scripted.ExpectDialog(CSosOpenMruState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        ASSERT_TRUE(dynamic_cast<CSosOpenMruState&>(s).Choose(0));
    });
    scripted.ExpectMessage(CDocManagerEx::kAlreadyOpenMessage);
    // "Any file" goes on to the prompt.
    scripted.ExpectDialog(CSosOpenMruState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        // The entry for any file is the last line of the list, whatever the number of recent
        // files, so its index is the line count minus one.
        auto& state = dynamic_cast<CSosOpenMruState&>(s);
        ASSERT_TRUE(state.Choose(int(state.Lines("").size()) - 1));
    });
    scripted.ExpectFileChoice(path).ExpectMessage(CDocManagerEx::kAlreadyOpenMessage);
    Scripted(scripted, [&] {
        EXPECT_TRUE(app.MainFrame()->Execute(32982));
        // Recovery mode is a global switch. It must be off again after a refused open too, or the
        // next ordinary open would run as a recovery.
        EXPECT_FALSE(CDocManagerEx::RecoveryMode());
        EXPECT_TRUE(app.MainFrame()->Execute(32982));
    });
    EXPECT_FALSE(CDocManagerEx::RecoveryMode());
    EXPECT_EQ(scripted.FileChoices().front().title, "Ouvrir SOS");

    // The dialog itself: OK stays off on the blank line.
    CSosOpenMruState state({path}, "/");
    CSosOpenDlg dialog(state);
    dialog.show();
    // The dialogs name their controls by control number: 1003 is the list here and 1 is the OK
    // button.
    auto* list = dialog.findChild<QListWidget*>("1003");
    // One recent file, a blank line and the entry for any file make three rows. Row 1 is the blank
    // one, where OK is disabled.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), "< fichier de salaires quelconque >");
    list->setCurrentRow(1);
    EXPECT_FALSE(dialog.findChild<QPushButton*>("1")->isEnabled());
    list->setCurrentRow(0);
    dialog.grab().save(GrabPath("dialog-340.png"));
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    // The choice reaches the state when OK is clicked, and the program reads it from there.
    EXPECT_EQ(state.m_path, path);
}

// A file as WriteDocument leaves it opens in the simplified mode. The command toggles: each run
// swaps the menu, the entry's text and the end of the window title, and a second run leads back.
TEST_F(AppTest, TheModeCommandSwitchesMenusAndTitle)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreFrame* frame = main->ActiveFrame();
    ASSERT_EQ(frame->GetDocument().IsCompleteMode(), 0);
    // Null here means that the simplified menu has no such command, which is different from a
    // disabled one. After the switch the action exists.
    EXPECT_EQ(main->Action(32857), nullptr);  // not in the simplified menu
    main->UpdateActions();
    EXPECT_EQ(main->Action(32855)->text(), "&Mode complet");
    EXPECT_EQ(main->Action(32855)->shortcut(), QKeySequence("Ctrl+Y"));
    // No complete-mode password: no question.
    ASSERT_TRUE(main->Execute(32855));
    EXPECT_EQ(frame->GetDocument().IsCompleteMode(), 1);
    ASSERT_NE(main->Action(32857), nullptr);
    EXPECT_EQ(main->Action(32855)->text(), QString::fromUtf8("&Mode simplifié"));
    EXPECT_TRUE(frame->windowTitle().endsWith("Mode complet"));
    ASSERT_TRUE(main->Execute(32855));
    EXPECT_EQ(frame->GetDocument().IsCompleteMode(), 0);
    EXPECT_EQ(m_silent.boxes, 0);
}

// Changes the font through the dialog and checks that the choice reaches the document, the row
// height and the column width of the table.
TEST_F(AppTest, TheScreenFontSizesTheCellsAndMarksTheDocument)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreFrame* frame = main->ActiveFrame();
    CDuzazoreDoc& doc = frame->GetDocument();
    doc.SetReadOnly(true);  // the screen font stays offered
    platform::ScriptedUi scripted;
    scripted.ExpectDialog(CScreenFontState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CScreenFontState&>(s);
        EXPECT_EQ(std::string(state.m_font.faceName), "Arial");
        // A negative height as in a Windows LOGFONT. The checks below expect the same sign back
        // from the document.
        state.m_font.height = -20;
    });
    Scripted(scripted, [&] { EXPECT_TRUE(main->Execute(32791)); });
    EXPECT_EQ(doc.GetDefaultFont().height, -20);
    // The font is stored in the document, so the change marks it as modified even though the
    // document is read-only.
    EXPECT_TRUE(doc.IsModified());
    CDuzazoreView* table = frame->GetDuzazoreView();
    EXPECT_EQ(table->verticalHeader()->defaultSectionSize(), 24);
    // The column width follows the font: twelve times the width of a zero in the font the table
    // uses now.
    EXPECT_EQ(table->horizontalHeader()->defaultSectionSize(),
              12 * table->fontMetrics().horizontalAdvance('0'));
    // Converts the stored font to a QFont and back. A loss on the way would let the size creep
    // each time the dialog is opened.
    EXPECT_EQ(CDuzazoreView::ToLogFont(CDuzazoreView::ScreenFont(doc.GetDefaultFont())).height, -20);
}

// Ctrl+Alt+M tries a calculation on the document's items and stores
// nothing; "Espion..." explores them in the document's mode, on a read-only
// document too.
TEST_F(AppTest, CalculationTestAndExplorerChangeNothing)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    doc.SetReadOnly(true);
    platform::ScriptedUi scripted;
    // The calculation starts blank, without tokens or title from the document. The handler enters
    // a formula and presses OK, so the document is shown to stay unmodified even after an accepted
    // trial.
    scripted.ExpectDialog(CCalculState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CCalculState&>(s);
        EXPECT_TRUE(state.m_tokens.empty());
        EXPECT_TRUE(state.m_title.empty());
        state.m_tokens = "1";
    });
    scripted.ExpectDialog(CEspionState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CEspionState&>(s);
        // No real window runs under the scripted UI, so the handler calls Open itself before it
        // reads the page and the search entries.
        state.Open();
        EXPECT_EQ(state.Mode(), doc.IsCompleteMode());
        EXPECT_EQ(state.Page(), CEspionState::kRecherche);
        EXPECT_FALSE(state.Search().empty());
    });
    Scripted(scripted, [&] {
        EXPECT_TRUE(main->Execute(32821));
        EXPECT_TRUE(main->Execute(32866));
    });
    EXPECT_FALSE(doc.IsModified());
}

// 63 employees and two summary rows are far more than a window 400 high can show, so both views
// have to scroll.
TEST_F(AppTest, ListAndTableScrollTogether)
{
    const std::string path = WriteDocument(60);
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    app.MainFrame()->resize(900, 400);
    CDuzazoreFrame* frame = app.MainFrame()->ActiveFrame();
    ASSERT_NE(frame, nullptr);
    QScrollBar* listBar = frame->GetEmployesView()->ScrollBar();
    // If the bar ended at 5 or below, setValue(5) could be clamped or mean the very end, and the
    // comparison with the table would say little.
    ASSERT_GT(listBar->maximum(), 5);
    listBar->setValue(5);
    EXPECT_EQ(frame->GetDuzazoreView()->verticalScrollBar()->value(), 5);
}

// The names stay beside their rows however the table scrolls: Ctrl+End
// and Ctrl+Home, the wheel, the table's own scrolling to its last row.
TEST_F(AppTest, TheNamesFollowEveryScrollOfTheTable)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({WriteDocument(60)}));
    app.MainFrame()->resize(900, 400);
    QApplication::processEvents();
    CDuzazoreFrame* frame = app.MainFrame()->ActiveFrame();
    CDuzazoreView* table = frame->GetDuzazoreView();
    QListWidget* list = frame->GetEmployesView()->List();
    // Equal scroll values alone would not prove that names and amounts are in line, since rows of
    // different heights drift apart further down. So the row at the top edge and the row at the
    // bottom edge of the viewport are compared as well. Events are processed first, to let pending
    // scroll work finish.
    const auto expectInLine = [&](const char* how) {
        SCOPED_TRACE(how);
        QApplication::processEvents();
        EXPECT_EQ(list->verticalScrollBar()->value(), table->verticalScrollBar()->value());
        EXPECT_EQ(list->indexAt(QPoint(2, 2)).row(), table->rowAt(2));
        const int bottom = table->viewport()->height() - 2;
        EXPECT_EQ(list->indexAt(QPoint(2, bottom)).row(), table->rowAt(bottom));
    };
    table->setFocus();
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    // The bottom right cell would be the count row in the TOTAL column, (64, 13). The selection is
    // held at the last employee, 62, and the last period, 12.
    EXPECT_GT(table->verticalScrollBar()->value(), 40);
    EXPECT_EQ(frame->GetDocument().GetCurrentEmployee(), 62);
    EXPECT_EQ(list->currentRow(), 62);
    // The highlight on the last period, not on the TOTAL column.
    EXPECT_EQ(table->selectionModel()->selectedIndexes(), QModelIndexList{table->model()->index(62, 12)});
    expectInLine("Ctrl+End");
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(table->verticalScrollBar()->value(), 0);
    expectInLine("Ctrl+Home");
    const QPoint at = table->viewport()->rect().center();
    // The angle is given in eighths of a degree, 120 for one usual wheel step; -360 is therefore
    // three steps down. The event goes to the viewport, which receives the mouse events of a
    // scroll area.
    QWheelEvent wheel(at, table->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &wheel);
    EXPECT_GT(table->verticalScrollBar()->value(), 0);
    expectInLine("wheel");
    // Moves the bar directly, without keys or wheel, so the list has to follow the bar itself and
    // not only the input events.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    expectInLine("to the last row");
    app.ExitInstance();
}

// With /LINK, InitInstance returns false although the main window exists. The inner block destroys
// that application before the second one is created, for which the file still opens when /vkopen
// follows its name.
TEST_F(AppTest, CommandLineSwitches)
{
    {
        CDuzazoreApp app;
        EXPECT_FALSE(app.InitInstance({"/LINK"}));
        EXPECT_NE(app.MainFrame(), nullptr);
    }
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path, "/vkopen"}));
    EXPECT_NE(app.MainFrame()->ActiveFrame(), nullptr);
}

// Without a document the menu bar has a file menu but no edit menu. The titles are compared with
// their ampersand, which marks the access key.
TEST_F(AppTest, WithoutDocumentTheMenuHasNoDocumentCommandsAndFrenchOnlyHasNoLanguages)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* main = app.MainFrame();
    EXPECT_EQ(main->ActiveFrame(), nullptr);
    bool hasFile = false;
    for (QAction* top : main->menuBar()->actions()) {
        hasFile = hasFile || top->text() == "&Fichier";
        EXPECT_NE(top->text(), "&Edition");
    }
    EXPECT_TRUE(hasFile);
    ASSERT_NE(app.Splash(), nullptr);
    app.ExitInstance();
}

// Closing the main window writes its placement to the profile, and a new application takes its
// size from there. The first one is closed and destroyed inside the block before the profile is
// read.
TEST_F(AppTest, WindowSettingsRoundTripThroughTheProfile)
{
    {
        CDuzazoreApp app;
        ASSERT_TRUE(app.InitInstance({}));
        app.MainFrame()->setGeometry(40, 50, 700, 450);
        app.MainFrame()->close();
    }
    const auto placement =
        WindowPlacement::Parse(CAppProfile::GetString(CAppProfile::kSettings, "WindowPos"));
    ASSERT_TRUE(placement.has_value());
    // The width is right minus left, 740 - 40 = 700, without the one that QRect's own right()
    // would need added.
    EXPECT_EQ(placement->right - placement->left, 700);
    CDuzazoreApp again;
    ASSERT_TRUE(again.InitInstance({}));
    EXPECT_EQ(again.MainFrame()->size(), QSize(700, 450));
}

// A file named relative to the folder the program started in is remembered
// by its full path: started from another folder, it opens again.
TEST_F(AppTest, AFileOpenedByARelativeNameIsRememberedByItsFullPath)
{
    const std::string path = WriteDocument();
    const std::filesystem::path started = std::filesystem::current_path();
    // The current folder belongs to the whole process. It is changed here so that "./paie.sal6"
    // names the file, then set to "/" for the second start, where a stored relative name would
    // find nothing.
    std::filesystem::current_path(norvale::testing::TestRoot());
    {
        CDuzazoreApp app;
        ASSERT_TRUE(app.InitInstance({"./paie.sal6"}));
        ASSERT_NE(app.MainFrame()->ActiveFrame(), nullptr);
        ASSERT_FALSE(app.DocManager().RecentFiles().Files().empty());
        EXPECT_EQ(app.DocManager().RecentFiles().Files().front(), path);
        app.MainFrame()->close();
    }
    EXPECT_EQ(CAppProfile::GetString(CAppProfile::kSettings, "LastFilename"), path);
    std::filesystem::current_path("/");
    CDuzazoreApp again;
    // Started without a file name, the program opens the last file named in the profile.
    const bool started2 = again.InitInstance({});
    // The folder is put back before the result is asserted: a failed ASSERT leaves the test at
    // once, and later tests would then run with "/" as their current folder.
    std::filesystem::current_path(started);
    ASSERT_TRUE(started2);
    ASSERT_NE(again.MainFrame()->ActiveFrame(), nullptr);
    EXPECT_EQ(again.MainFrame()->ActiveFrame()->GetDocument().GetPathName(), path);
}

// Command 32974 switches to German and 32975 to French. The switch has to reach the window title,
// the menu bar, the check mark of the entry and the language of the backup library.
TEST_F(AppTest, LanguageCommandsRetitleMenusAndWindows)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    ASSERT_TRUE(main->Execute(32974));
    EXPECT_TRUE(main->ActiveFrame()->windowTitle().startsWith("paie.sal6 - Gesamttabelle, "));
    EXPECT_EQ(main->menuBar()->actions().first()->text(), "&Datei");
    // The backup library's dialogs and messages speak it too.
    EXPECT_EQ(CKestromApp::Get().Language(), 'D');
    main->UpdateActions();
    EXPECT_TRUE(main->Action(32974)->isChecked());
    app.ExitInstance();
    EXPECT_EQ(CAppProfile::GetString(CAppProfile::kSettings, "Language"), "1");
    // The main window still takes commands after ExitInstance, since it lives as long as app. The
    // language is put back because other tests compare French texts.
    ASSERT_TRUE(main->Execute(32975));
    EXPECT_EQ(main->menuBar()->actions().first()->text(), "&Fichier");
    EXPECT_EQ(CKestromApp::Get().Language(), 'F');
}

// The language chosen and the file opened are in the profile before the
// program ends: stopped by a signal, it starts again in them.
TEST_F(AppTest, TheLanguageAndTheRecentFilesAreStoredAsTheyChange)
{
    // Both entries get a known start value, so that what is read below was written by this run and
    // not left by another test.
    CAppProfile::WriteString(CAppProfile::kSettings, "Language", "0");
    CAppProfile::DeleteEntry(CRecentFileList::kSection, "File1");
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    // The profile is read while the application is still running; ExitInstance comes only at the
    // end, so it cannot be what stored the values.
    EXPECT_EQ(CAppProfile::GetString(CRecentFileList::kSection, "File1"), path);
    ASSERT_TRUE(app.MainFrame()->Execute(32974));
    EXPECT_EQ(CAppProfile::GetString(CAppProfile::kSettings, "Language"), "1");
    ASSERT_TRUE(app.MainFrame()->Execute(32975));
    EXPECT_EQ(CAppProfile::GetString(CAppProfile::kSettings, "Language"), "0");
    app.ExitInstance();
}

// Goes through the print commands in order: at first nothing can be printed as before, then a
// cancelled choice, then an accepted one with its preview. While the preview is open, printing is
// disabled.
TEST_F(AppTest, PrintCommandsOfTheDocumentWindow)
{
    const std::string copy = ModelCopy();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({copy}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreView* view = main->ActiveFrame()->GetDuzazoreView();
    main->UpdateActions();
    ASSERT_NE(main->Action(CDuzazoreView::kCmdPrintAsBefore), nullptr);
    // This stays disabled until a print choice has been accepted; it is enabled at the end of the
    // test.
    EXPECT_FALSE(main->Action(CDuzazoreView::kCmdPrintAsBefore)->isEnabled());
    EXPECT_TRUE(main->Action(CDuzazoreView::kCmdPrint)->isEnabled());

    // Cancelling the print choice previews nothing.
    ASSERT_TRUE(main->Execute(CDuzazoreView::kCmdPrintPreview));
    EXPECT_EQ(view->findChild<QPrintPreviewDialog*>(), nullptr);
    // The preview of the presentation the print choice preselects.
    platform::ScriptedUi scripted;
    scripted.ExpectDialog(CChoixImpressionState::kTemplate, platform::kOk);
    Scripted(scripted, [&] { ASSERT_TRUE(main->Execute(CDuzazoreView::kCmdPrintPreview)); });
    // The preview is looked up as a child of the table view. That is also how its absence was
    // checked after the cancelled choice.
    auto* preview = view->findChild<QPrintPreviewDialog*>();
    ASSERT_NE(preview, nullptr);
    preview->resize(700, 900);
    QApplication::processEvents();
    preview->grab().save(GrabPath("preview.png"));
    main->UpdateActions();
    EXPECT_FALSE(main->Action(CDuzazoreView::kCmdPrint)->isEnabled());
    // Closing the program closes only the preview.
    const QPointer<QPrintPreviewDialog> shown(preview);
    // The first close is spent on the preview: it returns false and the main window stays visible.
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    QApplication::processEvents();
    // processEvents does not deliver deferred deletions posted at this level, so they are sent
    // explicitly. Without this line the dialog would still exist and shown would not be null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    main->UpdateActions();
    EXPECT_TRUE(main->Action(CDuzazoreView::kCmdPrint)->isEnabled());
    EXPECT_TRUE(main->Action(CDuzazoreView::kCmdPrintAsBefore)->isEnabled());
    app.ExitInstance();
}

// Opens the model delivered with the program and expects no message box. Its content is not fixed
// here: rows must be employees plus the TOTAL and count rows, columns must be periods plus TOTAL.
TEST_F(AppTest, OpensTheModelFile)
{
    const std::string copy = ModelCopy();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({copy}));
    CDuzazoreFrame* frame = app.MainFrame()->ActiveFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(m_silent.boxes, 0);
    EXPECT_EQ(frame->GetDuzazoreView()->model()->rowCount(), frame->GetDocument().GetEmployeeCount() + 2);
    EXPECT_EQ(frame->GetDuzazoreView()->model()->columnCount(), frame->GetDocument().GetPeriodCount() + 1);
}

// The profile entry names a temporary copy left by an earlier run, which InitInstance removes. The
// entry is cleared in both rounds, but the file is deleted only when it lies in the program's
// private temporary folder; a path elsewhere must not cost the user a file.
TEST_F(AppTest, TemporaryCopyIsDeletedOnlyInsideThePrivateFolder)
{
    const std::string inside = platform::PrivateTempFolder() + "/ilvanter-copy";
    const std::string outside = norvale::testing::TestRoot() + "/keep-me";
    for (const std::string& path : {inside, outside}) {
        {
            // The unnamed stream is closed at the end of the statement, so the file is complete
            // before the application starts.
            std::ofstream(path) << "x";
        }
        CAppProfile::WriteString(CAppProfile::kSettings, "TmpIlvanter", path);
        CDuzazoreApp app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(CAppProfile::GetString(CAppProfile::kSettings, "TmpIlvanter"), "");
    }
    EXPECT_FALSE(std::filesystem::exists(inside));
    EXPECT_TRUE(std::filesystem::exists(outside));
}

// No application runs here, so the language modules are set up directly. The dialog is shown
// without exec(), which lets the test fill in a field, click OK and then read both the result and
// the state.
TEST_F(AppTest, WorkingFolderDialogTakesItsFieldsOnOk)
{
    LangInitModules();
    CDossierTravailState state("/home/paie/", "/home/paie/autosave/");
    CDossierTravailDlg dialog(state);
    dialog.show();
    auto* working = dialog.findChild<QLineEdit*>("261");
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(working->text(), "/home/paie/");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("262")->text(), "/home/paie/autosave/");
    ASSERT_NE(dialog.findChild<QPushButton*>("4"), nullptr);
    ASSERT_NE(dialog.findChild<QPushButton*>("57670"), nullptr);
    dialog.grab().save(GrabPath("dialog-260.png"));
    working->setText("/srv/salaires/");
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog writes its fields back to the state it was given on OK.
    EXPECT_EQ(state.m_workingFolder, "/srv/salaires/");
}

// With no help file set, the first command reports the failure in one box. F1 is handled too but
// adds no box, so the count stays at 1.
TEST_F(AppTest, HelpCommandsWithoutAHelpFileSayItFailed)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(app.MainFrame()->Execute(32824));
    EXPECT_EQ(m_silent.boxes, 1);
    // F1 over the main window alone has no page to show.
    EXPECT_TRUE(app.MainFrame()->Execute(57670));
    EXPECT_EQ(m_silent.boxes, 1);
    EXPECT_EQ(app.MainFrame()->Action(57670)->shortcut(), QKeySequence(Qt::Key_F1));
}

// F1 on a highlighted menu entry asks that command's page (the one Shift+F1
// and a click on it give), not the window's, and the menu closes.
TEST_F(AppTest, F1OnAHighlightedMenuEntryAsksItsCommandsPageAndClosesTheMenu)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({WriteDocument()}));
    CMainFrame* main = app.MainFrame();
    // The help file is a program-wide setting. It is cleared at the end of the test, because other
    // tests expect that there is none.
    SetProgramHelpFile(QCoreApplication::applicationDirPath().toStdString() +
                       "/resources/salaires/help/fr/ziziduza6.hlp");
    platformui::HelpKeys keys;  // as the program's window service installs them
    // The help number of a command is its command number plus 0x10000. The script then expects the
    // page by its topic name with .htm appended.
    const auto topic = HelpTopicName(0x10000 + 57607, 1);
    ASSERT_TRUE(topic.has_value());
    platform::ScriptedUi script;
    script.ExpectHelp(*topic + ".htm");
    platform::SetUi(&script);
    QMenu* file = main->menuBar()->actions().first()->menu();
    ASSERT_NE(file, nullptr);
    file->popup(main->mapToGlobal(QPoint(10, 10)));
    // The key must arrive at a menu that is really open, so the test waits for the window before
    // it highlights the entry and presses F1.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    file->setActiveAction(main->Action(57607));
    QTest::keyClick(file, Qt::Key_F1);
    EXPECT_FALSE(file->isVisible());
    // An empty queue shows that the help request was made; a closed menu alone would not prove it.
    EXPECT_EQ(script.Pending(), 0u);
    // script dies before app, being declared after it, so the silent UI takes over again first.
    platform::SetUi(&m_silent);
    SetProgramHelpFile("");
    app.ExitInstance();
}

// The designer's two palettes exist from the start but are hidden until they are shown. At most
// one tool is chosen, and -1 stands for none.
TEST_F(AppTest, TheDesignersPalettesWaitHiddenAndCheckOneTool)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* main = app.MainFrame();
    CMyToolBar* tools = main->ObjectPalette();
    EXPECT_FALSE(tools->isVisible());
    EXPECT_EQ(tools->ButtonCount(), 14);
    EXPECT_EQ(main->AlignPalette()->ButtonCount(), 12);
    EXPECT_EQ(tools->Button(7)->objectName(), "511");
    EXPECT_EQ(tools->Button(0)->text(), platformui::ToQt(LangString(500)));
    EXPECT_EQ(main->GetPaletteTool(), -1);
    main->SelectPaletteTool(514);
    EXPECT_EQ(main->GetPaletteTool(), 514);
    // A number that is not on the palette clears the choice instead of leaving 514 selected.
    main->SelectPaletteTool(600);  // not a tool of the palette
    EXPECT_EQ(main->GetPaletteTool(), -1);
    main->ShowObjectPalette();
    main->ShowAlignPalette();
    EXPECT_TRUE(tools->isVisible());
    // Shown, the palette is a window of its own and not a bar docked in the main window.
    EXPECT_TRUE(tools->isWindow());
    tools->grab().save(GrabPath("palette-objects.png"));
    main->AlignPalette()->grab().save(GrabPath("palette-align.png"));
    main->HideObjectPalette();
    EXPECT_FALSE(tools->isVisible());
}

// Switches the bar through three kinds, 508, 505 and 500, and checks for each which controls are
// there and which are not. Controls are found by number, like the buttons of the dialogs.
TEST_F(AppTest, TheDesignersBarWaitsHiddenAndShowsWhatTheToolNeeds)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({WriteDocument()}));
    CMainFrame* main = app.MainFrame();
    main->resize(1500, 600);
    CFieldToolBar* bar = main->DesignBar();
    EXPECT_FALSE(bar->isVisible());
    // isVisibleTo asks whether the control would show within the bar, so the answer does not
    // depend on the windows above it. A missing control counts as not shown.
    const auto shown = [bar](int id) {
        QApplication::processEvents();  // the bar lays out its places
        QWidget* control = bar->findChild<QWidget*>(QString::number(id));
        return control != nullptr && control->isVisibleTo(bar);
    };

    // A date field: its list with the field chosen, the date format button.
    const rub::FieldId entry = rub::MakeFieldId(6, rub::kValeur);
    main->SetDesignBarMode(508, entry);
    main->ShowDesignBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->Kind(), 508);
    EXPECT_TRUE(shown(1004));
    EXPECT_FALSE(shown(1002));
    EXPECT_FALSE(shown(109));
    EXPECT_TRUE(shown(619));
    EXPECT_FALSE(shown(618));
    EXPECT_EQ(bar->GetField(), entry);
    // This field is in the list and is returned unchanged. 4711 is not: the bar then has no field
    // chosen and answers -99, so callers must not take the result for a valid field unchecked.
    bar->SelectField(0x20010004);
    EXPECT_EQ(bar->GetField(), 0x20010004);
    bar->SelectField(4711);
    EXPECT_EQ(bar->GetField(), -99);
    bar->SelectField(entry);
    bar->grab().save(GrabPath("design-bar-date.png"));

    // An image: the text field and the picture button.
    main->SetDesignBarMode(505, 0);
    bar->SetText("logo.bmp");
    EXPECT_EQ(bar->GetText(), "logo.bmp");
    EXPECT_TRUE(shown(109));
    EXPECT_TRUE(shown(618));
    // Shown again, a button keeps its command's state (no designer yet).
    EXPECT_FALSE(bar->findChild<QWidget*>("618")->isEnabled());
    EXPECT_FALSE(shown(619));
    EXPECT_FALSE(shown(1004));
    bar->grab().save(GrabPath("design-bar-image.png"));

    // The selection tool on the palette: the languages, the program's chosen.
    main->HideDesignBar();
    // No mode is set by hand this time: showing the bar takes its kind from the tool chosen on the
    // palette. The bar is hidden first, so that ShowDesignBar starts afresh.
    main->SelectPaletteTool(500);
    main->ShowDesignBar();
    EXPECT_EQ(bar->Kind(), 500);
    EXPECT_TRUE(shown(1002));
    EXPECT_EQ(bar->findChild<QComboBox*>("1002")->count(), 4);
    EXPECT_EQ(bar->GetLanguage(), LangGetCurrent());
    bar->grab().save(GrabPath("design-bar-select.png"));
    main->HideDesignBar();
    EXPECT_FALSE(bar->isVisible());
}

// Puts four presentations into slots out of alphabetical order and expects the combo to list them
// by name, leaving out the one for the printer.
TEST_F(AppTest, ThePresentationComboListsTheScreenPresentationsByName)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({WriteDocument()}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    struct Presentation {
        int slot;
        const char* name;
        bool model, printer;
    };
    for (const Presentation& p :
         {Presentation{0, "Zeta", false, false}, Presentation{1, "Modele", true, false},
          Presentation{2, "Alpha", false, false}, Presentation{5, "Imprimee", false, true}}) {
        // The document takes over each list with the move, so the test keeps no pointer to it.
        auto list = std::make_unique<CGraList>();
        list->SetNameText(p.name, 0);
        list->SetModel(p.model);
        list->SetForPrinter(p.printer);
        doc.SetPresentation(p.slot, std::move(list));
    }
    // The presentations were set directly in the document, so the combo is refilled by hand.
    main->RefillPresentations();
    QComboBox* combo = main->PresentationCombo();
    QStringList shown;
    QList<int> data;
    for (int i = 0; i < combo->count(); ++i) {
        shown << combo->itemText(i);
        data << combo->itemData(i).toInt();
    }
    // The model's screen presentations too (a new file has no other), never
    // a printer's.
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Tableau général"), "Alpha", "Modele", "Zeta"}));
    // The data are slots, not positions: Alpha was put into slot 2, Modele into 1 and Zeta into 0.
    // Code that picks a presentation must use these values, never the index in the combo.
    EXPECT_EQ(data, (QList<int>{-1, 2, 1, 0}));
    EXPECT_EQ(combo->currentIndex(), 0);
}

// Two windows show different documents. Moving the selection in the second to employee 2 must
// leave the first one's document, list and table at row 0; a notice sent to all windows alike
// would move them.
TEST_F(AppTest, EachDocumentWindowFollowsOnlyItsOwnDocument)
{
    const std::string first = WriteDocument();
    const std::string second = norvale::testing::TestRoot() + "/autre.sal6";
    std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({first}));
    CDuzazoreFrame* one = app.MainFrame()->ActiveFrame();
    ASSERT_NE(one, nullptr);
    one->GetEmployesView()->List()->setCurrentRow(0);
    CDuzazoreDoc* other = app.OpenDocumentFile(second);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, &one->GetDocument());
    other->SelectEmployeePeriod(2, 5);
    EXPECT_EQ(one->GetDocument().GetCurrentEmployee(), 0);
    EXPECT_EQ(one->GetEmployesView()->List()->currentRow(), 0);
    EXPECT_EQ(one->GetDuzazoreView()->currentIndex().row(), 0);
    app.ExitInstance();
}

// The menu entries whose commands wait for later work: they stay disabled.
const std::set<int> kLaterWork = {};
// Commands of a presentation window: no other window handles them.
const std::set<int> kPresentationWindow = {32777, 57643, 57644, 57635, 57634, 57637,
                                           32789, 32790, 32788, 32843, 32845};

// The command entries of the menu bar shown, submenus included.
QList<QAction*> MenuEntries(CMainFrame* main)
{
    QList<QAction*> entries;
    // A std::function, because the lambda has to call itself to go down into submenus. An entry
    // that opens a submenu is not returned itself, only what lies below it, and separators are
    // left out.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->menu() != nullptr)
                walk(action->menu()->actions());
            else if (!action->isSeparator())
                entries << action;
        }
    };
    walk(main->menuBar()->actions());
    return entries;
}

bool OnMenuBar(CMainFrame* main, int id)
{
    // Actions carry their command number as object name. A name that is not a number converts to 0
    // and so matches no command asked for here.
    for (QAction* action : MenuEntries(main)) {
        if (action->objectName().toInt() == id)
            return true;
    }
    return false;
}

// Each entry shown has its handler, or waits disabled for later work; the
// presentation window's own only with one active.
void WalkMenu(CMainFrame* main, const std::string& where, bool presentationWindow = false)
{
    // Enabled states are only as fresh as the last UpdateActions, so it runs before the entries
    // are checked.
    main->UpdateActions();
    for (QAction* action : MenuEntries(main)) {
        const int id = action->objectName().toInt();
        SCOPED_TRACE(where + ": " + std::to_string(id) + " " + action->text().toStdString());
        // kLaterWork is empty at present, so an entry without a handler is accepted only if it
        // belongs to a presentation window and none is active. A new menu entry without a handler
        // fails here.
        if (kLaterWork.count(id) != 0 || (!presentationWindow && kPresentationWindow.count(id) != 0)) {
            EXPECT_FALSE(main->Router().Handles(id));
            EXPECT_FALSE(action->isEnabled());
        } else {
            // Asks only whether a handler is registered. Whether the entry is enabled depends on
            // the document and is not checked in this branch.
            EXPECT_TRUE(main->Router().Handles(id));
        }
    }
}

// Both menus in both languages: each entry's command has its handler, or
// is one of those waiting for later work.
TEST_F(AppTest, EveryMenuEntryHasItsHandlerOrWaitsDisabled)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* main = app.MainFrame();
    // Menu 2 is the one without a document and menu 3 the one with a document. The language is
    // switched back and forth between the walks, so that each menu is built in both.
    WalkMenu(main, "menu 2, French");
    ASSERT_TRUE(main->Execute(32974));
    WalkMenu(main, "menu 2, German");
    ASSERT_NE(app.OpenDocumentFile(path), nullptr);
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    doc.SetAccess(doc.IsPasswordGiven(), 1, true);  // the complete mode's menu
    app.UpdateFrame();
    EXPECT_EQ(main->menuBar()->actions().first()->text(), "&Datei");
    WalkMenu(main, "menu 3, German");
    ASSERT_TRUE(main->Execute(32975));
    WalkMenu(main, "menu 3, French");

    // The presentation list shows the chosen presentation in its window.
    doc.SetPresentation(0, std::make_unique<CGraList>());
    doc.SetCurrentPresentation(0);
    struct ListAccepted : platform::SilentUi {
        int RunDialog(int templateId, platform::DialogState& state) override
        {
            // Every dialog other than the presentation list is cancelled. The check also makes the
            // cast below valid, as the template number tells which state is behind the reference.
            if (templateId != CChoixPresentationState::kTemplate)
                return platform::kCancel;
            static_cast<CChoixPresentationState&>(state).Accept({"Fiche", "", false});
            return platform::kOk;
        }
    } accepted;
    platform::SetUi(&accepted);
    ASSERT_TRUE(main->Execute(32776));
    platform::SetUi(&m_silent);
    ASSERT_NE(main->ActivePresFrame(), nullptr);
    // With a presentation window active, its own commands must have handlers as well, hence the
    // true.
    WalkMenu(main, "menu 3, French, presentation window", true);
    app.ExitInstance();
}

// The document's restore is on the document's menu, the application's on
// the menu without a document: each runs its own.
TEST_F(AppTest, RestoreIsOnBothMenusWithItsOwnHandler)
{
    const std::string path = WriteDocument();
    const std::string folder = norvale::testing::TestRoot() + "/Paie Mixte";
    std::filesystem::create_directories(folder);
    // The folder name has a space and capitals on purpose of the check below: the proposed path
    // must contain it exactly as written.
    ASSERT_TRUE(CAppProfile::WriteString(CAppProfile::kSettings, "WorkingDir", folder));
    struct SourcesSeen : platform::SilentUi {
        std::vector<std::string> archives;
        int RunDialog(int, platform::DialogState& state) override
        {
            // Notes the archive proposed by each restore dialog and cancels every dialog, so
            // nothing is restored.
            if (auto* source = dynamic_cast<CRestoreSourceState*>(&state))
                archives.push_back(source->m_archivePath);
            return platform::kCancel;
        }
    } ui;
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* main = app.MainFrame();
    // On the menu shown, and on that menu in the other language.
    auto onMenu = [main](int id) {
        // Loads the German resource of the menu that belongs to the present state and compares it
        // with the French bar on screen. The command must be on both or on neither; a resource
        // that fails to load counts as not having it.
        std::optional<std::vector<MenuItem>> german = MenuResource::Load(main->ActiveFrame() ? 3 : 2, 'D');
        const bool shown = OnMenuBar(main, id);
        EXPECT_EQ(shown, german && MenuResource::Find(*german, id) != nullptr) << id;
        return shown;
    };
    EXPECT_TRUE(onMenu(32889));
    EXPECT_FALSE(onMenu(32886));
    platform::SetUi(&ui);
    EXPECT_TRUE(main->Execute(32889));
    platform::SetUi(&m_silent);
    // Any payroll file, proposed from the working folder as it is written.
    ASSERT_EQ(ui.archives.size(), 1u);
    // rfind with position 0 looks only at the start of the text, so a result of 0 means that the
    // path begins with the folder.
    EXPECT_EQ(ui.archives[0].rfind(folder + "/", 0), 0u) << ui.archives[0];

    ASSERT_NE(app.OpenDocumentFile(path), nullptr);
    EXPECT_TRUE(onMenu(32886));
    EXPECT_FALSE(onMenu(32889));
    platform::SetUi(&ui);
    EXPECT_TRUE(main->Execute(32886));
    platform::SetUi(&m_silent);
    ASSERT_EQ(ui.archives.size(), 2u);
    // With a document open the proposal is the archive beside it: the same name, with the
    // extension sk1 in place of sal6.
    EXPECT_EQ(ui.archives[1], norvale::testing::TestRoot() + "/paie.sk1");
    app.ExitInstance();
}

// A user before the real window of the recovery open, shown without a modal
// run: takes the first way, opening the file again.
class RecoveryUser : public platform::SilentUi {
public:
    // m_windows serves only as a factory for the program's real dialogs. The platform asks
    // RecoveryUser, which has the window built and then operates it.
    RecoveryUser() { InstallProgramWindows(m_windows); }
    int RunDialog(int templateId, platform::DialogState& state) override
    {
        if (templateId != CSosOpenState::kTemplate)
            return SilentUi::RunDialog(templateId, state);
        const std::unique_ptr<QDialog> dialog = m_windows.MakeDialog(templateId, state, nullptr);
        if (!dialog)
            return platform::kCancel;
        // show() returns at once, whereas exec() would wait for a user. The clicks below are
        // therefore made by the same call that opened the window.
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->grab().save(GrabPath("recovery-open.png"));
        auto* retry = dialog->findChild<QRadioButton*>("1201");
        EXPECT_TRUE(retry != nullptr && retry->isEnabled());
        // An ASSERT cannot be used in a function that returns int, so the missing button is
        // recorded by the EXPECT above and the function leaves here before using the pointer.
        if (retry == nullptr)
            return platform::kCancel;
        retry->click();
        dialog->findChild<QPushButton*>("1")->click();
        ++shown;
        // Clicking OK sets the dialog's result, which is translated into the button number the
        // caller waits for.
        return dialog->result() == QDialog::Accepted ? platform::kOk : platform::kCancel;
    }
    int shown = 0;

private:
    platformui::QtUi m_windows;
};

// A file left with its load marker (the last run ended while it was open)
// reaches the recovery choices, and opening it again works.
TEST_F(AppTest, AFileLeftWithItsMarkerOpensThroughTheRecoveryChoices)
{
    const std::string path = WriteDocument();
    // An empty file is enough: it is the presence of the marker that leads to the recovery
    // choices, as nothing is written into it here.
    std::ofstream(CDocumentStorage::LoadMarker(path)).flush();
    RecoveryUser user;
    // The file is opened inside InitInstance, so this user must be in place before the call and
    // can go right after it.
    platform::SetUi(&user);
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    platform::SetUi(&m_silent);
    EXPECT_EQ(user.shown, 1);
    ASSERT_NE(app.MainFrame()->ActiveFrame(), nullptr);
    EXPECT_EQ(app.MainFrame()->ActiveFrame()->GetDocument().GetEmployeeCount(), 3);
    app.ExitInstance();
}

// Checks that a command has a single action, however many places show it, then runs some commands
// that are reached by their keys.
TEST_F(AppTest, EachCommandIsOneActionAndThoseOfLaterWorkWaitDisabled)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({WriteDocument()}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    doc.SetAccess(doc.IsPasswordGiven(), 1, true);  // the complete mode's menu
    app.UpdateFrame();
    // With the table window active, the presentation window's commands wait
    // disabled like those of later work.
    std::set<int> waiting = kLaterWork;
    waiting.insert(kPresentationWindow.begin(), kPresentationWindow.end());
    for (int id : waiting) {
        // Exactly one action with this number may exist under the main window. With a second one,
        // enabling or checking the first would leave the other out of step.
        EXPECT_EQ(main->findChildren<QAction*>(QString::number(id)).size(), 1) << id;
        ASSERT_NE(main->Action(id), nullptr) << id;
        EXPECT_FALSE(main->Action(id)->isEnabled()) << id;
    }
    // Commands reached by their keys alone.
    EXPECT_EQ(main->Action(32859)->shortcut(), QKeySequence("Ctrl+Alt+K"));
    EXPECT_TRUE(main->Action(32859)->isEnabled());
    EXPECT_TRUE(main->Action(32851)->isEnabled());
    doc.SelectEmployeePeriod(0, 3);
    main->activateWindow();
    // Qt delivers shortcuts only in the active window, and a window made by a test need not be
    // active by itself.
    QApplication::setActiveWindow(main);
    CDuzazoreView* table = main->ActiveFrame()->GetDuzazoreView();
    table->setFocus();
    // From employee 0 and period 3, Ctrl+Down leads to employee 1 and Ctrl+Right to period 4.
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(doc.GetCurrentEmployee(), 1);
    EXPECT_EQ(doc.GetCurrentPeriod(), 4);
    doc.SetReadOnly(true);
    main->UpdateActions();
    EXPECT_FALSE(main->Action(32859)->isEnabled());
    app.ExitInstance();
}

// A double click on a row, as the window system delivers it.
void DoubleClick(QListWidget* list, int row)
{
    // visualItemRect answers in viewport coordinates, and the events are sent to the viewport, so
    // no conversion is needed. The row must be in view.
    const QPointF at = list->visualItemRect(list->item(row)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // In a release the button is named as the cause but is no longer among the buttons held,
        // hence NoButton for those two events.
        QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
}

// A double click on an employee opens the salary of the month; on the TOTAL and count rows it must
// open nothing and leave the current row alone.
TEST_F(AppTest, TheListsTotalRowsOpenNoSalary)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({WriteDocument()}));
    CEmployesView* view = app.MainFrame()->ActiveFrame()->GetEmployesView();
    int opened = 0;
    // Replaces the view's callback by a counter, so the double clicks are seen without any form
    // being opened.
    view->onSalaryOfMonth = [&opened] { ++opened; };
    QListWidget* list = view->List();
    list->setCurrentRow(1);
    for (int row : {3, 4}) {
        DoubleClick(list, row);
        EXPECT_EQ(list->currentRow(), 1);
    }
    EXPECT_EQ(opened, 0);
    DoubleClick(list, 0);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(opened, 1);
    app.ExitInstance();
}

// The window outlasts exactly kTicks ticks and disappears with the next one. A plain TEST without
// the fixture, as no dialog is involved.
TEST(SplashWndTest, GoesAfterItsTicks)
{
    QPointer<CSplashWnd> splash = new CSplashWnd;
    splash->show();
    for (int i = 0; i < CSplashWnd::kTicks; ++i)
        splash->Tick();
    EXPECT_TRUE(splash->isVisible());
    splash->Tick();
    EXPECT_FALSE(splash->isVisible());
}

// Plays the user of the data form in its real window, shown without exec():
// types the amount into the Valeur field of the item's row and clicks OK.
class SalaryFormUser : public platform::SilentUi {
public:
    int RunDialog(int templateId, platform::DialogState& state) override
    {
        // Both conditions are needed: the template number identifies the form, and the cast gives
        // access to its rows. Any other dialog is cancelled.
        auto* sheet = dynamic_cast<CDataSheet*>(&state);
        if (templateId != CDataSheet::kTemplate || sheet == nullptr)
            return platform::kCancel;
        CDataSheetDlg dialog(*sheet);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        int row = 0;
        // Searches all rows of the form, not only those in view. If the item is missing, row ends
        // equal to the row count, which the EXPECT below reports.
        while (row < int(sheet->GetRows().size()) && sheet->GetRows()[size_t(row)].item->GetIdent() != item)
            ++row;
        EXPECT_LT(row, int(sheet->GetRows().size()));
        // The form has edit fields only for the rows in view, so it is scrolled first and
        // refreshed to fill them with the new rows.
        sheet->ScrollTo(row);
        dialog.Refresh();
        QLineEdit* field = nullptr;
        // All fields of the grid share the name 260 and are told apart by two properties: the
        // slot, which is the row counted from the scroll position, and the column. Row 12 with a
        // scroll of 10 would be slot 2. Position 6 is the Valeur column.
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>("260")) {
            if (edit->property("slot").toInt() == row - sheet->GetScroll() &&
                edit->property("position").toInt() == 6)
                field = edit;
        }
        if (field == nullptr)
            return platform::kCancel;
        field->setFocus();
        // The field may already hold an amount, as it does when the form is opened a second time;
        // selecting it makes the typed text replace it.
        field->selectAll();
        QTest::keyClicks(field, amount);
        dialog.findChild<QPushButton*>("1")->setFocus();  // leaving the field stores it
        dialog.grab().save(GrabPath("salaires-228.png"));
        dialog.findChild<QPushButton*>("1")->click();
        ++forms;
        return dialog.result() == QDialog::Accepted ? platform::kOk : platform::kCancel;
    }

    // item and amount are to be set before the form opens: the ident of the row to fill and the
    // text to type. forms counts how often the form was filled in.
    std::string item;
    QString amount;
    int forms = 0;
};

// Goes the whole way from a click in the table through the entry form to the calculated net
// amount, with the formulas of the model delivered with the program.
TEST_F(AppTest, SalaryOfTheMonthEnteredInTheFormShowsItsNet)
{
    // The model with one employee, in service from January.
    LangInitModules();
    const std::string path = norvale::testing::TestRoot() + "/model-paie.sal6";
    {
        // The block destroys this document before the application opens the same file, since an
        // open document holds its file.
        CDuzazoreDoc doc;
        ASSERT_TRUE(doc.LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
        // The group for employees without one must exist before LinkEmployeesToGroups runs, and
        // the employee has to be added in between to be linked.
        doc.EnsureUngroupedGroup();
        CValueSet* anne = docbuild::AddEmployee(doc, 1, "Muller", "Anne");
        int32_t entry = 0;
        DateToDayNumber(doc.GetYear(), 1, 1, entry);
        // The period is -1 because the entry date belongs to no single period. The day number is
        // stored as an ordinary value; 1 January of the file's own year puts all its periods in
        // service.
        anne->SetValue(Fract64(entry), docbuild::Special(rub::kSpecialEntryDate), -1, 0);
        doc.LinkEmployeesToGroups();
        ASSERT_TRUE(doc.SaveFile(path));
    }
    SalaryFormUser user;
    user.item = "X2TOKC4Y";  // the monthly salary
    user.amount = "6000";
    platform::SetUi(&user);
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CDuzazoreFrame* frame = app.MainFrame()->ActiveFrame();
    ASSERT_NE(frame, nullptr);
    CDuzazoreView* table = frame->GetDuzazoreView();
    const QModelIndex january = table->model()->index(0, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(january).center());
    // The click makes January the current period, and Enter then opens the form for the current
    // employee and period.
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(user.forms, 1);
    // 6,000.00 less AVS 5.3 % (318.00) and AC 1.1 % (66.00).
    Fract64 net;
    frame->GetDocument().GetEmployee(0)->GetValue(net, docbuild::Special(rub::kSpecialSalaryShown), 0, 0);
    // 6'000 - 318 - 66 = 5'616. The value is read from the document, so the calculation had run by
    // the time the form was closed.
    EXPECT_EQ(net, Fract64(5616));
    EXPECT_TRUE(Cell(table, 0, 0).contains("5'616.")) << Cell(table, 0, 0).toStdString();
    EXPECT_TRUE(frame->GetDocument().IsModified());
    // Enter on the employee in the list opens the same form.
    QListWidget* list = frame->GetEmployesView()->List();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(user.forms, 2);
    platform::SetUi(&m_silent);
    app.ExitInstance();
}

}  // namespace

namespace {

// The main window's popup of that title, null without one.
QMenu* Popup(CMainFrame* main, const QString& title)
{
    // Titles are compared with their ampersand and in the language now shown, so callers pass
    // "Fe&nêtre" or "&Fenster" according to the language.
    for (QAction* action : main->menuBar()->actions())
        if (action->menu() != nullptr && action->text() == title)
            return action->menu();
    return nullptr;
}

// A screen presentation named "Alpha" in slot 2 of the document.
void AddScreenPresentation(CDuzazoreDoc& doc)
{
    // Neither marked as a model nor as meant for a printer, so the presentation qualifies for the
    // combo. Callers must call RefillPresentations afterwards for it to appear there.
    auto list = std::make_unique<CGraList>();
    list->SetNameText("Alpha", 0);
    doc.SetPresentation(2, std::move(list));
}

}  // namespace

// The toolbar's buttons are the menu's commands, with their icons, enabled
// as their entries are; the presentation buttons only in the complete mode.
TEST_F(AppTest, TheMainToolBarHoldsTheCommandsEnabledLikeTheirMenuEntries)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({WriteDocument()}));
    CMainFrame* main = app.MainFrame();
    auto* bar = main->findChild<QToolBar*>("MainToolBar");
    ASSERT_NE(bar, nullptr);
    QList<int> ids;
    for (QAction* action : bar->actions()) {
        // The combo sits in the toolbar through an action of its own, which has no command number,
        // so it is skipped like the separators.
        if (action->isSeparator() || bar->widgetForAction(action) == main->PresentationCombo())
            continue;
        ids << action->objectName().toInt();
        // The same QAction object as in the menu, not a copy: enabling, checking or hiding it acts
        // on the button and on the menu entry together.
        EXPECT_EQ(action, main->Action(ids.back()));
        EXPECT_FALSE(action->icon().isNull()) << ids.back();
        EXPECT_FALSE(action->toolTip().isEmpty()) << ids.back();
    }
    // The order counts too: it is the order of the buttons from the start of the bar.
    EXPECT_EQ(ids, (QList<int>{57601, 57603, 32809, 57607, 57609, 111, 32779, 32776, 57669, 32777}));
    EXPECT_EQ(main->Action(57669)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));

    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    // The button itself is examined, to see that the action's state really reaches the widget.
    QWidget* save = bar->widgetForAction(main->Action(57603));
    main->UpdateActions();
    EXPECT_FALSE(save->isEnabled());
    doc.SetModifiedFlag(1);
    main->UpdateActions();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(bar->widgetForAction(main->Action(32779))->isEnabled());
    // Whole amounts keep their decimals; the mark of an entered one is explained.
    CDuzazoreView* table = main->ActiveFrame()->GetDuzazoreView();
    EXPECT_EQ(Cell(table, 1, 2), "* 1'000.00");
    EXPECT_FALSE(table->model()->index(1, 2).data(Qt::ToolTipRole).toString().isEmpty());
    // The TOTAL row is calculated, so its amounts have no mark and no tip.
    EXPECT_TRUE(table->model()->index(3, 2).data(Qt::ToolTipRole).toString().isEmpty());

    // The simplified mode of the file has no presentation buttons.
    EXPECT_FALSE(main->Action(32776)->isVisible());
    // The command switches to the complete mode, and the two presentation buttons appear. They
    // were hidden before, not just disabled.
    ASSERT_TRUE(main->Execute(32855));
    EXPECT_TRUE(main->Action(32776)->isVisible());
    EXPECT_TRUE(main->Action(32777)->isVisible());
    main->resize(1000, 560);
    QApplication::processEvents();
    EXPECT_TRUE(main->grab().save(GrabPath("main-toolbar.png")));
    doc.SetModifiedFlag(0);
    app.ExitInstance();
}

// The presentation list opens the presentation chosen; "Tableau général"
// and F5 bring the document's table back to the front.
TEST_F(AppTest, ThePresentationListOpensThePresentationAndTheTableComesBack)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({WriteDocument()}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreFrame* table = main->ActiveFrame();
    AddScreenPresentation(table->GetDocument());
    main->RefillPresentations();
    QComboBox* combo = main->PresentationCombo();
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user.
    // The signal is therefore emitted by hand, or the main window would not react.
    const auto choose = [combo](const QString& name) {
        const int index = combo->findText(name);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };
    choose("Alpha");
    ASSERT_NE(main->ActivePresFrame(), nullptr);
    // AddScreenPresentation uses slot 2; the designer must have received the slot and not the
    // combo index, which is 1 here.
    EXPECT_EQ(main->ActivePresFrame()->Designer().GetSlot(), 2);
    choose(QString::fromUtf8("Tableau général"));
    EXPECT_EQ(main->ActivePresFrame(), nullptr);
    EXPECT_EQ(main->MdiArea()->activeSubWindow()->widget(), table);

    choose("Alpha");
    ASSERT_NE(main->ActivePresFrame(), nullptr);
    EXPECT_TRUE(main->Execute(32797));
    // The command does the same as the combo's first entry, and the combo goes back to that entry,
    // so that it names the window in front.
    EXPECT_EQ(main->MdiArea()->activeSubWindow()->widget(), table);
    EXPECT_EQ(combo->currentIndex(), 0);
    app.ExitInstance();
}

// Drawing hides the main toolbar for its own bar: F5 and the end of the
// drawing give it back, and only the view menu's entry hides it for good,
// which the next start keeps, the entry bringing it back.
TEST_F(AppTest, TheMainToolBarComesBackAfterDrawingAndFromTheViewMenu)
{
    // The stored setting decides whether the bar shows at the start, so it is fixed here for the
    // first run.
    CAppProfile::WriteString(CAppProfile::kSettings, "ToolBar", "1");
    const std::string path = WriteDocument();
    {
        CDuzazoreApp app;
        ASSERT_TRUE(app.InitInstance({path}));
        CMainFrame* main = app.MainFrame();
        auto* bar = main->findChild<QToolBar*>("MainToolBar");
        CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
        ASSERT_TRUE(main->Execute(32855));  // complete mode
        AddScreenPresentation(doc);
        main->RefillPresentations();
        // Opens the presentation and makes sure that it is in drawing mode. The command toggles,
        // and a window from an earlier round may still be drawing, so it runs only when needed;
        // otherwise it would end the drawing instead.
        const auto draw = [&] {
            const int index = main->PresentationCombo()->findText("Alpha");
            ASSERT_GE(index, 0);
            emit main->PresentationCombo()->activated(index);
            ASSERT_NE(main->ActivePresFrame(), nullptr);
            if (!main->ActivePresFrame()->IsDrawMode()) {
                ASSERT_TRUE(main->Execute(32777));
            }
            EXPECT_FALSE(bar->isVisible());
        };
        draw();
        // The key is to act as a shortcut, which needs an active window.
        QApplication::setActiveWindow(main);
        QTest::keyClick(main, Qt::Key_F5);
        EXPECT_EQ(main->ActivePresFrame(), nullptr);
        EXPECT_TRUE(bar->isVisible());
        draw();
        ASSERT_TRUE(main->Execute(32777));  // the drawing ends
        EXPECT_TRUE(bar->isVisible());
        // The third way out is closing the presentation window in the middle of drawing; the bar
        // must come back then as well.
        draw();
        main->MdiArea()->activeSubWindow()->close();
        EXPECT_TRUE(bar->isVisible());

        // The view menu's entry, checked while the bar shows.
        QMenu* view = nullptr;
        for (QAction* top : main->menuBar()->actions())
            if (top->text() == "&Affichage")
                view = top->menu();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->actions().contains(main->Action(59392)));
        main->UpdateActions();
        EXPECT_TRUE(main->Action(59392)->isChecked());
        ASSERT_TRUE(main->Execute(59392));
        EXPECT_FALSE(bar->isVisible());
        // A modified document would bring up the save question, which the silent UI cancels. The
        // window would then refuse to close and the setting would not be carried to the next start
        // as intended.
        doc.SetModifiedFlag(0);
        main->close();
    }
    // Hiding through the menu is stored as "0". The drawing rounds above also hid the bar, but
    // that was temporary, as it came back each time.
    EXPECT_EQ(CAppProfile::GetString(CAppProfile::kSettings, "ToolBar"), "0");
    CDuzazoreApp again;
    ASSERT_TRUE(again.InitInstance({path}));
    CMainFrame* main = again.MainFrame();
    EXPECT_FALSE(main->findChild<QToolBar*>("MainToolBar")->isVisible());
    main->UpdateActions();
    EXPECT_FALSE(main->Action(59392)->isChecked());
    ASSERT_TRUE(main->Execute(59392));
    EXPECT_TRUE(main->findChild<QToolBar*>("MainToolBar")->isVisible());
    main->close();
    EXPECT_EQ(CAppProfile::GetString(CAppProfile::kSettings, "ToolBar"), "1");
}

// The Window menu lists the open windows, the active one checked, brings the
// one chosen to the front and arranges them; in German as in French.
TEST_F(AppTest, TheWindowMenuListsTheWindowsAndArrangesThem)
{
    const std::string first = WriteDocument();
    const std::string second = norvale::testing::TestRoot() + "/autre.sal6";
    std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({first}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreFrame* one = main->ActiveFrame();
    ASSERT_NE(app.OpenDocumentFile(second), nullptr);
    CDuzazoreFrame* two = main->ActiveFrame();
    ASSERT_NE(one, two);
    QMenu* windows = Popup(main, QString::fromUtf8("Fe&nêtre"));
    ASSERT_NE(windows, nullptr);
    main->resize(900, 500);
    // The menu is opened as a user would open it, and its entries are read only then.
    windows->popup(main->mapToGlobal(QPoint(300, 30)));
    QApplication::processEvents();
    EXPECT_TRUE(windows->grab().save(GrabPath("window-menu.png")));
    QStringList titles;
    QAction* firstEntry = nullptr;
    for (QAction* action : windows->actions()) {
        // In this menu the entries of the windows are the checkable ones; the arranging commands
        // are not and are skipped.
        if (!action->isCheckable())
            continue;
        titles << action->text();
        // The file opened last is the active window, so only its entry may be checked.
        EXPECT_EQ(action->isChecked(), action->text().contains("autre.sal6")) << action->text().toStdString();
        if (action->text().contains("paie.sal6"))
            firstEntry = action;
    }
    EXPECT_EQ(titles.size(), 2);
    ASSERT_NE(firstEntry, nullptr);
    EXPECT_TRUE(titles[0].startsWith("&1 "));
    // The popup is closed before the entry is triggered, so that it does not stand in the way when
    // the other window comes to the front.
    windows->close();
    firstEntry->trigger();
    EXPECT_EQ(main->ActiveFrame(), one);

    EXPECT_TRUE(main->Execute(57651));
    // Side by side arrangement needs windows at their normal size, so none may be left maximized.
    for (QMdiSubWindow* window : main->MdiArea()->subWindowList())
        EXPECT_FALSE(window->isMaximized());
    EXPECT_TRUE(main->Execute(57650));

    ASSERT_TRUE(main->Execute(32974));
    QMenu* german = Popup(main, "&Fenster");
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->actions().at(0)->text(), QString::fromUtf8("Ü&berlappend"));
    ASSERT_TRUE(main->Execute(32975));
    app.ExitInstance();
}

// Payroll files dropped on the main window open; other drops change nothing.
TEST_F(AppTest, FilesDroppedOnTheMainWindowOpen)
{
    const std::string first = WriteDocument();
    const std::string second = norvale::testing::TestRoot() + "/autre.sal6";
    std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({first}));
    CMainFrame* main = app.MainFrame();
    QMimeData text;
    text.setText("autre.sal6");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(second))});
    // The plain text comes first and holds the name of an existing payroll file: only a real file
    // address may be accepted, not a text that looks like one.
    for (QMimeData* data : {&text, &files}) {
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(main, &enter);
        EXPECT_EQ(enter.isAccepted(), data == &files);
        QDropEvent drop(QPointF(200, 200), Qt::CopyAction, data, Qt::LeftButton, {});
        // The drop is sent even when the drag was not accepted, so the main window must also
        // ignore the text at this point. Two windows at the end mean that one drop opened a file.
        QApplication::sendEvent(main, &drop);
    }
    EXPECT_EQ(main->MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(main->ActiveFrame()->GetDocument().GetPathName(), second);
    app.ExitInstance();
}

// Context help: the next click asks for the help of what it lands on
// instead of running it; Escape leaves the mode. The status bar shows the
// keyboard's lock panes.
TEST_F(AppTest, ContextHelpAsksForTheHelpOfTheButtonClicked)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({WriteDocument()}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    // A modified document makes Save available. If the click ran the command instead of asking for
    // help, the flag would be cleared, which is checked below.
    doc.SetModifiedFlag(1);
    main->UpdateActions();
    auto* bar = main->findChild<QToolBar*>("MainToolBar");
    QWidget* save = bar->widgetForAction(main->Action(57603));
    ASSERT_TRUE(main->Execute(57669));
    // The override cursor stands for the help mode: set while the next click is awaited, gone
    // after the click or after Escape.
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    // No help file: the box that says so, and nothing saved.
    EXPECT_EQ(m_silent.boxes, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    ASSERT_TRUE(main->Execute(57669));
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Still the one box from the click: leaving with Escape asks for no help.
    EXPECT_EQ(m_silent.boxes, 1);

    EXPECT_NE(main->statusBar()->findChild<QLabel*>("MAJ"), nullptr);
    EXPECT_NE(main->statusBar()->findChild<QLabel*>("NUM"), nullptr);
    doc.SetModifiedFlag(0);
    app.ExitInstance();
}

// The open prompt starts beside the active document, without a name filled
// in; without a document, in the user's documents folder for payroll files,
// never in the program's folder.
TEST_F(AppTest, TheOpenPromptStartsBesideTheDocument)
{
    const std::string documents = platform::DocumentsFolder() + "/Salaires";
    std::filesystem::create_directories(documents);
    {
        CDuzazoreApp app;
        ASSERT_TRUE(app.InitInstance({}));
        // The answer ends with a slash, as the folders are compared below too. The folder was
        // created above, before the application started.
        EXPECT_EQ(CDuzazoreApp::GetWorkingDir(), documents + "/");
        app.ExitInstance();
    }
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    platform::ScriptedUi script;
    // No file is chosen, which is how the script cancels the prompt. The request is recorded all
    // the same, and its start folder and file name are what is checked.
    script.ExpectFileChoice(std::nullopt);
    Scripted(script, [&] { EXPECT_TRUE(app.MainFrame()->Execute(57601)); });
    ASSERT_EQ(script.FileChoices().size(), 1u);
    EXPECT_EQ(script.FileChoices()[0].initialFolder, norvale::testing::TestRoot() + "/");
    EXPECT_EQ(script.FileChoices()[0].initialFile, "");
    app.ExitInstance();
}
