// The clerk's exports through the program's commands on a document made
// from the model: "Exporter..." with the model's "Salaires AVS" into a file
// of a folder, and "Exporter AVS (caisse 22)".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

// The supplied model writes the selected employee's fields one after the
// other, without separators: the texts (number, surname, first name); the
// dates and amounts are numbers, empty without a salary in January.
TEST_F(ExportCommandsTest, ClerkExportsTheAvsSalariesIntoAFile)
{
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
    EXPECT_EQ(ReadFileBytes(folder + "/avs-janvier.txt"), "756.1234.5678.97MullerAnne\r\n");
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].text, "1 lignes ont \xE9t\xE9 export\xE9"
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

}  // namespace
