#include "platform/UiService.h"

#include <gtest/gtest.h>

#include "platform/ScriptedUi.h"
#include "platform/StringTable.h"

namespace {

TEST(UiServiceTest, ScriptedAnswersInOrder)
{
    platform::StringTable table;
    table.Parse("40005\tImpossible de cr\xC3\xA9"
                "er le fichier %1.\n");
    platform::ScriptedUi ui;
    platform::UiScope scope(ui);
    ui.ExpectMessage(40005, platform::kRetry)
        .ExpectMessageText("Kestrom debug", platform::kOk)
        .ExpectTextWindow(134);

    EXPECT_EQ(platform::MessageBoxNumber(table, 40005, {"C:\\x%1"}, platform::Buttons::RetryCancel,
                                         platform::Icon::Error),
              platform::kRetry);
    EXPECT_EQ(platform::MessageBox("Kestrom debug on\n", platform::Buttons::Ok, platform::Icon::Information),
              platform::kOk);
    platform::Ui().ShowTextWindow({134, "Fen\xEAtre debug", "trace"});
    EXPECT_TRUE(ui.Verify());

    const auto boxes = ui.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Impossible de cr\xE9"
                             "er le fichier C:\\x%1.");  // not filled twice
    EXPECT_EQ(boxes[0].icon, platform::Icon::Error);
    EXPECT_EQ(ui.TextWindows().at(0).text, "trace");
}

TEST(UiServiceTest, UnexpectedBoxFailsAndAnswersLikeClosing)
{
    std::vector<std::string> failures;
    platform::ScriptedUi ui([&](const std::string& what) { failures.push_back(what); });
    platform::UiScope scope(ui);
    EXPECT_EQ(platform::MessageBox("Sauver ?", platform::Buttons::YesNoCancel), platform::kCancel);
    EXPECT_EQ(platform::MessageBox("Continuer ?", platform::Buttons::YesNo), platform::kNo);
    ui.ExpectMessage(61703);
    EXPECT_EQ(platform::MessageBox("autre", platform::Buttons::AbortRetryIgnore), platform::kAbort);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[0].find("Sauver ?"), std::string::npos);
    EXPECT_NE(failures[2].find("61703"), std::string::npos);
    EXPECT_FALSE(ui.Verify());
    EXPECT_EQ(failures.size(), 4u);
}

TEST(UiServiceTest, ScriptedFileChoicesAnswerOrCancelInOrder)
{
    std::vector<std::string> failures;
    platform::ScriptedUi ui([&](const std::string& what) { failures.push_back(what); });
    platform::UiScope scope(ui);
    ui.ExpectFileChoice("/tmp/x.txt").ExpectFileChoice(std::nullopt);
    platform::FileChoiceRequest request;
    request.title = "Choix";
    request.initialFolder = "/opt/p/impots";
    EXPECT_EQ(platform::ChooseFile(request), std::optional<std::string>("/tmp/x.txt"));
    EXPECT_EQ(platform::ChooseFile(request), std::nullopt);
    EXPECT_TRUE(failures.empty());
    ASSERT_EQ(ui.FileChoices().size(), 2u);
    EXPECT_EQ(ui.FileChoices()[1].initialFolder, "/opt/p/impots");

    // Unannounced, or where a box was announced: a failure, and no file.
    ui.ExpectMessage(5);
    EXPECT_EQ(platform::ChooseFile(request), std::nullopt);
    EXPECT_EQ(ui.Pending(), 1u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("file choice"), std::string::npos);
}

// A prompt without a folder opens in the user's file's folder; a folder
// given as the file is where it opens, with no name filled in.
TEST(UiServiceTest, FileChoicesWithoutAFolderOpenInTheChooserFolder)
{
    platform::ScriptedUi ui;
    platform::UiScope scope(ui);
    platform::SetChooserFolder("/home/anne/Documents/Salaires");
    struct Case {
        const char* folder;
        const char* file;
        const char* openIn;
        const char* name;
    } cases[] = {
        {"", "", "/home/anne/Documents/Salaires", ""},
        {"", "dta.txt", "/home/anne/Documents/Salaires", "dta.txt"},
        {"", "/srv/paie/2026.sal6", "", "/srv/paie/2026.sal6"},
        {"", "/opt/salaires/bin/", "/opt/salaires/bin/", ""},
        {"/opt/p/impots", "t.txt", "/opt/p/impots", "t.txt"},
    };
    for (const Case& c : cases) {
        ui.ExpectFileChoice(std::nullopt);
        platform::FileChoiceRequest request;
        request.initialFolder = c.folder;
        request.initialFile = c.file;
        platform::ChooseFile(request);
        EXPECT_EQ(ui.FileChoices().back().initialFolder, c.openIn) << c.file;
        EXPECT_EQ(ui.FileChoices().back().initialFile, c.name) << c.file;
    }
    EXPECT_TRUE(ui.Verify());
    platform::SetChooserFolder(std::string());
}

TEST(UiServiceTest, WithoutHandlerAFailureThrows)
{
    platform::ScriptedUi ui;
    platform::UiScope scope(ui);
    EXPECT_THROW(platform::MessageBox("x"), platform::UnexpectedUi);
}

TEST(UiServiceTest, MissingStringShowsItsNumber)
{
    platform::StringTable empty;
    platform::ScriptedUi ui;
    platform::UiScope scope(ui);
    ui.ExpectMessage(777);
    platform::MessageBoxNumber(empty, 777);
    EXPECT_EQ(ui.Boxes().at(0).text, "777");
}

struct NameState : platform::DialogState {
    std::string name;
};

TEST(UiServiceTest, ScriptedDialogsStartsOpensMailsAndHelpInOrder)
{
    platform::ScriptedUi ui;
    platform::UiScope scope(ui);
    ui.ExpectDialog(271, platform::kYes,
                    [](platform::DialogState& s) { static_cast<NameState&>(s).name = "x"; })
        .ExpectStart("true")
        .ExpectStart("missing", false)
        .ExpectOpen("https://norvale", false)
        .ExpectMail(3)
        .ExpectHelp("help/hid_file_backup.htm");

    NameState state;
    EXPECT_EQ(platform::Ui().RunDialog(271, state), platform::kYes);
    EXPECT_EQ(state.name, "x");
    auto started = platform::Ui().StartProcess({{"true"}, "", 0});
    ASSERT_TRUE(started);
    EXPECT_EQ(started->Wait(), 0);
    EXPECT_FALSE(platform::Ui().StartProcess({{"missing"}, "", 0}));
    EXPECT_FALSE(platform::Ui().OpenWithDesktop("https://norvale.ch"));
    EXPECT_EQ(platform::Ui().ComposeMail({"", "", "s", "t", "/a"}), 3);
    EXPECT_TRUE(platform::Ui().OpenHelp("/opt/s/help/hid_file_backup.htm"));
    EXPECT_TRUE(ui.Verify());
    EXPECT_EQ(ui.Starts().at(0).pid, started->Id());
    EXPECT_EQ(ui.Starts().at(1).pid, 0);
    EXPECT_EQ(ui.Mails().at(0).subject, "s");
}

// A program shows nothing for a template it has no window for: asking for
// one, or announcing one, fails.
TEST(UiServiceTest, ScriptedUiRefusesTemplatesTheProgramHasNoWindowFor)
{
    std::vector<std::string> failures;
    platform::ScriptedUi ui([&](const std::string& what) { failures.push_back(what); });
    platform::UiScope scope(ui);
    ui.SetKnownTemplates({271, 201});
    ui.ExpectDialog(271, platform::kOk);
    NameState state;
    EXPECT_EQ(platform::Ui().RunDialog(271, state), platform::kOk);
    EXPECT_TRUE(platform::Ui().OpenView(201, state));
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(platform::Ui().RunDialog(4100, state), platform::kCancel);
    EXPECT_EQ(platform::Ui().OpenView(4101, state), nullptr);
    ui.ExpectDialog(340, platform::kOk);
    EXPECT_EQ(failures, (std::vector<std::string>{"dialog 4100 has no window in the program",
                                                  "window 4101 has no window in the program",
                                                  "dialog 340 has no window in the program"}));
}

TEST(UiServiceTest, UnannouncedRequestsFailAndAnswerQuietly)
{
    std::vector<std::string> failures;
    platform::ScriptedUi ui([&](const std::string& what) { failures.push_back(what); });
    platform::UiScope scope(ui);
    NameState state;
    EXPECT_EQ(platform::Ui().RunDialog(105, state), platform::kCancel);
    EXPECT_FALSE(platform::Ui().StartProcess({{"true"}, "", 0}));
    EXPECT_FALSE(platform::Ui().OpenWithDesktop("/x.pdf"));
    EXPECT_EQ(platform::Ui().ComposeMail({}), 0);
    EXPECT_TRUE(platform::Ui().OpenHelp("/x.htm"));
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_NE(failures[0].find("dialog 105"), std::string::npos);
    // Views and waits ask nothing: no announcement; a modal view ticks at once.
    int waited = 0;
    ui.OnWait([&](int ms) { waited += ms; });
    platform::Ui().WaitPump(50);
    auto view = platform::Ui().OpenView(204, state);
    ASSERT_TRUE(view);
    int ticks = 0;
    EXPECT_EQ(view->RunModal(200, [&] { return ++ticks == 300 ? 1 : 0; }), 1);
    EXPECT_EQ(waited, 50);
    EXPECT_EQ(ui.Views(), std::vector<int>{204});
    EXPECT_EQ(failures.size(), 5u);
}

TEST(UiServiceTest, FillArguments)
{
    EXPECT_EQ(platform::FillArguments("%1 et %2, %1 %3%", {"a", "%2"}), "a et %2, a %3%");
}

}  // namespace

#include "testsupport/TestUi.h"

namespace {

TEST(UiServiceTest, EveryTestRunsWithAStrictScriptedUi)
{
    EXPECT_EQ(platform::InstalledUi(), &norvale::testing::TestUi());
    norvale::testing::TestUi().ExpectMessageText("annonc\xE9", platform::kYes);
    EXPECT_EQ(platform::MessageBox("message annonc\xE9", platform::Buttons::YesNo), platform::kYes);
}

}  // namespace
