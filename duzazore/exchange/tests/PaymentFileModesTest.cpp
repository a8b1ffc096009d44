// Payment files name the employees with their accounts and net pay: a new
// one (and the e-transfer component's ".info" beside it) is as private as a
// new payroll file, whatever the umask; one that exists keeps its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>

#include "duzazore/exchange/WritePaymentFile.h"
#include "duzazore/exchange/tests/PaymentDocument.h"
#include "duzazore/exchange/tests/RecordingBridge.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace paytest;
using norvale::testing::TestUi;

mode_t PaymentModeOf(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class PaymentFileModesTest : public PaymentDocumentTest {
protected:
    int Write(PaymentKind kind)
    {
        CPayerData payer = Payer();
        CDTAList list = Orders(kind == PaymentKind::Dta ? 0 : 1);
        bool allWritten = false;
        const mode_t umaskBefore = umask(022);
        const int result =
            WritePaymentFile(*doc, payer, list, kind, Day(2025, 1, 27), 0, "BEDAT", allWritten);
        umask(umaskBefore);
        return result;
    }
};

TEST_F(PaymentFileModesTest, NewPaymentFilesArePrivateAndSharedOnlyInAGroupFolder)
{
    const std::string chosen = norvale::testing::TestRoot() + "/DTALSV.DTA";
    TestUi().ExpectFileChoice(chosen).ExpectMessage(42155);
    ASSERT_EQ(Write(PaymentKind::Dta), 0);
    EXPECT_EQ(PaymentModeOf(chosen), 0600u);
    // A file written again keeps the mode its owner gave it.
    ASSERT_EQ(chmod(chosen.c_str(), 0640), 0);
    TestUi().ExpectFileChoice(chosen).ExpectMessage(42155);
    ASSERT_EQ(Write(PaymentKind::Dta), 0);
    EXPECT_EQ(PaymentModeOf(chosen), 0640u);

    const std::string shared = norvale::testing::MakeTestFolder("shared");
    ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
    RecordingBridge bridge;
    for (const auto& [name, kind] :
         {std::pair{"/0001.DTA", PaymentKind::Dta}, {"/0002.OPAE", PaymentKind::Opae}}) {
        SCOPED_TRACE(name);
        bridge.newFile = shared + name;
        ASSERT_EQ(Write(kind), 0);
        EXPECT_EQ(PaymentModeOf(bridge.newFile), 0660u);
        EXPECT_EQ(PaymentModeOf(bridge.newFile + ".info"), 0660u);
    }
}

}  // namespace
