/*
 * Tests the list of payment files and what can be done with its rows. The first test covers the
 * rules that read meaning from a file name. The others put files into a fresh folder, call Open to
 * turn them into rows, and then send, mark or delete the ticked ones. A message box must be
 * announced by number with ExpectMessage, with its answer where one matters, before the call that
 * shows it. Results are read from the disk, the double's log and the clipboard callback.
 */
#include "zavbridge/CZavPaymentsState.h"

#include <filesystem>

#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavFileRules.h"
#include "zavbridge/tests/ZavFixture.h"

namespace zavtest {
namespace {

    using zav::CZavPaymentsState;

    // The name carries the row texts: the account before the bracket, the kind inside it, the date
    // in parentheses, then the extension.
    const std::string kPayroll = "CH93 0076 2011 6238 5295 7[duzazore](2025-01-24 09h05).DTA";

    TEST(ZavFileRulesTest, RowTextsFlagsAndTestOffer)
    {
        const zav::PaymentRowTexts row = zav::PaymentRow(kPayroll);
        EXPECT_EQ(row.account, "CH93 0076 2011 6238 5295 7");
        EXPECT_EQ(row.kind, "duzazore");
        EXPECT_EQ(row.date, "2025-01-24 09h05");
        // A payroll name adds 2 to the flag asked for: 0 gives 2, 1 gives 3 and 4 gives 6. The
        // kind is matched without regard to case and a sent file still counts, but a bracket at
        // the very start of the name or another extension does not.
        struct Case {
            const char* name;
            uint32_t normal, express, test;
        } cases[] = {
            {"a[duzazore](2025-01-24 09h05).DTA", 2, 3, 6},
            {"a[SALAIRES](2025-01-24 09h05).dta.old", 2, 3, 6},
            {"a[compta](2025-01-24 09h05).DTA", 0, 1, 4},
            {"[duzazore]a(x).DTA", 0, 1, 4},
            {"a[salaires](x).dat", 0, 1, 4},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(zav::PaymentSendFlags(c.name, 0), c.normal) << c.name;
            EXPECT_EQ(zav::PaymentSendFlags(c.name, 1), c.express) << c.name;
            EXPECT_EQ(zav::PaymentSendFlags(c.name, 4), c.test) << c.name;
        }
        // One file of another type among those given is enough to withdraw the test offer; a sent
        // DTA file does not.
        EXPECT_TRUE(zav::TestOffered({"a(x).DTA", "b(y).dta.old"}));
        EXPECT_FALSE(zav::TestOffered({"a(x).DTA", "b(y).OPAE"}));
        // The note belongs to the name before sending, so the closing .OLD is dropped, in capitals
        // too, before .info is added.
        EXPECT_EQ(zav::NotePath("/p/a.DTA.OLD"), "/p/a.DTA.info");
        EXPECT_EQ(zav::NotePaneText("[INFO]\r\nFichier : x\r\nTotal"), "Fichier : x\nTotal");
    }

    class PaymentsTest : public ZavTest {
    protected:
        void SetUp() override
        {
            ZavTest::SetUp();
            ASSERT_EQ(zav::ZavInstalled(), 1);
            payments = norvale::testing::MakeTestFolder("payments");
            channel.contractsDir = contracts;
            channel.paymentsDir = payments;
            state.onClipboard = [this](const std::string& text) { clipboard.push_back(text); };
        }
        void File(const std::string& name, const std::string& bytes = "x")
        {
            WriteFileBytes(payments + "/" + name, bytes);
        }
        std::vector<std::string> Names() const
        {
            std::vector<std::string> names;
            for (const auto& row : state.Rows())
                names.push_back(row.name);
            return names;
        }
        // Must stay declared before state, which is constructed from it. The tests fill in its
        // fields afterwards and rely on state seeing them, as when Close writes to channel.buffer.
        zav::ZavChanel channel;
        CZavPaymentsState state{channel};
        std::string payments;
        std::vector<std::string> clipboard;
    };

    TEST_F(PaymentsTest, TwelveOldAndTwoNewListTenOldUnlessAllAreAsked)
    {
        for (int i = 1; i <= 12; ++i)
            File("a" + std::to_string(100 + i) + "[x](d).DTA.old");
        File("new1[x](d).OPAE");
        File("New2[x](d).dta");
        File("notes.txt");
        File(".hidden.DTA");
        state.Open();
        // Both new files and ten of the twelve old ones are listed; the text file and the hidden
        // file are not. New files come first, and within each group names run downwards in byte
        // order, so new1 precedes New2 and a112 leads the old ones.
        ASSERT_EQ(state.Rows().size(), 12u);
        EXPECT_EQ(Names()[0], "new1[x](d).OPAE");
        EXPECT_EQ(Names()[1], "New2[x](d).dta") << "names are kept as found";
        EXPECT_EQ(Names()[2], "a112[x](d).DTA.old");
        EXPECT_TRUE(state.Rows()[0].ticked);
        EXPECT_FALSE(state.Rows()[2].ticked);
        EXPECT_EQ(state.Rows()[2].texts[3], "Transmis");
        EXPECT_EQ(state.Rows()[0].texts[3], "Non transmis");
        // With an OPAE file ticked two priorities are offered. Once it is unticked only the DTA
        // file counts, and the third appears.
        EXPECT_EQ(state.PriorityCount(), 2) << "an OPAE file is ticked";
        state.Tick(0, false);
        EXPECT_EQ(state.PriorityCount(), 3);
        state.SetListAll(true);
        EXPECT_EQ(state.Rows().size(), 14u);
    }

    TEST_F(PaymentsTest, PayrollFileRowAndItsNote)
    {
        File(kPayroll);
        File(kPayroll + ".info", "[INFO]\r\nFichier : 1\r\n");
        state.Open();
        ASSERT_EQ(state.Rows().size(), 1u);
        const auto& row = state.Rows()[0];
        EXPECT_EQ(row.texts, (std::vector<std::string>{"CH93 0076 2011 6238 5295 7", "duzazore",
                                                       "2025-01-24 09h05", "Non transmis"}));
        EXPECT_TRUE(row.ticked);
        EXPECT_FALSE(row.old);
        // The note shows without a Select call, and its file does not appear as a row of its own.
        EXPECT_EQ(state.InfoText(), "Fichier : 1\n");
    }

    TEST_F(PaymentsTest, SentFileBecomesOldWithTheFlagsOfItsKind)
    {
        File(kPayroll);
        File("Lohn 2025.Dta");
        state.Open();
        // The mixed-case extension is enough to withdraw the third priority, but the file is still
        // listed, ticked and sent.
        EXPECT_EQ(state.PriorityCount(), 2) << "Lohn 2025.Dta is no DTA file of ours";
        state.priority = 1;
        norvale::testing::TestUi().ExpectMessage(16);
        state.Send();
        const auto log = Log();
        ASSERT_EQ(log.size(), 2u);
        // In a log entry, index 3 is the file path and index 4 the flags. Priority 1 is passed as
        // 1 for the plain file and as 3 for the payroll file, whose kind adds 2.
        EXPECT_EQ(log[0][3], payments + "/Lohn 2025.Dta");
        EXPECT_EQ(log[0][4], "1");
        EXPECT_EQ(log[1][3], payments + "/" + kPayroll);
        EXPECT_EQ(log[1][4], "3");
        EXPECT_TRUE(PathExists(payments + "/" + kPayroll + ".old"));
        EXPECT_TRUE(PathExists(payments + "/Lohn 2025.Dta.old"));
        EXPECT_NE(norvale::testing::TestUi().Boxes()[0].text.find("\n\nLohn 2025.Dta\n" + kPayroll + "\n"),
                  std::string::npos);
    }

    TEST_F(PaymentsTest, OldFileIsAskedAndKeepsItsName)
    {
        File("a[x](d).DTA.old");
        state.Open();
        state.Tick(0, true);
        // Sending an old file again takes a Yes to message 1 first. Afterwards it keeps its single
        // .old ending instead of gaining a second one.
        norvale::testing::TestUi().ExpectMessage(1, platform::kYes).ExpectMessage(17);
        state.Send();
        EXPECT_TRUE(PathExists(payments + "/a[x](d).DTA.old"));
        EXPECT_EQ(Log().size(), 1u);
        state.Tick(0, true);
        norvale::testing::TestUi().ExpectMessage(1, platform::kNo);
        state.Send();
        EXPECT_EQ(Log().size(), 1u) << "declined: nothing sent, nothing said";
    }

    TEST_F(PaymentsTest, FailureOffersTheJournal)
    {
        File("a[x](d).DTA");
        // Any result but 0 counts as a failed transfer: the file keeps its name, so it stays among
        // the unsent ones, and Yes to message 2 opens the journal through ZAV_ShowList.
        Drive("result-ZAV_SendFileEx", "5");
        state.Open();
        norvale::testing::TestUi().ExpectMessage(2, platform::kYes);
        state.Send();
        EXPECT_EQ(Log().back()[0], "ZAV_ShowList");
        EXPECT_TRUE(PathExists(payments + "/a[x](d).DTA"));
    }

    TEST_F(PaymentsTest, TakenOldNameIsNeitherReplacedNorSilent)
    {
        File("a[x](d).DTA", "new");
        File("a[x](d).DTA.old", "sent before");
        state.Open();
        state.Select(0);
        ASSERT_EQ(state.Rows()[0].name, "a[x](d).DTA");
        // The transfer itself works, so message 17 comes first. Only the renaming fails, because
        // the .old name is taken, and message 26 then names the file that was left as it was. The
        // differing contents prove that neither file was overwritten.
        norvale::testing::TestUi().ExpectMessage(17).ExpectMessage(26);
        state.Tick(1, false);
        state.Send();
        EXPECT_EQ(ReadFileBytes(payments + "/a[x](d).DTA.old"), "sent before");
        EXPECT_EQ(ReadFileBytes(payments + "/a[x](d).DTA"), "new");
        EXPECT_NE(norvale::testing::TestUi().Boxes()[1].text.find("a[x](d).DTA"), std::string::npos);
    }

    TEST_F(PaymentsTest, MarkingAndDeletingAskFirst)
    {
        File("a[x](d).DTA");
        File("b[x](d).DTA");
        File("b[x](d).DTA.info");
        state.Open();
        // Row 1 is the a file, since names run downwards. Both rows are new and therefore already
        // ticked.
        state.Select(1);
        state.CopyPath();
        EXPECT_EQ(clipboard.back(), payments + "/a[x](d).DTA\r\n");
        norvale::testing::TestUi().ExpectMessage(3, platform::kNo);
        state.MarkTicked();
        EXPECT_TRUE(PathExists(payments + "/a[x](d).DTA"));
        norvale::testing::TestUi().ExpectMessage(3, platform::kYes);
        state.MarkTicked();
        // Marking renames the file, and the path copied earlier is replaced by the new one so that
        // the clipboard does not point to a missing file.
        EXPECT_TRUE(PathExists(payments + "/a[x](d).DTA.old"));
        EXPECT_EQ(clipboard.back(), payments + "/a[x](d).DTA.old\r\n") << "the copied path follows";
        state.TickOld();
        norvale::testing::TestUi().ExpectMessage(4, platform::kNo);
        state.DeleteTicked();
        EXPECT_EQ(state.Rows().size(), 2u);
        norvale::testing::TestUi().ExpectMessage(4, platform::kYes);
        state.DeleteTicked();
        EXPECT_TRUE(state.Rows().empty());
        // Deleting a payment file takes its note along, although the note bears the name from
        // before marking, and clears the copied path.
        EXPECT_FALSE(PathExists(payments + "/b[x](d).DTA.info"));
        EXPECT_EQ(clipboard.back(), "");
    }

    TEST_F(PaymentsTest, CloseWritesTheLineAndTheFolders)
    {
        char buffer[780] = "?";
        channel.buffer = buffer;
        channel.bufferSize = sizeof buffer;
        channel.mode = 1;
        state.Open();
        EXPECT_TRUE(state.Close());
        // Mode 1 leaves the contracts field empty even though the channel has such a folder; the
        // clearing and BVR fields are empty here as well.
        EXPECT_EQ(std::string(buffer), ";;;" + payments);
        EXPECT_EQ(UserValue(kSetupKey, "WorkingDir"), payments + ";");
        // The same line no longer fits into 5 bytes, so Close reports it with message 27 and
        // returns false.
        channel.bufferSize = 5;
        norvale::testing::TestUi().ExpectMessage(27);
        EXPECT_FALSE(state.Close());
    }

}  // namespace
}  // namespace zavtest
