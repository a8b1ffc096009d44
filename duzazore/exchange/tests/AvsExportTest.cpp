#include "duzazore/exchange/AvsExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "duzazore/core/CNotesState.h"
#include "duzazore/exchange/CAvsExportState.h"
#include "duzazore/exchange/tests/AvsDocument.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace avstest;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestRoot;
using norvale::testing::TestUi;

std::string Join(const std::vector<std::string>& fields)
{
    std::string record;
    for (const std::string& field : fields)
        record += field;
    return record;
}

AvsEmployer Employer()
{
    return {"12345678", "BEDAT & FILS SA", "RUE DU LAC 12", "2000", "NEUCHATEL", "22", "P  "};
}

class AvsExportTest : public AvsDocumentTest {
protected:
    // Anne Muller: January and February, left on 30 June, a dotted number.
    // Paul Rochat: entered on 1 March, a number not given yet, a negative
    // declared salary in March with family allowances; April has only
    // allowances and May nothing to declare.
    void AddTwoEmployees()
    {
        CValueSet* anne = Employee(1, "Muller", "Anne", "123.45.678.901");
        Salary(*anne, 0, Fract64(5000));
        Salary(*anne, 1, Fract64(520050, 2));
        anne->SetValue(Fract64(Day(2025, 6, 30)), Field("AA4WHNKD"), -1, 0);

        CValueSet* paul = Employee(2, "Rochat", "Paul", "xxx.45.xxx.xxx");
        paul->SetValue(Fract64(Day(2025, 3, 1)), Field("1OIJPME5"), -1, 0);
        paul->SetText("07", Field("AG2YJEW5"), -1, 0);
        paul->SetText("A", Field("41FELCLK"), -1, 0);
        Salary(*paul, 2, Fract64(-300));
        paul->SetValue(Fract64(200), Field("G2JXIIUK"), 2, 0);
        paul->SetValue(Fract64(5025, 2), Field("VXY46H1T"), 2, 0);
        paul->SetValue(Fract64(80), Field("XM5PFRAL"), 2, 0);
        paul->SetValue(Fract64(123456, 2), Field("UTPTIEQH"), 2, 0);
        paul->MarkSalary(3);
        paul->SetValue(Fract64(100), Field("G2JXIIUK"), 3, 0);
        Salary(*paul, 4, Fract64(0));
    }
};

// The records worked out field by field from the file's tables.
const std::vector<std::string> kGolden = {
    Join({"00000012345678", "54", "0000", "  ", "BEDAT & FILS SA     ", std::string(20, ' '),
          "RUE DU LAC 12       ", "2000", "NEUCHATEL     ", std::string(17, ' '), "0000000"}),
    Join({"00000012345678", "54",      "0001",   "  ",   "22",  "12345678901", "MULLER Anne        ",
          "0101",           "3006",    "25",     "0001", "M",   " ",           "0005000",
          "0001",           "M",       "00000",  "100",  "   ", "P  ",         "0000000",
          "0000000",        "0000000", "0000001"}),
    Join({"00000012345678", "54",      "0002",   "  ",   "22",  "12345678901", "MULLER Anne        ",
          "0101",           "3006",    "25",     "0001", "M",   " ",           "0005200",
          "0001",           "M",       "00000",  "100",  "   ", "P  ",         "0000000",
          "0000000",        "0000000", "0000002"}),
    Join({"00000012345678", "54",      "0003",   "  ",   "07",  "00045000000", "ROCHAT Paul        ",
          "0103",           "3112",    "25",     "0001", "M",   "S",           "0000300",
          "0001",           "M",       "00000",  "080",  "   ", "A  ",         "0001234",
          "0000000",        "0025025", "0000003"}),
    // 5000 + 5200.50 - 300 = 9900.50 declared; 250.25 of allowances.
    Join({"00000012345678", "54", "9999", "  ", "25", "0000000", "00009900", std::string(27, ' '),
          "000025025", "0000003", "0000009900", std::string(25, ' '), "9999999"}),
};

TEST_F(AvsExportTest, RecordsMatchTheHandWrittenFile)
{
    CountAllowances();
    AddTwoEmployees();
    std::string text;
    std::string tooWide;
    ASSERT_TRUE(BuildAvsRecords(*doc, Employer(), text, tooWide)) << tooWide;
    std::string golden;
    for (const std::string& record : kGolden) {
        ASSERT_EQ(record.size(), size_t(kAvsRecordLength)) << record;
        golden += record + "\r\n";
    }
    EXPECT_EQ(text, golden);
}

TEST_F(AvsExportTest, AllowancesCountOnlyForADeterminantOfTheGross)
{
    AddTwoEmployees();
    std::string text;
    std::string tooWide;
    ASSERT_TRUE(BuildAvsRecords(*doc, Employer(), text, tooWide));
    const size_t record = size_t(kAvsRecordLength + 2);
    EXPECT_EQ(text.substr(3 * record + 110, 7), "0000000");
    EXPECT_EQ(text.substr(4 * record + 66, 9), "000000000");
}

TEST_F(AvsExportTest, DayMonthOfADayNumber)
{
    EXPECT_EQ(FormatDayMonth(Day(2025, 6, 30)), "3006");
    EXPECT_EQ(FormatDayMonth(Day(2025, 12, 31)), "3112");
    EXPECT_EQ(FormatDayMonth(Day(2024, 2, 29)), "2902");
}

// A wider value would shift every later field: the file is refused.
TEST_F(AvsExportTest, ValueWiderThanItsFieldStopsTheFile)
{
    CValueSet* anne = Employee(1, "Muller", "Anne", "123.45.678.901");
    Salary(*anne, 0, Fract64(10000000));
    std::string text;
    std::string tooWide;
    EXPECT_FALSE(BuildAvsRecords(*doc, Employer(), text, tooWide));
    EXPECT_EQ(tooWide, "MULLER Anne (10000000)");

    const std::string path = TestRoot() + "/large.avs";
    TestUi().ExpectFileChoice(path).ExpectMessage(kMsgAvsFieldTooWide);
    EXPECT_FALSE(WriteAvsFile(*doc, Employer()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AvsExportTest, NumberWithoutElevenDigitsIsWrittenAndNamedInTheJournal)
{
    Salary(*Employee(1, "Muller", "Anne", "756.1234.5678.97"), 0, Fract64(5000));
    const std::string path = TestRoot() + "/12345678.avs";
    std::string shown;
    TestUi().ExpectFileChoice(path).ExpectDialog(
        CNotesState::kTemplate, platform::kOk,
        [&](platform::DialogState& s) { shown = dynamic_cast<CNotesState&>(s).m_text; });
    EXPECT_TRUE(WriteAvsFile(*doc, Employer()));
    const std::string file = ReadFileBytes(path);
    ASSERT_EQ(file.size(), size_t(3 * (kAvsRecordLength + 2)));
    EXPECT_EQ(file.substr(kAvsRecordLength + 2 + 24, 11), "75612345678");
    EXPECT_NE(shown.find("MULLER Anne"), std::string::npos);
    EXPECT_NE(shown.find("756.1234.5678.97"), std::string::npos);
}

TEST_F(AvsExportTest, FileThatCannotBeWrittenGivesAMessageAndNoFile)
{
    const std::string path = TestRoot() + "/missing/12345678.avs";
    TestUi().ExpectFileChoice(path).ExpectMessage(kMsgCannotCreateFile);
    EXPECT_FALSE(WriteAvsFile(*doc, Employer()));
    EXPECT_FALSE(std::filesystem::exists(TestRoot() + "/missing"));

    TestUi().ExpectFileChoice(std::nullopt);
    EXPECT_FALSE(WriteAvsFile(*doc, Employer()));
}

// The clerk's command: the employer's data proposed, a one-character
// ventilation code refused and asked again, the changed number stored.
TEST_F(AvsExportTest, CommandAsksAgainForTheVentilationCodeAndWritesTheFile)
{
    CountAllowances();
    AddTwoEmployees();
    const std::string path = TestRoot() + "/00012345678.avs";
    TestUi()
        .ExpectDialog(CAvsExportState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          auto& state = static_cast<CAvsExportState&>(s);
                          EXPECT_EQ(state.m_number, "12345678");
                          EXPECT_EQ(state.m_name, "B\xC9"
                                                  "DAT & FILS SA");
                          EXPECT_EQ(state.m_address, "Rue du Lac 12");
                          EXPECT_EQ(state.m_postalCode, "2000");
                          EXPECT_EQ(state.m_town, "Neuch\xE2tel");
                          EXPECT_EQ(state.m_ventilation, "");
                          ASSERT_EQ(state.CategoryCodes().size(), 5u);
                          EXPECT_EQ(state.CategoryCodes()[1], "PA ");
                          EXPECT_EQ(state.CategoryCodes()[4], "A   ");
                          EXPECT_EQ(state.Description(), "Personnel d'exploitation et d'administration");
                          state.m_ventilation = "2";
                      })
        .ExpectMessage(CAvsExportState::kMsgVentilationRequired)
        .ExpectDialog(CAvsExportState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          auto& state = static_cast<CAvsExportState&>(s);
                          EXPECT_EQ(state.m_ventilation, "2");
                          state.m_ventilation = "22";
                          state.m_number = "012345678";
                          state.m_name = "BEDAT & FILS SA";
                          state.m_address = "RUE DU LAC 12";
                          state.m_town = "NEUCHATEL";
                      })
        .ExpectFileChoice(path);
    OnExporterAvs(*doc);
    EXPECT_TRUE(TestUi().Verify());
    const auto choice = TestUi().FileChoices().at(0);
    EXPECT_EQ(choice.initialFile, "012345678.avs");
    EXPECT_EQ(choice.defaultExtension, "AVS");
    std::string golden;
    for (const std::string& record : kGolden)
        golden += record + "\r\n";
    EXPECT_EQ(ReadFileBytes(path), golden);
    std::string stored;
    doc->GetCompany()->GetText(stored, Field("EVMLPU4H"), -1, 0);
    EXPECT_EQ(stored, "012345678");
    EXPECT_NE(doc->IsModified(), 0);
}

TEST_F(AvsExportTest, CancelEndsTheCommand)
{
    TestUi().ExpectDialog(CAvsExportState::kTemplate, platform::kCancel);
    OnExporterAvs(*doc);
    EXPECT_EQ(doc->IsModified(), 0);
}

}  // namespace
