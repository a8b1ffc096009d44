/*
 * Checks the process-wide language state: eight slots for text tables, a base language and a stack
 * of language switches. LangPush and LangSelectInLoop open levels on that stack and LangPop closes
 * them; with an empty stack, LangPop chooses the base language instead. The first fixture fills
 * two slots from text in memory, so the effect of missing tables can be tested with the other
 * slots. The second loads tables from files in a test folder and compares their version text with
 * that of the active table. Both reset the shared state before and after each test.
 */
#include "duzazore/core/CLangState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "duzazore/core/CLangStr.h"
#include "platform/ScriptedUi.h"
#include "platform/StringTable.h"
#include "testsupport/TestRoot.h"

namespace {

namespace fs = std::filesystem;

constexpr int F = 0, D = 1, E = 2, I = 3;

// Each line of the text is a number, a tab and the string stored under that number.
CLangState::Module Table(const std::string& text)
{
    auto t = std::make_shared<platform::StringTable>();
    t->Parse(text);
    return t;
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// French and German loaded, French current and base.
class CLangStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLangState& s = CLangState::Instance();
        s.Reset();
        s.SetModule(F, Table("101\tTQ-1\n7\tSalaire brut\n8\télève\n"));
        s.SetModule(D, Table("101\tTQ-1\n7\tBruttolohn\n"));
        s.SetActive(s.GetModule(F));
    }
    void TearDown() override { CLangState::Instance().Reset(); }
    const CLangState& State() { return CLangState::Instance(); }
};

TEST_F(CLangStateTest, ModuleQueries)
{
    EXPECT_EQ(LangGetCount(), 2);
    EXPECT_TRUE(LangIsLoaded(D));
    EXPECT_FALSE(LangIsLoaded(E));
    EXPECT_FALSE(LangIsLoaded(8));
    EXPECT_FALSE(LangIsLoaded(-1));
    CLangState::Instance().SetModule(3, Table(""));
    EXPECT_EQ(LangGetCount(), 2);  // counted up to the first empty slot
    // The count of 1 afterwards shows that the table in slot 0 survives, so texts can still be
    // read.
    LangFreeModules();
    EXPECT_EQ(LangGetCount(), 1);
    EXPECT_FALSE(LangIsLoaded(3));
}

TEST_F(CLangStateTest, PopWithEmptyStackChoosesTheInterfaceLanguage)
{
    // No level is open here, so the call sets the base language together with the current one.
    // With a level open it would restore the language before the push.
    EXPECT_TRUE(LangPop(D));
    EXPECT_EQ(LangGetCurrent(), D);
    EXPECT_EQ(State().Base(), D);
    EXPECT_EQ(LangString(7), "Bruttolohn");
    EXPECT_FALSE(LangPop(E));  // no module: nothing changes
    EXPECT_EQ(LangGetCurrent(), D);
    EXPECT_TRUE(LangPop(-1));  // the base language
    EXPECT_EQ(LangGetCurrent(), D);
}

TEST_F(CLangStateTest, PushSwitchesAndPopRestores)
{
    ASSERT_TRUE(LangPush(D));
    EXPECT_EQ(LangGetCurrent(), D);
    EXPECT_EQ(LangActiveTable().Get(7), "Bruttolohn");
    // A push of -1 changes no language but still opens a level, hence the two pops below.
    ASSERT_TRUE(LangPush(-1));  // keeps the current one
    EXPECT_EQ(State().Depth(), 2);
    EXPECT_TRUE(LangPop(-1));
    EXPECT_TRUE(LangPop(-1));
    EXPECT_EQ(LangGetCurrent(), F);
    EXPECT_EQ(State().Depth(), 0);
    EXPECT_EQ(State().Base(), F);
    EXPECT_EQ(LangString(7), "Salaire brut");

    // A language without module: refused, but the level is pushed.
    EXPECT_FALSE(LangPush(E));
    EXPECT_EQ(LangGetCurrent(), F);
    EXPECT_EQ(State().Depth(), 1);
    EXPECT_TRUE(LangPop(-1));

    // Forced: the document's texts follow, the program's texts stay French.
    EXPECT_TRUE(LangPush(E, true));
    EXPECT_EQ(LangGetCurrent(), E);
    EXPECT_EQ(LangString(7), "Salaire brut");
    EXPECT_TRUE(LangPop(-1));
    EXPECT_EQ(LangGetCurrent(), F);

    // Out of the 8 slots: refused even when forced.
    EXPECT_FALSE(LangPush(8, true));
    EXPECT_EQ(LangGetCurrent(), F);
    // Even the push of a slot out of range opened a level, which has to be closed.
    EXPECT_TRUE(LangPop(-1));
    EXPECT_EQ(State().Depth(), 0);
}

TEST_F(CLangStateTest, LoopStartingAtBaseLanguageSkipsItLater)
{
    ASSERT_TRUE(LangPop(D));  // German is the interface language
    std::vector<int> handled;
    // Pass -1 opens the one level of the loop and takes the base language, German. Pass 0 gives
    // French, pass 1 is skipped because German has had its turn, and 2 and 3 have no table. The
    // caller closes the level with a single LangPop after the loop.
    for (int l = -1; l <= 3; ++l)
        if (LangSelectInLoop(l, false))
            handled.push_back(LangGetCurrent());
    EXPECT_EQ(handled, (std::vector<int>{D, F}));
    EXPECT_EQ(State().Depth(), 1);
    EXPECT_TRUE(LangPop(-1));
    EXPECT_EQ(State().Depth(), 0);
    EXPECT_EQ(LangGetCurrent(), D);
    EXPECT_EQ(State().Base(), D);

    // Forced, the languages without module are visited too.
    handled.clear();
    for (int l = -1; l <= 3; ++l)
        if (LangSelectInLoop(l, true))
            handled.push_back(LangGetCurrent());
    EXPECT_EQ(handled, (std::vector<int>{D, F, E, I}));
    EXPECT_TRUE(LangPop(-1));
    EXPECT_EQ(LangGetCurrent(), D);
    EXPECT_EQ(State().Depth(), 0);
}

TEST_F(CLangStateTest, LoopStartingAtZeroInsideAPushIsBalanced)
{
    ASSERT_TRUE(LangPush(D));
    std::vector<int> handled;
    // Without a pass -1, pass 0 has to open the level, on top of the one pushed above. Nothing has
    // been handled before, so German is not skipped at 1.
    for (int l = 0; l <= 3; ++l)
        if (LangSelectInLoop(l, false))
            handled.push_back(LangGetCurrent());
    EXPECT_EQ(handled, (std::vector<int>{F, D}));
    EXPECT_EQ(State().Depth(), 2);
    EXPECT_TRUE(LangPop(-1));
    EXPECT_EQ(LangGetCurrent(), D);
    EXPECT_TRUE(LangPop(-1));
    EXPECT_EQ(LangGetCurrent(), F);
    EXPECT_EQ(State().Depth(), 0);
}

TEST_F(CLangStateTest, NestingTooDeepIsRefusedAndStaysBalanced)
{
    for (int i = 0; i < CLangState::kMaxDepth; ++i)
        EXPECT_TRUE(LangPush(i % 2 ? D : F));
    // Even indexes push French, so this holds only while kMaxDepth is odd.
    EXPECT_EQ(LangGetCurrent(), F);
    EXPECT_FALSE(LangPush(D));
    EXPECT_FALSE(LangSelectInLoop(-1, false));
    EXPECT_FALSE(LangSelectInLoop(1, false));
    EXPECT_EQ(LangGetCurrent(), F);
    EXPECT_EQ(State().Depth(), CLangState::kMaxDepth);
    // Two pops more than there are levels: one belongs to the refused push, one to the refused
    // loop. On an empty stack LangPop(-1) goes to the base language, French here, so callers may
    // pop after a refusal too.
    for (int i = 0; i < CLangState::kMaxDepth + 2; ++i)
        EXPECT_TRUE(LangPop(-1));
    EXPECT_EQ(State().Depth(), 0);
    EXPECT_EQ(LangGetCurrent(), F);
}

TEST_F(CLangStateTest, LoadStringFillsEveryLoadedLanguage)
{
    CLangStr s;
    // Text in a language without a table has to be cleared by the load, or it would stand beside
    // strings it does not belong to.
    s.SetText("stale", 0, E);
    s.LoadString(7);
    EXPECT_EQ(s.GetSlot(F), "Salaire brut");
    EXPECT_EQ(s.GetSlot(D), "Bruttolohn");
    EXPECT_EQ(s.GetSlot(E), "");
    EXPECT_EQ(s.GetText(0, E), "Salaire brut");

    // The second argument asks for capitals. The accented letters come out as one byte each, 0xC9
    // and 0xC8, and German, which lacks text 8, gets an empty slot.
    s.LoadString(8, true);
    EXPECT_EQ(s.GetSlot(F), "\xC9L\xC8VE");  // accents kept
    EXPECT_EQ(s.GetSlot(D), "");

    CLangStr c;
    ASSERT_TRUE(LangPush(D));
    c.LoadStringCurrent(7);
    // The text was loaded while German was current, so it stays in the German slot after the
    // switch back.
    ASSERT_TRUE(LangPop(-1));
    EXPECT_EQ(c.GetSlot(D), "Bruttolohn");
    EXPECT_EQ(c.GetSlot(F), "");
    c.LoadStringCurrent(9);  // no such text: stays empty in French
    EXPECT_EQ(c.GetSlot(F), "");
}

class LangLoadModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = norvale::testing::MakeTestFolder("lang");
        CLangState& s = CLangState::Instance();
        s.Reset();
        // Text 101 of the active table is the version that a loaded table has to match exactly.
        s.SetModule(F, Table("101\tTQ-7.1.037\n"));
        s.SetActive(s.GetModule(F));
    }
    void TearDown() override { CLangState::Instance().Reset(); }
    std::string m_folder;
};

TEST_F(LangLoadModuleTest, MatchingVersionIsLoaded)
{
    WriteFile(m_folder + "/de.txt", "101\tTQ-7.1.037\n5\tLohn\n");
    EXPECT_TRUE(LangLoadModuleFrom(m_folder, D, "de.txt", 101));
    EXPECT_TRUE(LangIsLoaded(D));
    EXPECT_EQ(CLangState::Instance().GetModule(D)->Get(5), "Lohn");
}

TEST_F(LangLoadModuleTest, MissingTableLeavesTheLanguageUnavailableSilently)
{
    platform::ScriptedUi ui;  // any box fails the test
    platform::UiScope scope(ui);
    EXPECT_FALSE(LangLoadModuleFrom(m_folder, D, "de.txt", 101));
    EXPECT_FALSE(LangIsLoaded(D));
    EXPECT_FALSE(LangPush(D));
    EXPECT_TRUE(LangPop(-1));
}

TEST_F(LangLoadModuleTest, WrongVersionIsReportedMovedAsideAndNotUsed)
{
    const std::string path = m_folder + "/de.txt";
    WriteFile(path, "101\tTQ-7.1.036\n");
    // Both leftovers matter: the older file must give way to the one moved aside, and the German
    // table already loaded must not stay in use.
    WriteFile(path + ".old", "older still\n");
    CLangState::Instance().SetModule(D, Table("101\tTQ-7.1.037\n"));

    platform::ScriptedUi ui;
    ui.ExpectMessageText("Librairie " + path + "\npas compatible, version TQ-7.1.036 contre TQ-7.1.037");
    platform::UiScope scope(ui);
    EXPECT_FALSE(LangLoadModuleFrom(m_folder, D, "de.txt", 101));
    EXPECT_TRUE(ui.Verify());
    EXPECT_FALSE(LangIsLoaded(D));  // the slot is cleared
    EXPECT_FALSE(fs::exists(path));
    std::ifstream old(path + ".old");
    std::string line;
    std::getline(old, line);
    // The first line is that of the refused table, so the move replaced the older copy.
    EXPECT_EQ(line, "101\tTQ-7.1.036");
}

TEST_F(LangLoadModuleTest, WrongVersionThatCannotBeMovedIsOnlyNotLoaded)
{
    // As in an installed program whose folder cannot be written: the move
    // aside fails (here a folder of files stands in its way).
    const std::string path = m_folder + "/de.txt";
    WriteFile(path, "101\tautre\n");
    fs::create_directory(path + ".old");
    // A folder that holds a file cannot be replaced by a rename, which makes the move fail on
    // purpose.
    WriteFile(path + ".old/keep", "x");
    platform::ScriptedUi ui;
    ui.ExpectMessageText("pas compatible");
    platform::UiScope scope(ui);
    EXPECT_FALSE(LangLoadModuleFrom(m_folder, D, "de.txt", 101));
    EXPECT_TRUE(ui.Verify());
    EXPECT_FALSE(LangIsLoaded(D));
    // The table stays in its place after the failed move, and the message is the sole report of
    // the trouble.
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(fs::exists(path + ".old/keep"));
}

TEST_F(LangLoadModuleTest, ShippedTablesAgreeOnTheVersion)
{
    // The program's own tables, as copied beside the programs.
    LangInitModules();
    ASSERT_FALSE(LangActiveTable().Get(101).empty());
    EXPECT_TRUE(LangLoadModule(D, LangTableFile('D').c_str(), 101));
    EXPECT_EQ(LangGetCount(), 2);
}

}  // namespace
