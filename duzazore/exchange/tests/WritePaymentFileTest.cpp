/*
 * Checks how payment orders are written to a file, by two routes. Without a transfer component the
 * user chooses the file in a dialog and a message reports the total; with one, the component names
 * the file and is then asked to list the payments. On both routes the tests check the result, the
 * bytes on disk and the marks on the orders, which may change only when the writing succeeds.
 */
#include "duzazore/exchange/WritePaymentFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "duzazore/exchange/tests/PaymentDocument.h"
#include "duzazore/exchange/tests/RecordingBridge.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace paytest;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestUi;
using norvale::testing::WriteFileBytes;

class WritePaymentFileTest : public PaymentDocumentTest {
protected:
    std::string path = norvale::testing::TestRoot() + "/DTALSV.DTA";
    CPayerData payer = Payer();
    CDTAList list = Orders(0);
    bool allWritten = false;

    // The list and allWritten are passed by reference and keep their state between calls, so a
    // second Write sees which orders the first one has marked.
    int Write(PaymentKind kind)
    {
        return WritePaymentFile(*doc, payer, list, kind, processing, 0, "BEDAT", allWritten);
    }
    const int32_t processing = Day(2025, 1, 27);
};

TEST_F(WritePaymentFileTest, ChosenFileGetsTheRecordsAndTheOrdersAreWritten)
{
    // Turns the last order into a postal one, leaving three for the DTA file. The total drops from
    // 14'284.50 to 11'534.50, the 2'750 of that order.
    list.GetAt(3).dta = 0;
    list.GetAt(3).opae = 1;
    TestUi().ExpectFileChoice(path).ExpectMessage(42155);
    ASSERT_EQ(Write(PaymentKind::Dta), 0);
    const platform::FileChoiceRequest choice = TestUi().FileChoices().at(0);
    EXPECT_EQ(choice.initialFile, "DTALSV.DTA");
    EXPECT_EQ(choice.defaultExtension, "DTA");
    EXPECT_TRUE(choice.save && choice.overwritePrompt);
    // The message says where the file went.
    EXPECT_EQ(TestUi().Boxes().at(0).text,
              "Tobrin Rozizuze a g\xE9n\xE9r\xE9 3 ordres de paiement.\nPour un total de CHF 11'534.50.\n"
              "Fichier : " +
                  path);
    // The expected bytes are those of all four orders, so only the beginning can be compared here.
    // The transfer test compares the whole file.
    EXPECT_EQ(ReadFileBytes(path).substr(0, 130), ExpectedDta().substr(0, 130));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetAt(i).link, CDTAObject::kWrittenDta) << i;
        EXPECT_EQ(list.GetAt(i).dta, 0) << i;
    }
    EXPECT_FALSE(allWritten);  // the postal order is left

    // The postal file's proposed name loses its point.
    TestUi().ExpectFileChoice(norvale::testing::TestRoot() + "/PTTCRIA.").ExpectMessage(42155);
    ASSERT_EQ(Write(PaymentKind::Opae), 0);
    EXPECT_EQ(TestUi().FileChoices().at(1).initialFile, "PTTCRIA.");
    EXPECT_EQ(TestUi().FileChoices().at(1).defaultExtension, "SOG");
    // The chosen path ends with a point, but the file on disk has none.
    EXPECT_TRUE(PathExists(norvale::testing::TestRoot() + "/PTTCRIA"));
    EXPECT_EQ(list.GetAt(3).link, CDTAObject::kWrittenOpae);
    EXPECT_TRUE(allWritten);
}

// The total is said as a clerk writes it: whole francs with their ".00".
TEST_F(WritePaymentFileTest, TheMessageWritesAWholeTotalWithItsCents)
{
    // The three zero amounts keep the total at exactly 6'084, a number without cents.
    for (int i = 0; i < 4; ++i)
        list.GetAt(i).amount = Fract64(i == 0 ? 6084 : 0);
    TestUi().ExpectFileChoice(path).ExpectMessage(42155);
    ASSERT_EQ(Write(PaymentKind::Dta), 0);
    const std::string text = TestUi().Boxes().at(0).text;
    EXPECT_NE(text.find("Pour un total de CHF 6'084.00.\n"), std::string::npos) << text;
}

TEST_F(WritePaymentFileTest, CancelChangesNothing)
{
    // No choice stands for a cancelled dialog. Its result is -1, distinct from the 1 of a failed
    // write.
    TestUi().ExpectFileChoice(std::nullopt);
    EXPECT_EQ(Write(PaymentKind::Dta), -1);
    EXPECT_FALSE(PathExists(path));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.GetAt(i).dta, 1) << i;
}

// The system refuses the write past a few bytes: the earlier file stays, the
// orders keep their marks.
TEST_F(WritePaymentFileTest, FailedWriteKeepsTheEarlierFile)
{
    // The earlier file must be written before the limit is lowered, since the limit applies to the
    // whole process.
    WriteFileBytes(path, "earlier file, not sent yet");
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error instead and the code under test can handle it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowers only the soft limit; the hard one is untouched, so the old value can be set again
    // without privileges.
    small.rlim_cur = 200;
    setrlimit(RLIMIT_FSIZE, &small);
    TestUi().ExpectFileChoice(path).ExpectMessage(41022).ExpectMessage(41023);
    const int result = Write(PaymentKind::Dta);
    // Restored before the checks, so that neither their output nor later tests run under the small
    // limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ReadFileBytes(path), "earlier file, not sent yet");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.GetAt(i).dta, 1) << i;
        EXPECT_EQ(list.GetAt(i).link, 0) << i;
    }
}

TEST_F(WritePaymentFileTest, NothingToWriteFails)
{
    for (int i = 0; i < 4; ++i)
        list.GetAt(i).dta = 0;
    // The dialog still comes first; the lack of orders is reported after the choice, and no empty
    // file is left behind.
    TestUi().ExpectFileChoice(path).ExpectMessage(41023);
    EXPECT_EQ(Write(PaymentKind::Dta), 1);
    EXPECT_FALSE(PathExists(path));
}

TEST_F(WritePaymentFileTest, TransferComponentNamesAndListsTheFile)
{
    // While this object exists Write goes through the component, so no file choice or message is
    // expected.
    RecordingBridge bridge;
    bridge.newFile = norvale::testing::TestRoot() + "/out/0001.DTA";
    // The folder has to exist before the payment file and its .info companion can be created in
    // it.
    mkdir((norvale::testing::TestRoot() + "/out").c_str(), 0700);
    doc->ChangePathName("/data/salaires 2025.sal");
    ASSERT_EQ(Write(PaymentKind::Dta), 0);
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{
                                "GetClearing 100 ''",
                                "GetNewFile CH93 0076 2011 6238 5295 7 duzazore .DTA",
                                "ListPayments " + bridge.newFile + " 6",
                            }));
    EXPECT_EQ(ReadFileBytes(bridge.newFile), ExpectedDta());
    EXPECT_EQ(ReadFileBytes(bridge.newFile + ".info"),
              "[INFO]\r\nFichier : /data/salaires 2025.sal\r\nP\xE9riode = " + doc->GetPeriodName(0) +
                  ", date des paiements = 27.01.2025\r\n4 ordres de paiement, pour un total de 14'284.50 "
                  "Frs.\r\n\r\n");
    EXPECT_EQ(list.GetAt(0).link, CDTAObject::kWrittenDta);

    // The component's answer is the result; the orders stay unwritten unless
    // it is 0.
    list = Orders(1);
    // Fresh orders and an empty call list separate this second run from the first, whose orders
    // are already marked written.
    bridge.calls.clear();
    bridge.newFile = norvale::testing::TestRoot() + "/out/0002.OPAE";
    bridge.listResult = 2;
    EXPECT_EQ(Write(PaymentKind::Opae), 2);
    EXPECT_EQ(bridge.calls.at(1), "GetNewFile 10-12345-2 duzazore .OPAE");
    EXPECT_EQ(bridge.calls.at(2), "ListPayments " + bridge.newFile + " 5");
    EXPECT_EQ(list.GetAt(0).opae, 1);
}

TEST_F(WritePaymentFileTest, WithoutPaymentContractTheUserChoosesTheFile)
{
    RecordingBridge bridge;
    // A clearing of -1 sends Write back to the dialog after that single call to the component. The
    // -1 returned below comes from the cancelled dialog.
    bridge.clearing = -1;
    TestUi().ExpectFileChoice(std::nullopt);
    EXPECT_EQ(Write(PaymentKind::Dta), -1);
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"GetClearing 100 ''"}));
}

}  // namespace
