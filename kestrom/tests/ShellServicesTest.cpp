#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kestrom/CAskIfSaveState.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/Hyperlink.h"
#include "kestrom/KestromClock.h"
#include "kestrom/SendMail.h"
#include "kestrom/ShellExecute.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A script that writes its arguments, one a line, to args.txt beside it.
std::string ArgumentsScript(const std::string& folder)
{
    const std::string path = folder + "/mon programme.sh";
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"${0%/*}/args.txt\"\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(ShellServicesTest, SaveQuestionNamesTheFileAndIsWidenedForIt)
{
    TestUi().ExpectDialog(271, 6, [](platform::DialogState& s) {
        auto& state = static_cast<CAskIfSaveState&>(s);
        EXPECT_EQ(state.FileName(), "Rozizuze 2024.sal6");
        EXPECT_EQ(state.Text(), "Enregistrer les modifications apport\xE9"
                                "es \xE0 Rozizuze 2024.sal6 ?");
        EXPECT_EQ(state.Title(), "Salaires");
        EXPECT_EQ(state.TextWidth(230), 230 * 62 / 46);
    });
    EXPECT_EQ(AskIfSave("c:\\data\\Rozizuze 2024.sal6", "Salaires"), 6);
    const CAskIfSaveState plain("a", "");
    EXPECT_EQ(plain.Title(), "Enregistrement des donn\xE9"
                             "es");
    EXPECT_EQ(plain.TextWidth(230), 230);
}

TEST(ShellServicesTest, SaveQuestionShowsTheFileNameInTheProgramsCharacters)
{
    TestUi().ExpectDialog(271, 6, [](platform::DialogState& s) {
        EXPECT_EQ(static_cast<CAskIfSaveState&>(s).Text(), "Enregistrer les modifications apport\xE9"
                                                           "es \xE0 L\xF6hne 2024.sal6 ?");
    });
    EXPECT_EQ(AskIfSave("/data/L\xC3\xB6hne 2024.sal6", "Salaires"), 6);  // a UTF-8 path
}

TEST(ShellServicesTest, MailRecipientsAndResults)
{
    TestUi().ExpectMail(0).ExpectMail(0).ExpectMail(0);
    SendMapiMail("/d/Rozizuze.sk1", 0, "Sauvegarde", "Salaires", nullptr);
    SendMapiMail("/d/Rozizuze.sk1", -1, "t", "s", "Fiduciaire|fidu@norvale.ch");
    SendMapiMail("/d/Rozizuze.sk1", -1, "t", "s", "Nom sans adresse");
    const auto mails = TestUi().Mails();
    EXPECT_EQ(mails[0].recipientName, "");  // "(autre adresse...)" has no address
    EXPECT_EQ(mails[0].recipientAddress, "");
    EXPECT_EQ(mails[0].attachment, "/d/Rozizuze.sk1");
    EXPECT_EQ(mails[0].subject, "Salaires");
    EXPECT_EQ(mails[1].recipientName, "Fiduciaire");
    EXPECT_EQ(mails[1].recipientAddress, "fidu@norvale.ch");
    EXPECT_EQ(mails[2].recipientName, "");

    TestUi().ExpectMail(platform::kMailUnavailable).ExpectMessage(40132);
    SendMapiMail("/d/a.sk1", 0, "t", "s", nullptr);
    TestUi().ExpectMail(4).ExpectMessage(40131);
    SendMapiMail("/d/a.sk1", 0, "t", "s", nullptr);
    EXPECT_EQ(TestUi().Boxes().back().text,
              "Votre message n'a pas pu \xEAtre envoy\xE9.\nErreur MAPI num\xE9ro 4.");
    EXPECT_FALSE(TestUi().BusyCursor());
}

TEST(ShellServicesTest, HyperlinksOnlyThroughTheDesktopAndOnlyWebOrMail)
{
    TestUi().ExpectOpen("https://www.norvale.ch/ombrive").ExpectOpen("MAILTO:", false);
    EXPECT_GT(OpenHyperlink("https://www.norvale.ch/ombrive"), 32);
    EXPECT_EQ(OpenHyperlink("MAILTO:x@y.ch"), 31);
    EXPECT_EQ(OpenHyperlink("file:///etc/passwd"), 5);
    EXPECT_EQ(OpenHyperlink("/usr/bin/xterm"), 5);
    EXPECT_EQ(HyperlinkErrorText(5),
              "Unable to open hyperlink:\n\nThe operating system denied\naccess to the specified file.");
    EXPECT_EQ(HyperlinkErrorText(99), "Unable to open hyperlink:\n\nUnknown Error (99) occurred.");
}

TEST(ShellServicesTest, QuotedProgramGetsItsArgumentsAndAShortRunShowsNoWindow)
{
    const std::string folder = norvale::testing::MakeTestFolder("prog");
    const std::string script = ArgumentsScript(folder);
    TestUi().ExpectStart("mon programme.sh");
    MyShellExecute(("\"" + script + "\"  un \"deux mots\" $HOME;x").c_str(), 1, 1);
    EXPECT_EQ(ReadAll(folder + "/args.txt"), "un\ndeux mots\n$HOME;x\n");
    EXPECT_TRUE(TestUi().Views().empty());
    EXPECT_EQ(TestUi().Starts().at(0).request.niceness, 0);

    TestUi().ExpectStart("mon programme.sh");
    MyShellExecute(nullptr, "open", script.c_str(), "a", folder.c_str(), 1, 1, 3000);
    EXPECT_EQ(ReadAll(folder + "/args.txt"), "a\n");
    EXPECT_TRUE(TestUi().Views().empty());
}

TEST(ShellServicesTest, DocumentsAndLinksGoToTheDesktop)
{
    const std::string folder = norvale::testing::MakeTestFolder("docs");
    std::ofstream(folder + "/Fiche.pdf") << "%PDF";
    std::filesystem::permissions(folder + "/Fiche.pdf",
                                 std::filesystem::perms::owner_all);  // not a program all the same
    TestUi().ExpectOpen(folder + "/Fiche.pdf").ExpectOpen("https://www.norvale.ch");
    MyShellExecute((folder + "/Fiche.pdf").c_str(), 1, 1);
    MyShellExecute("https://www.norvale.ch", 1, 0);
    MyShellExecute("javascript:alert(1)", 1, 0);  // refused: nothing happens
    MyShellExecute((folder + "/missing.pdf").c_str(), 1, 0);
}

TEST(ShellServicesTest, ShortLimitWaitsWithoutWindowThenReports211)
{
    int64_t now = 0;
    KestromClock::SetMilliseconds([&] { return now; });
    TestUi().OnWait([&](int ms) { now += ms; });
    TestUi().ExpectStart("sh").ExpectMessage(211);
    MyShellExecute(nullptr, "open", "sh", "-c \"exec sleep 30\"", nullptr, 1, 1, 3000);
    KestromClock::SetMilliseconds({});
    EXPECT_TRUE(TestUi().Views().empty());
    EXPECT_EQ(now, 3000);
    EXPECT_EQ(
        TestUi().Boxes().at(0).text,
        "Le programme ex\xE9"
        "cut\xE9 par la commande\nsh -c \"exec sleep 30\"\nne s'est pas termin\xE9 dans le temps imparti.");
    kill(TestUi().Starts().at(0).pid, SIGKILL);
}

TEST(ShellServicesTest, RunAndWaitRunsAtIdlePriorityUntilTheEnd)
{
    const std::string folder = norvale::testing::MakeTestFolder("run");
    const std::string script = ArgumentsScript(folder);
    TestUi().ExpectStart("mon programme.sh").ExpectStart("no-such-program");
    EXPECT_EQ(RunAndWait(("\"" + script +
                          "\" /archive \"C:\\Mes donn\xE9"
                          "es\"")
                             .c_str(),
                         1),
              1);
    EXPECT_EQ(ReadAll(folder + "/args.txt"), "/archive\nC:\\Mes donn\xE9"
                                             "es\n");
    EXPECT_EQ(TestUi().Starts().at(0).request.niceness, 19);
    EXPECT_EQ(RunAndWait("no-such-program x", 1), 0);
    EXPECT_EQ(RunAndWait("", 1), 0);
}

}  // namespace
