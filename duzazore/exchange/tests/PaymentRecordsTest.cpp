/*
 * Runs the record writers over the fixture's payer and orders and compares the result with the
 * expected texts, then checks skipping, failures, the OPAE running number and the rounding of
 * amounts. DTA and OPAE tests share one fixture class under two alias names. The running number
 * lives both in the payer and in common data, outside the output text, so the tests about it look
 * at both or set them first.
 */
#include "duzazore/exchange/PaymentRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duzazore/exchange/OpaeRecords.h"
#include "duzazore/exchange/PaymentFields.h"
#include "duzazore/exchange/tests/PaymentOrdersFixture.h"
#include "kestrom/CommonData.h"

namespace {

using namespace paytest;

using DtaFileTest = PaymentFileTest;

TEST_F(DtaFileTest, FourOrdersFieldByField)
{
    CPayerData payer = Payer();
    std::string out;
    int count = 0;
    Fract64 total;
    ASSERT_EQ(WritePaymentRecords(payer, Orders(0), PaymentKind::Dta, out, kSender, processing, count, total),
              0);

    const std::string expected = ExpectedDta();
    EXPECT_EQ(out, expected);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(total, Fract64(1428450, 2));
    // Steps from record to record, so a record of the wrong width shows up with the offset of the
    // first line end out of place.
    for (size_t at = 0; at < out.size(); at += 130)
        EXPECT_EQ(out.substr(at + 128, 2), "\r\n") << at;
}

TEST_F(DtaFileTest, SkipsUnmarkedAndZeroOrdersAndFailsAnEmptyList)
{
    CPayerData payer = Payer();
    CDTAList list = Orders(0);
    // Order 1 loses its mark and order 2 its amount, which leaves 4800.00 + 2750.00 = 7550.00.
    // Entry numbers count the orders written, not their places in the list.
    list.GetAt(0).dta = 0;
    list.GetAt(1).amount = Fract64(0);
    std::string out;
    int count = 0;
    Fract64 total;
    ASSERT_EQ(WritePaymentRecords(payer, list, PaymentKind::Dta, out, kSender, processing, count, total), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(total, Fract64(755000, 2));
    EXPECT_EQ(out.substr(43, 5), "00001");  // the first order written is entry 1
    // The last 130 bytes are the total record; after two orders it is entry 3.
    EXPECT_EQ(out.substr(out.size() - 130 + 43, 5), "00003");

    // A list with no orders fails with 1, whereas skipped orders do not make the run fail.
    EXPECT_EQ(
        WritePaymentRecords(payer, CDTAList(), PaymentKind::Dta, out, kSender, processing, count, total), 1);
}

using OpaeFileTest = PaymentFileTest;

TEST_F(OpaeFileTest, FourOrdersFieldByField)
{
    CPayerData payer = Payer();
    std::string out;
    int count = 0;
    Fract64 total;
    ASSERT_EQ(WritePaymentRecords(payer, Orders(1), PaymentKind::Opae, out, "", processing, count, total), 0);

    const std::string expected = ExpectedOpae();
    EXPECT_EQ(out, expected);
    EXPECT_EQ(count, 4);
    for (size_t at = 0; at < out.size(); at += 702)
        EXPECT_EQ(out.substr(at + 700, 2), "\r\n") << at;
    // The number kept is one below the number in the file: the header says 02, and 1 is stored.
    EXPECT_EQ(payer.runningNumber, 1);
    EXPECT_STREQ(GetCommonData(kOpaeNumberKey, kOpaeNumberFile).c_str(), "1");
}

TEST_F(OpaeFileTest, FailsWithoutPayerPostalAccountOrBankClearing)
{
    std::string out;
    int count = 0;
    Fract64 total;
    CPayerData payer = Payer();
    // Only the last digit differs from the valid account, so its check digit no longer fits. The
    // run must fail before it puts anything into the text.
    payer.postalAccount = "10-12345-3";
    EXPECT_EQ(WritePaymentRecords(payer, Orders(1), PaymentKind::Opae, out, "", processing, count, total), 1);
    EXPECT_EQ(out, "");

    payer = Payer();
    CDTAList list = Orders(1);
    // The first order is paid to an IBAN and needs the clearing number. The fourth one has none
    // either and passes, because its account is postal.
    list.GetAt(0).clearing.clear();
    EXPECT_EQ(WritePaymentRecords(payer, list, PaymentKind::Opae, out, "", processing, count, total), 1);
}

TEST_F(OpaeFileTest, RunningNumber)
{
    // The stored number counts from 0 to 98 and the file shows one more, 01 to 99. Stored 97
    // becomes 98 and gives "99"; stored 98 wraps to 0 and gives "01". An empty, unreadable or too
    // large stored text falls back on the payer's number: "99" with 3 in memory becomes 4 and
    // gives "05".
    struct Case {
        const char* stored;
        int inMemory;
        const char* inFile;
        const char* storedAfter;
    } cases[] = {{"97", 0, "99", "98"}, {"98", 0, "01", "0"}, {"", 0, "02", "1"},
                 {"", 5, "07", "6"},    {"x", 98, "01", "0"}, {"99", 3, "05", "4"}};
    for (const Case& c : cases) {
        SetCommonData(kOpaeNumberKey, c.stored, kOpaeNumberFile);
        CPayerData payer = Payer();
        payer.runningNumber = c.inMemory;
        std::string out;
        ASSERT_EQ(WriteOpaeHeader(payer, out, processing), 0);
        EXPECT_EQ(out.substr(33, 2), c.inFile) << c.stored;
        EXPECT_STREQ(GetCommonData(kOpaeNumberKey, kOpaeNumberFile).c_str(), c.storedAfter) << c.stored;
    }
    // Two files of one command follow each other.
    SetCommonData(kOpaeNumberKey, "", kOpaeNumberFile);
    CPayerData payer = Payer();
    std::string first, second;
    // The first call stores 1 and the second goes on from there, so the files get 02 and 03.
    WriteOpaeHeader(payer, first, processing);
    WriteOpaeHeader(payer, second, processing);
    EXPECT_EQ(first.substr(33, 2), "02");
    EXPECT_EQ(second.substr(33, 2), "03");
}

TEST(PaymentFieldsTest, Amounts)
{
    // DTA amounts have a decimal comma and no filling, OPAE amounts are 13 digits of centimes. A
    // half centime goes up: 1234.565 gives 1234,57.
    struct Case {
        Fract64 amount;
        const char* dta;
        const char* opae;
    } cases[] = {
        {Fract64(1500), "1500,00", "0000000150000"},       {Fract64(5, 1), "0,50", "0000000000050"},
        {Fract64(1250, 2), "12,50", "0000000001250"},      {Fract64(1234567, 3), "1234,57", "0000000123457"},
        {Fract64(1234565, 3), "1234,57", "0000000123457"}, {Fract64(0), "0,00", "0000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DtaAmount(c.amount), c.dta) << c.dta;
        EXPECT_EQ(OpaeAmount(c.amount), c.opae) << c.dta;
    }
    // Below zero the half is rounded away from zero, so -2.005 gives -2,01 and not -2,00.
    EXPECT_EQ(DtaAmount(Fract64(-2005, 3)), "-2,01");
}

TEST(PaymentFieldsTest, TotalIsTheSumOfTheRoundedOrders)
{
    CDTAList list;
    // Marked for DTA alone, so the OPAE count must stay 0.
    for (int64_t thousandths : {1234567, 1005, 2005}) {
        CDTAObject order;
        order.amount = Fract64(thousandths, 3);
        order.dta = 1;
        list.Add(order);
    }
    int dtaCount = 0, opaeCount = 0;
    Fract64 dtaTotal, opaeTotal;
    list.GetTotals(dtaCount, dtaTotal, opaeCount, opaeTotal);
    // 1234.57 + 1.01 + 2.01, where the exact sum 1237.577 would give 1237.58.
    EXPECT_EQ(dtaCount, 3);
    EXPECT_EQ(dtaTotal, Fract64(123759, 2));
    EXPECT_EQ(opaeCount, 0);
}

}  // namespace
