#include "duzazore/document/CImpotImport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CImpotSourceState.h"
#include "duzazore/document/CImpotTableSlots.h"
#include "duzazore/document/tests/TaxTariffFiles.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"
#include "testsupport/TestData.h"

namespace {

using norvale::testing::TestUi;

std::string Data(const char* name)
{
    return std::string(kTestDataFolder) + "/" + name;
}

Fract64 Num(int64_t hundredths)
{
    return Fract64(hundredths, 2);
}

// A federal record of the canton's table of that code for the year: the
// bracket from k x 100.00 a month, 100.00 wide, at k tenths of a per cent.
std::string FederalRecord(const char* canton, const char* code, int year, int k)
{
    char line[80];
    std::snprintf(line, sizeof line, "0601%s%-10s%d0101%09d%09dm  %09d%05d", canton, code, year, k * 10000,
                  10000, 0, k * 10);
    return line;
}

// A canton's federal file of the year as the administration gives it: its
// header, 300 brackets (FederalRecord, k from 1) of each of the codes A0N,
// B0N and C2N, and, unless left out, its closing record counting the file's
// 902 records. Lines 2 to 601 hold A0N and B0N, line 602 C2N's first record
// and line 752 its 151st.
std::vector<std::string> ThreeTariffsFile(int year, bool closed = true)
{
    std::vector<std::string> lines = {"00GE               " + std::to_string(year - 1) + "1125"};
    for (const char* code : {"A0N", "B0N", "C2N"}) {
        for (int k = 1; k <= 300; ++k)
            lines.push_back(FederalRecord("GE", code, year, k));
    }
    if (closed)
        lines.push_back(FederalClosingRecord("GE", lines.size() + 1));
    return lines;
}

// The first line of a Geneva file of the year (two digits).
std::string GenevaHead(int year = 27)
{
    return std::to_string(year) + std::string(42, ' ') + std::string(104, '0') + " ";
}

// A file of the test's own with the lines, each ended by the end.
std::string WriteFile(const char* name, const std::vector<std::string>& lines,
                      const std::string& end = "\r\n")
{
    const std::string path = norvale::testing::MakeTestFolder("files") + "/" + name;
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << end;
    return path;
}

class CImpotImportTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
    void TearDown() override { CLangState::Instance().Reset(); }

    // Imports a fixture, expecting the count of lines processed, alone or
    // (a federal file without its closing record) saying that the end of
    // the file could not be checked.
    void Import(const char* name, int lines) { ImportPath(Data(name), lines); }
    void ImportPath(const std::string& path, int lines, int closing = CImpotImport::kLinesDoneText)
    {
        TestUi().ExpectMessage(closing);
        EXPECT_EQ(m_import.ImportImpotFile(path), CImpotImport::kFileImported);
        EXPECT_FALSE(TestUi().BusyCursor());  // the wait cursor is gone again
        const std::string done = "Nombre de lignes trait\xE9"
                                 "es : " +
                                 std::to_string(lines);
        const std::string shown = TestUi().Boxes().back().text;
        if (closing == CImpotImport::kLinesDoneText) {
            EXPECT_EQ(shown, done);
        } else {
            EXPECT_TRUE(shown.starts_with(done + "\n")) << shown;
            ExpectSaid("La fin du fichier n'a pas pu \xEAtre v\xE9rifi\xE9"
                       "e");
        }
    }

    const CImpotTable* Table(const std::string& name) const
    {
        for (int slot = 0; slot < CImpotTableSlots::kSlots; ++slot) {
            const CImpotTable* t = m_tables.GetTable(slot);
            if (t && t->GetName() == name)
                return t;
        }
        return nullptr;
    }

    // The file is refused with the message, the document's tables unchanged.
    void ExpectRefused(const std::string& path, int message)
    {
        const int tables = m_tables.GetTableCount();
        TestUi().ExpectMessage(message);
        EXPECT_EQ(m_import.ImportImpotFile(path), CImpotImport::kFileRefused) << path;
        EXPECT_FALSE(TestUi().BusyCursor());
        EXPECT_NE(TestUi().Boxes().back().text.find(path), std::string::npos);
        EXPECT_EQ(m_tables.GetTableCount(), tables) << path;
    }

    Fract64 RateAt(const std::string& table, int64_t amount, bool women = false)
    {
        Fract64 rate;
        Fract64 third;
        Table(table)->Lookup(Fract64(amount), rate, third, women);
        return rate;
    }

    // The message of the last box holds the text.
    static void ExpectSaid(const std::string& text)
    {
        EXPECT_NE(TestUi().Boxes().back().text.find(text), std::string::npos) << TestUi().Boxes().back().text;
    }

    // The tables of last year's whole file of three tariffs, as it left
    // them: 300 brackets each; 78,000.00 a year (6,500.00 a month) falls in
    // C2N's bracket up to (65 + 1) x 1,200.00 - 0.05 = 79,199.95, at 6.50 %
    // (422.50 a month), and 200,000.00 in the one up to 200,399.95, at
    // 16.60 %.
    void ExpectLastYearsTables()
    {
        for (const char* name : {"GE2026-A0N", "GE2026-B0N", "GE2026-C2N"}) {
            ASSERT_NE(Table(name), nullptr) << name;
            EXPECT_EQ(Table(name)->GetBounds(false)->GetCount(), 300) << name;
        }
        EXPECT_EQ(m_tables.GetTableCount(), 3);
        EXPECT_EQ(RateAt("GE2026-C2N", 78000), Num(650));
        EXPECT_EQ(RateAt("GE2026-C2N", 200000), Num(1660));
    }

    // The folder the file dialog offers in the language (F or D).
    std::string OfferedFolder(char language)
    {
        if (language == 'D' && !LangIsLoaded(1)) {
            EXPECT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
        }
        LangPush(language == 'D' ? 1 : 0);
        TestUi().ExpectFileChoice(std::nullopt);
        EXPECT_EQ(m_import.ImportImpotTables(true), CImpotImport::kCancelled);
        LangPop();
        return TestUi().FileChoices().back().initialFolder;
    }

    CImpotTableSlots m_tables;
    CImpotImport m_import{m_tables};
};

TEST_F(CImpotImportTest, GenevaFileCreates26TablesSharingOneBoundsColumn)
{
    Import("geneva.txt", 4);
    EXPECT_EQ(m_tables.GetTableCount(), 26);
    const CImpotColumn* bounds = Table("GE2009-A")->GetBounds(false);
    ASSERT_NE(bounds, nullptr);
    ASSERT_EQ(bounds->GetCount(), 3);
    EXPECT_EQ(bounds->GetAt(2), Fract64(3000));
    const char* codes[] = {"A", "B", "B01", "B15", "I", "I8"};
    const int columns[] = {0, 1, 2, 16, 17, 25};
    for (size_t i = 0; i < std::size(codes); ++i) {
        const std::string name = std::string("GE2009-") + codes[i];
        const CImpotTable* t = Table(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->GetBounds(false), bounds) << name;
        // Annual base, settled at the year's end and at the exit for
        // everyone, each month at its own code.
        EXPECT_EQ(t->GetOptions(), 0x0B) << name;
        EXPECT_EQ(t->GetHours(), Fract64(180)) << name;
        EXPECT_EQ(RateAt(name, 1500), Num(125 + columns[i])) << name;
        EXPECT_EQ(RateAt(name, 2500), Num(250 + columns[i])) << name;
    }
}

TEST_F(CImpotImportTest, FederalRecords)
{
    Import("federal.txt", 7);
    const CImpotTable* a = Table("GE2009-A0N");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetOptions(), 0x0B);
    const CImpotColumn* bounds = a->GetBounds(false);
    ASSERT_EQ(bounds->GetCount(), 3);  // the deletion record is ignored
    EXPECT_EQ(bounds->GetAt(0), Num(1199995));
    EXPECT_EQ(bounds->GetAt(1), Num(1259995));  // 100000 + 5000 centimes a month
    EXPECT_EQ(a->GetRates(false)->GetAt(1), Num(125));
    EXPECT_EQ(RateAt("GE2009-A0N", 12600), Num(250));
    // 'w' fills the women's columns.
    ASSERT_NE(a->GetBounds(true), nullptr);
    EXPECT_EQ(a->GetBounds(true)->GetAt(0), Num(1319995));
    EXPECT_EQ(RateAt("GE2009-A0N", 12600, true), Num(110));
    EXPECT_NE(Table("GE2009-B1N"), nullptr);

    // A second import replaces the brackets instead of appending.
    Import("federal.txt", 7);
    EXPECT_EQ(m_tables.GetTableCount(), 2);
    EXPECT_EQ(Table("GE2009-A0N")->GetBounds(false)->GetCount(), 3);
    EXPECT_EQ(Table("GE2009-A0N")->GetBounds(true)->GetCount(), 1);
}

// Fribourg, Geneva, Ticino, Vaud and Valais tax on the annual model, the
// year settled at its end and at the exit; every other canton on the
// monthly model.
TEST_F(CImpotImportTest, FederalTablesTakeTheirCantonsModel)
{
    const struct {
        const char* canton;
        int32_t options;
    } cases[] = {{"NE", 0x07}, {"BE", 0x07}, {"ZH", 0x07}, {"BS", 0x07}, {"FR", 0x0B},
                 {"GE", 0x0B}, {"TI", 0x0B}, {"VD", 0x0B}, {"VS", 0x0B}};
    for (const auto& c : cases) {
        const std::string line =
            std::string("0601") + c.canton + "A0N       20270101000100000000005000m           00125";
        m_import.ImportLines({std::string("00") + c.canton, line});
        const CImpotTable* t = Table(std::string(c.canton) + "2027-A0N");
        ASSERT_NE(t, nullptr) << c.canton;
        EXPECT_EQ(t->GetOptions(), c.options) << c.canton;
    }
}

TEST_F(CImpotImportTest, AFederalTableStopsAt3000RowsWithOneWarning)
{
    std::vector<std::string> lines = {"00GE"};
    for (int i = 0; i < 3005; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "0601GEA0N       20090101%09d000000100m           00100",
                      100 * (i + 1));
        lines.push_back(line);
    }
    TestUi().ExpectMessage(CImpotImport::kTruncatedText);
    EXPECT_EQ(m_import.ImportLines(lines), 3005);
    EXPECT_EQ(Table("GE2009-A0N")->GetBounds(false)->GetCount(), 3000);
    EXPECT_NE(TestUi().Boxes().back().text.find("GE2009-A0Nm"), std::string::npos);
    EXPECT_NE(TestUi().Boxes().back().text.find("3001.00."), std::string::npos);
}

TEST_F(CImpotImportTest, FreeTextExample)
{
    Import("freetext.txt", 4);
    const CImpotTable* a = Table("GE2009A");
    const CImpotTable* b = Table("GE2009B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetOptions(), 0x07);
    EXPECT_EQ(a->GetBounds(false), b->GetBounds(false));
    // The line whose second number is 0 is not a row.
    ASSERT_EQ(a->GetBounds(false)->GetCount(), 2);
    EXPECT_EQ(a->GetBounds(false)->GetAt(0), Fract64(2500));
    EXPECT_EQ(a->GetBounds(false)->GetAt(1), Num(400050));
    Fract64 rate;
    Fract64 third;
    EXPECT_EQ(a->Lookup(Fract64(2500), rate, third, false), 1);
    EXPECT_EQ(rate, Num(350));
    EXPECT_EQ(third, Fract64(12));
    EXPECT_EQ(b->Lookup(Fract64(2500), rate, third, false), 1);
    EXPECT_EQ(rate, Num(425));
    EXPECT_EQ(third, Fract64());  // the third column has no value on this row
    a->Lookup(Fract64(3000), rate, third, false);
    EXPECT_EQ(rate, Num(-150));
    b->Lookup(Fract64(3000), rate, third, false);
    EXPECT_EQ(rate, Fract64(6));
    EXPECT_EQ(third, Fract64(1));
}

TEST_F(CImpotImportTest, ParseImportNumber)
{
    const struct {
        const char* text;
        Fract64 value;
        char stop;
    } cases[] = {
        {"abc -12'345.50x", Num(-1234550), 'x'}, {"  3.5+12", Num(350), '+'},    {"", Fract64(), '\0'},
        {"no digit", Fract64(), '\0'},           {"1.2.3", Fract64(12, 1), '.'}, {"-", Fract64(), '\0'},
    };
    for (const auto& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(CImpotImport::ParseImportNumber(cursor), c.value) << c.text;
        EXPECT_EQ(*cursor, c.stop) << c.text;
    }
    // Digits beyond what a number holds are read and dropped.
    const std::string huge(40, '9');
    const char* cursor = huge.c_str();
    EXPECT_FALSE(CImpotImport::ParseImportNumber(cursor).IsNaN());
    EXPECT_EQ(*cursor, '\0');
}

TEST_F(CImpotImportTest, TheCommandAsksForAFileInTheTariffFolder)
{
    TestUi().ExpectFileChoice(Data("freetext.txt")).ExpectMessage(CImpotImport::kLinesDoneText);
    EXPECT_EQ(m_import.ImportImpotTables(true), CImpotImport::kImported);
    EXPECT_EQ(m_tables.GetTableCount(), 2);
    const platform::FileChoiceRequest request = TestUi().FileChoices().at(0);
    EXPECT_FALSE(request.save);
    EXPECT_TRUE(request.mustExist);
    EXPECT_EQ(request.defaultExtension, "TXT");
    EXPECT_EQ(request.filter, "Fichiers texte (*.txt)|*.txt|Tous (*.*)|*.*||");
    // The program has no folder of tariffs: the user's is made in the
    // documents.
    EXPECT_EQ(request.initialFolder, platform::DocumentsFolder() + "/impots");
    EXPECT_TRUE(std::filesystem::is_directory(request.initialFolder));
    EXPECT_EQ(request.title,
              "Ajouter les bar\xE8mes d'imp\xF4t \xE0 la source d'un fichier de l'administration fiscale");

    // Cancelled, or a document that accepts no changes: nothing happens.
    TestUi().ExpectFileChoice(std::nullopt).ExpectFileChoice(Data("geneva.txt"));
    EXPECT_EQ(m_import.ImportImpotTables(true), CImpotImport::kCancelled);
    EXPECT_EQ(m_import.ImportImpotTables(false), CImpotImport::kRefused);
    EXPECT_EQ(m_tables.GetTableCount(), 2);

    // The German title says what the file holds.
    EXPECT_EQ(OfferedFolder('D'), platform::DocumentsFolder() + "/impots");
    EXPECT_EQ(TestUi().FileChoices().back().title,
              "Quellensteuertarife aus einer Datei der Steuerverwaltung hinzuf\xFCgen");
}

// A clerk who switches language is offered the folder that holds his files,
// whichever language named it; a new one takes the current language's name.
TEST_F(CImpotImportTest, TheTariffFolderIsTheSameInBothLanguages)
{
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    const std::string documents = platform::DocumentsFolder();
    EXPECT_EQ(OfferedFolder('F'), documents + "/impots");
    EXPECT_EQ(OfferedFolder('D'), documents + "/impots");
    EXPECT_FALSE(std::filesystem::exists(documents + "/Quellensteuer"));

    std::filesystem::remove(documents + "/impots");
    EXPECT_EQ(OfferedFolder('D'), documents + "/Quellensteuer");
    EXPECT_EQ(OfferedFolder('F'), documents + "/Quellensteuer");
    EXPECT_FALSE(std::filesystem::exists(documents + "/impots"));
}

TEST_F(CImpotImportTest, AnUnreadableFileIsReportedAndChangesNothing)
{
    m_import.ImportLines({"GEA.09", "1 2500 0 1 3"});
    const std::string path = norvale::testing::MakeTestFolder("notafile") + "/missing.txt";
    TestUi().ExpectFileChoice(path).ExpectMessage(CImpotImport::kCannotOpenText);
    EXPECT_EQ(m_import.ImportImpotTables(true), CImpotImport::kFailed);
    EXPECT_NE(TestUi().Boxes().back().text.find(path), std::string::npos);
    EXPECT_EQ(m_import.ImportImpotFile(path), CImpotImport::kFileUnreadable);
    EXPECT_FALSE(TestUi().BusyCursor());
    ASSERT_EQ(m_tables.GetTableCount(), 1);
    EXPECT_EQ(m_tables.GetTable(0)->GetBounds(false)->GetCount(), 1);
}

// A named pipe would hold the program waiting for a writer; a folder or a
// pipe is refused, saying what a tariff file is, without being read.
TEST_F(CImpotImportTest, WhatIsNotARegularFileIsRefusedWithoutWaiting)
{
    m_import.ImportLines({"GEA.09", "1 2500 0 1 3"});
    const std::string folder = norvale::testing::MakeTestFolder("notafile");
    const std::string pipe = folder + "/tarif.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, folder})
        ExpectRefused(path, CImpotImport::kNotAFileText);
    // Through the command: the one message, and the import failed.
    TestUi().ExpectFileChoice(pipe).ExpectMessage(CImpotImport::kNotAFileText);
    EXPECT_EQ(m_import.ImportImpotTables(true), CImpotImport::kFailed);
    EXPECT_EQ(m_tables.GetTable(0)->GetBounds(false)->GetCount(), 1);
}

// A gigabyte of blank lines, or of anything, is no tariff file: it is
// refused once past what a canton's file holds, before it fills the memory.
TEST_F(CImpotImportTest, AFileFarLargerThanATariffFileIsRefused)
{
    const std::string folder = norvale::testing::MakeTestFolder("large");
    const std::string blank = folder + "/blank.txt";
    std::ofstream(blank, std::ios::binary) << std::string(CImpotImport::kMaxLines + 1, '\n');
    ExpectRefused(blank, CImpotImport::kTooLargeText);
    EXPECT_NE(TestUi().Boxes().back().text.find("2000000 lignes ou de 128 Mo"), std::string::npos);

    const std::string big = folder + "/big.txt";
    std::ofstream(big, std::ios::binary).close();
    std::filesystem::resize_file(big, uintmax_t(CImpotImport::kMaxBytes) + 1);  // sparse: no disk used
    ExpectRefused(big, CImpotImport::kTooLargeText);

    // Up to the bound, blank lines are read and counted.
    std::ofstream(blank, std::ios::binary) << "GEA.09\n1 2500 0 1 3\n"
                                           << std::string(CImpotImport::kMaxLines - 2, '\n');
    ImportPath(blank, CImpotImport::kMaxLines - 1);
}

// Whatever ends its lines, a file is read line by line: "\n\r" read as a
// "\n" and a "\r" once gave records that began with "\r", none of which
// was used, under « 101 lignes traitées »; "\r" alone gave one line. Here
// the header, three brackets and a blank line between them: 4 lines after
// the header, 3 rows; a bracket from 400.00 a month to 500.00 is
// (40000 + 10000) x 12 - 5 centimes = 5,999.95 a year, at 0.40 %;
// 6,000.00 falls in the next, at 0.50 %.
TEST_F(CImpotImportTest, EveryLineEndIsReadLineByLine)
{
    const std::vector<std::string> lines = {"00GE", FederalRecord("GE", "A0N", 2027, 4), "",
                                            FederalRecord("GE", "A0N", 2027, 5),
                                            FederalRecord("GE", "A0N", 2027, 6)};
    for (const std::string end : {"\r\n", "\n", "\n\r", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(end));
        ImportPath(WriteFile("ends.txt", lines, end), 4, CImpotImport::kUncheckedEndText);
        const CImpotTable* a = Table("GE2027-A0N");
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->GetBounds(false)->GetCount(), 3);
        EXPECT_EQ(a->GetBounds(false)->GetAt(0), Num(599995));
        EXPECT_EQ(RateAt("GE2027-A0N", 6000), Num(50));
        m_tables.DeleteImpotTable(0);
    }
    // A "\n\r" cut by the reader's 64 KiB blocks is still one line end:
    // 40,000 blank lines of 2 bytes after a header of 5 run past the first
    // block with a pair across its end.
    std::vector<std::string> blanks = {"00GE "};
    blanks.resize(40001);
    blanks.push_back(FederalRecord("GE", "A0N", 2027, 4));
    ImportPath(WriteFile("blanks.txt", blanks, "\n\r"), 40001, CImpotImport::kUncheckedEndText);
    EXPECT_EQ(Table("GE2027-A0N")->GetBounds(false)->GetCount(), 1);
}

// A file that gives no bracket replaces no table: it once showed
// « 0 lignes traitées » (a file that lost its line ends, read as one
// header line) or made empty tables over the clerk's.
TEST_F(CImpotImportTest, AFileThatGivesNoBracketIsRefused)
{
    m_import.ImportLines({"GEA.09", "1 2500 0 1 3"});
    std::string deletion = FederalRecord("GE", "A0N", 2027, 45);
    deletion.replace(2, 2, "03");
    const std::string runTogether =
        "00GE" + FederalRecord("GE", "A0N", 2027, 4) + FederalRecord("GE", "A0N", 2027, 5);
    const std::vector<std::vector<std::string>> files = {
        {},         {"", ""},       {"00GE"},   {"00GE", deletion},
        {deletion}, {GenevaHead()}, {"GEA.09"}, {"GEA.09", "1 0 0 1 3"},
    };
    for (size_t i = 0; i < files.size(); ++i)
        ExpectRefused(WriteFile(("none" + std::to_string(i) + ".txt").c_str(), files[i]),
                      CImpotImport::kUnknownLayoutText);
    // Without any line end.
    ExpectRefused(WriteFile("run-together.txt", {runTogether}, ""), CImpotImport::kUnknownLayoutText);
    EXPECT_NE(TestUi().Boxes().back().text.find("n'en contient aucun"), std::string::npos);
    ASSERT_EQ(m_tables.GetTableCount(), 1);
    EXPECT_EQ(m_tables.GetTable(0)->GetBounds(false)->GetCount(), 1);
}

// A file that gives fewer brackets than it holds replaces no table: records
// run together on a line (their line ends lost) were read as one record and
// replaced a table of 300 brackets by one at 0.00 %, with or without the
// header before them; limits all 0 gave brackets of -0.05 a year.
TEST_F(CImpotImportTest, AFileGivingFewerBracketsThanItHoldsIsRefused)
{
    std::vector<std::string> federal = {"00GE"};
    for (int k = 1; k <= 300; ++k)
        federal.push_back(FederalRecord("GE", "A0N", 2027, k));
    ImportPath(WriteFile("tar27ge.txt", federal), 300, CImpotImport::kUncheckedEndText);
    std::string records;
    std::vector<std::string> zeros = {"00GE"};
    for (size_t i = 1; i < federal.size(); ++i) {
        records += federal[i];
        zeros.push_back(federal[i]);
        zeros.back().replace(24, 18, 18, '0');
    }
    std::string rows;
    for (int r = 1; r <= 3; ++r)
        rows += "R" + std::to_string(r) + std::string(10, ' ') + std::to_string(r) + "000" +
                std::string(28, ' ') + std::string(104, '1') + " ";
    const std::vector<std::vector<std::string>> files = {
        {records},                                      // no line end at all
        {"00GE", records},                              // the header on a line of its own
        {federal[1], federal[2], records.substr(118)},  // after records on their own lines
        {records, "99GE"},
        zeros,
        {zeros.begin() + 1, zeros.end()},  // without the header
        {GenevaHead(), rows},              // Geneva rows run together
    };
    for (size_t i = 0; i < files.size(); ++i)
        ExpectRefused(WriteFile(("fewer" + std::to_string(i) + ".txt").c_str(), files[i], i == 0 ? "" : "\n"),
                      CImpotImport::kUnknownLayoutText);
    ASSERT_EQ(m_tables.GetTableCount(), 1);
    const CImpotTable* a = Table("GE2027-A0N");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetBounds(false)->GetCount(), 300);
    // 60,000.00 a year is past the 49th bracket's (4,900.00 + 100.00) x 12
    // - 0.05 = 59,999.95: the 50th, at 5.00 %.
    EXPECT_EQ(RateAt("GE2027-A0N", 60000), Num(500));
}

// A federal file without its "00" header line (cut off, or typed from its
// records) is read as federal: its records name the canton.
TEST_F(CImpotImportTest, FederalRecordsWithoutTheirHeaderAreReadAsFederal)
{
    std::string deletion = FederalRecord("GE", "A0N", 2027, 45);
    deletion.replace(2, 2, "03");
    ImportPath(
        WriteFile("records.txt", {FederalRecord("GE", "A0N", 2027, 40), FederalRecord("GE", "A0N", 2027, 41),
                                  deletion, FederalRecord("GE", "B1N", 2027, 50), "99GE"}),
        5, CImpotImport::kUncheckedEndText);  // a closing record without its count
    EXPECT_EQ(m_tables.GetTableCount(), 2);
    const CImpotTable* a = Table("GE2027-A0N");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetOptions(), 0x0B);  // Geneva's annual model
    EXPECT_EQ(a->GetBounds(false)->GetCount(), 2);
    EXPECT_EQ(RateAt("GE2027-A0N", 50000), Num(410));  // 4,166.67 a month
    ASSERT_NE(Table("GE2027-B1N"), nullptr);
}

// A file whose first line is none of the layouts' is refused naming them,
// instead of becoming tables named after its first line's words.
TEST_F(CImpotImportTest, AFileOfNoKnownLayoutIsRefusedAndChangesNothing)
{
    m_import.ImportLines({"GEA.09", "1 2500 0 1 3"});
    // A Geneva file cut before its first line: its first row.
    const std::string genevaRow =
        "000000000" + std::string("0001200") + std::string(28, ' ') + std::string(26 * 4, '1') + " ";
    const std::vector<std::vector<std::string>> files = {
        {genevaRow, genevaRow},
        {"Tarife Quellensteuer 2027", "1 2500 0 1 3"},
        {"0000000000000000 0601GEA0N", "1 2500 0 1 3"},
    };
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string path = WriteFile(("odd" + std::to_string(i) + ".txt").c_str(), files[i]);
        ExpectRefused(path, CImpotImport::kUnknownLayoutText);
        EXPECT_NE(TestUi().Boxes().back().text.find("(00)"), std::string::npos);
    }
    ASSERT_EQ(m_tables.GetTableCount(), 1);
    EXPECT_EQ(m_tables.GetTable(0)->GetName(), "GE2009A");
    EXPECT_EQ(m_tables.GetTable(0)->GetBounds(false)->GetCount(), 1);
}

// Next year's file replaces each table in its place and keeps what the clerk
// chose for the canton in Définitions > Impôt à la source: its options and
// hours, also on a table the new file adds. Options an older import gave
// by default, without the annual model's settlement or with the last
// month's code for the whole year (Geneva's 0x5B and 0x4B), take today's;
// the last month's code a clerk ticked beside another choice of his stays.
// Its hours too: none, or Geneva's 195, become the 180 an hourly wage is
// brought to in every canton.
TEST_F(CImpotImportTest, NextYearsFileKeepsTheCantonsSettings)
{
    m_import.ImportLines(
        {"00VD", FederalRecord("VD", "A0N", 2027, 40), FederalRecord("VD", "B1N", 2027, 40)});
    CImpotSourceState clerk(m_tables);
    clerk.Select(m_tables.FindOrCreateImpotTable("VD2027-A0N"));
    clerk.SetOption(CImpotTable::kRetroactive, true);
    clerk.SetOption(CImpotTable::kWholeYearOnly, true);
    clerk.SetHours("170");
    // Older imports' Geneva and Valais tables, as they left them.
    const std::string genevaRow = "00000000000012000" + std::string(131, '0');
    m_import.ImportLines({GenevaHead(), genevaRow});
    m_import.ImportLines({"00VS", FederalRecord("VS", "A0N", 2027, 40)});
    m_import.ImportLines({"00TI", FederalRecord("TI", "A0N", 2027, 40)});
    m_import.ImportLines({"00FR", FederalRecord("FR", "A0N", 2027, 40)});
    for (const char* name : {"GE2027-A", "GE2027-B"}) {
        CImpotTable* geneva = m_tables.GetTable(m_tables.FindOrCreateImpotTable(name));
        geneva->SetOptions(0x5B);
        geneva->SetHours(Fract64(195));
    }
    CImpotTable* valais = m_tables.GetTable(m_tables.FindOrCreateImpotTable("VS2027-A0N"));
    valais->SetOptions(0x03);
    valais->SetHours(Fract64());
    m_tables.GetTable(m_tables.FindOrCreateImpotTable("TI2027-A0N"))->SetOptions(0x4B);
    m_tables.GetTable(m_tables.FindOrCreateImpotTable("FR2027-A0N"))->SetOptions(0x6B);
    const int count = m_tables.GetTableCount();

    m_import.ImportLines({"00VD", FederalRecord("VD", "A0N", 2028, 41), FederalRecord("VD", "B1N", 2028, 41),
                          FederalRecord("VD", "C0N", 2028, 41)});
    m_import.ImportLines({"00VS", FederalRecord("VS", "A0N", 2028, 41)});
    m_import.ImportLines({GenevaHead(28), genevaRow});
    m_import.ImportLines({"00TI", FederalRecord("TI", "A0N", 2028, 41)});
    m_import.ImportLines({"00FR", FederalRecord("FR", "A0N", 2028, 41)});
    EXPECT_EQ(m_tables.GetTableCount(), count + 1);  // VD's C0N
    const struct {
        const char* name;
        int32_t options;
        int64_t hours;
    } cases[] = {{"VD2028-A0N", 0x3B, 170}, {"VD2028-B1N", 0x3B, 170}, {"VD2028-C0N", 0x3B, 170},
                 {"VS2028-A0N", 0x0B, 180}, {"GE2028-A", 0x0B, 180},   {"GE2028-I8", 0x0B, 180},
                 {"TI2028-A0N", 0x0B, 180}, {"FR2028-A0N", 0x6B, 180}};
    for (const auto& c : cases) {
        const CImpotTable* t = Table(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->GetOptions(), c.options) << c.name;
        EXPECT_EQ(t->GetHours(), Fract64(c.hours)) << c.name;
    }
    EXPECT_EQ(Table("VD2027-A0N"), nullptr);
}

// A download that stopped inside a record once emptied the table that
// record starts (every income then taxed at 0.00 %) or gave it a last
// bracket of a wrong width at 0 %, under « Nombre de lignes traitées ».
// A record cut short, or a table the file leaves without a bracket, now
// refuses the whole file naming its line, and the clerk's tables stay as
// they were.
TEST_F(CImpotImportTest, AFederalFileCutShortIsRefusedNamingTheLine)
{
    ImportPath(WriteFile("tar26ge.txt", ThreeTariffsFile(2026)), 901);
    const std::vector<std::string> whole = ThreeTariffsFile(2027, false);
    const struct {
        const char* what;
        size_t line;    // the line cut, the file's last
        size_t length;  // its characters left
    } cases[] = {
        {"C2N's first record in its tariff code", 602, 8},
        {"in its date", 602, 20},
        {"in its lower limit", 602, 28},
        {"in its width", 602, 37},
        {"in its rate", 602, 56},
        {"C2N's 151st record in its width", 752, 40},
        {"in its rate", 752, 57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> cut(whole.begin(), whole.begin() + std::ptrdiff_t(c.line));
        cut.back().resize(c.length);
        ExpectRefused(WriteFile("tar27ge.txt", cut), CImpotImport::kCutLineText);
        ExpectSaid("ligne " + std::to_string(c.line) + " : elle n'a que " + std::to_string(c.length) +
                   " caract\xE8res, alors que la disposition du fichier en demande 59");
        ExpectLastYearsTables();
    }
    // C2N's limits all 0: the file would leave it without a bracket.
    std::vector<std::string> zeros = whole;
    for (size_t i = 601; i < zeros.size(); ++i)
        zeros[i].replace(24, 18, 18, '0');
    ExpectRefused(WriteFile("tar27ge.txt", zeros), CImpotImport::kNoBracketText);
    ExpectSaid("table GE2027-C2N : ses enregistrements, d\xE8s la ligne 602");
    ExpectLastYearsTables();
}

// A Geneva file cut inside a row gave the 16 codes past the cut (B09 to
// I8) that row at 0 %: it is refused naming the line. Last year's tables
// keep their 200 rows: 119,000.00 a year, above row 98's 118,800.00 and up
// to row 99's 120,000.00, at 99 tenths = 9.90 % for every code.
TEST_F(CImpotImportTest, AGenevaFileCutInARowIsRefusedNamingTheLine)
{
    ImportPath(WriteFile("ge26.txt", GenevaTariffFile(2026)), 200);
    std::vector<std::string> cut = GenevaTariffFile(2027);
    cut.resize(101);                 // its first line and 100 rows
    cut.back().resize(44 + 4 * 10);  // the rates of A to B08 left
    ExpectRefused(WriteFile("ge27.txt", cut), CImpotImport::kCutLineText);
    ExpectSaid(
        "ligne 101 : elle n'a que 84 caract\xE8res, alors que la disposition du fichier en demande 148");
    EXPECT_EQ(m_tables.GetTableCount(), 26);
    for (const char* name : {"GE2026-A", "GE2026-B09", "GE2026-B10", "GE2026-I8"}) {
        ASSERT_NE(Table(name), nullptr) << name;
        EXPECT_EQ(Table(name)->GetBounds(false)->GetCount(), 200) << name;
        EXPECT_EQ(RateAt(name, 119000), Num(990)) << name;
    }
}

// The closing record counts the file's records, its header and itself
// included: a file that lost records (C2N's last 150), holds one twice or
// lost its header is refused naming the closing record's line, and last
// year's tables stay.
TEST_F(CImpotImportTest, AClosingRecordWhoseCountDisagreesIsRefused)
{
    ImportPath(WriteFile("tar26ge.txt", ThreeTariffsFile(2026)), 901);
    const std::vector<std::string> whole = ThreeTariffsFile(2027);
    std::vector<std::string> lost = whole;
    lost.erase(lost.begin() + 751, lost.end() - 1);
    std::vector<std::string> twice = whole;
    twice.insert(twice.begin() + 1, whole[1]);
    const std::vector<std::string> headless(whole.begin() + 1, whole.end());
    const struct {
        const char* what;
        std::vector<std::string> lines;
        int held;  // the records up to the closing one, with it, on its line
    } cases[] = {
        {"records lost", lost, 752}, {"a record twice", twice, 903}, {"its header lost", headless, 901}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(WriteFile("tar27ge.txt", c.lines), CImpotImport::kEndCountText);
        const std::string held = std::to_string(c.held);
        ExpectSaid("(99), \xE0 la ligne " + held +
                   ", compte 902 enregistrements, alors que le fichier en contient " + held);
        ExpectLastYearsTables();
    }
}

// Two cantons' files joined into one: each closing record counts the
// records of its own file, from the line after the closing record before
// it. The joined file imports both; its second part cut short is refused
// naming the second closing record (line 1,054 counts 302 records where
// its part holds 152), and without its closing record its end is said
// unchecked.
TEST_F(CImpotImportTest, FilesJoinedIntoOneAreCountedEachByItsClosingRecord)
{
    std::vector<std::string> vaud = {"00VD               20261125"};
    for (int k = 1; k <= 300; ++k)
        vaud.push_back(FederalRecord("VD", "A0N", 2027, k));
    vaud.push_back(FederalClosingRecord("VD", vaud.size() + 1));
    std::vector<std::string> joined = ThreeTariffsFile(2027);
    std::vector<std::string> cut = joined;
    joined.insert(joined.end(), vaud.begin(), vaud.end());
    cut.insert(cut.end(), vaud.begin(), vaud.begin() + 151);
    cut.push_back(vaud.back());

    ImportPath(WriteFile("tar26ge.txt", ThreeTariffsFile(2026)), 901);
    ExpectRefused(WriteFile("joined.txt", cut), CImpotImport::kEndCountText);
    ExpectSaid("(99), \xE0 la ligne 1054, compte 302 enregistrements, alors que le fichier en contient 152");
    ExpectLastYearsTables();

    // The second part without its closing record: its end is not checked.
    std::vector<std::string> open = joined;
    open.pop_back();
    ImportPath(WriteFile("joined.txt", open), 1202, CImpotImport::kUncheckedEndText);
    ImportPath(WriteFile("joined.txt", joined), 1203);
    for (const char* name : {"GE2027-C2N", "VD2027-A0N"}) {
        ASSERT_NE(Table(name), nullptr) << name;
        EXPECT_EQ(Table(name)->GetBounds(false)->GetCount(), 300) << name;
    }
    EXPECT_EQ(RateAt("VD2027-A0N", 78000), Num(650));
}

// A whole file replaces last year's tables, closed by its closing record
// or without it; then the message says its end could not be checked.
TEST_F(CImpotImportTest, AWholeFederalFileImportsWithOrWithoutItsClosingRecord)
{
    ImportPath(WriteFile("tar26ge.txt", ThreeTariffsFile(2026, false)), 900, CImpotImport::kUncheckedEndText);
    EXPECT_EQ(TestUi().Boxes().back().icon, platform::Icon::Warning);
    ExpectLastYearsTables();
    ImportPath(WriteFile("tar27ge.txt", ThreeTariffsFile(2027)), 901);
    EXPECT_EQ(TestUi().Boxes().back().icon, platform::Icon::Information);
    EXPECT_EQ(m_tables.GetTableCount(), 3);
    ASSERT_NE(Table("GE2027-C2N"), nullptr);
    EXPECT_EQ(Table("GE2027-C2N")->GetBounds(false)->GetCount(), 300);
    EXPECT_EQ(RateAt("GE2027-C2N", 78000), Num(650));
    EXPECT_EQ(RateAt("GE2027-C2N", 200000), Num(1660));
}

}  // namespace
