// The main dialog's rules against a loopback support server: what is loaded,
// what is refused, the download, its verification and the start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ilvanter/CAssistApp.h"
#include "ilvanter/CAssistState.h"
#include "ilvanter/CDownloadState.h"
#include "ilvanter/CDownloadTarget.h"
#include "ilvanter/CNetProblemState.h"
#include "ilvanter/net/CHttpClient.h"
#include "ilvanter/net/tests/AssistSite.h"
#include "platform/NamedMutex.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestUi.h"

using namespace ilvanter;
using namespace ilvanter::testing;
using norvale::testing::TestUi;

namespace {

// Lets a wait for missing data end after 300 ms instead of the client's default of 30 seconds.
constexpr int kShortStallMs = 300;

// The script leaves a marker file, by which a test can tell that it really ran.
const std::string kScript = "#!/bin/sh\necho ran > \"$NORVALE_ROOT/marker\"\n";

// Slot 2 stands in the configuration but is not served, so the list has to leave it out.
std::map<int, Program> OneAndThree()
{
    return {{1, {"prog/one.sh", "Programme un", kScript}},
            {2, {"prog/two.sh", "Programme deux", kScript, false}},
            {3, {"prog/three.sh", "Programme trois", kScript}}};
}

HttpSourceFactory Factory(const LoopbackServer& server)
{
    // The port is copied, so the factory keeps no reference to the server.
    const uint16_t port = server.Port();
    return [port] { return std::make_unique<CHttpClient>(ServerAddress{"127.0.0.1", port}, kShortStallMs); };
}

// The next problem dialog shows the general text; Details shows the detail.
void ExpectProblem(int general, int detail)
{
    TestUi().ExpectDialog(CNetProblemState::kTemplate, platform::kCancel,
                          [general](platform::DialogState& s) {
                              // The cast to a reference throws when the dialog shown has another
                              // kind of state.
                              EXPECT_EQ(dynamic_cast<CNetProblemState&>(s).general, general);
                          });
    TestUi().ExpectMessage(detail);
}

// The download dialog runs its ticks to the end.
void ExpectDownload()
{
    TestUi().ExpectDialog(CDownloadState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& download = dynamic_cast<CDownloadState&>(s);
        // Stops at the first outcome other than Running, so it also ends when the download fails.
        while (download.Tick() == CDownloadState::Outcome::Running) { }
    });
}

int Mode(const std::string& path)
{
    // lstat looks at a link itself, not at its target. The mask keeps the set-id and sticky bits,
    // so comparing with 0700 also demands that none of them is set; a missing path gives -1.
    struct stat st { };
    return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

class AssistStateTest : public ::testing::Test {
protected:
    // Each call gives a new state, but all of them ask the same server, whose list of requests
    // grows through the test.
    CAssistState State(const AssistOptions& options = {})
    {
        return CAssistState(options, Factory(site.server));
    }

    AssistSite site;
};

}  // namespace

TEST_F(AssistStateTest, OffersTheProgramsOnTheServerAndStartsTheChosenOne)
{
    // Slot 4 gets a name but no path to download, and must not appear among the items.
    site.ServeAll(OneAndThree(), "filename4=No file\r\n");
    CAssistState state = State();
    ASSERT_TRUE(state.LoadConfiguration());
    // The trailing blank is the one ExtractBody puts after each body line.
    EXPECT_EQ(state.welcomeText, "<B>Bienvenue</B> chez Norvale. ");
    ASSERT_EQ(state.items.size(), 2u);
    EXPECT_EQ(state.items[0].slot, 1);
    EXPECT_EQ(state.items[1].slot, 3);
    EXPECT_EQ(state.items[1].text, "Programme trois");
    EXPECT_EQ(state.selected, 0);
    EXPECT_TRUE(state.ShowsList());
    EXPECT_EQ(state.ListLabel(), AssistTexts().LoadLangString(140));
    EXPECT_EQ(state.AcceptText(), AssistTexts().LoadLangString(130));

    // selected is an index into items, not a slot: index 1 is slot 3, as slot 2 is missing.
    state.selected = 1;
    ExpectDownload();
    ASSERT_TRUE(state.Accept());
    EXPECT_EQ(site.server.Requests().back(), "/prog/three.sh");
    ASSERT_NE(state.Download(), nullptr);
    const std::string folder = state.Download()->Folder();
    const std::string path = state.Download()->Path();
    // Until it is started, the download is a file without execute permission in a folder that only
    // its owner can enter.
    EXPECT_EQ(Mode(folder), 0700);
    EXPECT_EQ(Mode(path), 0600);
    TestUi().ExpectStart("three.sh");
    std::unique_ptr<platform::Process> program = state.StartProgram();
    ASSERT_NE(program, nullptr);
    // The execute permission comes only with StartProgram, which checks the digest.
    EXPECT_EQ(Mode(path), 0700);
    EXPECT_EQ(program->Wait(), 0);
    EXPECT_EQ(norvale::testing::ReadFileBytes(platform::NorvaleRoot() + "/marker"), "ran\n");
    state.RemoveDownload();
    EXPECT_FALSE(norvale::testing::PathExists(folder));
}

TEST_F(AssistStateTest, AWrongHashStartsNothing)
{
    auto programs = OneAndThree();
    site.ServeAll(programs);
    // The configuration still names the digest of the plain script, so the program is listed and
    // downloaded, and only the check before the start can refuse it.
    site.server.Serve("/prog/one.sh", {200, kScript + "echo changed\n"});
    CAssistState state = State();
    ASSERT_TRUE(state.LoadConfiguration());
    ExpectDownload();
    ASSERT_TRUE(state.Accept());
    const std::string folder = state.Download()->Folder();
    TestUi().ExpectMessage(144);
    EXPECT_EQ(state.StartProgram(), nullptr);
    // A refused program is removed together with its folder, without a call to RemoveDownload.
    EXPECT_FALSE(norvale::testing::PathExists(folder));
}

TEST_F(AssistStateTest, ACutDownloadIsRemoved)
{
    site.ServeAll(OneAndThree());
    Reply cut{200, std::string(45000, 'x')};
    // The connection ends after 30000 of the 45000 bytes, in the middle of the body.
    cut.cutAt = 30000;
    site.server.Serve("/prog/one.sh", cut);
    CAssistState state = State();
    ASSERT_TRUE(state.LoadConfiguration());
    ExpectDownload();
    TestUi().ExpectMessage(143);
    // Accept returns true even though the download failed; the null Download() tells the
    // difference, and StartProgram then has nothing to start.
    ASSERT_TRUE(state.Accept());
    EXPECT_EQ(state.Download(), nullptr);
    EXPECT_EQ(state.StartProgram(), nullptr);
}

TEST_F(AssistStateTest, AFailedRequestKeepsTheDialogOpen)
{
    site.ServeAll(OneAndThree());
    CAssistState state = State();
    ASSERT_TRUE(state.LoadConfiguration());
    // The program was there when the list was built and is gone when it is chosen. Accept returns
    // false here, unlike after a download that was cut.
    site.server.Serve("/prog/one.sh", {404, "gone"});
    TestUi().ExpectMessage(142);
    EXPECT_FALSE(state.Accept());
    state.selected = -1;
    EXPECT_FALSE(state.Accept()) << "nothing chosen, nothing fetched";
}

TEST_F(AssistStateTest, TheSignatureIsCheckedBeforeAnythingIsUsed)
{
    const std::string text = AssistSite::ConfigFor(OneAndThree());
    site.ServeAll(OneAndThree());
    std::string changed = text;
    // One flipped bit keeps the length the same, while the signature served is still that of the
    // original text.
    changed[changed.size() / 2] ^= 1;
    site.server.Serve("/Quarnetixconfig/config-f.txt", {200, changed});
    ExpectProblem(123, 145);
    EXPECT_FALSE(State().LoadConfiguration());
    // Neither the welcome page nor any program was asked for, so the refusal came before the text
    // was used.
    EXPECT_EQ(site.server.Requests(), (std::vector<std::string>{"/Quarnetixconfig/config-f.txt",
                                                                "/Quarnetixconfig/config-f.txt.sig"}));

    // The text is correct again, so only the missing signature can cause the refusal.
    site.server.Serve("/Quarnetixconfig/config-f.txt", {200, text});
    site.server.Serve("/Quarnetixconfig/config-f.txt.sig", {404, ""});
    ExpectProblem(123, 145);
    EXPECT_FALSE(State().LoadConfiguration());
    // Two requests from each of the two attempts.
    EXPECT_EQ(site.server.Requests().size(), 4u) << "nothing more is fetched";
}

// The signature binds the configuration to its name, and through its
// digests to the welcome page; the configuration is valid up to its date.
TEST_F(AssistStateTest, ASignatureHoldsForItsNameItsDateAndItsPage)
{
    site.ServeAll(OneAndThree());
    const std::string text = AssistSite::ConfigFor(OneAndThree());
    // The text and the key are right; only the path within the signed data differs.
    site.server.Serve("/Quarnetixconfig/config-f.txt.sig",
                      {200, site.signer.Sign(SignedText("Quarnetixconfig/config-d.txt", text))});
    ExpectProblem(123, 145);
    EXPECT_FALSE(State().LoadConfiguration()) << "signed for the German name";

    // Signs the text for its proper name again, which leaves the welcome page as the only thing
    // wrong.
    site.ServeConfig(text);
    // The link comes after the "</body>" line, where ExtractBody has already stopped, so the shown
    // text would be the same. The page is still refused, because the digest covers all of it.
    site.ServeWelcome(std::string(AssistSite::kWelcomePage) +
                      "<A HREF=\"https://elsewhere.example/\">ici</A>\n");
    ExpectProblem(123, 145);
    CAssistState changed = State();
    EXPECT_FALSE(changed.LoadConfiguration()) << "a changed welcome page";
    EXPECT_EQ(changed.welcomeText, "");

    // The extra line follows the 2099-12-31 that ConfigFor writes; the past date has to win. The
    // configuration is signed properly, so the detail is 147 and not 145.
    site.ServeAll(OneAndThree(), "validuntil=2000-01-01\r\n");
    ExpectProblem(123, 147);
    EXPECT_FALSE(State().LoadConfiguration()) << "out of date";

    // The unchanged site loads, which shows that each refusal above came from its one change.
    site.ServeAll(OneAndThree());
    EXPECT_TRUE(State().LoadConfiguration());
}

// A set built without a support server says so, instead of failing to
// reach one or to check its signature.
TEST_F(AssistStateTest, WithoutAServerOrAKeyNothingIsRequested)
{
    site.ServeAll(OneAndThree());
    // A deleted setting is not put back, so the second round runs with neither. The constructor of
    // AssistSite writes both again for the next test.
    for (const char* setting : {"PublicKey", "Server"}) {
        platform::Registry::DeleteValue(platform::RegRoot::LocalMachine, kSettingsKey, setting);
        TestUi().ExpectMessageText("Aucun serveur d'assistance");
        EXPECT_FALSE(State().LoadConfiguration()) << setting;
    }
    EXPECT_TRUE(site.server.Requests().empty());
}

TEST_F(AssistStateTest, ProblemsOfTheServerAndTheFiles)
{
    // Nothing is served yet: the server answers, but not with status 200.
    ExpectProblem(120, 105);
    EXPECT_FALSE(State().LoadConfiguration()) << "no configuration on the server";

    // The bad line is added before signing, so the signature holds and the refusal comes from
    // reading the text.
    site.ServeConfig(AssistSite::ConfigFor(OneAndThree()) + "line without equals\r\n");
    ExpectProblem(123, 110);
    EXPECT_FALSE(State().LoadConfiguration());

    site.ServeConfig(AssistSite::ConfigFor(OneAndThree()) + "programhash1=" + std::string(63, 'a') + "\r\n");
    ExpectProblem(123, 110);
    EXPECT_FALSE(State().LoadConfiguration()) << "a second hash for slot 1";

    // This test never serves the welcome page, so a good configuration gets only as far as that
    // request.
    site.ServeConfig(AssistSite::ConfigFor(OneAndThree()));
    ExpectProblem(123, 107);
    EXPECT_FALSE(State().LoadConfiguration()) << "no welcome page";

    CAssistState closed(AssistOptions{}, [] {
        return std::make_unique<CHttpClient>(ServerAddress{"127.0.0.1", LoopbackServer::ClosedPort()});
    });
    // The general text is the same as for a missing configuration; detail 111 instead of 105 tells
    // that the connection itself failed.
    ExpectProblem(120, 111);
    EXPECT_FALSE(closed.LoadConfiguration());
}

TEST_F(AssistStateTest, WithNoProgramOnTheServerTheLabelSaysSo)
{
    auto programs = OneAndThree();
    // The configuration still names all three programs, but none is served. The reference in the
    // loop is needed to change the map itself.
    for (auto& [slot, program] : programs)
        program.present = false;
    // The default names a slot that the configuration does not have, and selected stays -1. The
    // accept text holds a backslash and an n, which AcceptText turns into a line break.
    site.ServeAll(programs, "default=7\r\naccepttext=Oui\\net go\r\n");
    CAssistState state = State();
    ASSERT_TRUE(state.LoadConfiguration());
    EXPECT_TRUE(state.items.empty());
    EXPECT_EQ(state.selected, -1);
    EXPECT_EQ(state.ListLabel(), AssistTexts().LoadLangString(124));
    EXPECT_EQ(state.AcceptText(), "Oui\net go");
}

TEST_F(AssistStateTest, TheCountdownRunsOnlyInTheBackground)
{
    CAssistState state = State();
    // 120 background ticks use up the countdown without cancelling; one more would.
    for (int tick = 0; tick < 120; ++tick)
        ASSERT_FALSE(state.Tick(false)) << tick;
    // A tick in the foreground sets the countdown back to 120, so the next loop again passes
    // without cancelling.
    EXPECT_FALSE(state.Tick(true));
    EXPECT_EQ(state.countdown, 120);
    for (int tick = 0; tick < 120; ++tick)
        ASSERT_FALSE(state.Tick(false));
    EXPECT_TRUE(state.Tick(false)) << "the 121st background tick cancels";
}

TEST_F(AssistStateTest, DownloadCountsBlocks)
{
    // The numbers fit blocks of 20000 bytes: 45000 bytes are two full blocks and a rest, so the
    // range is 2 and the third tick completes without moving the position. Without a length the
    // range is 0, and a fourth tick is needed to see the end of the reply.
    const struct {
        size_t size;
        bool withLength;
        int range;
        std::vector<int> positions;
    } cases[] = {
        {45000, true, 2, {1, 2, 2}},
        {15000, true, 0, {0}},
        {45000, false, 0, {1, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        site.server.Serve("/p.bin", {200, std::string(c.size, 'p'), c.withLength});
        CHttpClient client({"127.0.0.1", site.server.Port()}, kShortStallMs);
        ASSERT_TRUE(client.Connect());
        ASSERT_EQ(client.Open("/p.bin"), HttpOpen::Ok);
        CDownloadTarget target;
        ASSERT_TRUE(target.Create("p.bin"));
        CDownloadState download(client, target);
        EXPECT_EQ(download.RangeMax(), c.range);
        std::vector<int> positions;
        CDownloadState::Outcome outcome = CDownloadState::Outcome::Running;
        while (outcome == CDownloadState::Outcome::Running) {
            outcome = download.Tick();
            // Recorded after the last tick too, so positions has one entry for each tick.
            positions.push_back(download.Position());
        }
        EXPECT_EQ(outcome, CDownloadState::Outcome::Complete) << c.size;
        EXPECT_EQ(positions, c.positions) << c.size;
        ASSERT_TRUE(target.Close());
        // Comparing with the digest of the bytes served shows that no block was lost or written
        // twice.
        EXPECT_TRUE(target.VerifyAndSeal(Sha256Hex(std::string(c.size, 'p'))));
    }
}

TEST_F(AssistStateTest, TheCommandLineChoosesTextsAndConfiguration)
{
    // The language option picks the letter in the file name and the caption; DEBUG picks another
    // file but keeps the caption.
    const struct {
        std::vector<std::string> args;
        const char* path;
        const char* caption;
    } cases[] = {
        {{"-DEU"}, "/Quarnetixconfig/config-d.txt", "Norvale Internet Fernwartung"},
        {{"-ENG"}, "/Quarnetixconfig/config-e.txt", "Ilvanter Norvale"},
        {{"-FRA", "DEBUG"}, "/Quarnetixconfig/debug-config-f.txt", "Ilvanter Norvale"},
        {{"-FRA"}, "/Quarnetixconfig/config-f.txt", "Ilvanter Norvale"},
    };
    const std::string text = AssistSite::ConfigFor(OneAndThree());
    site.ServeAll(OneAndThree());
    for (const auto& c : cases) {
        // Signed anew for each path, because the same text under another name would not verify.
        site.ServeConfig(text, c.path);
        std::string caption;
        TestUi().ExpectDialog(
            CAssistState::kTemplate, platform::kCancel,
            [&caption](platform::DialogState& s) { caption = dynamic_cast<CAssistState&>(s).Caption(); });
        // Cancelling the dialog is a normal end, so Run returns 0.
        EXPECT_EQ(CAssistApp().Run(c.args, Factory(site.server)), 0);
        const std::vector<std::string> requests = site.server.Requests();
        ASSERT_GE(requests.size(), 6u);
        // One run makes six requests: the configuration, its signature, the welcome page and a
        // check of each of the three programs. Counting from the end skips those of the earlier
        // cases.
        EXPECT_EQ(requests[requests.size() - 6], c.path);
        EXPECT_EQ(caption, c.caption);
    }
}

TEST_F(AssistStateTest, ASecondCopyEndsWithoutAWindow)
{
    site.ServeAll(OneAndThree());
    // Holding the mutex here plays the part of a first copy that is already running.
    platform::NamedMutex other(CAssistApp::kSemaphore);
    ASSERT_TRUE(other.TryLockFor(0));
    EXPECT_EQ(CAssistApp().Run({"-FRA"}, Factory(site.server)), 0);
    // The second copy gives up before it asks the server for anything.
    EXPECT_TRUE(site.server.Requests().empty());
}
