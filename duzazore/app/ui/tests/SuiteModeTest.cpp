// The program started in the suite mode: the suite's library bound at
// start-up, the year's file proposed in the suite's open dialog, and a new
// year made from the year before or from the suite's model.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include <filesystem>

#include "dalvo32/CDalvoContext.h"
#include "duzazore/app/CNewDuzazoreState.h"
#include "duzazore/app/CQuillfenBinding.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/tests/SilentUiTest.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/shell/CAppProfile.h"
#include "kestrom/KestromClock.h"
#include "platform/Registry.h"
#include "platform/ScriptedUi.h"
#include "platform/SpecialFolders.h"
#include "quillfen/CQuillfenApp.h"
#include "quillfen/CSuiteNewYearState.h"
#include "quillfen/CSuiteOpenState.h"
#include "testsupport/TestRoot.h"

namespace {

constexpr int kSuiteOpen = 0x40000 + quillfen::CSuiteOpenState::kFrench;
constexpr int kSuiteNewYear = 0x40000 + quillfen::CSuiteNewYearState::kFrench;

class SuiteModeTest : public SilentUiTest {
protected:
    void SetUp() override
    {
        platform::SetUi(&m_silent);
        CDocumentContext::Get().suiteMode = true;
        CDocumentContext::Get().extension = ".sal6-vk";
        // October 2024: the program's default year is 2025.
        KestromClock::Set([] { return LocalTime{2024, 10, 1, 9, 0, 0}; });
        quillfen::CQuillfenApp::Get().SetClock([] { return 2024; });
    }
    void TearDown() override
    {
        CDocumentContext::Get().Reset();
        CAppProfile::SetSuiteMode(false);
        // The posting library, loaded once for the whole run, took the mode too.
        dalvo::CDalvoContext::Get().Reset();
        CQuillfenBinding::Get().SetFolder(std::string());
        quillfen::CQuillfenApp::Get().Reset();
        KestromClock::Set({});
        platform::SetUi(nullptr);
    }
    // The suite's working folder of the installation.
    std::string SuiteFolder(const std::string& name)
    {
        const std::string folder = norvale::testing::MakeTestFolder(name) + "/";
        const char* setup = "Software\\Norvale\\Tobrin Vavizor ED\\Setup";
        platform::Registry::CreateKey(platform::RegRoot::LocalMachine, setup);
        platform::Registry::SetString(platform::RegRoot::LocalMachine, setup, "WorkingDir", folder);
        return folder;
    }
    // A suite file of the year with employees.
    static void YearFile(const std::string& folder, int year, int employees)
    {
        LangInitModules();
        CDocumentContext::Get().modelPath = platform::ProgramFolder() + "/MODELE6-VK.SAL6";
        CDuzazoreDoc doc;
        ASSERT_TRUE(
            doc.OnNewDocument([&](CDuzazoreDoc::NewFileDialog, CDuzazoreDoc::NewFileAnswers& answers) {
                answers.name = folder + "Rozizuze " + std::to_string(year);
                answers.year = year;
                return true;
            }));
        for (int i = 0; i < employees; ++i)
            docbuild::AddEmployee(doc, i + 1, "Employe" + std::to_string(i), "Anne");
        ASSERT_TRUE(doc.SaveFile(doc.GetPathName()));
    }
};

TEST_F(SuiteModeTest, WithoutTheSuitesLibraryOrWithAnOlderOneStartUpEnds)
{
    const struct {
        std::string folder;
        int message;
    } cases[] = {
        {norvale::testing::MakeTestFolder("no library"), 41214},
        {QUILLFEN_STANDIN_DIR, 41215},
    };
    for (const auto& c : cases) {
        CQuillfenBinding::Get().SetFolder(c.folder);
        CDuzazoreApp app;
        platform::ScriptedUi script;
        script.ExpectMessage(c.message);
        Scripted(script, [&] { EXPECT_FALSE(app.InitInstance({})); });
        EXPECT_EQ(app.MainFrame(), nullptr);
    }
}

// The year's file of the working folder is proposed once the main window
// shows, and chosen it opens.
TEST_F(SuiteModeTest, TheYearsFileIsProposedAfterStartUpAndOpens)
{
    const std::string folder = SuiteFolder("suite");
    YearFile(folder, 2025, 2);
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* main = app.MainFrame();
    EXPECT_EQ(main->ActiveFrame(), nullptr);
    EXPECT_TRUE(main->windowTitle().contains("Tobrin Rozizuze 7 VK"));
    platform::ScriptedUi script;
    script.ExpectDialog(kSuiteOpen, platform::kOk, [](platform::DialogState& s) {
        auto& list = dynamic_cast<quillfen::CSuiteOpenState&>(s);
        ASSERT_TRUE(list.OkEnabled());
        EXPECT_EQ(list.m_rows[size_t(list.m_selected)].text, "Rozizuze 2025");
        EXPECT_TRUE(list.Ok());
    });
    Scripted(script, [] { QCoreApplication::processEvents(); });
    ASSERT_NE(main->ActiveFrame(), nullptr);
    EXPECT_EQ(main->ActiveFrame()->GetDocument().GetPathName(), folder + "Rozizuze 2025.sal6-vk");
    EXPECT_EQ(main->ActiveFrame()->GetDocument().GetEmployeeCount(), 2);
    app.ExitInstance();
}

// Without the year's file a new file is asked for at start-up; the suite's
// dialog follows, whose new year 2025 is made from the 2024 file when there
// is one, else from the suite's model.
TEST_F(SuiteModeTest, ANewYearStartsFromTheYearBeforeOrTheSuitesModel)
{
    for (const bool yearBefore : {true, false}) {
        SCOPED_TRACE(yearBefore);
        const std::string folder = SuiteFolder(yearBefore ? "with 2024" : "without 2024");
        if (yearBefore)
            YearFile(folder, 2024, 3);
        CDuzazoreApp app;
        platform::ScriptedUi script;
        script.ExpectDialog(CNewDuzazoreState::kSuiteTemplate, platform::kCancel)
            .ExpectDialog(kSuiteOpen, platform::kOk,
                          [](platform::DialogState& s) {
                              auto& list = dynamic_cast<quillfen::CSuiteOpenState&>(s);
                              EXPECT_TRUE(list.NewYear());
                          })
            .ExpectDialog(kSuiteNewYear, platform::kOk, [yearBefore](platform::DialogState& s) {
                auto& years = dynamic_cast<quillfen::CSuiteNewYearState&>(s);
                // The clock's year is proposed first; the user takes the next one.
                EXPECT_EQ(years.ChosenYear(), 2024 + (yearBefore ? 1 : 0));
                years.m_selected =
                    int(std::find(years.m_years.begin(), years.m_years.end(), 2025) - years.m_years.begin());
            });
        Scripted(script, [&] { ASSERT_TRUE(app.InitInstance({})); });
        CDuzazoreFrame* frame = app.MainFrame()->ActiveFrame();
        ASSERT_NE(frame, nullptr);
        const CDuzazoreDoc& made = frame->GetDocument();
        EXPECT_EQ(made.GetPathName(), folder + "Rozizuze 2025.sal6-vk");
        EXPECT_EQ(made.GetYear(), 2025);
        EXPECT_EQ(made.GetEmployeeCount(), yearBefore ? 3 : 0);
        app.ExitInstance();
    }
}

// The suite's setup fixes German: the language commands leave the menus;
// the example file opened last is not reopened; a year file that is gone
// is saved again under its name.
TEST_F(SuiteModeTest, SetupLanguageExampleAndSaveOfAFileThatIsGone)
{
    const std::string folder = SuiteFolder("suite");
    YearFile(folder, 2025, 1);
    platform::Registry::SetString(platform::RegRoot::LocalMachine,
                                  "Software\\Norvale\\Tobrin Vavizor ED\\Setup", "SetupLanguage", "D");
    std::filesystem::copy_file(folder + "Rozizuze 2025.sal6-vk", folder + "duzazore-exemple-2024.sal6-vk");
    CAppProfile::SetSuiteMode(true);
    CAppProfile::WriteString(CAppProfile::kSettings, "LastFilename",
                             folder + "duzazore-exemple-2024.sal6-vk");
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(LangGetCurrent(), 1);
    CMainFrame* main = app.MainFrame();
    std::vector<QAction*> items;
    for (QAction* top : main->menuBar()->actions())
        if (top->menu() != nullptr)
            for (QAction* item : top->menu()->actions())
                items.push_back(item);
    for (int language : {32975, 32974})
        EXPECT_EQ(std::count(items.begin(), items.end(), main->Action(language)), 0) << language;
    EXPECT_EQ(main->ActiveFrame(), nullptr);

    ASSERT_NE(app.OpenDocumentFile(folder + "Rozizuze 2025.sal6-vk"), nullptr);
    main->ActiveFrame()->GetDocument().SetModifiedFlag(1);
    std::filesystem::remove(folder + "Rozizuze 2025.sal6-vk");
    platform::ScriptedUi script;
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(57603)); });
    EXPECT_FALSE(main->ActiveFrame()->GetDocument().IsModified());
    // The file is written back when the window closes.
    EXPECT_TRUE(main->ActiveFrame()->parentWidget()->close());
    app.ExitInstance();
    EXPECT_GT(std::filesystem::file_size(folder + "Rozizuze 2025.sal6-vk"), 0u);
}

}  // namespace
