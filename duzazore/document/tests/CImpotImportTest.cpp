#include "duzazore/document/CImpotImport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CImpotTableSlots.h"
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

class CImpotImportTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
    void TearDown() override { CLangState::Instance().Reset(); }

    // Imports a fixture, expecting the count of lines processed.
    void Import(const char* name, int lines)
    {
        TestUi().ExpectMessage(CImpotImport::kLinesDoneText);
        EXPECT_EQ(m_import.ImportImpotFile(Data(name)), 0);
        EXPECT_FALSE(TestUi().BusyCursor());  // the wait cursor is gone again
        EXPECT_EQ(TestUi().Boxes().back().text, "Nombre de lignes trait\xE9"
                                                "es : " +
                                                    std::to_string(lines));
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

    Fract64 RateAt(const std::string& table, int64_t amount, bool women = false)
    {
        Fract64 rate;
        Fract64 third;
        Table(table)->Lookup(Fract64(amount), rate, third, women);
        return rate;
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
        EXPECT_EQ(t->GetOptions(), 0x5B) << name;
        EXPECT_EQ(t->GetHours(), Fract64(195)) << name;
        EXPECT_EQ(RateAt(name, 1500), Num(125 + columns[i])) << name;
        EXPECT_EQ(RateAt(name, 2500), Num(250 + columns[i])) << name;
    }
}

TEST_F(CImpotImportTest, FederalRecords)
{
    Import("federal.txt", 7);
    const CImpotTable* a = Table("GE2009-A0N");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetOptions(), 0x03);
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

// Fribourg, Geneva, Ticino, Vaud and Valais tax on the annual model, every
// other canton on the monthly model.
TEST_F(CImpotImportTest, FederalTablesTakeTheirCantonsModel)
{
    const struct {
        const char* canton;
        int32_t options;
    } cases[] = {{"NE", 0x07}, {"BE", 0x07}, {"ZH", 0x07}, {"BS", 0x07}, {"FR", 0x03},
                 {"GE", 0x03}, {"TI", 0x03}, {"VD", 0x03}, {"VS", 0x03}};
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

    // A German clerk is offered the folder by a name that says what it holds.
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    ASSERT_TRUE(LangPush(1));
    TestUi().ExpectFileChoice(std::nullopt);
    EXPECT_EQ(m_import.ImportImpotTables(true), CImpotImport::kCancelled);
    LangPop();
    const platform::FileChoiceRequest german = TestUi().FileChoices().back();
    EXPECT_EQ(german.initialFolder, platform::DocumentsFolder() + "/Quellensteuer");
    EXPECT_EQ(german.title, "Quellensteuertarife aus einer Datei der Steuerverwaltung hinzuf\xFCgen");
}

TEST_F(CImpotImportTest, AnUnreadableFileIsReportedAndChangesNothing)
{
    m_import.ImportLines({"GEA.09", "1 2500 0 1 3"});
    const std::string folder = norvale::testing::MakeTestFolder("notafile");
    for (const std::string& path : {folder, folder + "/missing.txt"}) {
        TestUi().ExpectFileChoice(path).ExpectMessage(CImpotImport::kCannotOpenText);
        EXPECT_EQ(m_import.ImportImpotTables(true), CImpotImport::kFailed) << path;
        EXPECT_NE(TestUi().Boxes().back().text.find(path), std::string::npos);
        EXPECT_EQ(m_import.ImportImpotFile(path), 1);
        EXPECT_FALSE(TestUi().BusyCursor());
    }
    ASSERT_EQ(m_tables.GetTableCount(), 1);
    EXPECT_EQ(m_tables.GetTable(0)->GetBounds(false)->GetCount(), 1);
}

}  // namespace
