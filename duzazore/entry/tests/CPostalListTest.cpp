// The postal list read from the directory of Swiss localities shipped with
// the program, and from small files of the tests.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "duzazore/entry/CPostalList.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

namespace {

// The list shipped beside the program, as the build copies it.
const std::string kShipped = platform::ProgramFolder() + "/resources/salaires";

int CountLines(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

std::string WriteList(const std::string& content)
{
    const std::string folder = platform::PrivateTempFolder();
    std::ofstream(folder + "/" + CPostalList::kFileName, std::ios::binary) << content;
    return folder;
}

TEST(CPostalListTest, LookupsInTheShippedList)
{
    CPostalList list(kShipped);
    std::string out;
    // The whole directory: every postal code of every locality, the main
    // towns' own codes included.
    ASSERT_EQ(list.Load(), 0);
    EXPECT_EQ(list.GetEntries().size(), 4120u);
    EXPECT_EQ(list.FindByCode("1000", out), 1);
    EXPECT_EQ(out, "1000  VD  Lausanne\n");
    EXPECT_EQ(list.FindByCode("1004", out), 1);
    EXPECT_EQ(out, "1004  VD  Lausanne\n");
    EXPECT_EQ(list.FindByCode("9490", out), 1);
    EXPECT_EQ(out, "9490  FL  Vaduz\n");
    EXPECT_EQ(list.FindByCode("100", out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(list.FindByCode("8000", out), 1);
    EXPECT_EQ(out, "8000  ZH  Z\xFCrich\n");
    // One code, three localities.
    EXPECT_EQ(list.FindByCode("6900", out), 3);
    EXPECT_EQ(out, "6900  TI  Lugano\n6900  TI  Massagno\n6900  TI  Paradiso\n");
    EXPECT_EQ(list.FindByCode("9658", out), 1);
    EXPECT_EQ(out, "9658  SG  Wildhaus\n");
    // Geneva's eleven codes and the three towns whose names hold it.
    EXPECT_EQ(list.FindByTown("geneve", out), 14);
    EXPECT_NE(out.find("1200  GE  Gen\xE8ve\n"), std::string::npos);
    EXPECT_NE(out.find("1209  GE  Gen\xE8ve\n"), std::string::npos);
    EXPECT_NE(out.find("2206  NE  Les Geneveys-sur-Coffrane\n"), std::string::npos);
    EXPECT_EQ(list.FindByTown("st-imier", out), 1);
    EXPECT_EQ(out, "2610  BE  St-Imier\n");
    // One character looks nothing up.
    EXPECT_EQ(list.FindByTown("L", out), 0);
    EXPECT_EQ(list.FindByCode("1", out), 0);
}

TEST(CPostalListTest, ChosenEntryGivesCodeCantonAndTown)
{
    const CPostalList::Choice c = CPostalList::SplitEntry("2610  BE  St-Imier");
    EXPECT_EQ(c.code, "2610");
    EXPECT_EQ(c.canton, "BE");
    EXPECT_EQ(c.town, "St-Imier");
    const CPostalList::Choice shortOne = CPostalList::SplitEntry("12");
    EXPECT_EQ(shortOne.code, "12");
    EXPECT_EQ(shortOne.canton, "");
    EXPECT_EQ(shortOne.town, "");
}

TEST(CPostalListTest, LinesOfTheFile)
{
    struct Case {
        const char* line;
        const char* entry;
    } cases[] = {
        {"1\t10\t3000\t00\tBern\tBern\tBE", "3000  BE  Bern"},
        {"1\t80\t3001\t00\tBern\tBern\tBE", ""},
        {"1\t10\t3000\t\t\tBern\tB", "3000  B  Bern"},  // a short canton fills what it holds
        {"1\t10\t3000\t\t\t\t", "3000    "},
        {"3000 Bern", "3000 Bern"},
        {"a\tb", "a\tb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPostalList::EntryOfLine(c.line), c.entry) << c.line;
}

TEST(CPostalListTest, FileRules)
{
    // Lines past 99 characters lose their rest, empty lines are skipped, CR
    // LF and LF both end a line.
    const std::string longTown(120, 'x');
    CPostalList list(WriteList("1\t10\t3000\t00\tB\t" + longTown + "\tBE\r\n\r\n\n3000 Autre\n"));
    ASSERT_EQ(list.Load(), 0);
    ASSERT_EQ(list.GetEntries().size(), 2u);
    EXPECT_EQ(list.GetEntries()[1], "3000 Autre");
    EXPECT_EQ(list.GetEntries()[0].size(), 99u);

    CPostalList missing(platform::PrivateTempFolder() + "/none");
    std::string out = "old";
    EXPECT_EQ(missing.Load(), 1);
    EXPECT_EQ(missing.FindByCode("3000", out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(CPostalList("").Load(), 1);
}

TEST(CPostalListTest, TooManyTownsOfferNone)
{
    std::string content;
    for (int i = 0; i < 502; ++i)
        content += "1\t10\t" + std::to_string(1000 + i) + "\t\t\tVille\tVD\n";
    CPostalList list(WriteList(content));
    std::string out;
    EXPECT_EQ(list.FindByTown("ville", out), 0);
    EXPECT_EQ(out, "");
    CPostalList fewer(WriteList(content.substr(0, content.rfind("1\t10"))));
    EXPECT_EQ(fewer.FindByTown("VILLE", out), 501);
    EXPECT_EQ(CountLines(out), 501);
}

TEST(CPostalListTest, NormalisedText)
{
    EXPECT_EQ(CPostalList::Normalise("Gen\xE8ve-Ville \xC9"), "geneve ville \xC9");
    EXPECT_EQ(CPostalList::Normalise("\xE0\xE2\xE4\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB\xFC"),
              "aaaeeeeiioouuu");
}

}  // namespace
