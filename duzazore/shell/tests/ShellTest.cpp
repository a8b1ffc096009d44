#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/CCmdTarget.h"
#include "duzazore/shell/CCommandRouter.h"
#include "duzazore/shell/CDocManagerEx.h"
#include "duzazore/shell/CDocTemplate.h"
#include "duzazore/shell/CRecentFileList.h"
#include "duzazore/shell/CShellDocument.h"
#include "duzazore/shell/FrameTitle.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

// A link of the route that runs the commands it is given and records them.
class Target : public CCmdTarget {
public:
    Target(std::vector<int> handled, std::vector<int>* ran)
        : m_handled(std::move(handled))
        , m_ran(ran)
    {
    }
    bool HandlesCommand(int id) const override
    {
        return std::find(m_handled.begin(), m_handled.end(), id) != m_handled.end();
    }
    void OnCommand(int id) override { m_ran->push_back(id * 10 + m_tag); }
    bool OnUpdateCommand(CCmdUI& ui) override
    {
        if (ui.Id() != m_updated)
            return false;
        ui.SetCheck(1);
        ui.SetText("Mode " + std::to_string(m_tag));
        return true;
    }

    int m_tag = 0;
    int m_updated = 0;

private:
    std::vector<int> m_handled;
    std::vector<int>* m_ran;
};

TEST(CommandRouterTest, TheViewComesFirstThenFrameDocumentAndApplication)
{
    std::vector<int> ran;
    Target view({1}, &ran), frame({1, 2}, &ran), document({2, 3}, &ran), app({1, 2, 3, 4}, &ran);
    view.m_tag = 1, frame.m_tag = 2, document.m_tag = 3, app.m_tag = 4;
    document.m_updated = 5;
    CCommandRouter router;
    router.SetTarget(CCommandRouter::kView, &view);
    router.SetTarget(CCommandRouter::kFrame, &frame);
    router.SetTarget(CCommandRouter::kDocument, &document);
    router.SetTarget(CCommandRouter::kApplication, &app);
    for (int id : {1, 2, 3, 4})
        EXPECT_TRUE(router.Execute(id));
    EXPECT_FALSE(router.Execute(9));
    EXPECT_EQ(ran, (std::vector<int>{11, 22, 33, 44}));

    EXPECT_TRUE(router.Update(4).Enabled());
    EXPECT_FALSE(router.Update(9).Enabled());  // nobody runs it
    const CCmdUI decided = router.Update(5);   // decided although nobody runs it
    EXPECT_TRUE(decided.Enabled());
    EXPECT_EQ(decided.Check(), 1);
    EXPECT_EQ(decided.Text(), "Mode 3");
    router.SetTarget(CCommandRouter::kView, nullptr);  // no active window
    router.SetTarget(CCommandRouter::kDocument, nullptr);
    EXPECT_TRUE(router.Execute(1));
    EXPECT_EQ(ran.back(), 12);
    EXPECT_FALSE(router.Update(5).Enabled());
}

TEST(RecentFileListTest, NineNewestFirstWithoutDoublesKeptInTheProfile)
{
    CRecentFileList list;
    const std::string folder = norvale::testing::MakeTestFolder("mru");
    for (int i = 1; i <= 11; ++i)
        list.Add(folder + "/f" + std::to_string(i) + ".sal6");
    list.Add(folder + "/sub/../f5.sal6");  // the same file by another name
    list.Add(folder + "/F5.sal6");         // another file
    ASSERT_EQ(list.Files().size(), 9u);
    EXPECT_EQ(list.Files()[0], folder + "/F5.sal6");
    EXPECT_EQ(list.Files()[1], folder + "/sub/../f5.sal6");
    EXPECT_EQ(std::count(list.Files().begin(), list.Files().end(), folder + "/f5.sal6"), 0);
    list.WriteList();

    CRecentFileList read;
    read.ReadList();
    EXPECT_EQ(read.Files(), list.Files());
    EXPECT_EQ(CAppProfile::GetString(CRecentFileList::kSection, "File9"), list.Files()[8]);
    read.Remove(0);
    read.WriteList();
    read.ReadList();
    EXPECT_EQ(read.Files().size(), 8u);
    EXPECT_EQ(CAppProfile::GetString(CRecentFileList::kSection, "File9", "none"), "none");
}

class ShellTextTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
    void TearDown() override { CLangState::Instance().Reset(); }
};

TEST_F(ShellTextTest, TheWindowTitleNamesTheDocumentItsMarkTheWindowAndTheMode)
{
    EXPECT_EQ(FrameTitle("x", true, "Tableau g\xE9n\xE9ral", true),
              "x* - Tableau g\xE9n\xE9ral, Mode complet");
    EXPECT_EQ(FrameTitle("x", false, "Tableau g\xE9n\xE9ral", false),
              "x - Tableau g\xE9n\xE9ral, Mode simplifi\xE9");
}

// A document that reads any existing file and writes an empty one.
class FileDoc : public CShellDocument {
public:
    bool OnOpenDocument(const std::string& path) override { return std::ifstream(path).good(); }
    bool OnSaveDocument(const std::string& path) override { return std::ofstream(path).good(); }
};

class DocManagerTest : public ShellTextTest {
protected:
    void SetUp() override
    {
        ShellTextTest::SetUp();
        m_folder = norvale::testing::MakeTestFolder("docs");
        m_file = m_folder + "/Rozizuze 2024.sal6";
        std::ofstream(m_file) << "x";
        m_manager.AddTemplate(std::make_unique<CDocTemplate>([] { return std::make_unique<FileDoc>(); },
                                                             std::vector<std::string>{"sal6", "sal"}));
    }
    void TearDown() override
    {
        CDocManagerEx::SetRecoveryMode(false);
        ShellTextTest::TearDown();
    }

    CDocManagerEx m_manager;
    std::string m_folder;
    std::string m_file;
};

TEST_F(DocManagerTest, OpenPromptsOfferTwoFormatsAndSavePromptsOne)
{
    TestUi().ExpectFileChoice(m_file).ExpectFileChoice(std::nullopt);
    CShellDocument* document = m_manager.OnFileOpen();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Title(), "Rozizuze 2024.sal6");
    EXPECT_EQ(m_manager.RecentFiles().Files().at(0), m_file);
    EXPECT_EQ(m_manager.DoPromptFileName("Neu.sal6", CDocManagerEx::kOpenTitle, false), std::nullopt);

    const auto choices = TestUi().FileChoices();
    EXPECT_FALSE(choices[0].save);
    EXPECT_EQ(choices[0].title, "Ouvrir");
    EXPECT_EQ(choices[0].filter, "Tobrin Rozizuze (*.sal6)|*.sal6|Tobrin Rozizuze 4.6 (*.sal)|*.sal||");
    EXPECT_EQ(choices[0].defaultExtension, "sal6");
    EXPECT_TRUE(choices[0].mustExist);
    EXPECT_EQ(choices[0].readOnlyBox, "&Lecture seule");
    EXPECT_TRUE(choices[1].save);
    EXPECT_EQ(choices[1].readOnlyBox, "");
    EXPECT_EQ(choices[1].filter, "Tobrin Rozizuze (*.sal6)|*.sal6||");
    EXPECT_EQ(choices[1].initialFile, "Neu.sal6");
    EXPECT_TRUE(choices[1].overwritePrompt);
}

TEST_F(DocManagerTest, TheRecoveryOpenRefusesAnOpenFileWhichANormalOpenShows)
{
    CShellDocument* document = m_manager.OpenDocumentFile(m_file);
    ASSERT_TRUE(document);
    CShellDocument* shown = nullptr;
    m_manager.SetActivate([&](CShellDocument& d) { shown = &d; });
    EXPECT_EQ(m_manager.OpenDocumentFile(m_folder + "/./Rozizuze 2024.sal6"), document);
    EXPECT_EQ(shown, document);

    CDocManagerEx::SetRecoveryMode(true);
    const std::string other = m_folder + "/../" + std::filesystem::path(m_folder).filename().string();
    TestUi()
        .ExpectFileChoice(other + "/Rozizuze 2024.sal6")
        .ExpectMessage(CDocManagerEx::kAlreadyOpenMessage);
    EXPECT_EQ(m_manager.OnFileOpen(), nullptr);
    EXPECT_EQ(TestUi().FileChoices().at(0).title, "Ouvrir SOS");
    EXPECT_FALSE(CDocManagerEx::RecoveryMode());

    CDocManagerEx::SetRecoveryMode(true);
    TestUi().ExpectFileChoice(std::nullopt);  // Cancel ends the recovery mode too
    EXPECT_EQ(m_manager.OnFileOpen(), nullptr);
    EXPECT_FALSE(CDocManagerEx::RecoveryMode());
}

TEST_F(DocManagerTest, SavingTakesTheMarkOffTheTitleAndTellsTheWindows)
{
    CShellDocument* document = m_manager.OpenDocumentFile(m_file);
    ASSERT_TRUE(document);
    std::vector<std::string> titles;
    document->AddListener(
        [&] { titles.push_back(FrameTitle(document->Title(), document->IsModified(), "T", true)); });
    document->SetModifiedFlag();
    ASSERT_TRUE(document->DoSave(m_folder + "/x.sal6"));
    EXPECT_EQ(titles, (std::vector<std::string>{"Rozizuze 2024.sal6* - T, Mode complet",
                                                "x.sal6 - T, Mode complet"}));
    EXPECT_EQ(m_manager.OpenDocumentFile(m_folder + "/missing.sal6"), nullptr);
}

}  // namespace
