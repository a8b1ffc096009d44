/*
 * Runs whole postings through CDalvo32 against files in a test folder, with the dialogs answered
 * by prepared replies. File opens the exchange file of a document, Write collects entries and may
 * ask for the accounting file, and Check asks for confirmation, writes the files and gives back
 * the series number. A reply must be prepared before the call that opens its dialog, and in the
 * order the dialogs appear. Results are judged by return codes, by the bytes on disk and by
 * reading them back with a fresh object. What passes from one run to the next is the document's
 * series number, a main .ecs file, one .ecs file for each accounting period and an .ecc index
 * beside the accounting file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CDalvo32.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CPostingErrorsState.h"
#include "dalvo32/CPostingInfoState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/CUndoEntriesState.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32/CWarningState.h"
#include "dalvo32/Paths.h"
#include "dalvo32/tests/RunFixture.h"
#include "kestrom/KestromClock.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace dalvo;
using dalvo::testing::D;
using dalvo::testing::Lines;
using norvale::testing::MakeTestFolder;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

class CPostingRunTest : public dalvo::testing::RunTest { };

TEST_F(CPostingRunTest, WorkedPosting)
{
    CDalvo32 dalvo;
    EXPECT_EQ(dalvo.File(document, 2, nullptr), 0);
    EXPECT_FALSE(norvale::testing::PathExists(folder + "/Salaires 2024.ecs"));  // made by the first series
    // The question comes up inside the first Write, because no accounting file is known yet for
    // the entry's date.
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& st = dynamic_cast<CComptaFileState&>(s);
        st.file = folder + "/compta/Compta 2024.cre";
        st.from = D(1, 1, 2024);
        st.to = D(31, 12, 2024);
    });
    const int16_t code = 0;
    EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S-1", "Salaires janvier", "6'000.  ", "", "", "",
                          1, 0, 0, &code, 1),
              0);
    // Same period as the first entry, so the file chosen there is used and no second question is
    // prepared.
    EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5700", "2270", "S-1", "AVS janvier", "318.  ", "", "", "", 1, 0, 0,
                          &code, 1),
              0);
    // The date handed to Check is already filled in when the dialog opens.
    TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& st = dynamic_cast<CPostingState&>(s);
        EXPECT_EQ(st.date, D(31, 1, 2024));
    });
    TestUi().ExpectDialog(CPostingInfoState::kTemplate, platform::kOk);
    uint32_t last = 0;
    EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 0);
    EXPECT_EQ(last, 1u);

    // This number identifies the source and stands in the main file, the period file and the index
    // alike; the second run finds it again as the slot's sourceId.
    const std::string S = "632954576";
    // Both .ecs files begin with these same lines. Paths are relative to the folder of the file
    // that holds them. Two entries and two lines handed over use the unique numbers 1 to 4, so the
    // next free one is 5.
    const std::string header =
        Lines({"#DALVO\t9.1 \tECS", "", "#NEXT\t1", "#VALID\t0", "",
               "#EXCHANGE\t1; \"Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs\"; " + S,
               "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"compta/Compta 2024.cre\"; " + S + "; 0", "",
               "#UNIQUE\t5", ""});
    // The series is stored twice: under #SERIE the entries as written, numbers 1 and 2, and under
    // #ECC the lines handed to the accounting, numbers 3 and 4.
    EXPECT_EQ(
        ReadFileBytes(folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs"),
        header +
            Lines({"", "", "#SERIE\t1; 31.01.2024",
                   "v-1 31.01.2024\t5000\t1020\tS-1\tSalaires janvier\t6'000.00\t\t\t\t\t0\t1\t0\t0\t0",
                   "v-1 31.01.2024\t5700\t2270\tS-1\tAVS janvier\t318.00\t\t\t\t\t0\t2\t0\t0\t0", "",
                   "#ECC\t1; 1; 31.01.2024; " + S,
                   "31.01.2024\t5000\t1020\tS-1\tSalaires janvier\t6'000.00\t\t0.00\t\t0\t0\t0\t\t3\t\t\t\t",
                   "31.01.2024\t5700\t2270\tS-1\tAVS janvier\t318.00\t\t0.00\t\t0\t0\t0\t\t4\t\t\t\t"}));
    // The main file holds the header and the sort keys but no entries; the series itself is in the
    // period file.
    EXPECT_EQ(ReadFileBytes(folder + "/Salaires 2024.ecs"),
              header + Lines({"#SORT\t0; 0; 0", "", "", "#END"}));
    // The index leads from the accounting file back to its source, hence the path one folder up.
    // It contains the time of posting, so an exact comparison needs a clock that stands still.
    EXPECT_EQ(ReadFileBytes(folder + "/compta/Compta 2024.ecc"),
              Lines({"#DALVO\t9.1 \tECC", "",
                     "#ECS\t1; 31/1/2024 10:20:00; \"../Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs\"; " + S,
                     "", "#END"}));

    // A second operation reads it all back; series handed over wait in their
    // text until something looks into them.
    CDalvo32 again;
    // Passed in as this large value, the number comes back as the last series found in the files,
    // here 1.
    uint32_t number = 2147483647;
    EXPECT_EQ(again.File(document, 2, &number), 0);
    EXPECT_EQ(number, 1u);
    EXPECT_TRUE(again.Engine().Pending().empty());
    // Until this call the pending list stays empty; afterwards both the entries and their grouped
    // lines are there.
    again.Engine().ReadKeptSeries();
    EXPECT_EQ(again.Engine().Pending().size(), 2u);
    EXPECT_EQ(again.Engine().Slot(0).grouped.size(), 2u);
    EXPECT_EQ(again.Engine().Slot(0).sourceId, 632954576);
    EXPECT_EQ(again.Engine().Slot(0).exchangeName, folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs");
    EXPECT_EQ(again.Engine().UniqueCounter(), 6);  // the counter as held, plus one
    const CPostingEntry& e = *again.Engine().Pending()[1];
    EXPECT_EQ(e.amount, 31800000);
    EXPECT_EQ(e.transferredSeries, 1);
    EXPECT_EQ(e.uniqueNumber, 2);
    EXPECT_EQ(e.codeCount, 1);
    EXPECT_EQ(again.Engine().Slot(0).grouped[0]->uniqueNumber, 3);
    EXPECT_EQ(again.Engine().Title(1), "31.01.2024");

    // Read gives the entries of the series from the last written.
    uint32_t date = 0, key1 = 0;
    uint16_t key2 = 0;
    int16_t codes[10] = {};
    int count = 0;
    std::string debit, credit, piece, label, amount;
    // Each call moves on by one entry: first 5700/2270, which was written last, then 5000/1020.
    ASSERT_EQ(again.Read(1, date, debit, credit, piece, label, amount, key1, key2, codes, count), 0);
    EXPECT_EQ(debit + "/" + credit + " " + amount, "5700/2270 318.00");
    ASSERT_EQ(again.Read(1, date, debit, credit, piece, label, amount, key1, key2, codes, count), 0);
    EXPECT_EQ(debit + "/" + credit + " " + amount, "5000/1020 6'000.00");
    EXPECT_EQ(date, D(31, 1, 2024));
    // The result 1 means that nothing is left to read; a series that does not exist gives the same
    // answer.
    EXPECT_EQ(again.Read(1, date, debit, credit, piece, label, amount, key1, key2, codes, count), 1);
    EXPECT_EQ(again.Read(2, date, debit, credit, piece, label, amount, key1, key2, codes, count), 1);

    std::string name;
    uint32_t from = 0, to = 0;
    int blocked = 0;
    // Index -1 asks for the exchange file and 0 for the accounting file of the first slot. Below
    // that range the call returns 0 and empties the name.
    EXPECT_EQ(again.GetComptaFile(-1, name, from, to, blocked), 1);
    EXPECT_EQ(name, folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs");
    EXPECT_EQ(again.GetComptaFile(0, name, from, to, blocked), 1);
    EXPECT_EQ(name, folder + "/compta/Compta 2024.cre");
    EXPECT_EQ(from, D(1, 1, 2024));
    EXPECT_EQ(again.GetComptaFile(-2, name, from, to, blocked), 0);
    EXPECT_EQ(name, "");
}

TEST_F(CPostingRunTest, UndoTakesTheLastSeriesBack)
{
    // A complete posting by an object of its own, which is destroyed at the end of the call, so
    // the next posting has to start from what is on disk.
    const auto post = [&](uint32_t& last, const std::string& amount) {
        CDalvo32 dalvo;
        EXPECT_EQ(dalvo.File(document, 2, &last), 0);
        // The accounting file is asked for in the first posting only; later ones find its path in
        // the main file.
        if (dalvo.Engine().Slot(0).path.empty()) {
            TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
                dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Compta 2024.cre";
            });
        }
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "Salaires", amount, 0, 0, nullptr, 0), 0);
        TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
        TestUi().ExpectDialog(CPostingInfoState::kTemplate, platform::kOk);
        EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 0);
    };
    uint32_t last = 0;
    post(last, "100");
    // Nothing is left locked beside the accounting file.
    EXPECT_FALSE(norvale::testing::PathExists(folder + "/compta/Compta 2024.ecc.lock"));
    const std::string target = folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs";
    const std::string before = ReadFileBytes(target);
    post(last, "200");
    EXPECT_EQ(last, 2u);
    {
        CDalvo32 dalvo;
        uint32_t number = 2147483647;
        EXPECT_EQ(dalvo.File(document, 2, &number), 0);
        EXPECT_EQ(number, 2u);
        // Only the last series can be undone: asked about series 1 while 2 is the last, UndoList
        // refuses with -1 and opens no dialog.
        uint32_t wrong = 1;
        EXPECT_EQ(dalvo.UndoList(wrong), -1);
        TestUi().ExpectDialog(CUndoEntriesState::kTemplate, platform::kOk);
        EXPECT_EQ(dalvo.UndoList(number), 0);
        // The number is handed back one lower, for the document to keep.
        EXPECT_EQ(dalvo.UndoLast(number), 0);
        EXPECT_EQ(number, 1u);
    }
    // The second series is gone: annulled entries above the confirmed series
    // are not written.
    std::string after = ReadFileBytes(target);
    // The unique counter differs after the undo, so that one stretch of twelve characters is
    // replaced before the comparison. Everything else must match the state before series 2 byte
    // for byte.
    const auto unique = [](const std::string& text) { return text.substr(text.find("#UNIQUE"), 12); };
    EXPECT_NE(unique(after), unique(before));
    after.replace(after.find("#UNIQUE"), 12, unique(before));
    EXPECT_EQ(after, before);
    // A document still at series 2 posts its next series as 3.
    post(last, "300");
    // The files are back at series 1, yet the document still says 2. The higher of the two counts,
    // so that the number 2 is not given out a second time.
    EXPECT_EQ(last, 3u);
}

TEST_F(CPostingRunTest, ViewerExportsTheEntryLinesOfTwoSeries)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    ASSERT_EQ(Post(last, "200", D(28, 2, 2024)), 2u);
    CDalvo32 dalvo;
    ASSERT_EQ(dalvo.File(document, 2, &last), 0);
    // The viewer works on the opened engine, and its limits are entered as texts, the way they are
    // typed into the dialog's fields.
    CViewEntriesState view(dalvo.Engine());
    view.ReadFirst("1");
    view.ReadLast("2");
    view.ReadFirstDate("01.01.2024");
    view.ReadLastDate("31.12.2024");
    ASSERT_EQ(view.first, 1);
    ASSERT_EQ(view.last, 2);
    const std::string path = folder + "/export.txt";
    ASSERT_TRUE(view.Export(path));
    // One line appears for each series, although each is stored both as an entry and as a line
    // handed over. The fields are the posting columns with tabs between them, without unique
    // numbers or marks.
    EXPECT_EQ(ReadFileBytes(path), Lines({"31.01.2024\t5000\t1020\tS\tSalaires\t100.00\t\t\t\t",
                                          "28.02.2024\t5000\t1020\tS\tSalaires\t200.00\t\t\t\t"}));
}

}  // namespace

// From here on the tests stand outside the unnamed namespace. The fixture and the using
// declarations in it remain visible to the rest of the file.
TEST_F(CPostingRunTest, ControlBringsTheFileInLineWithTheDocument)
{
    {
        CDalvo32 dalvo;
        uint32_t none = 0;
        EXPECT_EQ(dalvo.Control(document, 2, &none), 1);  // no exchange file: nothing is created
        EXPECT_FALSE(norvale::testing::PathExists(folder + "/Salaires 2024.ecs"));
    }
    uint32_t last = 0;
    for (const char* amount : {"100", "200"}) {
        CDalvo32 dalvo;
        EXPECT_EQ(dalvo.File(document, 2, &last), 0);
        // Slot 0 has no path before the first posting, so the reply is prepared in the first round
        // and left out in the second.
        if (dalvo.Engine().Slot(0).path.empty())
            TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
                dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Compta 2024.cre";
            });
        dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "Salaires", amount, 0, 0, nullptr, 0);
        TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
        TestUi().ExpectDialog(CPostingInfoState::kTemplate, platform::kOk);
        EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 0);
    }
    // The document was saved after the first series: the second is taken back.
    uint32_t saved = 1;
    {
        CDalvo32 dalvo;
        // The document says 1 while the files are at 2, so the user is warned before a series is
        // taken back.
        TestUi().ExpectDialog(CWarningState::kEarlierTemplate, platform::kOk, [](platform::DialogState& s) {
            EXPECT_NE(dynamic_cast<CWarningState&>(s).message.find("ATTENTION"), std::string::npos);
        });
        EXPECT_EQ(dalvo.Control(document, 2, &saved), 0);
        EXPECT_EQ(saved, 1u);
    }
    CDalvo32 check;
    uint32_t number = 2147483647;
    EXPECT_EQ(check.File(document, 2, &number), 0);
    EXPECT_EQ(number, 1u);
    // The undone series is no longer valid, and of the two entries only the one of series 1 is
    // read back.
    EXPECT_EQ(check.Engine().ValidSeries(), 1);
    check.Engine().ReadKeptSeries();
    EXPECT_EQ(check.Engine().Pending().size(), 1u);
    // Refused, nothing changes.
    CDalvo32 refused;
    uint32_t older = 0;
    TestUi().ExpectDialog(CWarningState::kEarlierTemplate, platform::kCancel);
    // The document's 0 is again lower than the 1 in the files, so the warning returns; cancelling
    // it gives 7.
    EXPECT_EQ(refused.Control(document, 2, &older), 7);
}

TEST_F(CPostingRunTest, CheckWithoutPosting)
{
    CDalvo32 dalvo;
    EXPECT_EQ(dalvo.File(document, 2, nullptr), 0);
    uint32_t last = 0;
    // Nothing has been written since File, so Check has nothing to post: it shows a message and
    // returns 8.
    TestUi().ExpectMessage(1000);
    EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 8);
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Compta 2024.cre";
    });
    // Credit account 4000 is not in the plan. Write still returns 0, and the fault shows up in
    // Check.
    EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "4000", "S", "x", "1", 0, 0, nullptr, 0), 0);
    // A faulty entry: the list of errors, and nothing is written, not even
    // the accounting file chosen.
    TestUi().ExpectDialog(CPostingErrorsState::kTemplate, platform::kOk);
    EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 7);
    EXPECT_FALSE(norvale::testing::PathExists(folder + "/Salaires 2024.ecs"));
    // The document's number must stay as it was, since no series was made.
    EXPECT_EQ(last, 0u);
}

TEST_F(CPostingRunTest, OnlyPathsTheFilesCanHoldAndOwnFiles)
{
    // Paths stand between quotes in the exchange files, so a path containing a quote could not be
    // read back. It is refused before a file is created.
    CDalvo32 quoted;
    TestUi().ExpectMessage(1005);
    EXPECT_EQ(quoted.File(folder + "/Sal\"aires.sal6", 2, nullptr), 1);
    EXPECT_FALSE(norvale::testing::PathExists(folder + "/Sal\"aires.ecs"));
    CDalvo32 dalvo;
    // A tab separates fields in the files; a backup path containing one is ignored and the stored
    // path stays empty.
    dalvo.SetBackUp(folder + "/backup\t1.zip");
    EXPECT_EQ(dalvo.Engine().BackupPath(), "");
    dalvo.SetBackUp(folder + "/backup \xC3\xA9t\xC3\xA9.zip");  // UTF-8 "été", in Windows-1252
    EXPECT_EQ(dalvo.Engine().BackupPath(), folder + "/backup \xC3\xA9t\xC3\xA9.zip");

    // An exchange name of another kind, or a remote target outside the work
    // folder, read from a file: the default name, and no target.
    WriteFileBytes(
        folder + "/Salaires 2024.ecs",
        "#DALVO\t9.1 \tECS\r\n\r\n#NEXT\t0\r\n#VALID\t0\r\n\r\n"
        "#EXCHANGE\t1; \"../../evil.txt\"; 5\r\n#TARGET\t1; \"../x.crp\"; 5\r\n"
        "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"compta/Compta 2024.cre\"; 5; 0\r\n\r\n#UNIQUE\t1\r\n"
        "\r\n#END\r\n");
    CDalvo32 read;
    // The unusable names do not make the opening fail; they are put aside and the rest of the file
    // is used.
    EXPECT_EQ(read.File(folder + "/Salaires 2024.sal6", 2, nullptr), 0);
    // The default name is built from the document's name and the period in the #OUTFILE line.
    EXPECT_EQ(read.Engine().Slot(0).exchangeName, folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs");
    EXPECT_EQ(read.Engine().Slot(0).target, "");
}

TEST_F(CPostingRunTest, AddNewComptaAsksForTheFileAndNamesItInTheMainFile)
{
    CDalvo32 dalvo;
    EXPECT_EQ(dalvo.File(folder + "/Salaires 2024.sal6", 2, nullptr), 0);
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kCancel);
    EXPECT_EQ(dalvo.AddNewCompta(D(1, 3, 2024)), 7);
    // The slot prepared for the question is taken away again after the cancel.
    EXPECT_FALSE(dalvo.Engine().Slot(0).Defined());
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        // The name is given without extension; the path stored below has .cre added.
        dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Compta 2024";
    });
    EXPECT_EQ(dalvo.AddNewCompta(D(1, 3, 2024)), 0);
    EXPECT_EQ(dalvo.Engine().Slot(0).path, folder + "/compta/Compta 2024.cre");
    // The date passed, 1 March, serves to find the period; the slot begins on the first day of
    // that period.
    EXPECT_EQ(dalvo.Engine().Slot(0).from, D(1, 1, 2024));
    // The main file is written at once, without waiting for a posting.
    EXPECT_NE(ReadFileBytes(folder + "/Salaires 2024.ecs").find("\"compta/Compta 2024.cre\""),
              std::string::npos);
    // A file without plan is taken with a warning.
    WriteFileBytes(folder + "/compta/Old.cre", "");
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Old.cre";
    });
    TestUi().ExpectMessage(2011);
    EXPECT_EQ(dalvo.AddNewCompta(D(1, 3, 2023)), 0);
    // The file added last takes slot 0, so the one for 2024 has moved on to slot 1. Code that
    // keeps a slot index across such a call would point at another file.
    EXPECT_EQ(dalvo.Engine().Slot(1).path, folder + "/compta/Compta 2024.cre");
}

// Without an accounting program its file is never made: the user is told
// once that the entries wait for it, and later postings ask nothing. A file
// that took postings before (its index is there) and is gone is asked for.
TEST_F(CPostingRunTest, AnAccountingFileNotMadeYetIsToldOnce)
{
    // No such file is created anywhere in this test, and the posting has to work without it.
    const std::string accounting = folder + "/compta/Livre.cre";
    uint32_t last = 0;
    {
        CDalvo32 dalvo;
        ASSERT_EQ(dalvo.File(document, 2, &last), 0);
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            auto& st = dynamic_cast<CComptaFileState&>(s);
            st.file = accounting;
            st.from = D(1, 1, 2024);
            st.to = D(31, 12, 2024);
        });
        // The second dialog appears because the chosen file is missing; continueMissing is the
        // user's decision to go on all the same.
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [](platform::DialogState& s) {
            dynamic_cast<CComptaFileState&>(s).continueMissing = true;
        });
        TestUi().ExpectMessage(2031);
        ASSERT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "Salaires", "100", 0, 0, nullptr, 0), 0);
        TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
        TestUi().ExpectDialog(CPostingInfoState::kTemplate, platform::kOk);
        ASSERT_EQ(dalvo.Check(last, D(31, 1, 2024)), 0);
    }
    // The payroll file saved after the posting checks its number against
    // the exchange files: that writes no index beside the missing file.
    uint32_t saved = last;
    // The temporary object is gone at the end of the statement, so nothing of it is left open for
    // the posting that follows. The number agrees with the files, and no warning is expected.
    ASSERT_EQ(CDalvo32().Control(document, 2, &saved), 0);
    EXPECT_FALSE(norvale::testing::PathExists(SetExtension(accounting, ".ecc")));
    // No message is prepared here: the missing file was accepted in the first posting, and that is
    // remembered.
    EXPECT_EQ(Post(last, "200"), 2u);
    saved = last;
    ASSERT_EQ(CDalvo32().Control(document, 2, &saved), 0);
    EXPECT_EQ(Post(last, "300"), 3u);
    // Its series live only in the per-target file: without it they are lost.
    const std::string target = folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs";
    ASSERT_EQ(rename(target.c_str(), (target + "~").c_str()), 0);
    {
        CDalvo32 dalvo;
        // The message must name the missing period file. File then returns 1, an error, and not
        // the 7 of a cancelled question.
        TestUi().ExpectMessageText(target);
        EXPECT_EQ(dalvo.File(document, 2, &last), 1);
    }
    ASSERT_EQ(rename((target + "~").c_str(), target.c_str()), 0);
    // An empty index is enough: its mere presence shows that the accounting file has taken
    // postings, so its absence is now a loss and no longer a file still to be made.
    WriteFileBytes(SetExtension(accounting, ".ecc"), "");
    CDalvo32 dalvo;
    std::string asked;
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
        asked = dynamic_cast<CComptaFileState&>(s).message;
    });
    EXPECT_EQ(dalvo.File(document, 2, &last), 7);
    EXPECT_NE(asked.find("introuvable"), std::string::npos) << asked;
}

// A posting that is cancelled or fails leaves no file and records no
// accounting file: the next one asks again.
TEST_F(CPostingRunTest, APostingThatDoesNotEndRecordsNothing)
{
    // Shared by the two attempts below that get past the accounting file and stop later.
    const auto chooseFile = [&](platform::DialogState& s) {
        auto& st = dynamic_cast<CComptaFileState&>(s);
        st.file = folder + "/compta/Compta 2024.cre";
    };
    // Taken before the first attempt, so that one comparison at the end covers all three.
    const std::string before = norvale::testing::FolderListing(folder);
    {
        // Cancelled at the accounting file.
        CDalvo32 dalvo;
        ASSERT_EQ(dalvo.File(document, 2, nullptr), 0);
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kCancel);
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "x", "100", 0, 0, nullptr, 0), 7);
        uint32_t last = 0;
        // After the cancelled Write, Check gives the same 7 and opens no dialog of its own.
        EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 7);
    }
    {
        // Cancelled at the last question.
        CDalvo32 dalvo;
        ASSERT_EQ(dalvo.File(document, 2, nullptr), 0);
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, chooseFile);
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "x", "100", 0, 0, nullptr, 0), 0);
        TestUi().ExpectDialog(CPostingState::kTemplate, platform::kCancel);
        uint32_t last = 0;
        EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 7);
    }
    {
        // Refused for an entry's error.
        CDalvo32 dalvo;
        ASSERT_EQ(dalvo.File(document, 2, nullptr), 0);
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, chooseFile);
        // Account 9999 is unknown, which Write accepts with 0; Check then shows the errors and
        // refuses the posting.
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "9999", "S", "x", "100", 0, 0, nullptr, 0), 0);
        TestUi().ExpectDialog(CPostingErrorsState::kTemplate, platform::kOk);
        uint32_t last = 0;
        EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 7);
    }
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(norvale::testing::FolderListing(folder), before);
    uint32_t last = 0;
    // The three attempts have used up no number: the first posting that goes through becomes
    // series 1.
    EXPECT_EQ(Post(last, "100"), 1u);
}

// An accounting file chosen in a folder that does not exist, the clerk
// going on with the name: one message names the folder, nothing is posted
// or recorded, and the next posting asks again.
TEST_F(CPostingRunTest, AnAccountingFileInAFolderThatDoesNotExistNamesTheFolder)
{
    const std::string absent = folder + "/absent";
    const std::string before = norvale::testing::FolderListing(folder);
    {
        CDalvo32 dalvo;
        ASSERT_EQ(dalvo.File(document, 2, nullptr), 0);
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            dynamic_cast<CComptaFileState&>(s).file = absent + "/Compta 2024.cre";
        });
        // Going on with a missing file is allowed when just the file is absent. Here the folder is
        // absent too, so the answer leads to message 2035 and not to the 2031 of a file still to
        // be made.
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [](platform::DialogState& s) {
            dynamic_cast<CComptaFileState&>(s).continueMissing = true;
        });
        TestUi().ExpectMessage(2035);
        // A multiple entry as the salaries write it: the lines after the
        // first neither ask again nor leave it to end in an entry's error.
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "...", "S", "x", "150", 0, 0, nullptr, 0), 0);
        // This line and the next, 100 + 50, balance the 150 of the first. All three return 0, so
        // the caller writes its entry to the end and learns of the failure from Check.
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "...", "1020", "S", "y", "100", 0, 0, nullptr, 0), 0);
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "...", "2270", "S", "z", "50", 0, 0, nullptr, 0), 0);
        uint32_t last = 0;
        EXPECT_NE(dalvo.Check(last, D(31, 1, 2024)), 0);
    }
    EXPECT_TRUE(TestUi().Verify());
    const std::vector<platform::MessageBoxRequest> boxes = TestUi().Boxes();
    // Exactly one message for three lines: a second one would mean that a later line had raised
    // the problem again.
    ASSERT_EQ(boxes.size(), 1u);
    // The folder stands on a line of its own in the text, without the file name.
    EXPECT_NE(boxes[0].text.find("\n" + absent + "\n"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("n'existe pas"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(norvale::testing::FolderListing(folder), before);
    uint32_t last = 0;
    // The absent folder was not recorded, so this posting asks for a file again and starts at
    // series 1.
    EXPECT_EQ(Post(last, "100"), 1u);
}

// A main file that recorded an accounting file without its period (as a
// failed first posting once did) still posts: the file is asked about with
// the entry date, and the period given names its per-target file.
TEST_F(CPostingRunTest, AnAccountingFileRecordedWithoutPeriodIsAskedAgain)
{
    // The period is empty in the #OUTFILE line and written as zeros in the exchange name, which is
    // the state a slot has when its file is known but its dates are not.
    WriteFileBytes(folder + "/Salaires 2024.ecs",
                   Lines({"#DALVO\t9.1 \tECS", "", "#NEXT\t0", "#VALID\t0", "",
                          "#EXCHANGE\t1; \"Salaires 2024 (00-00-0000 ~ 00-00-0000).ecs\"; 5",
                          "#OUTFILE\t1; ; ; \"compta/Livre.cre\"; 5; 0", "", "#UNIQUE\t1", "", "", "#END"}));
    CDalvo32 dalvo;
    uint32_t last = 0;
    // Opening succeeds without a question. The missing period matters once an entry with a date
    // has to be placed.
    ASSERT_EQ(dalvo.File(document, 2, &last), 0);
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& st = dynamic_cast<CComptaFileState&>(s);
        // The recorded file is offered again, so the user has to supply just the period.
        EXPECT_EQ(st.file, folder + "/compta/Livre.cre");
        EXPECT_EQ(st.entryDate, D(31, 1, 2024));
        st.from = D(1, 1, 2024);
        st.to = D(31, 12, 2024);
    });
    TestUi().ExpectMessage(2031);
    EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "x", "100", 0, 0, nullptr, 0), 0);
    TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
    TestUi().ExpectDialog(CPostingInfoState::kTemplate, platform::kOk);
    ASSERT_EQ(dalvo.Check(last, D(31, 1, 2024)), 0);
    EXPECT_EQ(last, 1u);
    EXPECT_NE(ReadFileBytes(folder + "/Salaires 2024.ecs").find("#OUTFILE\t1; 01.01.2024; 31.12.2024; "),
              std::string::npos);
    // The file name follows the period now given and not the zeros read from the main file.
    EXPECT_TRUE(norvale::testing::PathExists(folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs"));
}

TEST_F(CPostingRunTest, SuiteLayoutTakesTheFileOfTheYear)
{
    // The mode is set by a static call, ahead of the object that is to work in it.
    CDalvo32::SetModeVK();
    // This plan covers two years, 2003 and 2004, and lets a 2004 document find an accounting file
    // named after 2003.
    WriteFileBytes(folder + "/Compta 2003.crp", "DATEBEG=01.01.2003\nDATEEND=31.12.2004\n");
    CDalvo32 dalvo;
    EXPECT_EQ(dalvo.File(folder + "/Salaires 2004.sal6-vk", 2, nullptr), 0);
    // Only the plan of 2003 covers 2004: its file with the plain extension.
    EXPECT_EQ(dalvo.Write(D(15, 6, 2004), "1", "2", "S", "x", "1", 0, 0, nullptr, 0), 0);
    EXPECT_EQ(dalvo.Engine().Slot(0).path, folder + "/Compta 2003.cre");
    EXPECT_EQ(dalvo.Engine().Slot(0).to, D(31, 12, 2004));
    // Only the plan exists, not the .cre file. In this layout the missing file is accepted without
    // asking.
    EXPECT_EQ(dalvo.Engine().Slot(0).acceptedMissing, 1);
    // The year's own plan gives the suite file of the year.
    WriteFileBytes(folder + "/Compta 2005.crp", "DATEBEG=01.01.2005\nDATEEND=31.12.2005\n");
    EXPECT_EQ(dalvo.Write(D(15, 6, 2005), "1", "2", "S", "x", "1", 0, 0, nullptr, 0), 0);
    // The new file has taken slot 0 from the 2003 one.
    EXPECT_EQ(dalvo.Engine().Slot(0).path, folder + "/Compta 2005.cre-vk");
    // No plan at all: the user is told to open the accounting first.
    TestUi().ExpectMessage(2019);
    // In this layout no file dialog is offered as a way out: after the message the write ends with
    // 7, like a cancel.
    EXPECT_EQ(dalvo.Write(D(15, 6, 2006), "1", "2", "S", "x", "1", 0, 0, nullptr, 0), 7);
}

TEST_F(CPostingRunTest, SetComptaFilePointsTheSlotAtAnotherFile)
{
    uint32_t last = 0;
    {
        CDalvo32 dalvo;
        EXPECT_EQ(dalvo.File(document, 2, &last), 0);
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Compta 2024.cre";
        });
        dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "x", "1", 0, 0, nullptr, 0);
        TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
        TestUi().ExpectDialog(CPostingInfoState::kTemplate, platform::kOk);
        EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 0);
    }
    WriteFileBytes(folder + "/compta/Neue.cre", "");
    // The plan gives the new file a period from February to January, different from the first one,
    // so the change of name can be seen.
    WriteFileBytes(folder + "/compta/Neue.crp", "DATEBEG=01.02.2024\nDATEEND=31.01.2025\n");
    CDalvo32 dalvo;
    EXPECT_EQ(dalvo.File(document, 2, &last), 0);
    uint32_t from = 0, to = 0;
    int blocked = 0;
    // A path without extension is recognised as the file already set. The call returns 1 and the
    // period stays the same.
    EXPECT_EQ(dalvo.SetComptaFile(0, folder + "/compta/Compta 2024", from, to, blocked), 1);  // the same file
    EXPECT_EQ(from, D(1, 1, 2024));
    EXPECT_EQ(dalvo.SetComptaFile(0, folder + "/compta/Neue.cre", from, to, blocked), 1);
    EXPECT_EQ(from, D(1, 2, 2024));
    EXPECT_EQ(to, D(31, 1, 2025));
    // The exchange file carries the period in its name and has to follow the new dates.
    const std::string renamed = folder + "/Salaires 2024 (01-02-2024 ~ 31-01-2025).ecs";
    EXPECT_TRUE(norvale::testing::PathExists(renamed));
    EXPECT_NE(ReadFileBytes(folder + "/Salaires 2024.ecs").find("\"compta/Neue.cre\""), std::string::npos);
    // This source has left the old file's index.
    EXPECT_EQ(ReadFileBytes(folder + "/compta/Compta 2024.ecc").find("#ECS"), std::string::npos);
    TestUi().ExpectMessage(2018);
    // A file that does not exist is refused with a message and the result 0.
    EXPECT_EQ(dalvo.SetComptaFile(0, folder + "/compta/Absent.cre", from, to, blocked), 0);
}
