// Exchange files written by earlier versions, a provisional accounting file,
// the proposal for a new accounting file, the index shared by two programs
// and the viewer opened from an index.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CDalvo32.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32/ExchangeFormat.h"
#include "dalvo32/WritePoints.h"
#include "dalvo32/tests/RunFixture.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestUi.h"

namespace {

using namespace dalvo;
using dalvo::testing::D;
using dalvo::testing::Lines;
using norvale::testing::FolderListing;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

class PostingFilesTest : public dalvo::testing::RunTest {
protected:
    // A main file of the format before "#DALVO" with its series 3 in the
    // index of Compta 2024: last series 3, sort keys 2, 1, 0, confirmed 3.
    void WriteOlderFiles()
    {
        WriteFileBytes(folder + "/Salaires 2024.ecs",
                       Lines({"# 3        ;2;1;0;3", ">1 mois\t5*\t\t\t\tSalaires du mois",
                              "#;01.01.2024 31.12.2024 compta/Compta 2024.cre"}));
        WriteFileBytes(
            folder + "/compta/Compta 2024.ecc",
            Lines({"#SAL-3 C:\\Paie\\Salaires 2024.ecs", "31.01.2024\t5000\t1020\tS-3\tSalaires\t6'000.00",
                   "#SAL-3 C:\\Paie\\Autre.ecs", "31.01.2024\t5000\t1020\tX\tAutre\t9.00",
                   "#FACT-1 C:\\Factures.ecf", "28.01.2024\t1100\t3000\tF-1\tFacture\t50.00"}));
    }
};

TEST_F(PostingFilesTest, OlderMainFileAndIndexSectionsAreReadAndReplaced)
{
    WriteOlderFiles();
    {
        CDalvo32 dalvo;
        uint32_t last = 3;
        ASSERT_EQ(dalvo.File(document, 2, &last), 0);
        EXPECT_EQ(last, 3u);
        const CPostingEngine& e = dalvo.Engine();
        EXPECT_EQ(e.ValidSeries(), 3);
        EXPECT_EQ(e.Slot(0).path, folder + "/compta/Compta 2024.cre");
        EXPECT_EQ(e.Slot(0).from, D(1, 1, 2024));
        EXPECT_EQ(e.Slot(0).key, 1);
        ASSERT_EQ(e.Slot(0).grouped.size(), 1u);  // only this document's section
        EXPECT_EQ(e.Slot(0).grouped[0]->label, "Salaires");
        EXPECT_EQ(e.Slot(0).grouped[0]->transferredSeries, 3);
        EXPECT_EQ(dalvo.Engine().Grouping().SortKey(0), 2);
        EXPECT_EQ(dalvo.Engine().Grouping().SortKey(1), 1);
        EXPECT_EQ(dalvo.Engine().Grouping().Count(), 1);
    }
    // The next posting writes the current format; the index keeps the other
    // sources' sections and replaces this document's older one.
    uint32_t last = 3;
    EXPECT_EQ(Post(last, "100"), 4u);
    const std::string main = ReadFileBytes(folder + "/Salaires 2024.ecs");
    EXPECT_EQ(main.rfind("#DALVO\t9.1 \tECS", 0), 0u);
    EXPECT_NE(main.find("#GROUP\t1; 1 mois\t5*\t\t\t\tSalaires du mois"), std::string::npos);
    EXPECT_NE(main.find("#SORT\t2; 1; 0"), std::string::npos);
    const std::string index = ReadFileBytes(folder + "/compta/Compta 2024.ecc");
    EXPECT_EQ(index.find("C:\\Paie\\Salaires"), std::string::npos);
    EXPECT_NE(index.find("#SAL-3 C:\\Paie\\Autre.ecs\r\n31.01.2024\t5000\t1020\tX\tAutre\t9.00\r\n"),
              std::string::npos);
    EXPECT_NE(index.find("#FACT-1 C:\\Factures.ecf"), std::string::npos);
    EXPECT_NE(index.find("#ECS\t1; "), std::string::npos);
    // Series 3 came back from the index and goes out again in its section.
    const std::string target = ReadFileBytes(folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs");
    EXPECT_NE(target.find("#ECC\t1; 3; "), std::string::npos);
    EXPECT_NE(target.find("#ECC\t1; 4; "), std::string::npos);
}

TEST_F(PostingFilesTest, FilesThatCannotBeReplacedStayAsTheyWere)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    const std::vector<std::string> files = {folder + "/Salaires 2024.ecs",
                                            folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs",
                                            folder + "/compta/Compta 2024.ecc"};
    std::vector<std::string> before;
    for (const std::string& f : files)
        before.push_back(ReadFileBytes(f));
    // The accounting folder turns into a file once the first twin is half
    // written: the index's twin cannot be made beside the index.
    const std::string compta = folder + "/compta";
    const std::string away = folder + "/away";
    SetWritePointHook([&] {
        if (!PathExists(away)) {
            rename(compta.c_str(), away.c_str());
            WriteFileBytes(compta, "");
        }
    });
    const auto bringBack = [&] {
        unlink(compta.c_str());
        rename(away.c_str(), compta.c_str());
    };
    const std::string listing = FolderListing(folder) + " | " + FolderListing(compta);
    {
        CDalvo32 dalvo;
        uint32_t number = last;
        ASSERT_EQ(dalvo.File(document, 2, &number), 0);
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "Salaires", "200", 0, 0, nullptr, 0), 0);
        TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
        TestUi().ExpectMessage(1005);
        EXPECT_EQ(dalvo.Check(number, D(31, 1, 2024)), 1);
        EXPECT_EQ(number, 1u);
    }
    bringBack();
    {
        CDalvo32 dalvo;
        uint32_t number = last;
        ASSERT_EQ(dalvo.File(document, 2, &number), 0);
        TestUi().ExpectMessage(1005);
        EXPECT_EQ(dalvo.UndoLast(number), 1);
        EXPECT_EQ(number, 1u);  // the salaries stay posted
    }
    bringBack();
    SetWritePointHook({});
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadFileBytes(files[i]), before[i]) << files[i];
    // No twin is left behind.
    EXPECT_EQ(FolderListing(folder) + " | " + FolderListing(compta), listing);
}

// A posting writes the series read before as they were and formats only
// the lines it adds; the file is the one every series formatted again gives.
// An undo changes a series read: every series is formatted again.
TEST_F(PostingFilesTest, APostingFormatsOnlyTheLinesItAdds)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    ASSERT_EQ(Post(last, "200"), 2u);
    const std::string target = folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs";
    const auto post = [&](const std::string& amount) {
        CDalvo32 dalvo;
        EXPECT_EQ(dalvo.File(document, 2, &last), 0);
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "1020", "S", "Salaires", amount, 0, 0, nullptr, 0), 0);
        TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
        TestUi().ExpectDialog(CPostingInfoState::kTemplate, platform::kOk);
        EXPECT_EQ(dalvo.Check(last, D(31, 1, 2024)), 0);
        const int32_t formatted = dalvo.Engine().TargetLinesFormatted();
        EXPECT_EQ(ReadFileBytes(target), dalvo.Engine().TargetFileText(0, int32_t(last), true));
        return formatted;
    };
    EXPECT_EQ(post("300"), 2);  // its entry and its accounting line
    EXPECT_EQ(post("400"), 2);
    {
        CDalvo32 dalvo;
        uint32_t number = last;
        ASSERT_EQ(dalvo.File(document, 2, &number), 0);
        EXPECT_EQ(dalvo.UndoLast(number), 0);
        EXPECT_EQ(dalvo.Engine().TargetLinesFormatted(), 6);  // series 1 to 3
        EXPECT_EQ(ReadFileBytes(target), dalvo.Engine().TargetFileText(0, int32_t(number), true));
        last = number;
    }
    EXPECT_EQ(post("500"), 2);
}

// The series handed over wait in their text: an operation parses them only
// when it looks into them, and writes the files that an operation which
// parsed them all at once writes.
TEST_F(PostingFilesTest, SeriesKeptAsReadWriteWhatParsedSeriesWrite)
{
    // Series 1 a multiple entry; series 2 a line; series 3 taken back after
    // the document was saved with it, so that its lines stay, marked.
    uint32_t last = 0;
    {
        CDalvo32 dalvo;
        ASSERT_EQ(dalvo.File(document, 2, &last), 0);
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Compta 2024.cre";
        });
        for (const auto& [debit, credit, amount] :
             {std::tuple{"5000", "", "60"}, std::tuple{"5700", "", "40"}, std::tuple{"", "1020", "..."}})
            ASSERT_EQ(dalvo.Write(D(31, 1, 2024), debit, credit, "S", "Salaires", amount, 0, 0, nullptr, 0),
                      0);
        TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
        TestUi().ExpectDialog(CPostingInfoState::kTemplate, platform::kOk);
        ASSERT_EQ(dalvo.Check(last, D(31, 1, 2024)), 0);
    }
    ASSERT_EQ(Post(last, "200"), 2u);
    ASSERT_EQ(Post(last, "300"), 3u);
    {
        CDalvo32 dalvo;
        uint32_t saved = last;
        ASSERT_EQ(dalvo.Control(document, 2, &saved), 0);
        ASSERT_EQ(dalvo.UndoLast(last), 0);
    }
    const std::vector<std::string> paths = {folder + "/Salaires 2024.ecs",
                                            folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs",
                                            folder + "/compta/Compta 2024.ecc"};
    std::vector<std::string> before;
    for (const std::string& p : paths)
        before.push_back(ReadFileBytes(p));
    ASSERT_NE(before[1].find("\r\na31.01.2024\t5000\t1020\tS\tSalaires\t300.00"), std::string::npos)
        << before[1];
    // An entry of series 2 waits to be handed over again, its series having
    // handed nothing over: the file is parsed whole at once.
    std::string waiting = before[1];
    waiting.replace(waiting.find("v-2 "), 4, "");
    const size_t section2 = waiting.find("\r\n\r\n#ECC\t1; 2;");
    waiting.erase(section2, waiting.find("\r\n\r\n#SERIE\t3") - section2);

    std::vector<std::vector<DisplayRow>> rows;
    const auto post = [&](CDalvo32& dalvo, uint32_t& number) {
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "5000", "", "S", "Salaires", "70", 0, 0, nullptr, 0), 0);
        EXPECT_EQ(dalvo.Write(D(31, 1, 2024), "", "1020", "S", "Salaires", "...", 0, 0, nullptr, 0), 0);
        TestUi().ExpectDialog(CPostingInfoState::kTemplate, platform::kOk);
        return dalvo.Check(number, D(31, 1, 2024));
    };
    struct Case {
        const char* name;
        std::string target;  // the per-target file to start from
        std::function<int(CDalvo32&, uint32_t&)> run;
        size_t parsed = 0;  // the entries File parsed
    } cases[] = {
        {"posting", before[1],
         [&](CDalvo32& dalvo, uint32_t& number) {
             TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
             return post(dalvo, number);
         }},
        {"posting with a look at every entry", before[1],
         [&](CDalvo32& dalvo, uint32_t& number) {
             TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk, [](platform::DialogState& s) {
                 dynamic_cast<CPostingState&>(s).Run(CPostingState::Step::Viewer);
             });
             TestUi().ExpectDialog(CViewEntriesState::kTemplate, platform::kOk,
                                   [&](platform::DialogState& v) {
                                       auto& view = dynamic_cast<CViewEntriesState&>(v);
                                       view.first = 1;
                                       rows.push_back(view.engine.DisplayRows(view.Filter()));
                                   });
             return post(dalvo, number);
         }},
        {"posting with an entry waiting", waiting,
         [&](CDalvo32& dalvo, uint32_t& number) {
             TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
             return post(dalvo, number);
         },
         5},
        {"undo", before[1], [](CDalvo32& dalvo, uint32_t& number) { return dalvo.UndoLast(number); }},
    };
    std::string handedAgain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> written[2];
        for (const bool parseAll : {false, true}) {
            WriteFileBytes(paths[0], before[0]);
            WriteFileBytes(paths[1], c.target);
            WriteFileBytes(paths[2], before[2]);
            CDalvo32 dalvo;
            uint32_t number = last;
            ASSERT_EQ(dalvo.File(document, 2, &number), 0);
            EXPECT_EQ(dalvo.Engine().Pending().size(), c.parsed);
            if (parseAll)
                dalvo.Engine().ReadKeptSeries();
            EXPECT_EQ(c.run(dalvo, number), 0);
            EXPECT_TRUE(TestUi().Verify());
            for (const std::string& p : paths)
                written[parseAll].push_back(ReadFileBytes(p));
        }
        EXPECT_EQ(written[0], written[1]);
        if (c.target == waiting)
            handedAgain = written[0][1];
    }
    // The viewer showed every series either way; the entry waiting was
    // handed over into the new series.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), rows[1].size());
    EXPECT_GT(rows[0].size(), 8u);
    EXPECT_NE(handedAgain.find("\r\nv-4 31.01.2024\t5000\t1020\tS\tSalaires\t200.00"), std::string::npos)
        << handedAgain;
}

// Twins of files whose names differ only before their extension's dot.
TEST_F(PostingFilesTest, ANewYearPostsIntoItsOwnIndex)
{
    MakeAccountingFile("compta", 2025);
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100", D(31, 12, 2024)), 1u);
    ASSERT_EQ(Post(last, "200", D(31, 1, 2025), "compta/Compta 2025.cre"), 2u);
    EXPECT_EQ(Post(last, "300", D(28, 2, 2025)), 3u);
    const std::string index2024 = ReadFileBytes(folder + "/compta/Compta 2024.ecc");
    const std::string index2025 = ReadFileBytes(folder + "/compta/Compta 2025.ecc");
    EXPECT_NE(index2024.find("(01-01-2024 ~ 31-12-2024).ecs"), std::string::npos) << index2024;
    EXPECT_EQ(index2024.find("2025).ecs"), std::string::npos) << index2024;
    EXPECT_NE(index2025.find("(01-01-2025 ~ 31-12-2025).ecs"), std::string::npos) << index2025;
    EXPECT_EQ(index2025.find("2024).ecs"), std::string::npos) << index2025;
    CDalvo32 dalvo;
    uint32_t saved = last;
    EXPECT_EQ(dalvo.Control(document, 2, &saved), 0);
    EXPECT_EQ(saved, 3u);
}

// Another document of the folder posts whole while this one stops at each
// step of writing its files.
TEST_F(PostingFilesTest, TwoDocumentsOfOneFolderPostingAtOnceKeepTheirOwnSeries)
{
    MakeAccountingFile("other", 2024);
    const std::string other = folder + "/Salaires 2025.sal6";
    uint32_t last = 0;
    uint32_t otherLast = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    ASSERT_EQ(Post(otherLast, "7", D(31, 1, 2024), "other/Compta 2024.cre", other), 1u);
    constexpr int kSteps = 9;
    for (int n = 0; n < kSteps; ++n) {
        int go[2];
        int done[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(go[1]);
            close(done[0]);
            char c = 0;
            uint32_t number = otherLast;
            const char ok = read(go[0], &c, 1) == 1 && Post(number, "7", D(31, 1, 2024),
                                                            "other/Compta 2024.cre", other) == otherLast + 1;
            _exit(write(done[1], &ok, 1) == 1 ? 0 : 1);
        }
        // A child that ends early closes its ends: this one then reads nothing.
        close(go[0]);
        close(done[1]);
        int passed = 0;
        char otherOk = 0;
        SetWritePointHook([&] {
            if (passed++ == n && write(go[1], "g", 1) == 1 && read(done[0], &otherOk, 1) != 1)
                otherOk = 0;
        });
        EXPECT_EQ(Post(last, "100"), uint32_t(n + 2)) << n;
        SetWritePointHook({});
        int status = 0;
        waitpid(child, &status, 0);
        close(go[1]);
        close(done[0]);
        EXPECT_TRUE(otherOk) << n;
        ++otherLast;
    }
    // Each main file names its own per-target file, which holds its own series.
    const std::string main = ReadFileBytes(folder + "/Salaires 2024.ecs");
    const std::string otherMain = ReadFileBytes(folder + "/Salaires 2025.ecs");
    EXPECT_EQ(main.find("Salaires 2025"), std::string::npos) << main;
    EXPECT_EQ(otherMain.find("Salaires 2024"), std::string::npos) << otherMain;
    for (const auto& [doc, number] : {std::pair{document, last}, std::pair{other, otherLast}}) {
        CDalvo32 dalvo;
        uint32_t saved = number;
        EXPECT_EQ(dalvo.Control(doc, 2, &saved), 0) << doc;
        EXPECT_EQ(saved, uint32_t(kSteps + 1)) << doc;
    }
}

// The text with the value after the line's keyword replaced.
std::string WithValue(const std::string& text, const std::string& keyword, const std::string& value)
{
    const size_t start = text.find(keyword);
    if (start == std::string::npos)
        return text;
    const size_t end = text.find("\r\n", start);
    return text.substr(0, start + keyword.size()) + value + text.substr(end);
}

// The text with one byte changed: the byte at offset in the nth (from 0)
// occurrence of the mark.
std::string WithByte(std::string text, const std::string& mark, size_t offset, char byte, int nth = 0)
{
    size_t at = text.find(mark);
    for (int i = 0; i < nth && at != std::string::npos; ++i)
        at = text.find(mark, at + 1);
    EXPECT_NE(at, std::string::npos) << mark;
    if (at != std::string::npos)
        text[at + offset] = byte;
    return text;
}

// The text with the first occurrence of the mark replaced.
std::string WithText(std::string text, const std::string& mark, const std::string& replacement)
{
    const size_t at = text.find(mark);
    EXPECT_NE(at, std::string::npos) << mark;
    if (at != std::string::npos)
        text.replace(at, mark.size(), replacement);
    return text;
}

// The text without the line that begins with the mark (its nth occurrence).
std::string WithoutLine(std::string text, const std::string& mark, int nth = 0)
{
    size_t at = text.find(mark);
    for (int i = 0; i < nth && at != std::string::npos; ++i)
        at = text.find(mark, at + 1);
    EXPECT_NE(at, std::string::npos) << mark;
    if (at != std::string::npos)
        text.erase(at, text.find("\r\n", at) + 2 - at);
    return text;
}

// The number of the line the mark's nth occurrence stands on.
int LineOf(const std::string& text, const std::string& mark, int nth = 0)
{
    size_t at = text.find(mark);
    for (int i = 0; i < nth && at != std::string::npos; ++i)
        at = text.find(mark, at + 1);
    if (at == std::string::npos)
        return 0;
    int line = 1;
    for (size_t i = 0; i < at; ++i)
        line += text[i] == '\n' ? 1 : 0;
    return line;
}

// Each per-target file gives its entries unique numbers of its own: an entry
// of 2025 whose number a 2024 entry has too stays in the entry viewer and in
// undo's list once an undo read both files.
TEST_F(PostingFilesTest, UniqueNumbersAreComparedWithinTheirFile)
{
    MakeAccountingFile("compta", 2025);
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100", D(31, 12, 2024)), 1u);
    ASSERT_EQ(Post(last, "200", D(31, 1, 2025), "compta/Compta 2025.cre"), 2u);
    ASSERT_EQ(Post(last, "300", D(28, 2, 2025)), 3u);
    const std::string path2025 = folder + "/Salaires 2024 (01-01-2025 ~ 31-12-2025).ecs";
    const std::string first2024 = "\t0\t1\t0\t0\r\n";
    ASSERT_NE(ReadFileBytes(folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs").find(first2024),
              std::string::npos);
    const std::string text2025 = ReadFileBytes(path2025);
    WriteFileBytes(path2025, WithText(text2025, "\t0\t4\t0\t0\r\n", first2024));
    CDalvo32 dalvo;
    uint32_t number = last;
    ASSERT_EQ(dalvo.File(document, 2, &number), 0);
    ASSERT_EQ(dalvo.UndoLast(number), 0);
    ASSERT_EQ(number, 2u);
    std::vector<std::string> amounts;
    const CPostingEntry* entry = nullptr;
    while (dalvo.Engine().ReadEntry(2, entry))
        amounts.push_back(entry->amountText);
    EXPECT_EQ(amounts, std::vector<std::string>{"200.00"});
    DisplayFilter filter;
    filter.firstSeries = 1;
    filter.lastSeries = 2;
    filter.firstDate = D(1, 1, 2024);
    filter.lastDate = D(31, 12, 2025);
    EXPECT_EQ(dalvo.Engine().DisplayRows(filter).size(), 4u);  // a heading and an entry each
}

// A main file whose counter of unique numbers went back: the entries a
// posting adds are numbered past those read, and the files read again.
TEST_F(PostingFilesTest, NewEntriesAreNumberedPastEveryEntryRead)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    ASSERT_EQ(Post(last, "200"), 2u);
    const std::string mainPath = folder + "/Salaires 2024.ecs";
    WriteFileBytes(mainPath, WithValue(ReadFileBytes(mainPath), "#UNIQUE\t", "3"));
    ASSERT_EQ(Post(last, "300"), 3u);
    CDalvo32 dalvo;
    ASSERT_EQ(dalvo.File(document, 2, &last), 0);
    dalvo.Engine().ReadKeptSeries();
    std::set<int32_t> numbers;
    for (const auto& e : dalvo.Engine().Pending())
        numbers.insert(e->uniqueNumber);
    EXPECT_EQ(numbers.size(), 3u);
}

// Files three postings wrote, damaged in one way each: every one is refused
// naming the file (and the line when the damage lies in one), before any
// file is written.
TEST_F(PostingFilesTest, DamagedExchangeFilesAreRefusedNamingTheFileAndNothingIsRewritten)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    ASSERT_EQ(Post(last, "200"), 2u);
    ASSERT_EQ(Post(last, "300"), 3u);
    const std::string mainPath = folder + "/Salaires 2024.ecs";
    const std::string targetPath = folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs";
    const std::string indexPath = folder + "/compta/Compta 2024.ecc";
    const std::string main = ReadFileBytes(mainPath);
    const std::string target = ReadFileBytes(targetPath);
    const std::string index = ReadFileBytes(indexPath);
    const std::string limit = "2147483647";
    // One changed byte in the per-target file's name within the main file.
    std::string renamed = main;
    renamed.replace(renamed.find("(01-01-2024"), 11, "(01-01-2O24");
    const std::string renamedTarget = folder + "/Salaires 2024 (01-01-2O24 ~ 31-12-2024).ecs";
    const std::string outfile = "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"compta/Compta 2024.cre\"";
    // Series 2 waiting to be handed over (its entry unmarked, no section),
    // its series line gone: its entry follows the section of series 1.
    std::string waiting = target;
    const size_t section2 = waiting.find("\r\n\r\n#ECC\t1; 2;");
    waiting.erase(section2, waiting.find("\r\n\r\n#SERIE\t3") - section2);
    waiting.erase(waiting.find("v-2 "), 4);
    waiting = WithoutLine(waiting, "#SERIE\t2");
    const std::string waitingEntry = "\n31.01.2024\t5000\t1020\tS\tSalaires\t200.00";
    struct Case {
        const char* name;
        std::string path;
        std::optional<std::string> bytes;  // none: the file is removed
        std::string named = {};            // the file the message names, when not path
        int line = 0;                      // the line it names, when one
    } cases[] = {
        {"main cut before its targets", mainPath, main.substr(0, main.find("#OUTFILE"))},
        {"main cut before its end", mainPath, main.substr(0, main.find("#END"))},
        {"main of another format", mainPath, "garbage\r\n"},
        {"main a lone mark", mainPath, "#\r\n"},
        {"main empty", mainPath, ""},
        {"per-target file cut", targetPath, target.substr(0, target.size() / 2)},
        {"per-target file cut before its last series", targetPath,
         target.substr(0, target.rfind("\r\n#SERIE"))},
        {"last series at the limit", mainPath, WithValue(main, "#NEXT\t", limit)},
        {"unique counter at the limit", mainPath, WithValue(main, "#UNIQUE\t", limit)},
        {"series at the limit",
         targetPath,
         WithValue(target, "#SERIE\t", limit),
         {},
         LineOf(target, "#SERIE")},
        {"series past half the range",
         targetPath,
         WithValue(target, "#SERIE\t", "1073741824"),
         {},
         LineOf(target, "#SERIE")},
        {"per-target file renamed in the main file", mainPath, renamed, renamedTarget},
        {"per-target file gone", targetPath, std::nullopt},
        // Damage in place in the main file's target.
        {"main target's keyword", mainPath, WithByte(main, "#OUTFILE", 7, 'F')},
        {"main target blanked", mainPath, WithValue(main, "#OUTFILE", ""), {}, LineOf(main, "#OUTFILE")},
        {"main target's key", mainPath, WithByte(main, "#OUTFILE\t1", 9, '2'), targetPath,
         LineOf(target, "#OUTFILE")},
        {"main target's start", mainPath, WithByte(main, "#OUTFILE\t1; 01.01.2024", 20, '3'), targetPath,
         LineOf(target, "#OUTFILE")},
        {"main target's end", mainPath, WithByte(main, outfile, 24, '0'), targetPath,
         LineOf(target, "#OUTFILE")},
        {"main target's accounting file", mainPath, WithByte(main, outfile, 52, 'O'), targetPath,
         LineOf(target, "#OUTFILE")},
        {"main target's source id", mainPath, WithValue(main, outfile, "; 9; 0"), targetPath,
         LineOf(target, "#OUTFILE")},
        // Damage in place in the per-target file.
        {"per-target target's period",
         targetPath,
         WithByte(target, outfile, 20, '3'),
         {},
         LineOf(target, "#OUTFILE")},
        {"series keyword",
         targetPath,
         WithByte(target, "#SERIE", 3, 'X', 1),
         {},
         LineOf(target, "#SERIE", 1)},
        {"series line gone", targetPath, WithoutLine(target, "#SERIE", 1), {}, LineOf(target, "#SERIE", 1)},
        {"series number going back",
         targetPath,
         WithByte(target, "#SERIE\t2", 7, '1'),
         {},
         LineOf(target, "#SERIE", 1)},
        {"series number past the last",
         targetPath,
         WithByte(target, "#SERIE\t2", 7, '7'),
         {},
         LineOf(target, "#SERIE", 1)},
        {"section keyword", targetPath, WithByte(target, "#ECC", 2, 'D'), {}, LineOf(target, "#ECC")},
        {"section key", targetPath, WithByte(target, "#ECC\t1", 5, '2'), {}, LineOf(target, "#ECC")},
        {"section series", targetPath, WithByte(target, "#ECC\t1; 1", 8, '8'), {}, LineOf(target, "#ECC")},
        {"section source id",
         targetPath,
         WithValue(target, "#ECC\t1; 1; 31.01.2024", "; 9"),
         {},
         LineOf(target, "#ECC")},
        {"section of another series",
         targetPath,
         WithByte(target, "#ECC\t1; 1", 8, '2'),
         {},
         LineOf(target, "#ECC")},
        {"section without its source id",
         targetPath,
         WithValue(target, "#ECC\t1; 1; 31.01.2024", ""),
         {},
         LineOf(target, "#ECC")},
        {"section key followed by a letter",
         targetPath,
         std::string(target).replace(target.find("#ECC\t1; 1;"), 6, "#ECC\t1x"),
         {},
         LineOf(target, "#ECC")},
        {"section line gone", targetPath, WithoutLine(target, "#ECC"), {}, LineOf(target, "#ECC")},
        // A line end changed after a series' or section's line runs the line
        // after it into the title.
        {"series line's end a vertical tab",
         targetPath,
         WithText(target, "#SERIE\t1; 31.01.2024\r\n", "#SERIE\t1; 31.01.2024\r\v"),
         {},
         LineOf(target, "#SERIE")},
        {"series line's end a carriage return",
         targetPath,
         WithText(target, "#SERIE\t3; 31.01.2024\r\n", "#SERIE\t3; 31.01.2024\r\r"),
         {},
         LineOf(target, "#SERIE", 2)},
        {"series line running into a copied header",
         targetPath,
         WithText(target, "#SERIE\t2; 31.01.2024\r\n", "#SERIE\t2; 31.01.2024\f#DALVO\t9.1 \tECS\r\n"),
         {},
         LineOf(target, "#SERIE", 1)},
        {"series title holding a second record",
         targetPath,
         WithText(target, "#SERIE\t1; 31.01.2024\r\n", "#SERIE\t1; 31.01.2024\t5000\r\n"),
         {},
         LineOf(target, "#SERIE")},
        {"section line's end a vertical tab",
         targetPath,
         WithByte(target, "\r\n31.01.2024\t5000", 1, '\v'),
         {},
         LineOf(target, "#ECC")},
        {"series line gone, its entries not handed over",
         targetPath,
         waiting,
         {},
         LineOf(waiting, waitingEntry) + 1},
        {"index section's key", indexPath, WithByte(index, "#ECS\t1", 5, '2'), {}, LineOf(index, "#ECS")},
        {"index section's source id",
         indexPath,
         WithValue(index, ".ecs\"; ", "632954577"),
         {},
         LineOf(index, "#ECS")},
        // A second target whose accounting file is not made yet (no index
        // holds its section), its per-target file named by no period.
        {"main names a per-target file its target does not lead to", mainPath,
         WithText(main, "\r\n\r\n#UNIQUE",
                  "\r\n#EXCHANGE\t2; \"Salaires 2024 (01-01-2O25 ~ 31-12-2025).ecs\"; 7\r\n"
                  "#OUTFILE\t2; 01.01.2025; 31.12.2025; \"compta/Compta 2025.cre\"; 7; 0\r\n\r\n#UNIQUE"),
         folder + "/Salaires 2024 (01-01-2O25 ~ 31-12-2025).ecs"},
        {"main without its version line", mainPath, WithoutLine(main, "#DALVO")},
        {"main target's key 0",
         mainPath,
         WithByte(main, "#OUTFILE\t1", 9, '0'),
         {},
         LineOf(main, "#OUTFILE")},
        {"main target's key given twice",
         mainPath,
         WithText(main, "\r\n\r\n#UNIQUE",
                  "\r\n#OUTFILE\t1; 01.01.2025; 31.12.2025; \"compta/Compta 2025.cre\"; 7; 0\r\n\r\n#UNIQUE"),
         {},
         LineOf(main, "#UNIQUE") - 1},
        {"main holding an entry",
         mainPath,
         WithText(main, "#UNIQUE", "31.01.2024\t5000\t1020\r\n#UNIQUE"),
         {},
         LineOf(main, "#UNIQUE")},
        {"main's version line again, of no version",
         mainPath,
         WithText(main, "#NEXT\t", "#DALVO\t0\r\n#NEXT\t"),
         {},
         LineOf(main, "#NEXT")},
        {"main target's start not a date as written",
         mainPath,
         WithText(main, "#OUTFILE\t1; 01.01.2024", "#OUTFILE\t1; 01.01.20~24"),
         {},
         LineOf(main, "#OUTFILE")},
        // Marks of handed-over entries this program never writes: read, they
        // would hand the entry over again.
        {"mark of series 0", targetPath, WithByte(target, "v-1 ", 2, '0'), {}, LineOf(target, "v-1 ")},
        {"mark past the last series",
         targetPath,
         WithByte(target, "v-1 ", 2, '5'),
         {},
         LineOf(target, "v-1 ")},
        {"mark's letter a digit", targetPath, WithByte(target, "v-1 ", 0, '1'), {}, LineOf(target, "v-1 ")},
        {"mark turned round", targetPath, WithText(target, "v-3 ", "3v- "), {}, LineOf(target, "v-3 ")},
        {"mark's number behind a foreign byte",
         targetPath,
         WithText(target, "v-3 ",
                  "v-\xCD"
                  "3 "),
         {},
         LineOf(target, "v-3 ")},
        {"series whose entry is gone before its section",
         targetPath,
         WithoutLine(target, "v-2 "),
         {},
         LineOf(target, "#ECC\t1; 2") - 1},
        {"entry waiting in a series that handed its entries over",
         targetPath,
         WithText(target, "v-2 ", ""),
         {},
         LineOf(target, "v-2 ")},
        // Lines a parse would drop or read as something else.
        {"date of no day",
         targetPath,
         WithText(target, "v-1 31.01", "v-1 31.11"),
         {},
         LineOf(target, "v-1 ")},
        {"date of month 0",
         targetPath,
         WithText(target, "v-1 31.01", "v-1 31.00"),
         {},
         LineOf(target, "v-1 ")},
        {"date past the calendar",
         targetPath,
         WithText(target, "v-1 31.01.2024", "v-1 31.01.3024"),
         {},
         LineOf(target, "v-1 ")},
        {"date emptied", targetPath, WithText(target, "v-1 31.01.2024", "v-1 "), {}, LineOf(target, "v-1 ")},
        {"amount with a foreign byte",
         targetPath,
         WithText(target, "Salaires\t100.00\t\t\t", "Salaires\t1&0.00\t\t\t"),
         {},
         LineOf(target, "v-1 ")},
        {"unique number of the entry before",
         targetPath,
         WithText(target, "\t0\t4\t0\t0", "\t0\t1\t0\t0"),
         {},
         LineOf(target, "v-2 ")},
        {"grouped line's date emptied",
         targetPath,
         WithText(target, "\r\n31.01.2024\t5000\t1020\tS\tSalaires\t100.00\t\t0.00", "\r\n\t5000"),
         {},
         LineOf(target, "#ECC\t1; 1") + 1},
        {"grouped line's unique number of the line before",
         targetPath,
         WithText(target, "\t0\t0\t0\t\t5\t", "\t0\t0\t0\t\t2\t"),
         {},
         LineOf(target, "#ECC\t1; 2") + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes)
            WriteFileBytes(c.path, *c.bytes);
        else
            unlink(c.path.c_str());
        const std::string named = c.named.empty() ? c.path : c.named;
        TestUi().ExpectMessageText(c.line > 0 ? named + "\nLigne " + std::to_string(c.line) : named);
        CDalvo32 dalvo;
        uint32_t number = last;
        EXPECT_EQ(dalvo.File(document, 2, &number), 1);
        EXPECT_TRUE(TestUi().Verify());
        EXPECT_EQ(PathExists(c.path), c.bytes.has_value());
        EXPECT_EQ(ReadFileBytes(c.path), c.bytes.value_or(std::string()));
        EXPECT_EQ(ReadFileBytes(mainPath), c.path == mainPath ? c.bytes.value_or(main) : main);
        EXPECT_EQ(ReadFileBytes(targetPath), c.path == targetPath ? c.bytes.value_or(std::string()) : target);
        EXPECT_FALSE(PathExists(renamedTarget));
        EXPECT_EQ(ReadFileBytes(indexPath), c.path == indexPath ? *c.bytes : index);
        WriteFileBytes(mainPath, main);
        WriteFileBytes(targetPath, target);
        WriteFileBytes(indexPath, index);
    }

    // Files this program wrote as version 9.2 ended their per-target files
    // with "#END": they still read, and only with it.
    const std::string older = WithValue(main, "#DALVO\t", "9.2 \tECS");
    WriteFileBytes(mainPath, older);
    WriteFileBytes(targetPath, target + "\r\n#END\r\n");
    {
        CDalvo32 dalvo;
        uint32_t number = last;
        EXPECT_EQ(dalvo.File(document, 2, &number), 0);
        dalvo.Engine().ReadKeptSeries();
        EXPECT_EQ(dalvo.Engine().Pending().size(), 3u);
    }
    WriteFileBytes(targetPath, target);
    {
        TestUi().ExpectMessageText(targetPath);
        CDalvo32 dalvo;
        uint32_t number = last;
        EXPECT_EQ(dalvo.File(document, 2, &number), 1);
    }
    // A byte-order mark an editor put before either file is passed over; the
    // next posting writes version 9.1 again.
    WriteFileBytes(mainPath, "\xEF\xBB\xBF" + older);
    WriteFileBytes(targetPath, "\xEF\xBB\xBF" + target + "\r\n#END\r\n");
    EXPECT_EQ(Post(last, "400"), 4u);
    EXPECT_EQ(ReadFileBytes(mainPath).rfind("#DALVO\t9.1 \tECS\r\n", 0), 0u);
    const std::string written = ReadFileBytes(targetPath);
    EXPECT_EQ(written.find("#END"), std::string::npos);
    EXPECT_NE(written.find("\r\n\r\n#SERIE\t4; 31.01.2024\r\n"), std::string::npos) << written;

    // An older main file of one line: no targets, the series of its line.
    WriteFileBytes(mainPath, "# 7\r\n");
    CDalvo32 dalvo;
    uint32_t seven = 7;
    EXPECT_EQ(dalvo.File(document, 2, &seven), 0);
    EXPECT_EQ(seven, 7u);
    EXPECT_EQ(dalvo.Engine().ValidSeries(), 7);
    EXPECT_FALSE(dalvo.Engine().Slot(0).Defined());
}

// Main files that only look like the format before "#DALVO" (a first line
// "# " and lines that do not read whole, or a path naming a folder) are
// refused naming the line before anything is written: no file beside them,
// none in the folder a path names.
TEST_F(PostingFilesTest, AMainFileThatDoesNotReadWholeIsRefusedBeforeAnythingIsWritten)
{
    const std::string mainPath = folder + "/Salaires 2024.ecs";
    const std::string outside = folder + "/../outside";
    ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
    const struct {
        const char* name;
        std::string text;
        int line;
    } cases[] = {
        {"older target of no period naming a folder", "# 2\n#24 0 ../outside/", 2},
        {"older target naming a folder", Lines({"# 2", "#;01.01.2024 31.12.2024 ../outside/"}), 2},
        {"older target without its file", Lines({"# 2", "#;01.01.2024 31.12.2024"}), 2},
        {"older target's end not a date", Lines({"# 2", "#;01.01.2024 31.13.2024 compta/Compta 2024.cre"}),
         2},
        {"older first line running on", Lines({"# 2x"}), 1},
        {"older sort key a letter", Lines({"# 3        ;2;1;O;3"}), 1},
        {"older line of no kind", Lines({"# 3", "Salaires"}), 2},
        {"target naming a folder",
         Lines({"#DALVO\t9.1 \tECS", "", "#NEXT\t0", "#VALID\t0", "",
                "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"../outside/\"; 5; 0", "", "#UNIQUE\t1", "", "",
                "#END"}),
         6},
    };
    const std::string listing = "Salaires 2024.ecs compta | Compta 2024.cre Compta 2024.crp";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(mainPath, c.text);
        TestUi().ExpectMessageText(mainPath + "\nLigne " + std::to_string(c.line));
        CDalvo32 dalvo;
        uint32_t last = 2;
        EXPECT_EQ(dalvo.File(document, 2, &last), kFileFailure);
        EXPECT_TRUE(TestUi().Verify());
        EXPECT_EQ(ReadFileBytes(mainPath), c.text);
        EXPECT_EQ(FolderListing(folder) + " | " + FolderListing(folder + "/compta"), listing);
        EXPECT_EQ(FolderListing(outside), "");
    }
    // True older main files still read.
    for (const std::string& older :
         {Lines({"# 3        ;2;1;0;3", ">", "#;01.01.2024 31.12.2024 compta/Compta 2024.cre"}),
          Lines({"# 7", ""}), std::string("# 5")}) {
        WriteFileBytes(mainPath, older);
        CDalvo32 dalvo;
        uint32_t last = 7;
        EXPECT_EQ(dalvo.File(document, 2, &last), 0) << older;
    }
}

TEST_F(PostingFilesTest, ProvisionalFileStandsInForAMissingAccountingFile)
{
    const std::string header = Lines({"#DALVO\t9.1 \tECS", "", "#NEXT\t0", "#VALID\t0", ""});
    const std::string slot = Lines({"#PROVFILE\t1; \"compta/Provisoire.cre\"; 5",
                                    "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"reseau/Compta 2024.cre\"; 5; 0"});
    WriteFileBytes(folder + "/compta/Provisoire.cre", "");
    WriteFileBytes(folder + "/Salaires 2024.ecs", header + slot + Lines({"", "#UNIQUE\t1", "", "", "#END"}));
    CDalvo32 dalvo;
    ASSERT_EQ(dalvo.File(document, 2, nullptr), 0);
    EXPECT_EQ(dalvo.Engine().Slot(0).path, folder + "/compta/Provisoire.cre");
    EXPECT_EQ(dalvo.Engine().Slot(0).indexName, folder + "/compta/Provisoire.ecc");
    std::string name;
    uint32_t from = 0, to = 0;
    int blocked = 0;
    EXPECT_EQ(dalvo.GetComptaFile(0, name, from, to, blocked), 1);
    EXPECT_EQ(name, folder + "/reseau/Compta 2024.cre");
    // Written back as it was read.
    dalvo.Engine().WriteState(false, 0);
    EXPECT_NE(ReadFileBytes(folder + "/Salaires 2024.ecs").find(slot), std::string::npos);

    // Once the real file is there again, it is used.
    mkdir((folder + "/reseau").c_str(), 0700);
    WriteFileBytes(folder + "/reseau/Compta 2024.cre", "");
    CDalvo32 back;
    ASSERT_EQ(back.File(document, 2, nullptr), 0);
    EXPECT_EQ(back.Engine().Slot(0).path, folder + "/reseau/Compta 2024.cre");
    EXPECT_EQ(back.Engine().Slot(0).realFile, "");
}

TEST_F(PostingFilesTest, NewAccountingFileIsProposedFromTheNewest)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    struct Case {
        Day date;
        const char* file;
        Day from, to;
    };
    const Case cases[] = {
        {D(15, 3, 2025), "/compta/Compta 2025.cre", D(1, 1, 2025), D(31, 12, 2025)},
        {D(15, 3, 2027), "/compta/Compta 2025.cre", D(1, 1, 2027), D(31, 12, 2027)},
        {D(15, 3, 2023), "/compta/Compta 2023.cre", 0, 0},
    };
    for (const Case& c : cases) {
        CDalvo32 dalvo;
        ASSERT_EQ(dalvo.File(document, 2, &last), 0);
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
            auto& st = dynamic_cast<CComptaFileState&>(s);
            EXPECT_EQ(st.file, folder + c.file);
            EXPECT_EQ(st.from, c.from);
            EXPECT_EQ(st.to, c.to);
            EXPECT_FALSE(st.remote);
            EXPECT_NE(st.message.find(DateText(c.date)), std::string::npos);
        });
        EXPECT_EQ(dalvo.AddNewCompta(c.date), 7);
    }
}

TEST_F(PostingFilesTest, TwoProgramsTakeTurnsOnOneIndex)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    const std::string index = folder + "/compta/Compta 2024.ecc";
    const std::string before = ReadFileBytes(index);
    // Another program has this document's files open for its operation.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(release[1]);
        CDalvo32 first;
        uint32_t number = last;
        const char ok = first.File(document, 2, &number) == 0 ? 'y' : 'n';
        char c = 0;
        _exit(write(ready[1], &ok, 1) == 1 && read(release[0], &c, 1) >= 0 ? 0 : 1);
    }
    close(ready[1]);
    close(release[0]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    // Another document posting into the same accounting file meanwhile is
    // told which folder is busy, once, and posts nothing.
    document = folder + "/Autre.sal6";
    {
        CDalvo32 second;
        EXPECT_EQ(second.File(document, 2, nullptr), 0);
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Compta 2024.cre";
        });
        TestUi().ExpectMessageText(folder + "/compta/");
        second.Write(D(31, 1, 2024), "5000", "1020", "S", "x", "1", 0, 0, nullptr, 0);
        uint32_t none = 0;
        EXPECT_EQ(second.Check(none, D(31, 1, 2024)), 1);
        EXPECT_EQ(ReadFileBytes(index), before);
    }
    // Its turn comes once the other operation has ended.
    close(release[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    uint32_t other = 0;
    EXPECT_EQ(Post(other, "200"), 1u);
    EXPECT_NE(ReadFileBytes(index).find("Autre (01-01-2024 ~ 31-12-2024).ecs"), std::string::npos);
    close(ready[0]);
}

// A per-target file with nothing in it yet holds no series to lose: the
// posting goes into it.
TEST_F(PostingFilesTest, AnEmptyPerTargetFileIsReadAsEmpty)
{
    const std::string target = folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs";
    WriteFileBytes(folder + "/Salaires 2024.ecs",
                   Lines({"#DALVO\t9.1 \tECS", "", "#NEXT\t0", "#VALID\t0", "",
                          "#EXCHANGE\t1; \"Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs\"; 5",
                          "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"compta/Compta 2024.cre\"; 5; 0", "",
                          "#UNIQUE\t1", "", "", "#END"}));
    WriteFileBytes(target, "");
    uint32_t last = 0;
    EXPECT_EQ(Post(last, "100"), 1u);
    EXPECT_NE(ReadFileBytes(target).find("#SERIE\t1; "), std::string::npos);
}

// An earlier version kept an entry's amount as the source gave it: the next
// posting writes it in this version's form, and the files read again.
TEST_F(PostingFilesTest, AmountsOfAnEarlierVersionAreWrittenInThisVersionsForm)
{
    const std::string header = Lines({"#DALVO\t8 \tECS", "", "#NEXT\t1", "#VALID\t1", "",
                                      "#EXCHANGE\t1; \"Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs\"; 5",
                                      "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"compta/Compta 2024.cre\"; 5; 0",
                                      "", "#UNIQUE\t3", ""});
    WriteFileBytes(folder + "/Salaires 2024.ecs", header + Lines({"", "#END"}));
    WriteFileBytes(
        folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs",
        header +
            Lines({"#SERIE\t1; 31.01.2024", "v-1 31.01.2024\t5000\t1020\tS\tSalaires\t6000\t\t\t\t0\t1\t0\t0",
                   "", "#ECC\t1; 1; 31.01.2024; 5",
                   "31.01.2024\t5000\t1020\tS\tSalaires\t6'000.00\t\t0.00\t\t0\t0\t0\t\t2\t\t\t\t"}));
    uint32_t last = 1;
    ASSERT_EQ(Post(last, "100"), 2u);
    CDalvo32 dalvo;
    ASSERT_EQ(dalvo.File(document, 2, &last), 0);
    const CPostingEntry* entry = nullptr;
    ASSERT_TRUE(dalvo.Engine().ReadEntry(1, entry));
    EXPECT_EQ(entry->amountText, "6'000.00");
}

// The test runs in a folder of its own as the program's current folder.
struct InCurrentFolder {
    explicit InCurrentFolder(const std::string& folder) { std::filesystem::current_path(folder); }
    ~InCurrentFolder() { std::filesystem::current_path(before); }
    std::string before = std::filesystem::current_path();
};

// A per-target file lives beside the main file. A main file of an earlier
// version written on another system may name it with a drive or a network
// name (the folder reached by another name there), or by a way out of the
// main file's folder: it is the file of that name beside the main file,
// never one of the program's current folder, nor of the folder above, and
// no name made holds a '\\'. A name that is no per-target file's, the main
// file's own included, gives way to the default one.
TEST_F(PostingFilesTest, APerTargetNameOfAnotherSystemIsTheFileBesideTheMainFile)
{
    const std::string current = norvale::testing::MakeTestFolder("current");
    const InCurrentFolder in(current);
    const std::string above = folder.substr(0, folder.find_last_of('/'));
    const std::string perTarget = "Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs";
    for (const std::string& name : std::vector<std::string>{"S:\\Paie\\" + perTarget,
                                                            "\\\\serveur\\paie\\" + perTarget,
                                                            "//serveur/paie/" + perTarget,
                                                            "\\Paie\\" + perTarget,
                                                            "S:" + perTarget,
                                                            "..\\outside\\" + perTarget,
                                                            "sub\\..\\..\\" + perTarget,
                                                            "..\\..\\" + perTarget,
                                                            "a\\..\\..\\" + perTarget,
                                                            "\\\\server\\share\\..\\..\\" + perTarget,
                                                            "//server/share",
                                                            "S:",
                                                            "s:/" + perTarget,
                                                            perTarget + ".",
                                                            "..",
                                                            "a\\..",
                                                            above + "/" + perTarget,
                                                            "/" + perTarget,
                                                            "",
                                                            "Salaires 2024.ecs",
                                                            ".\\Salaires 2024.ecs",
                                                            "..\\run\\Salaires 2024.ecs"}) {
        SCOPED_TRACE(name);
        const std::string older = Lines(
            {"#DALVO\t3 \tECS", "", "#NEXT\t1", "#VALID\t1", "", "#EXCHANGE\t1; \"" + name + "\"; 632954576",
             "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"compta/Compta 2024.cre\"; 632954576; 0", "",
             "#UNIQUE\t3", "", "#SORT\t0; 0; 0", "", "#SERIE\t1; 31.01.2024",
             "v-1 31.01.2024\t5000\t1020\tS\tSalaires\t6'000.00", "", "#ECC\t1; 1; 31.01.2024; 632954576",
             "31.01.2024\t5000\t1020\tS\tSalaires\t6'000.00", "", "#END"});
        std::remove((folder + "/" + perTarget).c_str());
        std::remove((folder + "/compta/Compta 2024.ecc").c_str());
        WriteFileBytes(folder + "/Salaires 2024.ecs", older);
        uint32_t last = 1;
        ASSERT_EQ(Post(last, "100"), 2u);
        EXPECT_EQ(FolderListing(current), "");
        for (const std::string& place : {above, folder}) {
            EXPECT_EQ(FolderListing(place).find("outside"), std::string::npos) << FolderListing(place);
            EXPECT_EQ(FolderListing(place).find('\\'), std::string::npos) << FolderListing(place);
        }
        EXPECT_FALSE(PathExists(above + "/" + perTarget));
        const std::string target = ReadFileBytes(folder + "/" + perTarget);
        EXPECT_NE(target.find("#ECC\t1; 1; "), std::string::npos);
        EXPECT_NE(target.find("#ECC\t1; 2; "), std::string::npos);
        EXPECT_NE(ReadFileBytes(folder + "/Salaires 2024.ecs").find("#EXCHANGE\t1; \"" + perTarget + "\""),
                  std::string::npos);
        EXPECT_NE(ReadFileBytes(folder + "/compta/Compta 2024.ecc").find("\"../" + perTarget + "\""),
                  std::string::npos);
        // The files read again, from any current folder.
        CDalvo32 dalvo;
        EXPECT_EQ(dalvo.File(document, 2, &last), 0);
        EXPECT_EQ(dalvo.Engine().Slot(0).exchangeName, folder + "/" + perTarget);
    }
}

// An accounting file moved away (its index stays) is asked for when the
// document's files open; the file chosen takes the posting of that same
// operation, beside the per-target file the open wrote for it.
TEST_F(PostingFilesTest, ThePostingAfterTheOpenAskedForTheAccountingFileIsWritten)
{
    mkdir((folder + "/ancienne").c_str(), 0700);
    WriteFileBytes(folder + "/ancienne/Compta 2024.ecc", Lines({"#DALVO\t9.1 \tECC", "", "", "#END"}));
    WriteFileBytes(folder + "/Salaires 2024.ecs",
                   Lines({"#DALVO\t9.1 \tECS", "", "#NEXT\t0", "#VALID\t0", "",
                          "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"ancienne/Compta 2024.cre\"; 5; 0", "",
                          "#UNIQUE\t1", "", "", "#END"}));
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Compta 2024.cre";
    });
    uint32_t last = 0;
    EXPECT_EQ(Post(last, "100"), 1u);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_NE(ReadFileBytes(folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs").find("#ECC\t1; 1; "),
              std::string::npos);
    EXPECT_NE(ReadFileBytes(folder + "/compta/Compta 2024.ecc").find("#ECS\t1; "), std::string::npos);
}

// An accounting file named with another system's drive or network name, in
// any of their forms, is no file here: the clerk is asked for it, nothing is
// made in the current folder, and the file chosen takes the postings.
TEST_F(PostingFilesTest, AnAccountingFileOfAnotherSystemIsAskedForAndNothingIsMadeInTheCurrentFolder)
{
    const std::string current = norvale::testing::MakeTestFolder("current");
    const InCurrentFolder in(current);
    for (const std::string name :
         {"S:\\Compta\\Compta 2024.cre", "S:Compta 2024.cre", "s:/Compta 2024.cre",
          "\\\\serveur\\compta\\Compta 2024.cre", "//serveur/compta/Compta 2024.cre"}) {
        SCOPED_TRACE(name);
        std::remove((folder + "/compta/Compta 2024.ecc").c_str());
        std::remove((folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs").c_str());
        WriteFileBytes(folder + "/Salaires 2024.ecs",
                       Lines({"#DALVO\t9.1 \tECS", "", "#NEXT\t0", "#VALID\t0", "",
                              "#OUTFILE\t1; 01.01.2024; 31.12.2024; \"" + name + "\"; 5; 0", "", "#UNIQUE\t1",
                              "", "", "#END"}));
        std::string whileAsked;
        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kCancel,
                              [&](platform::DialogState&) { whileAsked = FolderListing(current); });
        {
            CDalvo32 dalvo;
            uint32_t last = 0;
            EXPECT_EQ(dalvo.File(document, 2, &last), kCancelled);
            EXPECT_EQ(FolderListing(current), "");
        }
        EXPECT_TRUE(TestUi().Verify());
        EXPECT_EQ(whileAsked, "");

        TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            whileAsked = FolderListing(current);
            dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Compta 2024.cre";
        });
        uint32_t last = 0;
        EXPECT_EQ(Post(last, "100"), 1u);
        EXPECT_TRUE(TestUi().Verify());
        EXPECT_EQ(whileAsked, "");
        EXPECT_EQ(FolderListing(current), "");
        EXPECT_NE(ReadFileBytes(folder + "/Salaires 2024.ecs").find("\"compta/Compta 2024.cre\""),
                  std::string::npos);
        EXPECT_NE(ReadFileBytes(folder + "/compta/Compta 2024.ecc").find("#ECS\t1; "), std::string::npos);
    }
}

// The index lock is a plain file made in the accounting folder: a link at
// its name (which would make its target) or a name that cannot be made is a
// file failure, not another program posting.
TEST_F(PostingFilesTest, TheIndexLockIsNeverALink)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    const std::string lock = folder + "/compta/Compta 2024.ecc.lock";
    const std::string target = folder + "/made-by-link";
    ASSERT_EQ(symlink(target.c_str(), lock.c_str()), 0);
    const auto refused = [&] {
        TestUi().ExpectMessageText(lock);
        CDalvo32 dalvo;
        uint32_t number = last;
        EXPECT_EQ(dalvo.File(document, 2, &number), 1);
        EXPECT_TRUE(TestUi().Verify());
    };
    refused();
    EXPECT_FALSE(PathExists(target));
    ASSERT_EQ(unlink(lock.c_str()), 0);
    ASSERT_EQ(mkdir(lock.c_str(), 0700), 0);  // a name that cannot be made a lock file
    refused();
    ASSERT_EQ(rmdir(lock.c_str()), 0);
    EXPECT_EQ(Post(last, "200"), 2u);
    EXPECT_FALSE(PathExists(lock));
}

// The exchange files and the index may be links to files kept elsewhere:
// a posting writes through them, as the payroll file's save does, and the
// links stay.
TEST_F(PostingFilesTest, LinksAtTheExchangeFilesAndTheIndexAreWrittenThrough)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    const std::string elsewhere = norvale::testing::MakeTestFolder("elsewhere");
    const std::vector<std::string> names = {folder + "/Salaires 2024.ecs",
                                            folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs",
                                            folder + "/compta/Compta 2024.ecc"};
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string kept = elsewhere + "/file" + std::to_string(i);
        ASSERT_EQ(rename(names[i].c_str(), kept.c_str()), 0);
        ASSERT_EQ(symlink(kept.c_str(), names[i].c_str()), 0);
    }
    const std::string listing = FolderListing(folder) + " | " + FolderListing(folder + "/compta");
    ASSERT_EQ(Post(last, "200"), 2u);
    for (size_t i = 0; i < names.size(); ++i) {
        struct stat st { };
        ASSERT_EQ(lstat(names[i].c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << names[i];
    }
    EXPECT_NE(ReadFileBytes(elsewhere + "/file0").find("#NEXT\t2\r\n"), std::string::npos);
    EXPECT_NE(ReadFileBytes(elsewhere + "/file1").find("\t200.00\t"), std::string::npos);
    EXPECT_NE(ReadFileBytes(elsewhere + "/file2").find("#ECS\t1; 31/1/2024 10:20:00;"), std::string::npos);
    EXPECT_EQ(FolderListing(folder) + " | " + FolderListing(folder + "/compta"), listing);
    EXPECT_EQ(FolderListing(elsewhere), "file0 file1 file2");

    // A link that leads nowhere is refused, naming it, and nothing is written.
    ASSERT_EQ(unlink(names[1].c_str()), 0);
    ASSERT_EQ(symlink((elsewhere + "/gone").c_str(), names[1].c_str()), 0);
    const std::string mainBefore = ReadFileBytes(elsewhere + "/file0");
    TestUi().ExpectMessageText(names[1]);
    CDalvo32 dalvo;
    uint32_t number = last;
    EXPECT_NE(dalvo.File(document, 2, &number), 0);
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(ReadFileBytes(elsewhere + "/file0"), mainBefore);
    EXPECT_EQ(FolderListing(elsewhere), "file0 file1 file2");
}

// A posting stopped while writing its twins leaves them beside the files:
// the next operation removes them, and no other file, however its name
// resembles a twin's: the accounting folder is shared with the accounting
// program and with the copies people keep there.
TEST_F(PostingFilesTest, OnlyTwinsLeftByAStoppedPostingAreRemoved)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    const std::string target = folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs";
    const std::string compta = folder + "/compta";
    const std::vector<std::string> kept = {compta + "/Compta 2024.ecc.backup",
                                           compta + "/Compta 2024.ecc.copie1",
                                           compta + "/Compta 2024.ecc.000000",
                                           folder + "/Salaires 2024.ecs.sauveg",
                                           target + ".2024v1",
                                           folder + "/.Salaires 2024.ecs.twin~a1B2c",
                                           folder + "/.Autre.ecs.twin~a1B2c3",
                                           compta + "/.Compta 2024.cre.twin~a1B2c3",
                                           folder + "/.Salaires 2024.ecs.twin~a1-2c3"};
    for (const std::string& f : kept)
        WriteFileBytes(f, "a copy");
    // Of the shape of a twin, but no plain file of its own that an operation
    // wrote: executable, linked twice, a link, a folder.
    const std::string shape = compta + "/.Compta 2024.ecc.twin~";
    WriteFileBytes(shape + "Exec01", "x");
    ASSERT_EQ(chmod((shape + "Exec01").c_str(), 0700), 0);
    ASSERT_EQ(link(kept[0].c_str(), (shape + "Link02").c_str()), 0);
    ASSERT_EQ(symlink(kept[1].c_str(), (shape + "Syml03").c_str()), 0);
    ASSERT_EQ(mkdir((shape + "Fold04").c_str(), 0700), 0);
    const std::string listing = FolderListing(folder) + " | " + FolderListing(compta);

    // A posting killed half way through its third twin leaves three.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int passed = 0;
        SetWritePointHook([&] {
            if (passed++ == 4)
                raise(SIGKILL);
        });
        uint32_t number = last;
        Post(number, "200");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string left = FolderListing(folder) + " | " + FolderListing(compta);
    size_t twins = 0;
    for (size_t at = left.find(".twin~"); at != std::string::npos; at = left.find(".twin~", at + 1))
        ++twins;
    EXPECT_EQ(twins, 3u + 8u) << left;

    {
        CDalvo32 dalvo;
        uint32_t number = last;
        ASSERT_EQ(dalvo.File(document, 2, &number), 0);
    }
    EXPECT_EQ(FolderListing(folder) + " | " + FolderListing(compta), listing);
    for (const std::string& f : kept)
        EXPECT_EQ(ReadFileBytes(f), "a copy") << f;
}

TEST_F(PostingFilesTest, VisualiseShowsASeriesNamedByTheIndex)
{
    WriteOlderFiles();
    const std::string cre = folder + "/compta/Compta 2024.cre";
    // The index names the exchange files with the folders of the station
    // that wrote them: here beside the index.
    std::string index = ReadFileBytes(folder + "/compta/Compta 2024.ecc");
    index.replace(index.find("C:\\Paie\\"), 8, "../");
    WriteFileBytes(folder + "/compta/Compta 2024.ecc", index);
    const std::string main = ReadFileBytes(folder + "/Salaires 2024.ecs");
    {
        CDalvo32 dalvo;
        TestUi().ExpectDialog(CViewEntriesState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            auto& st = dynamic_cast<CViewEntriesState&>(s);
            EXPECT_EQ(st.first, 3);
            EXPECT_EQ(st.last, 3);
            EXPECT_EQ(st.lowDate, D(1, 1, 2024));
            EXPECT_EQ(st.highDate, D(31, 12, 2024));
            st.tab = 1;
            const std::vector<DisplayRow> rows = st.Rows();
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[1].texts[4], "Salaires");
        });
        EXPECT_EQ(dalvo.Visualise(2, 3, cre), 0);
    }
    // Read only: nothing was rewritten or created.
    EXPECT_EQ(ReadFileBytes(folder + "/Salaires 2024.ecs"), main);
    EXPECT_FALSE(PathExists(folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs"));

    CDalvo32 dalvo;
    EXPECT_EQ(dalvo.Visualise(2, 4, cre), -1);  // no such series
    EXPECT_EQ(dalvo.Visualise(3, 3, cre), -1);  // no section of the kind
    EXPECT_EQ(dalvo.Visualise(2, 3, folder + "/Absent.cre"), 1);
    // A series whose exchange file is gone: nothing is created.
    CDalvo32 gone;
    EXPECT_EQ(gone.Visualise(4, 1, cre), 1);
    EXPECT_FALSE(PathExists(folder + "/Factures.ecf"));
}

}  // namespace

// A posting rewrites the main file, the per-target file and the index through
// twins: each keeps the permissions its owner gave it, whatever the umask.
TEST_F(PostingFilesTest, RewrittenFilesKeepTheirPermissions)
{
    uint32_t last = 0;
    ASSERT_EQ(Post(last, "100"), 1u);
    const std::vector<std::string> paths{folder + "/Salaires 2024.ecs",
                                         folder + "/Salaires 2024 (01-01-2024 ~ 31-12-2024).ecs",
                                         folder + "/compta/Compta 2024.ecc"};
    const mode_t umaskBefore = umask(077);
    for (const mode_t mode : {0600, 0640, 0664}) {
        for (const std::string& path : paths)
            ASSERT_EQ(chmod(path.c_str(), mode), 0);
        std::vector<ino_t> before;
        for (const std::string& path : paths) {
            struct stat st { };
            ASSERT_EQ(stat(path.c_str(), &st), 0);
            before.push_back(st.st_ino);
        }
        EXPECT_NE(Post(last, "100"), 0u);
        for (size_t i = 0; i < paths.size(); ++i) {
            struct stat st { };
            ASSERT_EQ(stat(paths[i].c_str(), &st), 0);
            EXPECT_NE(st.st_ino, before[i]) << paths[i];  // a twin took its place
            EXPECT_EQ(st.st_mode & 07777, mode) << paths[i];
        }
    }
    umask(umaskBefore);
}
