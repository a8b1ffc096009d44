#include "duzazore/exchange/SalaryExchangeFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/exchange/CComptaDuzazoreState.h"
#include "duzazore/exchange/PostingCommands.h"
#include "duzazore/exchange/UnpostedAmounts.h"
#include "duzazore/exchange/tests/PostingDocument.h"
#include "kestrom/CAskIfSaveState.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace posttest;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestRoot;
using norvale::testing::TestUi;

class SalaryExchangeFileTest : public PostingDocumentTest {
protected:
    void SetUp() override
    {
        PostingDocumentTest::SetUp();
        Item(kAvs).SetModeCompta(Value(kAvs), kPostGroups);
        folder = TestRoot() + "/compta";
        std::filesystem::create_directories(folder);
        doc->GetSettings().accountingLink = 0;
        doc->GetSettings().postingText = folder;
        doc->GetSettings().docSetting = 1;
        doc->SetCurrentEmployeePeriod(0, 3);
        storage = std::make_unique<CDocumentStorage>(*doc);
    }
    void TearDown() override
    {
        storage.reset();
        PostingDocumentTest::TearDown();
    }

    // The dialog of the command, proposing the end of the current month
    // (April): the month, dated 31 January 2024.
    void ExpectPostingDialog(int period = 0)
    {
        TestUi().ExpectDialog(CComptaDuzazoreState::kTemplate, platform::kOk,
                              [period](platform::DialogState& s) {
                                  auto& d = static_cast<CComptaDuzazoreState&>(s);
                                  EXPECT_EQ(d.m_dateText, "30.04.2024");
                                  d.SetPeriod(period);
                                  d.m_dateText = "31.1";
                                  d.OnOK();
                              });
    }
    void Run() { OnComptabiliser(*doc, *storage); }
    void ExpectSaveQuestion() { TestUi().ExpectDialog(CAskIfSaveState::kTemplate, platform::kNo); }
    std::string File(int number = 1) const { return folder + "/sal0000" + std::to_string(number) + ".txt"; }

    std::string folder;
    std::unique_ptr<CDocumentStorage> storage;
};

// Labels of summed lines: a blank for a mixed batch, the group's name for a
// batch of one group, the name of a single employee.
const char* const kGolden =
    "31.01.2024\t5000\t...\tS-1\tSalaires  \t5'000.  \t0.00\t0.000000\t0\t0\t0\t0\t\t\t\r\n"
    "31.01.2024\t...\t2270\tS-1\tAVS Atelier\t185.50\t0.00\t0.000000\t0\t0\t0\t0\t\t\t\r\n"
    "31.01.2024\t...\t2270\tS-1\tAVS ROCHAT Paul\t79.50\t0.00\t0.000000\t0\t0\t0\t0\t\t\t\r\n"
    "31.01.2024\t5700\t2270\tS-1\tAVS employeur  \t265.  \t0.00\t0.000000\t0\t0\t0\t0\t\t\t\r\n"
    "31.01.2024\t...\t1020\tS-1\tNet MULLER Anne\t1'234.50\t0.00\t0.000000\t0\t0\t0\t0\t\t\t\r\n"
    "31.01.2024\t...\t1020\tS-1\tNet ROCHAT Paul\t1'000.  \t0.00\t0.000000\t0\t0\t0\t0\t\t\t\r\n"
    "31.01.2024\t...\t1020\tS-1\tNet ZBINDEN Eva\t1'000.  \t0.00\t0.000000\t0\t0\t0\t0\t\t\t\r\n";

TEST_F(SalaryExchangeFileTest, ClerkWritesTheMonthsFile)
{
    ExpectPostingDialog();
    ExpectSaveQuestion();
    TestUi().ExpectMessageText("7 \xE9"
                               "critures");
    Run();
    EXPECT_EQ(ReadFileBytes(File()), kGolden);
    EXPECT_EQ(doc->GetSettings().docSetting, 2);
    EXPECT_EQ(doc->GetSettings().lastPosting, "S-1");
    EXPECT_EQ(doc->GetCurrentPeriod(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Posted(i), "1/1");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// A benefit in kind and its deduction made by the clerk without accounts are
// named before anything is posted, with their amounts; the clerk stops to
// give them accounts, or posts knowingly without them.
TEST_F(SalaryExchangeFileTest, AmountsWithoutAnAccountAreNamedBeforePosting)
{
    AddItem(*doc, 21, rub::kIndemnite, rub::kModeNumerique, "Avantage voiture");
    AddItem(*doc, 31, rub::kDeduction, rub::kModeNumerique, "Retenue voiture");
    for (const uint16_t n : {21, 31})
        Employee(0).SetValue(Fract64(405), Value(n), 0, 0);
    ExpectPostingDialog();
    TestUi().ExpectMessageText("\nAvantage voiture : 405.00\nRetenue voiture : 405.00\n", platform::kNo);
    Run();
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(Posted(0), "-/-");

    ExpectPostingDialog();
    TestUi().ExpectMessage(41342, platform::kYes);
    ExpectSaveQuestion();
    TestUi().ExpectMessage(42166);
    Run();
    EXPECT_EQ(ReadFileBytes(File()), kGolden);
    EXPECT_EQ(Posted(0), "1/1");
}

// An amount with one account says which side lacks one, and the message
// says that "..." leaves that side to the multiple entry's counterpart.
TEST_F(SalaryExchangeFileTest, AmountWithOneAccountNamesTheMissingSide)
{
    AddItem(*doc, 21, rub::kIndemnite, rub::kModeNumerique, "Avantage voiture");
    AddItem(*doc, 31, rub::kDeduction, rub::kModeNumerique, "Retenue voiture");
    doc->GetRubriqueTable()->FindByNumber(21)->SetCompteCredit(Value(21), "2000");
    doc->GetRubriqueTable()->FindByNumber(31)->SetCompteDebit(Value(31), "5000");
    for (const uint16_t n : {21, 31})
        Employee(0).SetValue(Fract64(405), Value(n), 0, 0);
    ExpectPostingDialog();
    TestUi().ExpectMessageText("\nAvantage voiture : 405.00 (sans compte au d\xE9"
                               "bit)\n"
                               "Retenue voiture : 405.00 (sans compte au cr\xE9"
                               "dit)\n",
                               platform::kNo);
    Run();
    EXPECT_TRUE(TestUi().Verify());
    const std::string text = LangString(kMsgUnpostedAmounts);
    EXPECT_NE(text.find("\xAB ... \xBB"), std::string::npos) << text;
    EXPECT_NE(text.find("D\xE9"
                        "finitions > Comptabilisation..."),
              std::string::npos)
        << text;
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// An existing file of that number is replaced only when the user says so.
TEST_F(SalaryExchangeFileTest, ExistingFileIsKeptUnlessReplaced)
{
    norvale::testing::WriteFileBytes(File(), "ancien");
    ExpectPostingDialog();
    TestUi().ExpectMessage(42168, platform::kNo);
    Run();
    EXPECT_EQ(ReadFileBytes(File()), "ancien");
    EXPECT_EQ(doc->GetSettings().docSetting, 1);
    EXPECT_EQ(Posted(0), "-/-");

    ExpectPostingDialog();
    TestUi().ExpectMessage(42168, platform::kYes);
    ExpectSaveQuestion();
    TestUi().ExpectMessage(42166);
    Run();
    EXPECT_EQ(ReadFileBytes(File()), kGolden);
    EXPECT_EQ(doc->GetSettings().docSetting, 2);
}

// A month without a salary to post: nothing blocked, no file, the number
// kept, and the user told there was nothing new.
TEST_F(SalaryExchangeFileTest, NoLineLeavesNoFileAndBlocksNothing)
{
    for (int i = 0; i < 3; ++i)
        Employee(i).MarkSalary(1);
    ExpectPostingDialog(1);
    TestUi().ExpectMessage(42169);
    Run();
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 0);
    EXPECT_EQ(doc->GetSettings().docSetting, 1);
    EXPECT_EQ(Posted(0, 1), "-/-");
}

TEST_F(SalaryExchangeFileTest, UnwritableFolderFailsWithoutStamping)
{
    doc->GetSettings().postingText = folder + "/absent";
    ExpectPostingDialog();
    TestUi().ExpectMessage(41022);
    Run();
    EXPECT_EQ(doc->GetSettings().docSetting, 1);
    EXPECT_EQ(Posted(0), "-/-");
    EXPECT_EQ(doc->GetCurrentPeriod(), 3);
}

// With the posting link and no posting library, the user is told and
// nothing is posted; the piece number of the run is kept.
TEST_F(SalaryExchangeFileTest, WithoutThePostingLibraryNothingIsPosted)
{
    doc->GetSettings().accountingLink = 1;
    CDocumentContext::Get().postingLibrary = &CPostingLibrary::OpenAbsent;
    ExpectPostingDialog();
    TestUi().ExpectMessage(42167);
    Run();
    EXPECT_EQ(doc->GetSettings().lastPosting, "S-1");
    EXPECT_EQ(Posted(0), "-/-");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 0);
}

TEST(ExchangeFileName, JoinsTheFolderOnce)
{
    EXPECT_EQ(BuildExchangeFileName("/compta", 7), "/compta/sal00007.txt");
    EXPECT_EQ(BuildExchangeFileName("/compta/", 12345), "/compta/sal12345.txt");
    EXPECT_EQ(BuildExchangeFileName("C:\\compta\\", 1), "C:\\compta\\sal00001.txt");
    EXPECT_EQ(ExchangeFileNumber(0), 1);
    EXPECT_EQ(ExchangeFileNumber(32767), 32767);
    EXPECT_EQ(NextExchangeFileNumber(32767), 1);
}

}  // namespace
