/*
 * Checks what the engine makes of the lines written to it, one pending entry for each line it
 * accepts. Faults in accounts, amounts, dates or analytic codes are recorded in the entry and in
 * the engine's status, while the write itself still succeeds; a cancelled question is what stops
 * the writing. Lines sharing a group flag other than 0 form an explicit multiple entry, and
 * unflagged lines with one empty side are grouped by the engine itself. The balance of a group is
 * judged when it closes, through a later line or CloseMultipleEntry.
 */
#include <gtest/gtest.h>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/tests/EngineFixture.h"
#include "testsupport/TestUi.h"

namespace {

using namespace dalvo;
using namespace dalvo::testing;
using norvale::testing::TestUi;

const Day kJan31 = D(31, 1, 2024);

using CPostingEngineWriteTest = EngineTest;

TEST_F(CPostingEngineWriteTest, SimpleEntriesAreCheckedAgainstThePlan)
{
    struct Case {
        const char* debit;
        const char* credit;
        const char* amount;
        int error;
        const char* debitAfter;
    };
    // The accounts 4000 and 4001 are missing from the plan, while 1090 is known but may not be
    // posted to. Text after the account number is cut off, and an amount too large to hold gives
    // the same error as one that is no number.
    const Case cases[] = {
        {"5000", "1020", "6'000.  ", 0, "5000"},
        {"1020 Banque", "5000", "1", 0, "1020"},
        {"4000", "1020", "1", kDebitUnknown, "4000"},
        {"5000", "4000", "1", kCreditUnknown, "5000"},
        {"4001", "4000", "1", kBothAccountsUnknown, "4001"},
        {"1090", "1020", "1", kDebitForbidden, "1090"},
        {"1020", "1090", "1", kCreditForbidden, "1020"},
        {"5000", "5000", "1", kSameAccount, "5000"},
        {"5000", "1020", "abc", kNoAmount, "5000"},
        {"5000", "1020", "99999999999999999999", kNoAmount, "5000"},
    };
    for (const Case& c : cases) {
        // A faulty entry is still accepted and kept, so the caller goes on writing and the faults
        // are reported together later.
        EXPECT_EQ(Write(kJan31, c.debit, c.credit, c.amount), kDone) << c.debit << "/" << c.credit;
        const CPostingEntry& e = *engine.Pending().back();
        EXPECT_EQ(e.error, c.error) << c.debit << "/" << c.credit;
        EXPECT_EQ(e.debit, c.debitAfter);
        EXPECT_EQ(e.fullDebit, c.debitAfter);
        EXPECT_EQ(e.groupNumber, 0);
    }
    // Amounts are whole numbers with five decimals: 6000 x 100000 = 600000000.
    EXPECT_EQ(Entry(0).amount, 600000000);
    EXPECT_EQ(Entry(0).amountText, "6'000.00");
    EXPECT_EQ(Entry(0).series, 1);
    EXPECT_EQ(Entry(0).targetKey, 1);
    EXPECT_EQ(Entry(1).uniqueNumber, Entry(0).uniqueNumber + 1);
    // Faulty entries are counted too, so all ten cases appear here.
    EXPECT_EQ(engine.Slot(0).newEntries, int(std::size(cases)));
    // The status keeps the last error.
    EXPECT_EQ(engine.Status(), kNoAmount);
}

TEST_F(CPostingEngineWriteTest, StatusGoesFromNothingNewToTheLastError)
{
    EXPECT_EQ(engine.Status(), kNothingNew);
    Write(kJan31, "5000", "1020", "1");
    EXPECT_EQ(engine.Status(), kDone);
    Write(kJan31, "5000", "4000", "1");
    Write(kJan31, "5000", "1020", "1");
    // The correct entry written last does not clear the error of the one before it.
    EXPECT_EQ(engine.Status(), kCreditUnknown);
}

TEST_F(CPostingEngineWriteTest, TextsLoseTabsAndLineEndsAndCodesAreLimited)
{
    PostingLine line;
    line.date = kJan31;
    line.debit = "5000";
    line.credit = "1020";
    // Entries are saved as lines with tabs between the fields, so a tab or line end kept in a text
    // would shift or split them. One blank replaces each such character, hence the two blanks for
    // the carriage return and line feed below.
    line.piece = "S\t1";
    line.label = "Salaire\r\njanvier";
    line.amount = "10";
    // The part after the second bar becomes the amount, 12.5 x 100000 = 1250000; the code keeps
    // the first two parts and the bar, without the blanks around the bars.
    line.vat = "IP | 7.6 | 12.5";
    line.currency = "EUR|100";
    line.analytic = "Admin:1'000.00";
    line.period = "2024-01";
    const int16_t codes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    line.codes = codes;
    // An entry holds ten codes at most: 12 is cut to 10, and -1 counts as none.
    line.codeCount = 12;
    engine.Write(line);
    line.codeCount = -1;
    engine.Write(line);
    line.codeCount = 10;
    engine.Write(line);
    const CPostingEntry& e = Entry(0);
    EXPECT_EQ(e.piece, "S 1");
    EXPECT_EQ(e.label, "Salaire  janvier");
    EXPECT_EQ(e.vatCode, "IP|7.6|");
    EXPECT_EQ(e.vatAmount, 1250000);
    EXPECT_EQ(e.currencyCode, "EUR");
    EXPECT_EQ(e.currencyAmount, 10000000);
    EXPECT_EQ(e.analytic, "10:1000.00");
    EXPECT_EQ(e.periodText, "2024-01");
    EXPECT_EQ(e.codeCount, 10);
    EXPECT_EQ(e.codes[9], 10);
    EXPECT_EQ(Entry(1).codeCount, 0);
    EXPECT_EQ(Entry(2).codeCount, 10);
    EXPECT_TRUE(engine.HasVat() && engine.HasCurrency() && engine.HasAnalytic() && engine.HasPeriod());
}

TEST_F(CPostingEngineWriteTest, VatAndCurrencyTexts)
{
    struct Case {
        const char* vat;
        const char* code;
        Amount amount;
    };
    // An amount is split off only where a second bar is present; otherwise the text stays whole as
    // the code, a leading blank included.
    const Case cases[] = {
        {"IP|7.6|12.5", "IP|7.6|", 1250000},
        {"IP", "IP", 0},
        {"IP|7.6", "IP|7.6", 0},
        {" IP", " IP", 0},
    };
    for (const Case& c : cases) {
        PostingLine line;
        line.date = kJan31;
        line.debit = "5000";
        line.credit = "1020";
        line.amount = "1";
        line.vat = c.vat;
        line.currency = "CHF";
        engine.Write(line);
        EXPECT_EQ(engine.Pending().back()->vatCode, c.code) << c.vat;
        EXPECT_EQ(engine.Pending().back()->vatAmount, c.amount) << c.vat;
        EXPECT_EQ(engine.Pending().back()->currencyCode, "CHF");
        EXPECT_EQ(engine.Pending().back()->currencyAmount, 0);
    }
}

TEST_F(CPostingEngineWriteTest, AnalyticCodesAreCheckedAndRewritten)
{
    // Each part between bars is looked up by itself: Admin becomes 10 and keeps its amount, Vente
    // becomes 20 and has none.
    Write(kJan31, "5000", "1020", "1", 0, "x", "Admin:100.00|Vente");
    EXPECT_EQ(Entry(0).analytic, "10:100.00|20");
    EXPECT_EQ(Entry(0).error, 0);
    Write(kJan31, "5000", "1020", "1", 0, "x", "Inconnu");
    EXPECT_EQ(Entry(1).error, kAnalyticUnknown);
    Write(kJan31, "5000", "1020", "1", 0, "x", "Ferme");
    EXPECT_EQ(Entry(2).error, kAnalyticUnknown);
}

TEST_F(CPostingEngineWriteTest, DatesOutsideEveryPeriod)
{
    // 400 days after the last period: 1006 and no question.
    Write(D(31, 12, 2024) + 400, "5000", "1020", "1");
    EXPECT_EQ(Entry(0).error, kDateIncorrect);
    // More than a year before the first period, the date is refused in the same way as one far
    // after the last.
    Write(D(1, 1, 2024) - 367, "5000", "1020", "1");
    EXPECT_EQ(Entry(1).error, kDateIncorrect);
    Write(0, "5000", "1020", "1");
    EXPECT_EQ(Entry(2).error, kDateIncorrect);
    EXPECT_EQ(engine.Pending().size(), 3u);
    // A blocked accounting file takes no entries.
    engine.Slot(0).blocked = 1;
    // The block is noted as an error on the entry, which is kept like the other faulty ones.
    Write(kJan31, "5000", "1020", "1");
    EXPECT_EQ(Entry(3).error, kTargetBlocked);
}

TEST_F(CPostingEngineWriteTest, CancelledQuestionStopsEveryLaterWrite)
{
    // Within a year of the known period: the user is asked for the file, and
    // cancels.
    TestUi().ExpectDialog(CComptaFileState::kTemplate, platform::kCancel);
    EXPECT_EQ(Write(D(1, 6, 2025), "5000", "1020", "1"), kCancelled);
    EXPECT_EQ(engine.Status(), kCancelled);
    EXPECT_TRUE(engine.Pending().empty());
    // The new slot is removed again.
    EXPECT_EQ(engine.Slot(0).key, 1);
    EXPECT_FALSE(engine.Slot(1).Defined());
    // This date lies in the known period and would be accepted on its own; the earlier cancel
    // alone makes it fail.
    EXPECT_EQ(Write(kJan31, "5000", "1020", "1"), kCancelled);
    EXPECT_TRUE(engine.Pending().empty());
}

TEST_F(CPostingEngineWriteTest, ExplicitGroupGivesItsCounterpartTheBalance)
{
    Write(kJan31, "1000", "", "100.00", 1);
    Write(kJan31, "...", "2000", "...", 1);
    // No further line follows, so the group has to be closed by hand before its counterpart gets
    // an amount.
    engine.CloseMultipleEntry();
    EXPECT_EQ(Entry(1).amount, 10000000);
    // Parentheses mark an amount the engine worked out itself.
    EXPECT_EQ(Entry(1).amountText, "(100.00)");
    EXPECT_EQ(Entry(0).groupNumber, Entry(1).groupNumber);
    EXPECT_NE(Entry(0).groupNumber, 0);
    EXPECT_EQ(Entry(0).error, 0);
}

TEST_F(CPostingEngineWriteTest, ExplicitGroupWithoutCounterpartMustBalance)
{
    Write(kJan31, "1020", "", "100.00", 1);
    Write(kJan31, "", "5000", "99.00", 1);
    // A line with another flag closes the group.
    Write(kJan31, "5000", "1020", "1", 0);
    // The fault, 100.00 against 99.00, is put on the last line of the group; the first stays
    // without error.
    EXPECT_EQ(Entry(1).error, kUnbalanced);
    EXPECT_EQ(Entry(0).error, 0);
    EXPECT_EQ(engine.Status(), kUnbalanced);
}

TEST_F(CPostingEngineWriteTest, CounterpartWithTolerance)
{
    // Counterpart 100.02 +/- 0.05 against 100.00: the counterpart gets 100.00.
    Write(kJan31, "1020", "", "100.00", 1);
    Write(kJan31, "...", "5000", "100.02+/-0.05", 1);
    engine.CloseMultipleEntry();
    // The allowed range is 99.97 to 100.07. Since 100.00 lies inside it, the counterpart takes the
    // exact balance and not its own 100.02.
    EXPECT_EQ(Entry(1).amount, 10000000);
    EXPECT_EQ(Entry(1).error, 0);
    // Outside the tolerance: 1014.
    Write(kJan31, "1020", "", "100.00", 2);
    Write(kJan31, "...", "5000", "100.20+/-0.05", 2);
    engine.CloseMultipleEntry();
    // Here the range is 100.15 to 100.25, which leaves 100.00 outside.
    EXPECT_EQ(Entry(3).error, kOutsideTolerance);
    EXPECT_EQ(engine.Status(), kOutsideTolerance);
    // A second counterpart in one entry.
    Write(kJan31, "...", "5000", "...", 3);
    Write(kJan31, "...", "5700", "...", 3);
    // The second counterpart is noticed while it is written, without closing the group.
    EXPECT_EQ(Entry(5).error, kSecondCounterpart);
}

TEST_F(CPostingEngineWriteTest, AutomaticGroupsCloseWithOneLineOfTheOtherSide)
{
    Write(kJan31, "5000", "", "60.00");
    Write(kJan31, "5700", "", "40.00");
    Write(kJan31, "", "1020", "100.00");
    EXPECT_EQ(Entry(0).groupNumber, Entry(2).groupNumber);
    EXPECT_EQ(Entry(2).error, 0);
    // The closing line hands its account to the others and is not sent.
    EXPECT_EQ(Entry(0).fullCredit, "1020");
    // Both debit lines, 60.00 and 40.00, now have a full account pair and can go out as simple
    // entries.
    EXPECT_EQ(Entry(1).fullCredit, "1020");
    EXPECT_EQ(Entry(2).counterpartState, kHandedToRun);
    EXPECT_EQ(engine.Status(), kDone);
}

TEST_F(CPostingEngineWriteTest, AutomaticGroupFaults)
{
    // Not balanced.
    Write(kJan31, "5000", "", "60.00");
    Write(kJan31, "", "1020", "100.00");
    EXPECT_EQ(Entry(1).error, kUnbalanced);
    // Another date inside a group.
    Write(kJan31, "5000", "", "60.00");
    Write(kJan31 + 1, "5700", "", "40.00");
    EXPECT_EQ(Entry(3).error, kDatesDiffer);
    // A simple entry while a group is open: 1002 on the group's last line.
    Write(kJan31 + 1, "5000", "1020", "1");
    // The same entry carried the date error a moment ago; the later fault replaces it.
    EXPECT_EQ(Entry(3).error, kNoCounterpart);
    // Two empty accounts: 1002 overwrites the 1009 of the equality.
    Write(kJan31, "", "", "1");
    EXPECT_EQ(Entry(5).error, kNoCounterpart);
    // At Check an open automatic group gets 1002.
    Write(kJan31, "5000", "1020", "1");
    Write(kJan31, "", "2270", "5");
    engine.CloseMultipleEntry();
    EXPECT_EQ(Entry(7).error, kNoCounterpart);
}

TEST_F(CPostingEngineWriteTest, AutomaticCounterpartTakesTheDifference)
{
    Write(kJan31, "5000", "", "60.00");
    Write(kJan31, "5700", "", "...");
    Write(kJan31, "", "1020", "100.00");
    // The open amount is filled in when the closing line arrives: 100.00 - 60.00 = 40.00.
    EXPECT_EQ(Entry(1).amount, 4000000);
    EXPECT_EQ(Entry(1).amountText, "(40.00)");
    EXPECT_EQ(Entry(2).error, 0);
    // The closing line as counterpart takes the group's sum.
    Write(kJan31, "5000", "", "60.00");
    Write(kJan31, "5700", "", "40.00");
    Write(kJan31, "", "1020", "...");
    EXPECT_EQ(Entry(5).amount, 10000000);
    EXPECT_EQ(Entry(5).error, 0);
}

TEST_F(CPostingEngineWriteTest, SumsThatOverflowAreNoAmount)
{
    // In units of five decimals this is 9223372036854775807, the largest signed 64-bit number. It
    // is valid by itself; the next entry of 1 is refused because the sum no longer fits.
    Write(kJan31, "5000", "1020", "92233720368547.75807");
    EXPECT_EQ(Entry(0).error, 0);
    Write(kJan31, "5000", "1020", "1");
    EXPECT_EQ(Entry(1).error, kNoAmount);
}

}  // namespace
