// The clerk's salary import through the program's commands on a document
// made from the model: "Importation..." defines the columns (employee number
// and the monthly salary) and saves them, "Importe les salaires..." makes
// January's salaries of two employees from a tab file, "Importe les
// nouveaux n° AVS" stores the 13-digit numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "duzazore/app/ui/tests/ModelCommandsTest.h"
#include "duzazore/core/CNotesState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/exchange/CImportDefinitionState.h"
#include "duzazore/exchange/CImportDuzazoreState.h"
#include "duzazore/exchange/NewAvsNumbers.h"
#include "duzazore/exchange/SalaryImport.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

using norvale::testing::PathExists;
using norvale::testing::TestRoot;
using norvale::testing::WriteFileBytes;

// Both tests start from the document built here, whose two employees carry the numbers and old AVS
// numbers that the import files below use in their first column. Each test scripts the answers to
// the windows a command opens, hands command and script to Run, and checks the document in Run's
// last argument.
class ImportCommandsTest : public ModelCommandsTest {
protected:
    void SetUp() override
    {
        ModelCommandsTest::SetUp();
        MakeDocument([](CDuzazoreDoc& doc) {
            for (const auto& [number, surname, firstName, avs] :
                 {std::tuple{1, "Muller", "Anne", "123.45.678.901"},
                  std::tuple{2, "Rochat", "Paul", "987.65.432.109"}}) {
                // The order of this list matters: the tests read Muller at index 0 and Rochat at
                // index 1.
                CValueSet* e = docbuild::AddEmployee(doc, number, surname, firstName);
                e->SetText(avs, rub::SpecialFieldId(rub::kSpecialOldAvs), -1, 0);
            }
        });
    }
};

// The definition command must run first, since the salary import reads its file by the columns
// defined there.
TEST_F(ImportCommandsTest, ClerkImportsJanuarySalariesFromATabFile)
{
    const std::string definition = TestRoot() + "/salaires.ifs6";
    platform::ScriptedUi define;
    define
        .ExpectDialog(CImportDefinitionState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          auto& state = static_cast<CImportDefinitionState&>(s);
                          ASSERT_TRUE(state.Columns().empty());
                          EXPECT_EQ(state.PutKey(0), 0);  // the employee number
                          const auto& fields = state.Fields();
                          // The salary item is looked up by its text, so its place in the list may
                          // change. The check against end() must come before the subtraction,
                          // which would otherwise give an index past the list.
                          const auto salary = std::find_if(fields.begin(), fields.end(), [](const auto& e) {
                              return e.text.find("Salaire mensuel") != std::string::npos;
                          });
                          ASSERT_NE(salary, fields.end());
                          EXPECT_EQ(state.PutField(int(salary - fields.begin())), 1);
                          // Saving asks for a file while the dialog is still open, so the script
                          // has the dialog first and the file choice after it.
                          state.SaveImportDefinition();
                      })
        .ExpectFileChoice(definition);
    const std::string file = TestRoot() + "/janvier.txt";
    // The columns stand in the order defined above, key then salary: the first line gives employee
    // 1 a salary of 5000.
    WriteFileBytes(file, "1\t5000\r\n2\t6000\r\n");
    platform::ScriptedUi import;
    import
        .ExpectDialog(CImportDuzazoreState::kTemplate, platform::kOk,
                      [&file](platform::DialogState& s) {
                          auto& state = static_cast<CImportDuzazoreState&>(s);
    // Periods count from 0, so this is January, the month HasSalary(0) checks below. The path is
    // set directly in the state, so this script has no file choice.
    state.m_period = 0;
    state.m_path = file;
})
        .ExpectMessageText("2 salaires ont \xE9t\xE9 import\xE9s.");
Run({{kCmdImportDefinition, &define}, {kCmdImportSalaries, &import}}, [](CDuzazoreDoc& doc) {
    EXPECT_EQ(doc.GetSettings().importColumns.size(), 2u);
    // Net = salary - AVS/AI/APG 5.3% - AC 1.1% (AANP at 0%, no LPP or
    // sickness fund): 5000 - 265 - 55 = 4680; 6000 - 318 - 66 = 5616.
    const std::pair<const char*, Fract64> nets[] = {{"MULLER Anne", Fract64(4680)},
                                                    {"ROCHAT Paul", Fract64(5616)}};
    ASSERT_EQ(doc.GetEmployeeCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.GetEmployeeName(i), nets[i].first);
        EXPECT_TRUE(doc.GetEmployee(i)->HasSalary(0));
        Fract64 net;
        std::string text;
        doc.GetMonthSalaryText(i, 0, net, text);
        EXPECT_EQ(net, nets[i].second) << text;
    }
    EXPECT_TRUE(doc.IsModified());
});
// The two columns found in the settings do not show that a file was written; this does.
EXPECT_TRUE(PathExists(definition));
}

TEST_F(ImportCommandsTest, ClerkImportsTheNewAvsNumbers)
{
    const std::string file = TestRoot() + "/nouveaux-avs.txt";
    // Each line pairs an old number, the same as one stored in SetUp, with the new one.
    WriteFileBytes(file, "123.45.678.901\t756.1234.5678.97\tMULLER ANNE\tF\t12.04.1980\n"
                         "987.65.432.109\t756.9217.0769.85\tROCHAT PAUL\tM\t03.01.1975\n");
    std::string journal;
    platform::ScriptedUi script;
    // The notes are copied out while their window's state is at hand, to be searched after Run.
    script.ExpectFileChoice(file).ExpectDialog(
        CNotesState::kTemplate, platform::kOk,
        [&journal](platform::DialogState& s) { journal = static_cast<CNotesState&>(s).m_text; });
    Run({{kCmdImportNewAvs, &script}}, [](CDuzazoreDoc& doc) {
        std::string number;
        doc.GetEmployee(0)->GetText(number, rub::SpecialFieldId(rub::kSpecialNewAvs), -1, 0);
        EXPECT_EQ(number, "756.1234.5678.97");
        EXPECT_TRUE(doc.IsModified());
    });
    // The journal is in Cp1252, where \xE9 is é. A hex escape takes in any hex digits that follow
    // it, so a letter from a to f right after one would need the literal split.
    EXPECT_NE(journal.find("756.1234.5678.97 a \xE9t\xE9 import\xE9 pour l'employ\xE9 1 MULLER Anne"),
              std::string::npos);
    EXPECT_NE(journal.find("756.9217.0769.85 a \xE9t\xE9 import\xE9 pour l'employ\xE9 2 ROCHAT Paul"),
              std::string::npos);
}

}  // namespace
