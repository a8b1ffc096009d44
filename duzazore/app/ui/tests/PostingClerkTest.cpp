// The clerk posts January of a model document: once as a salary exchange
// text file, once through a recording posting library and once through the
// real one, and takes those postings back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CGroupingState.h"
#include "dalvo32/CPostingInfoState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/CUndoEntriesState.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32ui/tests/PlayingUi.h"
#include "duzazore/app/CDalvoPostingLibrary.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/exchange/CComptaDuzazoreState.h"
#include "duzazore/exchange/CComptaRubriquesState.h"
#include "duzazore/exchange/PostingCommands.h"
#include "duzazore/exchange/tests/PostingDocument.h"
#include "kestrom/KestromClock.h"
#include "kestrom/CAskIfSaveState.h"
#include "platform/ScriptedUi.h"
#include "platform/SilentUi.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

using norvale::testing::TestRoot;

// The entry is on the menu bar shown, submenus included.
bool OnMenuBar(CMainFrame* main, int id)
{
    std::function<bool(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->menu() != nullptr ? walk(action->menu()->actions())
                                          : action->objectName().toInt() == id)
                return true;
        }
        return false;
    };
    return walk(main->menuBar()->actions());
}

// The model with two salaries of January.
std::string WriteModelDocument()
{
    LangInitModules();
    const std::string path = TestRoot() + "/compta-paie.sal6";
    CDuzazoreDoc doc;
    EXPECT_TRUE(doc.LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
    doc.EnsureUngroupedGroup();
    int32_t entry = 0;
    DateToDayNumber(doc.GetYear(), 1, 1, entry);
    const rub::FieldId monthly =
        rub::MakeFieldId(doc.GetRubriqueTable()->FindById("SALMENSD")->GetNumero(), rub::kValeur);
    const int salaries[] = {6000, 5000};
    for (int i = 0; i < 2; ++i) {
        CValueSet* e =
            docbuild::AddEmployee(doc, i + 1, i == 0 ? "Muller" : "Rochat", i == 0 ? "Anne" : "Paul");
        e->SetValue(Fract64(entry), docbuild::Special(rub::kSpecialEntryDate), -1, 0);
        e->SetValue(Fract64(salaries[i]), monthly, -1, 0);
    }
    doc.LinkEmployeesToGroups();
    EXPECT_EQ(doc.MakeMonthSalaries(0, -1, entry + 30), 2);
    EXPECT_TRUE(doc.SaveFile(path));
    return path;
}

class PostingClerkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetUi(&m_silent);
        ASSERT_TRUE(m_app.InitInstance({WriteModelDocument()}));
        CDocumentContext::Get().postingLibrary = [this] {
            return std::make_unique<posttest::RecordingPosting>(m_record);
        };
        m_doc = &m_app.MainFrame()->ActiveFrame()->GetDocument();
        // The complete mode's menu, where the posting entries are.
        m_doc->SetAccess(m_doc->IsPasswordGiven(), 1, true);
        m_app.UpdateFrame();
    }
    void TearDown() override
    {
        platform::SetUi(&m_silent);
        m_app.ExitInstance();
        CDocumentContext::Get().postingLibrary = &CPostingLibrary::OpenAbsent;
        platform::SetUi(nullptr);
    }
    void Run(int command) { Run(command, m_script); }
    void Run(int command, platform::ScriptedUi& script)
    {
        platform::SetUi(&script);
        EXPECT_TRUE(m_app.MainFrame()->Execute(command)) << command;
        platform::SetUi(&m_silent);
        EXPECT_TRUE(script.Verify());
    }
    // The posting dialog proposes the current month's last day and the
    // month's piece.
    void ExpectPostingDialog() { ExpectPostingDialog(m_script); }
    void ExpectPostingDialog(platform::ScriptedUi& script)
    {
        script.ExpectDialog(CComptaDuzazoreState::kTemplate, platform::kOk, [this](platform::DialogState& s) {
            auto& d = static_cast<CComptaDuzazoreState&>(s);
            EXPECT_EQ(d.m_date, m_doc->GetCurrentPeriodLastDay());
            d.SetPeriod(0);
            EXPECT_EQ(d.m_piece, "S-1");
            d.OnOK();
        });
    }
    std::string Posted(int employee) const
    {
        Fract64 number, lock;
        m_doc->GetEmployee(employee)->GetValue(number, docbuild::Special(rub::kSpecialPosted), 0, 0);
        m_doc->GetEmployee(employee)->GetValue(lock, docbuild::Special(rub::kSpecialSalaryLock), 0, 0);
        return (number.IsNaN() ? "-" : std::to_string(int32_t(number))) + "/" +
               (lock.IsNaN() ? "-" : std::to_string(int32_t(lock)));
    }

    platform::SilentUi m_silent;
    platform::ScriptedUi m_script;
    posttest::PostingRecord m_record;
    CDuzazoreApp m_app;
    CDuzazoreDoc* m_doc = nullptr;
};

TEST_F(PostingClerkTest, PostsTheMonthAsATextFile)
{
    const std::string folder = TestRoot() + "/echange";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(OnMenuBar(m_app.MainFrame(), kCmdUndoPosting));
    m_script.ExpectDialog(CComptaRubriquesState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& d = static_cast<CComptaRubriquesState&>(s);
        EXPECT_TRUE(d.m_secure);
        d.m_secure = false;
        d.m_folder = folder;
        d.OnOK();
    });
    Run(kCmdPostingDefinitions);
    EXPECT_FALSE(m_doc->HasPostingLink());
    EXPECT_FALSE(OnMenuBar(m_app.MainFrame(), kCmdUndoPosting));

    ExpectPostingDialog();
    m_script.ExpectDialog(CAskIfSaveState::kTemplate, platform::kNo);
    // Salaries, AVS and AC of each side, and the amount paid.
    m_script.ExpectMessageText("6 \xE9"
                               "critures");
    Run(kCmdPostSalaries);
    const std::string file = folder + "/sal00001.txt";
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string text = norvale::testing::ReadFileBytes(file);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
    EXPECT_NE(text.find("\t5000\t...\tS-1\t"), std::string::npos);
    EXPECT_NE(text.find("\t11'000.  \t"), std::string::npos);
    EXPECT_EQ(m_doc->GetSettings().docSetting, 2);
    EXPECT_EQ(Posted(0), "1/1");
    EXPECT_EQ(Posted(1), "1/1");
}

TEST_F(PostingClerkTest, PostsThroughTheLibraryAndTakesItBack)
{
    ASSERT_TRUE(m_doc->HasPostingLink());
    // Nothing posted yet: nothing to undo.
    ASSERT_TRUE(OnMenuBar(m_app.MainFrame(), kCmdUndoPosting));
    EXPECT_FALSE(m_app.MainFrame()->Action(kCmdUndoPosting)->isEnabled());
    ExpectPostingDialog();
    m_script.ExpectDialog(CAskIfSaveState::kTemplate, platform::kNo);
    Run(kCmdPostSalaries);
    ASSERT_FALSE(m_record.calls.empty());
    EXPECT_EQ(m_record.calls.front().rfind("File 2", 0), 0u);
    EXPECT_EQ(m_record.calls[1].rfind("SetBackUp ", 0), 0u);
    EXPECT_EQ(m_record.calls.back().rfind("Check", 0), 0u);
    EXPECT_EQ(m_doc->GetSettings().accountingStamp, 7u);
    EXPECT_EQ(Posted(0), "7/1");
    EXPECT_EQ(Posted(1), "7/1");

    ASSERT_TRUE(OnMenuBar(m_app.MainFrame(), kCmdUndoPosting));
    EXPECT_TRUE(m_app.MainFrame()->Action(kCmdUndoPosting)->isEnabled());
    m_record.undoLeaves = 6;
    m_script.ExpectMessage(42157, platform::kYes);
    Run(kCmdUndoPosting);
    EXPECT_EQ(m_doc->GetSettings().accountingStamp, 6u);
    EXPECT_EQ(Posted(0), "0/0");
    EXPECT_EQ(Posted(1), "0/0");
}

// The real posting library, its dialogs played by the script: the month
// goes into an accounting file chosen on the way, and comes back out.
TEST_F(PostingClerkTest, PostsThroughTheRealLibraryAndTakesItBack)
{
    CDalvoPostingLibrary::Install();
    const std::string accounting = TestRoot() + "/Compta.cre";
    norvale::testing::WriteFileBytes(accounting, "");
    ExpectPostingDialog();
    m_script.ExpectDialog(dalvo::CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& st = dynamic_cast<dalvo::CComptaFileState&>(s);
        st.file = accounting;
        st.from = 1;
        st.to = 80000;
    });
    m_script.ExpectMessage(2011);  // no plan beside it: every account is taken
    m_script.ExpectDialog(dalvo::CPostingState::kTemplate, platform::kOk);
    m_script.ExpectDialog(dalvo::CPostingInfoState::kTemplate, platform::kOk);
    m_script.ExpectDialog(CAskIfSaveState::kTemplate, platform::kNo);
    Run(kCmdPostSalaries);
    EXPECT_EQ(m_doc->GetSettings().accountingStamp, 1u);
    EXPECT_EQ(Posted(0), "1/1");
    EXPECT_EQ(Posted(1), "1/1");
    const std::string exchange = norvale::testing::ReadFileBytes(TestRoot() + "/compta-paie.ecs");
    EXPECT_NE(exchange.find("#NEXT\t1\r\n"), std::string::npos);
    EXPECT_NE(exchange.find("\"Compta.cre\""), std::string::npos);
    EXPECT_NE(norvale::testing::ReadFileBytes(TestRoot() + "/Compta.ecc").find("#ECS\t"), std::string::npos);

    m_script.ExpectMessage(42157, platform::kYes);
    m_script.ExpectDialog(dalvo::CUndoEntriesState::kTemplate, platform::kOk);
    Run(kCmdUndoPosting);
    EXPECT_EQ(m_doc->GetSettings().accountingStamp, 0u);
    EXPECT_EQ(Posted(0), "0/0");
    EXPECT_NE(norvale::testing::ReadFileBytes(TestRoot() + "/compta-paie.ecs").find("#NEXT\t0\r\n"),
              std::string::npos);
}

// The same month through the library's real windows, the clerk's clicks
// played in them: the accounting file chosen with the file chooser, the
// grouping and the entries looked at, the posting confirmed, the note naming
// the accounting file and not to be shown again, and the undo.
TEST_F(PostingClerkTest, PostsThroughTheLibraryWindowsAndTakesItBack)
{
    using dalvowindows::Click;
    using dalvowindows::Control;
    CDalvoPostingLibrary::Install();
    const int year = m_doc->GetYear();
    KestromClock::Set([year] { return LocalTime{year, 1, 31, 10, 20, 0}; });
    const std::string name = "Compta " + std::to_string(year) + ".cre";
    const std::string accounting = TestRoot() + "/" + name;
    norvale::testing::WriteFileBytes(accounting, "");
    dalvowindows::PlayingUi ui;
    ExpectPostingDialog(ui);
    ui.ExpectFileChoice(accounting);
    ui.ExpectMessage(2011);  // no plan beside it: every account is taken
    ui.Plays(dalvo::CComptaFileState::kTemplate, [&](QDialog& d) {
        EXPECT_NE(
            Control<QLabel>(d, dalvo::CComptaFileState::kText)->text().indexOf(QString("31.01.%1").arg(year)),
            -1);
        // A new accounting file without plan: the clerk types its year.
        Control<QLineEdit>(d, dalvo::CComptaFileState::kFrom)->setText(QString("01.01.%1").arg(year));
        Control<QLineEdit>(d, dalvo::CComptaFileState::kTo)->setText(QString("31.12.%1").arg(year));
        Click(d, dalvo::CComptaFileState::kBrowse);
    });
    ui.Plays(dalvo::CPostingState::kTemplate, [&ui](QDialog& d) {
        EXPECT_EQ(Control<QLabel>(d, dalvo::CPostingState::kText)->text(),
                  QString::fromUtf8(
                      "Le logiciel Tobrin Rozizuze a généré les écritures pour Tobrin Comptabilité."));
        EXPECT_EQ(Control<QPushButton>(d, platform::kOk)->text(), "&Comptabiliser");
        // The grouping, the entries grouped and the grouping again, each
        // opened once the one before has closed.
        Click(d, dalvo::CPostingState::kDefine);
        for (int i = 0; i < 8; ++i)
            QApplication::processEvents();
        EXPECT_EQ(ui.Remaining(), 1u);  // the note after the posting
        Click(d, platform::kOk);
    });
    ui.Plays(dalvo::CGroupingState::kTemplate, [](QDialog& d) {
        auto* list = Control<QTreeWidget>(d, dalvo::CGroupingState::kList);
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(0), "1 jour");
        Click(d, dalvo::CGroupingState::kOkView);
    });
    ui.Plays(dalvo::CViewEntriesState::kTemplate, [](QDialog& d) {
        EXPECT_EQ(Control<QTabBar>(d, dalvo::CViewEntriesState::kTabs)->currentIndex(), 1);
        CMyListCtrl* list = dalvowindows::EntryList(d);
        ASSERT_GE(list->State().GetCount(), 2);
        EXPECT_EQ(list->State().GetItemKind(0), dalvo::kSeriesRow);
        EXPECT_EQ(list->State().GetItemKind(1), dalvo::kEntryRow);
        Click(d, dalvo::CViewEntriesState::kGroupings);
    });
    ui.Plays(dalvo::CGroupingState::kTemplate, [](QDialog& d) { Click(d, platform::kOk); });
    ui.Plays(dalvo::CPostingInfoState::kTemplate, [&](QDialog& d) {
        EXPECT_NE(
            Control<QLabel>(d, dalvo::CPostingInfoState::kText)->text().indexOf(QString::fromStdString(name)),
            -1);
        Control<QCheckBox>(d, dalvo::CPostingInfoState::kNoMore)->setChecked(true);
        Click(d, platform::kOk);
    });
    ui.ExpectDialog(CAskIfSaveState::kTemplate, platform::kNo);
    Run(kCmdPostSalaries, ui);
    EXPECT_TRUE(ui.Played());
    EXPECT_EQ(m_doc->GetSettings().accountingStamp, 1u);
    EXPECT_EQ(Posted(0), "1/1");
    EXPECT_EQ(Posted(1), "1/1");
    const std::string exchange = norvale::testing::ReadFileBytes(TestRoot() + "/compta-paie.ecs");
    EXPECT_NE(exchange.find("\"" + name + "\""), std::string::npos);
    // The note is not to be shown again.
    EXPECT_NE(exchange.find("#NOFUTUR"), std::string::npos);

    ui.ExpectMessage(42157, platform::kYes);
    ui.Plays(dalvo::CUndoEntriesState::kTemplate, [](QDialog& d) {
        EXPECT_EQ(Control<QLineEdit>(d, dalvo::CUndoEntriesState::kFirst)->text(), "1");
        Click(d, platform::kOk);
    });
    Run(kCmdUndoPosting, ui);
    KestromClock::Set({});
    EXPECT_TRUE(ui.Played());
    EXPECT_EQ(m_doc->GetSettings().accountingStamp, 0u);
    EXPECT_EQ(Posted(0), "0/0");
    EXPECT_EQ(Posted(1), "0/0");
}

}  // namespace
