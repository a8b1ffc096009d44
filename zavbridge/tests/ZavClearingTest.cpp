/*
 * Tests how a document arrives at the contract number for an operation. The contracts folder holds
 * TrelContract.dat with the contracts and TobrinInfo.dat with shared entries such as "5-DTA:1,".
 * Opening a channel adds the shared entries that the document's own clearing text lacks.
 * ZavGetClearing then looks for an entry with flag 1 that suits the operation, and for an
 * undecided document it asks through a dialog first. The dialog's answer must be set with
 * ExpectDialog before that call.
 */
#include "zavbridge/ZavClearing.h"

#include <cstring>

#include "zavbridge/ClearingText.h"
#include "zavbridge/ContractFile.h"
#include "zavbridge/ContractInfo.h"
#include "zavbridge/CZavAskState.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/ZavFolders.h"
#include "zavbridge/tests/ZavFixture.h"

namespace zavtest {
namespace {

    using zav::ZavChanel;

    // The BC keys in the first section list the contracts, and each value names the section that
    // describes one. The two differ in what they serve: 1234 has ESR_IN, 5678 has DTA_OUT.
    const char* const kTwoContracts =
        "[TREL]\r\nBC1=1234\r\nBC2=5678\r\n[1234]\r\nNAME=Banque\r\nCONTRACT=CH-4711\r\nESR_IN=1\r\n"
        "[5678]\r\nNAME=Poste\r\nCONTRACT=P-1\r\nDTA_OUT=1\r\n";

    TEST(ContractFileTest, ContractTextsAreMadeOfTheirSections)
    {
        const auto contracts = zav::ParseContractFile(kTwoContracts);
        ASSERT_EQ(contracts.size(), 2u);
        // Each contract becomes one text, header first, with plain line feeds and none at the end.
        // ContractNumber and ContractText read their values back out of it.
        EXPECT_EQ(contracts[0], "[1234]\nNAME=Banque\nCONTRACT=CH-4711\nESR_IN=1");
        EXPECT_EQ(zav::ContractNumber(contracts[1]), 5678);
        EXPECT_EQ(zav::ContractText(contracts[0]), "CH-4711");
    }

    TEST(ContractFileTest, EdgeCasesOfTheFile)
    {
        // Keys and headers may be in lower case, and BC2 without BC1 leaves an empty first entry,
        // so the position follows the key's number. BC0, BC1000 and a number too large to hold are
        // ignored. When BC1 and BC2 both name section 1, its data goes to the second; the unknown
        // key FOO is dropped.
        struct Case {
            const char* file;
            std::vector<std::string> contracts;
        } cases[] = {
            // A lower-case section name never matches its upper-cased header.
            {"[TREL]\nBC1=abc\n[abc]\nNAME=x\n", {"[abc]"}},
            {"[trel]\nbc2=7\n[7]\nname=Seven  \n", {"", "[7]\nNAME=Seven"}},
            {"[TREL]\nBC0=1\nBC1000=2\nBC99999999999999999999=3\nBC1=4\n", {"[4]"}},
            // Other headers leave the current section; the last match counts.
            {"[TREL]\nBC1=1\nBC2=1\n[OTHER]\nBC3=9\n[1]\nCONTRACT=c\nFOO=1\n",
             {"[1]", "[1]\nCONTRACT=c", "[9]"}},
            {"", {}},
        };
        for (const Case& c : cases)
            EXPECT_EQ(zav::ParseContractFile(c.file), c.contracts) << c.file;
        const std::string longLine = "[TREL]\nBC1=" + std::string(2100, '1') + "\n";
        // A line is cut at 2000 characters. "BC1=" takes 4 of them, leaving 1996 digits, and the
        // two brackets make 1998.
        EXPECT_EQ(zav::ParseContractFile(longLine)[0].size(), 2u + 2000 - 4);
        // Too large a number is held at the greatest int. Otherwise leading blanks are skipped and
        // reading stops at the first character that is no digit; no digits at all give 0.
        EXPECT_EQ(zav::ContractNumber("[99999999999999]"), 2147483647);
        EXPECT_EQ(zav::ContractNumber("[ 12x]"), 12);
        EXPECT_EQ(zav::ContractNumber("[x]"), 0);
    }

    TEST(ClearingTextTest, FirstWholeEntryCounts)
    {
        // A plain text search for "1-DTA:1" would hit the tail of "11-DTA:1", so an entry's number
        // must match as a whole.
        EXPECT_FALSE(zav::ClearingUses("1-DTA:0,11-DTA:1,", 1, zav::kDta));
        EXPECT_TRUE(zav::ClearingUses("1-DTA:0,11-DTA:1,", 11, zav::kDta));
        // When an entry occurs twice the first one decides, even if the later one would switch the
        // use on.
        EXPECT_FALSE(zav::ClearingUses("5-DTA:0,5-DTA:1,", 5, zav::kDta));
        EXPECT_FALSE(zav::ClearingUses("15-BVR:1,", 5, zav::kBvr));
        EXPECT_FALSE(zav::ClearingFlag("5-BVR:1,", 5, zav::kDta));
        // The existing 5-DTA entry keeps its 0, junk is skipped, and of the two 6-BVR entries only
        // the first is added. A missing closing comma is supplied before anything is appended.
        EXPECT_EQ(zav::AppendMissingEntries("5-DTA:0,", "5-DTA:1,6-BVR:1,junk,6-BVR:0,"), "5-DTA:0,6-BVR:1,");
        EXPECT_EQ(zav::AppendMissingEntries("5-DTA:0", "7-DTA:1,"), "5-DTA:0,7-DTA:1,");
        EXPECT_EQ(zav::AppendMissingEntries("x", ""), "x");
        // Unlike AppendMissingEntries, this adds what is missing with flag 0, so it becomes known
        // without being used.
        EXPECT_EQ(zav::MergeUnused("1-BVR:1,", "1-BVR:1,2-DTA:1,"), "1-BVR:1,2-DTA:0,");
    }

    class ClearingTest : public ZavTest {
    protected:
        ZavChanel* Open(const std::string& text)
        {
            std::memset(buffer, 0, sizeof buffer);
            std::memcpy(buffer, text.data(), text.size());
            return zav::ZavOpenChanel(buffer, sizeof buffer);
        }
        std::string OwnLine(const std::string& clearing)
        {
            // The "*" gives mode 2, so the channel keeps the contracts folder named in the line
            // and reads the files that the test has put there.
            return "*" + clearing + ";" + contracts + ";" + root + "/b;" + root + "/p";
        }
        char buffer[780];
    };

    TEST_F(ClearingTest, ContractForEachOperation)
    {
        WriteFileBytes(contracts + "/TrelContract.dat", kTwoContracts);
        ZavChanel* channel = Open(OwnLine("1234-BVR:1,5678-DTA:1,"));
        // Operations 100 and 101 look for a DTA entry and 200 for a BVR entry. Number 300 finds no
        // contract and gives -1, as a null channel does.
        EXPECT_EQ(zav::ZavGetClearing(channel, 100, nullptr), 5678);
        EXPECT_EQ(zav::ZavGetClearing(channel, 101, nullptr), 5678);
        EXPECT_EQ(zav::ZavGetClearing(channel, 200, nullptr), 1234);
        EXPECT_EQ(zav::ZavGetClearing(channel, 300, nullptr), -1);
        EXPECT_EQ(zav::ZavGetClearing(nullptr, 100, nullptr), -1);
        zav::ZavCloseChanel(channel);
    }

    TEST_F(ClearingTest, DocumentEntryComesBeforeTheInformationFile)
    {
        WriteFileBytes(contracts + "/TrelContract.dat", "[TREL]\nBC1=5\n[5]\nDTA_OUT=1\n");
        WriteFileBytes(contracts + "/TobrinInfo.dat", "5-DTA:1,");
        ZavChanel* channel = Open(OwnLine("5-DTA:0,"));
        EXPECT_EQ(channel->clearing, "5-DTA:0,");
        // The contract offers DTA and the shared file says 1, but the document's own 0 is kept on
        // opening and rules the contract out.
        EXPECT_EQ(zav::ZavGetClearing(channel, 100, nullptr), -1);
        zav::ZavCloseChanel(channel);
    }

    TEST_F(ClearingTest, OpeningAndWritingBackTenTimesKeepsTheLine)
    {
        WriteFileBytes(contracts + "/TobrinInfo.dat", "5-DTA:1,6-BVR:1,");
        std::string line = OwnLine("5-DTA:0,");
        for (int round = 0; round < 10; ++round) {
            ZavChanel* channel = Open(line);
            ASSERT_TRUE(zav::ZavSetBufferInfo(channel));
            zav::ZavCloseChanel(channel);
            // The first round takes over the shared 6-BVR entry. From then on the line must stay
            // the same, otherwise a document would grow each time it is opened and saved.
            if (round == 0)
                EXPECT_EQ(std::string(buffer), OwnLine("5-DTA:0,6-BVR:1,"));
            else
                EXPECT_EQ(std::string(buffer), line) << round;
            line = buffer;
        }
    }

    TEST_F(ClearingTest, FirstUseWithDefaultContractsFolder)
    {
        platform::Registry::CreateKey(platform::RegRoot::CurrentUser, kSetupKey);
        // No contracts folder is configured, so the default one is expected next to the working
        // folder: data/work leads to data/Dravel Contracts.
        SetMachine("WorkingDir", root + "/data/work/");
        Drive("TrelContract.dat", kTwoContracts, root + "/data/Dravel Contracts");
        ZavChanel* channel = Open("");
        norvale::testing::TestUi().ExpectDialog(
            zav::CZavAskState::kDialogId, platform::kYes,
            [](platform::DialogState& s) { dynamic_cast<zav::CZavAskState&>(s).OnYes(); });
        // The product's first contract serves BVR reception only.
        EXPECT_EQ(zav::ZavGetClearing(channel, 100, nullptr), -1);
        EXPECT_EQ(channel->mode, 1);
        EXPECT_EQ(channel->contractsDir, root + "/data/Dravel Contracts");
        EXPECT_EQ(UserValue(kSetupKey, "ContractsDir"), root + "/data/Dravel Contracts");
        EXPECT_EQ(channel->bvrDir, root + "/data/work");
        zav::ZavCloseChanel(channel);
    }

    TEST_F(ClearingTest, FirstUseWithoutContractRegistersOneAndChoosesIt)
    {
        SetMachine("ContractsDir", contracts);
        SetMachine("WorkingDir", root + "/work");
        // With local use on, the document gets mode 2 and a subfolder of its own under both
        // configured folders, named after the document file.
        SetMachine("LocalUse", "on");
        ZavChanel* channel = Open("");
        norvale::testing::TestUi().ExpectDialog(
            zav::CZavAskState::kDialogId, platform::kYes,
            [](platform::DialogState& s) { dynamic_cast<zav::CZavAskState&>(s).OnYes(); });
        const std::string own = contracts + "/Rozizuze 2024_sal6";
        // Makes the double register this contract in the document's new folder. It has to be in
        // place before ZavGetClearing, which asks, registers and chooses within one call.
        Drive("add", "1234|Banque|CH-4711|1|0|1\n", own);
        EXPECT_EQ(zav::ZavGetClearing(channel, 100, "/pay/Rozizuze 2024.sal6"), 1234);
        EXPECT_EQ(channel->mode, 2);
        EXPECT_EQ(channel->contractsDir, own);
        EXPECT_EQ(channel->bvrDir, root + "/work/Rozizuze 2024_sal6");
        EXPECT_EQ(channel->paymentsDir, root + "/work/Rozizuze 2024_sal6");
        EXPECT_EQ(channel->clearing, "1234-BVR:1,1234-DTA:1,");
        // Merged into the shared file with flag "0"; the document keeps "1".
        EXPECT_EQ(ReadFileBytes(own + "/TobrinInfo.dat"), "1234-BVR:0,1234-DTA:0,");
        zav::ZavCloseChanel(channel);
    }

    TEST_F(ClearingTest, NoAndEscapeMakeTheDocumentNotUseIt)
    {
        // The two answers must end alike. For Cancel no button handler is called, so closing the
        // dialog alone has to turn the document to mode 7 and write "?" into the buffer.
        for (int answer : {platform::kNo, platform::kCancel}) {
            ZavChanel* channel = Open("");
            norvale::testing::TestUi().ExpectDialog(zav::CZavAskState::kDialogId, answer,
                                                    [answer](platform::DialogState& s) {
                                                        if (answer == platform::kNo)
                                                            dynamic_cast<zav::CZavAskState&>(s).OnNo();
                                                    });
            EXPECT_EQ(zav::ZavGetClearing(channel, 100, nullptr), -1);
            EXPECT_EQ(channel->mode, 7);
            EXPECT_STREQ(buffer, "?");
            zav::ZavCloseChanel(channel);
        }
        EXPECT_EQ(UserValue(kSetupKey, "DontAsk"), "<none>");
    }

    TEST_F(ClearingTest, YesWithTheBoxTickedStopsAskingOthers)
    {
        ZavChanel* channel = Open("");
        norvale::testing::TestUi().ExpectDialog(zav::CZavAskState::kDialogId, platform::kYes,
                                                [](platform::DialogState& s) {
                                                    auto& state = dynamic_cast<zav::CZavAskState&>(s);
                                                    // The tick is stored as a user setting when Yes is
                                                    // pressed. This document still gets mode 1; only
                                                    // later undecided ones are turned to mode 7 without
                                                    // a dialog, which is why none is expected below.
                                                    state.dontAsk = true;
                                                    state.OnYes();
                                                });
        zav::ZavGetClearing(channel, 200, nullptr);
        EXPECT_EQ(channel->mode, 1);
        EXPECT_EQ(UserValue(kSetupKey, "DontAsk"), "1");
        zav::ZavCloseChanel(channel);
        channel = Open("");
        EXPECT_EQ(zav::ZavGetClearing(channel, 200, nullptr), -1);
        EXPECT_EQ(channel->mode, 7) << "not asked again";
        zav::ZavCloseChanel(channel);
    }

    TEST_F(ClearingTest, FolderListsKeepWritableAbsoluteFolders)
    {
        const std::string a = norvale::testing::MakeTestFolder("a");
        const std::string b = norvale::testing::MakeTestFolder("b");
        const std::string c = root + "/c";
        // The list holds two usable folders, one that does not exist and one that is not absolute
        // here. The last two are dropped, and the slash after b goes too.
        SetMachine("ContractsDir", a + ";" + b + "/;" + root + "/missing;C:\\x;");
        std::vector<std::string> folders;
        zav::ZavGetDirectories(folders, c, 1);
        EXPECT_EQ(folders, (std::vector<std::string>{a, c, b}));
        // Storing puts the current folder first, does not repeat it from the list, and ends each
        // entry with a semicolon. The last argument picks the setting: 1 for ContractsDir, 0 for
        // WorkingDir.
        EXPECT_TRUE(zav::ZavStoreDirectories(folders, c, 1));
        EXPECT_EQ(UserValue(kSetupKey, "ContractsDir"), c + ";" + a + ";" + b + ";");
        zav::ZavGetDirectories(folders, a, 0);
        EXPECT_EQ(folders, std::vector<std::string>{a}) << "no working folders";
        // A folder name that contains a semicolon would be read back as two entries, so it is left
        // out.
        zav::ZavStoreDirectories({a + ";x", b}, "", 0);
        EXPECT_EQ(UserValue(kSetupKey, "WorkingDir"), b + ";");
    }

    TEST(ZavFoldersTest, ListEntriesAndDocumentFolderNames)
    {
        // Closing slashes go, but a path of slashes alone keeps one. The empty entry between the
        // semicolon and the line feed ends the list, so /b and /c are not read.
        EXPECT_EQ(zav::SplitFolderList("///;/a//;\n/b;;/c"), (std::vector<std::string>{"/", "/a"}));
        EXPECT_EQ(zav::SplitFolderList("/x\r\n/y/\r\n"), (std::vector<std::string>{"/x", "/y"}));
        EXPECT_EQ(zav::DocumentFolderName("/pay/Rozizuze 2024.sal6"), "Rozizuze 2024_sal6");
        // Either kind of slash ends the folder part, and only the last dot becomes an underscore.
        // For ".." this gives "._", which no longer names the parent folder.
        EXPECT_EQ(zav::DocumentFolderName("D:\\Pay\\a.b.sal6"), "a.b_sal6");
        EXPECT_EQ(zav::DocumentFolderName(".."), "._");
    }

    TEST_F(ClearingTest, InformationFileKeepsPasswordAndIsClosedWhileRefused)
    {
        zav::ZavChanel channel;
        channel.contractsDir = contracts;
        ASSERT_EQ(zav::ZavInstalled(), 1);
        channel.password = "pbkdf2-sha256$1$00$00";
        EXPECT_TRUE(zav::ZavSetContractInfo(&channel, "1-DTA:1,", 0));
        // The file holds the password text, the mark "^" and then the entries.
        EXPECT_EQ(ReadFileBytes(contracts + "/TobrinInfo.dat"), "pbkdf2-sha256$1$00$00^1-DTA:1,");
        // Emptied so that the value found after reading can come only from the file.
        channel.password.clear();
        EXPECT_EQ(zav::ZavGetContractInfo(&channel), "1-DTA:1,");
        EXPECT_EQ(channel.password, "pbkdf2-sha256$1$00$00");
        // While access is refused, writing returns false and the file keeps its former entries.
        channel.accessRefused = 1;
        EXPECT_FALSE(zav::ZavSetContractInfo(&channel, "2-DTA:1,", 0));
        EXPECT_EQ(ReadFileBytes(contracts + "/TobrinInfo.dat"), "pbkdf2-sha256$1$00$00^1-DTA:1,");
    }

    // A damaged file without a password whose entries hold a "^": merged and
    // written back, it still has no password.
    TEST_F(ClearingTest, EntriesHoldingTheMarkStayEntriesWithoutAPassword)
    {
        zav::ZavChanel channel;
        channel.contractsDir = contracts;
        ASSERT_EQ(zav::ZavInstalled(), 1);
        // The first "^" ends an empty password, so the later one belongs to the entries. Writing
        // must keep that leading mark: without it the next read would take "1-DTA:1,x" for the
        // password.
        WriteFileBytes(contracts + "/TobrinInfo.dat", "^1-DTA:1,x^y");
        EXPECT_EQ(zav::ZavGetContractInfo(&channel), "1-DTA:1,x^y");
        // With 1 as the last argument the entries are merged into the file, not put in its place:
        // the missing comma is supplied and 2-BVR goes in with flag 0.
        EXPECT_TRUE(zav::ZavSetContractInfo(&channel, "2-BVR:1,", 1));
        EXPECT_EQ(zav::ZavGetContractInfo(&channel), "1-DTA:1,x^y,2-BVR:0,");
        EXPECT_EQ(channel.password, "");
    }

}  // namespace
}  // namespace zavtest
