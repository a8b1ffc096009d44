// The clerk's exports through the program's commands on a document made
// from the model: "Exporter..." with the model's "Salaires AVS" into a file
// of a folder, and "Exporter AVS (caisse 22)".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "duzazore/app/ui/tests/ModelCommandsTest.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/exchange/AvsExport.h"
#include "duzazore/exchange/CAvsExportState.h"
#include "duzazore/exchange/CExportChoiceState.h"
#include "duzazore/exchange/ExportWithModel.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

using norvale::testing::ReadFileBytes;
using norvale::testing::TestRoot;

class ExportCommandsTest : public ModelCommandsTest {
protected:
    void SetUp() override
    {
        ModelCommandsTest::SetUp();
        MakeDocument([](CDuzazoreDoc& doc) {
            CValueSet* anne = docbuild::AddEmployee(doc, 1, "Muller", "Anne");
            anne->SetFromText("756.1234.5678.97", Field(doc, "NOASSURE", rub::kValeur), -1, 0, false);
            anne->SetFromText("1.3.2025", Field(doc, "1OIJPME5", rub::kValeur), -1, 0, false);
            docbuild::AddEmployee(doc, 2, "Rochat", "Paul");
            doc.GetCompany()->SetFromText("12.345.678", Field(doc, "EVMLPU4H", rub::kEValeur), -1, 0, false);
        });
    }
};

// The supplied model writes a heading and one line per employee, the
// values separated by semicolons and the texts quoted, as a spreadsheet
// reads them: the month chosen, the AVS number, the names, the dates and
// the AVS and AC wages and deductions of each employee's January.
TEST_F(ExportCommandsTest, ClerkExportsTheAvsSalariesIntoAFile)
{
    MakeDocument([](CDuzazoreDoc& doc) {
        // January 2025, the employees engaged since 2019.
        doc.GetPeriods().ShiftPeriodsToYear(2025);
        const char* const names[3][2] = {{"Muller", "Anne"}, {"Rochat", "Paul"}, {"Zbinden", "Eva"}};
        for (int e = 0; e < 3; ++e) {
            CValueSet* set = docbuild::AddEmployee(doc, e + 1, names[e][0], names[e][1]);
            set->SetValue(Fract64(e == 1 ? 0 : 1), rub::SpecialFieldId(rub::kSpecialSex), -1, 0);
            set->SetFromText("14.5.1980", rub::SpecialFieldId(rub::kSpecialBirthDate), -1, 0, false);
            set->SetFromText("1.3.2019", Field(doc, "1OIJPME5", rub::kValeur), -1, 0, false);
            set->SetValue(Fract64(5000 + 500 * e), Field(doc, "SALMENSD", rub::kValeur), -1, 0);
            set->MarkSalary(0);
        }
        doc.GetEmployee(0)->SetFromText("756.1234.5678.97", Field(doc, "NOASSURE", rub::kValeur), -1, 0,
                                        false);
        doc.LinkEmployeesToGroups();
        doc.CalculatePeriodAll(0, 15, CValueSet::CalcMode::IgnoreLock);
    });
    const std::string folder = TestRoot() + "/exports";
    std::filesystem::create_directories(folder);
    platform::ScriptedUi script;
    script
        .ExpectDialog(CExportChoiceState::kTemplate, platform::kOk,
                      [&folder](platform::DialogState& s) {
                          auto& c = static_cast<CExportChoiceState&>(s);
                          ASSERT_EQ(c.ModelCount(), 1);
                          EXPECT_EQ(c.ListText(0), "Salaires AVS (mod\xE8le)");
                          c.Select(0);
                          c.m_period = 0;
                          c.SetClipboard(false);
                          c.AddFolder(folder);
                          c.TypeFileName("avs-janvier.txt");
                          EXPECT_TRUE(c.ExportEnabled());
                      })
        .ExpectMessage(kMsgLinesExported);
    Run({{kCmdExport, &script}});
    std::vector<std::vector<std::string>> lines;
    std::istringstream file(ReadFileBytes(folder + "/avs-janvier.txt"));
    for (std::string line; std::getline(file, line);) {
        ASSERT_TRUE(!line.empty() && line.back() == '\r') << line;
        line.pop_back();
        std::vector<std::string>& cells = lines.emplace_back();
        std::istringstream values(line + ";");
        for (std::string cell; std::getline(values, cell, ';');)
            cells.push_back(cell);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0][0], "Mois courant");
    EXPECT_EQ(lines[0][2], "Nom");
    for (const auto& cells : lines)
        EXPECT_EQ(cells.size(), 10u);
    const std::vector<std::string> muller = {"\"Janvier\"", "\"756.1234.5678.97\"", "\"Muller\"",
                                             "\"Anne\"",    "01.03.2019",           ""};
    EXPECT_EQ(std::vector<std::string>(lines[1].begin(), lines[1].begin() + 6), muller);
    for (int e = 0; e < 3; ++e) {
        EXPECT_EQ(lines[size_t(e) + 1][2], std::string("\"") +
                                               (e == 0   ? "Muller"
                                                : e == 1 ? "Rochat"
                                                         : "Zbinden") +
                                               "\"");
        EXPECT_EQ(lines[size_t(e) + 1][6], std::to_string(5000 + 500 * e) + ".00") << e;  // the AVS wage
        EXPECT_FALSE(lines[size_t(e) + 1][8].empty()) << e;                               // the AVS deduction
    }
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "4 lignes ont \xE9t\xE9 export\xE9"
                                      "es.");
}

// Without a salary declared, the file holds the employer and the totals.
TEST_F(ExportCommandsTest, ClerkWritesTheAvsFile)
{
    const std::string file = TestRoot() + "/12345678.avs";
    platform::ScriptedUi script;
    script
        .ExpectDialog(CAvsExportState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          auto& state = static_cast<CAvsExportState&>(s);
                          EXPECT_EQ(state.m_number, "12345678");
                          state.m_ventilation = "22";
                      })
        .ExpectFileChoice(file);
    Run({{kCmdExportAvs, &script}});
    const std::string text = ReadFileBytes(file);
    ASSERT_EQ(text.size(), size_t(2 * (kAvsRecordLength + 2)));
    EXPECT_EQ(text.substr(0, 20), "00000012345678540000");
    EXPECT_EQ(text.substr(kAvsRecordLength + 2, 20), "00000012345678549999");
}

// The default ventilation code typed at one export is proposed at the next,
// after the file was saved and opened again; a file made before the model
// kept it gets the company's row on opening. An employee's own two-character
// code still wins in the records.
TEST_F(ExportCommandsTest, VentilationCodeIsKeptInTheFileForTheNextExport)
{
    MakeDocument([](CDuzazoreDoc& doc) {
        doc.GetPeriods().ShiftPeriodsToYear(2025);
        const char* const people[2][3] = {{"Muller", "Anne", "756.1234.5678.97"},
                                          {"Rochat", "Paul", "756.5554.4433.36"}};
        for (int e = 0; e < 2; ++e) {
            CValueSet* set = docbuild::AddEmployee(doc, e + 1, people[e][0], people[e][1]);
            set->SetValue(Fract64(1), rub::SpecialFieldId(rub::kSpecialSex), -1, 0);
            set->SetFromText("14.5.1980", rub::SpecialFieldId(rub::kSpecialBirthDate), -1, 0, false);
            set->SetFromText("1.3.2019", Field(doc, "1OIJPME5", rub::kValeur), -1, 0, false);
            set->SetFromText(people[e][2], Field(doc, "NOASSURE", rub::kValeur), -1, 0, false);
            set->SetValue(Fract64(5000), Field(doc, "SALMENSD", rub::kValeur), -1, 0);
            set->MarkSalary(0);
        }
        doc.GetEmployee(1)->SetText("07", Field(doc, "AG2YJEW5", rub::kValeur), -1, 0);
        doc.GetCompany()->SetFromText("12.345.678", Field(doc, "EVMLPU4H", rub::kEValeur), -1, 0, false);
        doc.LinkEmployeesToGroups();
        doc.CalculatePeriodAll(0, 15, CValueSet::CalcMode::IgnoreLock);
        // A file older than the row: the item goes with its values, as the
        // item editor removes one.
        delete doc.GetRubriqueTable()->FindById("VENTAVSD");
        for (CValueSet* chain : {doc.GetEmployees(), doc.GetGroups(), doc.GetCompany()})
            chain->RebindToTable(doc.GetRubriqueTable());
    });
    const std::string file = TestRoot() + "/12345678.avs";
    const auto exportWith = [&file](const std::string& shown, const std::string& typed) {
        auto script = std::make_unique<platform::ScriptedUi>();
        script
            ->ExpectDialog(CAvsExportState::kTemplate, platform::kOk,
                           [shown, typed](platform::DialogState& s) {
                               auto& state = static_cast<CAvsExportState&>(s);
                               EXPECT_EQ(state.m_ventilation, shown);
                               state.m_ventilation = typed;
                           })
            .ExpectFileChoice(file);
        return script;
    };
    const auto first = exportWith("", "22");
    platform::ScriptedUi save;
    Run({{kCmdExportAvs, first.get()}, {57603, &save}}, [](CDuzazoreDoc& doc) {
        EXPECT_NE(doc.GetRubriqueTable()->FindById("VENTAVSD"), nullptr);
        EXPECT_EQ(doc.IsModified(), 0);
    });
    const auto second = exportWith("22", "22");
    Run({{kCmdExportAvs, second.get()}}, [](CDuzazoreDoc& doc) { EXPECT_EQ(doc.IsModified(), 0); });
    const std::string text = ReadFileBytes(file);
    const size_t record = size_t(kAvsRecordLength + 2);
    ASSERT_EQ(text.size(), 4 * record);
    EXPECT_EQ(text.substr(record + 22, 15), "227561234567897");      // Anne: the default code
    EXPECT_EQ(text.substr(2 * record + 22, 15), "077565554443336");  // Paul: his own
}

}  // namespace
