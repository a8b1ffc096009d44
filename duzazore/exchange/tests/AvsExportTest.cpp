#include "duzazore/exchange/AvsExport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "duzazore/core/CNotesState.h"
#include "duzazore/core/CLangState.h"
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
    // Paul Rochat: entered on 1 March, no 13-digit number, a negative
    // declared salary in March with family allowances; April has only
    // allowances and May nothing to declare.
    void AddTwoEmployees()
    {
        CValueSet* anne = Employee(1, "Muller", "Anne", "756.1234.5678.97");
        Salary(*anne, 0, Fract64(5000));
        Salary(*anne, 1, Fract64(520050, 2));
        anne->SetValue(Fract64(Day(2025, 6, 30)), Field("AA4WHNKD"), -1, 0);

        CValueSet* paul = Employee(2, "Rochat", "Paul", "", "xxx.45.xxx.xxx");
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
    Join({"00000012345678",
          "54",
          "0001",
          "  ",
          "22",
          "7561234567897",
          "MULLER Anne      ",
          "0101",
          "3006",
          "25",
          "0001",
          "M",
          " ",
          "0005000",
          "0001",
          "M",
          "00000",
          "100",
          "   ",
          "P  ",
          "0000000",
          "0000000",
          "0000000",
          "0000001"}),
    Join({"00000012345678",
          "54",
          "0002",
          "  ",
          "22",
          "7561234567897",
          "MULLER Anne      ",
          "0101",
          "3006",
          "25",
          "0001",
          "M",
          " ",
          "0005200",
          "0001",
          "M",
          "00000",
          "100",
          "   ",
          "P  ",
          "0000000",
          "0000000",
          "0000000",
          "0000002"}),
    Join({"00000012345678",
          "54",
          "0003",
          "  ",
          "07",
          "0000000000000",
          "ROCHAT Paul      ",
          "0103",
          "3112",
          "25",
          "0001",
          "M",
          "S",
          "0000300",
          "0001",
          "M",
          "00000",
          "080",
          "   ",
          "A  ",
          "0001234",
          "0000000",
          "0025025",
          "0000003"}),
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

// The file of a large staff walks the employee list once, not from its head
// for each employee.
TEST_F(AvsExportTest, FileOfALargeStaffWalksTheEmployeeListOnce)
{
    const int count = 2000;
    for (int number = 1; number <= count; ++number)
        Salary(*Employee(number, "Muller", "Anne", "756.1234.5678.97"), 0, Fract64(5000));
    const uint64_t before = doc->GetEmployeeLookupSteps();
    std::string text;
    std::string tooWide;
    ASSERT_TRUE(BuildAvsRecords(*doc, Employer(), text, tooWide)) << tooWide;
    EXPECT_EQ(text.size(), size_t(count + 2) * (kAvsRecordLength + 2));
    EXPECT_LE(doc->GetEmployeeLookupSteps() - before, uint64_t(count));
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

// The trailer's totals add the declared amounts themselves: 4,224.87 +
// 3,520.73 + 2,816.58 = 10,562.18, written 10,562, while the records carry
// their whole francs (4,224 + 3,520 + 2,816 = 10,560); an employer number
// typed with a point keeps its digits.
TEST_F(AvsExportTest, TrailerAddsTheDeclaredAmountsAndTheEmployerNumberIsDigits)
{
    CValueSet* luca = Employee(1, "Keller", "Luca", "756.5554.4433.36");
    Salary(*luca, 0, Fract64(422487, 2));
    Salary(*luca, 1, Fract64(352073, 2));
    Salary(*luca, 7, Fract64(281658, 2));
    AvsEmployer employer = Employer();
    employer.number = "123.456";
    std::string text;
    std::string tooWide;
    ASSERT_TRUE(BuildAvsRecords(*doc, employer, text, tooWide)) << tooWide;
    const size_t record = size_t(kAvsRecordLength + 2);
    ASSERT_EQ(text.size(), 5 * record);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(text.substr(i * record, 14), "00000000123456") << i;
    EXPECT_EQ(text.substr(1 * record + 70, 7), "0004224");
    EXPECT_EQ(text.substr(2 * record + 70, 7), "0003520");
    EXPECT_EQ(text.substr(3 * record + 70, 7), "0002816");
    EXPECT_EQ(text.substr(4 * record + 31, 8), "00010562");
    EXPECT_EQ(text.substr(4 * record + 82, 10), "0000010562");
}

// A wider value would shift every later field: the file is refused.
TEST_F(AvsExportTest, ValueWiderThanItsFieldStopsTheFile)
{
    CValueSet* anne = Employee(1, "Muller", "Anne", "756.1234.5678.97");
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

// The file numbers its employee records in four digits: a year of 9,999
// records is written, one more is refused whole with the count and the
// bound, and no employee is named as if a value of theirs were too wide.
TEST_F(AvsExportTest, MoreRecordsThanTheFileNumbersAreRefusedWithTheirCount)
{
    constexpr int kPeriods = 54;
    CValueSet* last = nullptr;
    for (int e = 0; e <= 185; ++e) {
        last = Employee(e + 1, "Muller", "Anne", "756.1234.5678.97");
        for (int period = 0; period < (e < 185 ? kPeriods : 9); ++period)
            Salary(*last, period, Fract64(1000));
    }
    std::string text;
    std::string tooWide;
    int64_t records = 0;
    ASSERT_TRUE(BuildAvsRecords(*doc, Employer(), text, tooWide, &records)) << tooWide;
    EXPECT_EQ(records, kAvsMaxRecords);
    const size_t record = size_t(kAvsRecordLength + 2);
    EXPECT_EQ(text.substr(size_t(kAvsMaxRecords) * record + 16, 4), "9999");
    EXPECT_EQ(text.size(), size_t(kAvsMaxRecords + 2) * record);

    Salary(*last, 9, Fract64(1000));
    EXPECT_FALSE(BuildAvsRecords(*doc, Employer(), text, tooWide, &records));
    EXPECT_EQ(tooWide, "");
    EXPECT_EQ(records, kAvsMaxRecords + 1);

    const std::string path = TestRoot() + "/12345678.avs";
    TestUi().ExpectFileChoice(path).ExpectMessage(kMsgAvsTooManyRecords);
    EXPECT_FALSE(WriteAvsFile(*doc, Employer()));
    EXPECT_FALSE(std::filesystem::exists(path));
    const std::string shown = TestUi().Boxes().back().text;
    EXPECT_NE(shown.find("10000 enregistrements"), std::string::npos) << shown;
    EXPECT_NE(shown.find("au plus 9999"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("MULLER"), std::string::npos) << shown;
}

// The fund reads only its personnel codes: a category typed that is none of
// them is named in the journal under its employee, and the file carries it
// as typed; a code is not named.
TEST_F(AvsExportTest, CategoryThatIsNoneOfTheFundsCodesIsNamedInTheJournal)
{
    CValueSet* anne = Employee(1, "Muller", "Anne", "756.1234.5678.97");
    anne->SetText("Direction", Field("41FELCLK"), -1, 0);
    Salary(*anne, 0, Fract64(5000));
    CValueSet* paul = Employee(2, "Rochat", "Paul", "756.1234.5678.97");
    paul->SetText("PA", Field("41FELCLK"), -1, 0);
    Salary(*paul, 0, Fract64(4000));
    const std::string path = TestRoot() + "/12345678.avs";
    std::string shown;
    TestUi().ExpectFileChoice(path).ExpectDialog(
        CNotesState::kTemplate, platform::kOk,
        [&](platform::DialogState& s) { shown = dynamic_cast<CNotesState&>(s).m_text; });
    EXPECT_TRUE(WriteAvsFile(*doc, Employer()));
    EXPECT_NE(
        shown.find("MULLER Anne :\r\n  La cat\xE9gorie de personnel \xAB Direction \xBB n'est pas un code de "
                   "la caisse AVS : P, PA, TA, CFA, A."),
        std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("ROCHAT"), std::string::npos) << shown;
    const std::string text = ReadFileBytes(path);
    const size_t record = size_t(kAvsRecordLength + 2);
    EXPECT_EQ(text.substr(record + 93, 3), "Dir");
    EXPECT_EQ(text.substr(2 * record + 93, 3), "PA ");
}

// Each employee's 13-digit number, never the old one; a number missing or
// with a wrong check digit is written as zeros and named in the journal.
TEST_F(AvsExportTest, ThirteenDigitNumberIsWrittenAndAMissingOneNamedInTheJournal)
{
    Salary(*Employee(1, "Muller", "Anne", "756 1234 5678 97", "123.45.678.901"), 0, Fract64(5000));
    Salary(*Employee(2, "Rochat", "Paul", "756.1234.5678.98"), 0, Fract64(4000));
    Salary(*Employee(3, "Zbinden", "Eva", "", "123.45.678.901"), 0, Fract64(3000));
    const std::string path = TestRoot() + "/12345678.avs";
    std::string shown;
    TestUi().ExpectFileChoice(path).ExpectDialog(
        CNotesState::kTemplate, platform::kOk,
        [&](platform::DialogState& s) { shown = dynamic_cast<CNotesState&>(s).m_text; });
    const mode_t umaskBefore = umask(022);
    EXPECT_TRUE(WriteAvsFile(*doc, Employer()));
    umask(umaskBefore);
    // The salaries of every employee: as private as the payroll file.
    struct stat st { };
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string file = ReadFileBytes(path);
    const size_t record = size_t(kAvsRecordLength + 2);
    ASSERT_EQ(file.size(), 5 * record);
    const char* const numbers[] = {"7561234567897", "0000000000000", "0000000000000"};
    const char* const names[] = {"MULLER Anne      ", "ROCHAT Paul      ", "ZBINDEN Eva      "};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(file.substr((i + 1) * record + 24, 13), numbers[i]) << i;
        EXPECT_EQ(file.substr((i + 1) * record + 37, 17), names[i]) << i;
        EXPECT_EQ(file.substr((i + 1) * record + 54, 8), "01013112") << i;
    }
    EXPECT_EQ(shown.find("MULLER Anne"), std::string::npos);
    EXPECT_NE(shown.find("ROCHAT Paul"), std::string::npos);
    EXPECT_NE(shown.find("756.1234.5678.98"), std::string::npos);
    EXPECT_NE(shown.find("ZBINDEN Eva"), std::string::npos);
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
        .ExpectFileChoice(path)
        .ExpectDialog(CNotesState::kTemplate, platform::kOk);  // Paul has no 13-digit number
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

// A company whose data is not declared apart: the dialog proposes its own
// name and address; what the clerk changes is declared and proposed again.
TEST_F(AvsExportTest, EmployerDataComesFromTheCompanyAndIsKeptForTheNextExport)
{
    CValueSet& company = *doc->GetCompany();
    for (const char* item : {"WV3LWYXT", "DNAKVHE3", "BMPB1A2T", "KSUJHLHK"})
        company.SetText("", Field(item), -1, 0);
    company.SetText("Boulangerie du Lac SA", Value(41), -1, 0);
    company.SetText("Rue du Port 3\r\nCase postale 7", Value(42), -1, 0);
    company.SetText("1003", Value(43), -1, 0);
    company.SetText("Lausanne", Value(44), -1, 0);
    const std::string path = TestRoot() + "/12345678.avs";
    TestUi()
        .ExpectDialog(CAvsExportState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          auto& state = static_cast<CAvsExportState&>(s);
                          EXPECT_EQ(state.m_name, "BOULANGERIE DU LAC SA");
                          EXPECT_EQ(state.m_address, "Rue du Port 3");
                          EXPECT_EQ(state.m_postalCode, "1003");
                          EXPECT_EQ(state.m_town, "Lausanne");
                          EXPECT_EQ(state.m_number, "12345678");
                          state.m_ventilation = "01";
                          state.m_number = "7001234";
                          state.m_address = "Quai du Port 3";
                      })
        // The name's 21 characters are one more than the file keeps.
        .ExpectMessageText("\"BOULANGERIE DU LAC SA\" -> \"BOULANGERIE DU LAC S\"", platform::kYes)
        .ExpectFileChoice(path)
        .ExpectDialog(CAvsExportState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
            auto& state = static_cast<CAvsExportState&>(s);
            EXPECT_EQ(state.m_ventilation, "01");
            EXPECT_EQ(state.m_number, "7001234");
            EXPECT_EQ(state.m_name, "BOULANGERIE DU LAC SA");
            EXPECT_EQ(state.m_address, "Quai du Port 3");
        });
    OnExporterAvs(*doc);
    OnExporterAvs(*doc);
    EXPECT_TRUE(TestUi().Verify());
    // Only the changed values were declared; the address keeps its second line.
    std::string text;
    company.GetText(text, Field("DNAKVHE3"), -1, 0);
    EXPECT_EQ(text, "Quai du Port 3\r\nCase postale 7");
    company.GetText(text, Field("WV3LWYXT"), -1, 0);
    EXPECT_EQ(text, "");
    company.GetText(text, Value(42), -1, 0);
    EXPECT_EQ(text, "Rue du Port 3\r\nCase postale 7");
    EXPECT_NE(doc->IsModified(), 0);
}

// A declared address longer than the file's 20 characters: the clerk is
// told what the file keeps, may go back and shorten it herself, and the
// address she typed is never replaced by its shortened form.
TEST_F(AvsExportTest, LongAddressIsShortenedOnlyInTheFileAndSaidSo)
{
    CValueSet& company = *doc->GetCompany();
    const std::string address = "Chemin des Grands-Vignobles 121";  // 31 characters
    company.SetText(address, Field("DNAKVHE3"), -1, 0);
    company.SetText("01", Field("VENTAVSD"), -1, 0);  // the code kept: nothing to store
    const std::string path = TestRoot() + "/12345678.avs";
    const auto keepsWholeAddress = [&](platform::DialogState& s) {
        auto& state = static_cast<CAvsExportState&>(s);
        EXPECT_EQ(state.m_address, address);
        state.m_ventilation = "01";
    };
    TestUi()
        .ExpectDialog(CAvsExportState::kTemplate, platform::kOk, keepsWholeAddress)
        .ExpectMessageText("Adresse : \"Chemin des Grands-Vignobles 121\" -> \"Chemin des Grands-Vi\"",
                           platform::kNo)
        .ExpectDialog(CAvsExportState::kTemplate, platform::kOk, keepsWholeAddress)
        .ExpectMessage(CAvsExportState::kMsgTextsShortened, platform::kYes)
        .ExpectFileChoice(path);
    OnExporterAvs(*doc);
    EXPECT_TRUE(TestUi().Verify());
    // The header's address field (positions 63 to 82) holds the first 20.
    EXPECT_EQ(ReadFileBytes(path).substr(62, 20), "Chemin des Grands-Vi");
    std::string stored;
    company.GetText(stored, Field("DNAKVHE3"), -1, 0);
    EXPECT_EQ(stored, address);
    EXPECT_EQ(doc->IsModified(), 0);
    // Texts within their fields ask nothing.
    CAvsExportState fitting(*doc);
    fitting.m_address = "Rue du Lac 12";
    EXPECT_EQ(fitting.ShortenedTexts(), "");
}

// The company's default code is proposed; one of another length stored in
// the file is shown as it is and refused like a typed one. The records carry
// an employee's own code only when it has two characters.
TEST_F(AvsExportTest, StoredVentilationCodeIsProposedAndAnOwnTwoCharacterCodeWins)
{
    CValueSet& company = *doc->GetCompany();
    company.SetText("221", Field("VENTAVSD"), -1, 0);
    const char* const ownCodes[] = {"07", "7", "", "123"};
    int number = 0;
    for (const char* own : ownCodes) {
        CValueSet* set = Employee(++number, "Muller", "Anne", "756.1234.5678.97");
        set->SetText(own, Field("AG2YJEW5"), -1, 0);
        Salary(*set, 0, Fract64(5000));
    }
    const std::string path = TestRoot() + "/12345678.avs";
    TestUi()
        .ExpectDialog(CAvsExportState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          EXPECT_EQ(static_cast<CAvsExportState&>(s).m_ventilation, "221");
                      })
        .ExpectMessage(CAvsExportState::kMsgVentilationRequired)
        .ExpectDialog(CAvsExportState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) { static_cast<CAvsExportState&>(s).m_ventilation = "31"; })
        .ExpectFileChoice(path);
    OnExporterAvs(*doc);
    EXPECT_TRUE(TestUi().Verify());
    const std::string file = ReadFileBytes(path);
    const size_t record = size_t(kAvsRecordLength + 2);
    ASSERT_EQ(file.size(), 6 * record);
    const char* const written[] = {"07", "31", "31", "31"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(file.substr((i + 1) * record + 22, 2), written[i]) << ownCodes[i];
    std::string stored;
    company.GetText(stored, Field("VENTAVSD"), -1, 0);
    EXPECT_EQ(stored, "31");
    EXPECT_NE(doc->IsModified(), 0);
}

// The message says what the code takes.
TEST_F(AvsExportTest, VentilationCodeMessageSaysItTakesTwoCharacters)
{
    EXPECT_NE(LangString(CAvsExportState::kMsgVentilationRequired).find("deux caract\xE8res"),
              std::string::npos);
}

TEST_F(AvsExportTest, CancelEndsTheCommand)
{
    TestUi().ExpectDialog(CAvsExportState::kTemplate, platform::kCancel);
    OnExporterAvs(*doc);
    EXPECT_EQ(doc->IsModified(), 0);
}

}  // namespace
