/*
 * Tests a single fund and the list that holds, saves and copies funds. A fund keeps pairs of
 * values for men and women, and its further brackets hang from it as a chain of continuations.
 * GetStored gives what was put in, which may be empty, while GetValue applies the fallbacks, and
 * many cases check one against the other. The list tests write to a stream file and read it back,
 * partly from streams made wrong on purpose.
 */
#include "duzazore/document/CAssurance.h"

#include <gtest/gtest.h>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"
#include "duzazore/document/CAssuranceList.h"

namespace {

using rubtest::PatchChunkCount;
using valuetest::ReadStream;
using valuetest::StreamPath;
using valuetest::WriteStream;

constexpr int kMan = CAssurance::kMan;
constexpr int kWoman = CAssurance::kWoman;

// The amount is given in hundredths: Amount(350) is 3.50.
Fract64 Amount(int64_t cents)
{
    return Fract64(cents, 2);
}

// The men's values start at 0 and the women's start empty; reading a woman's value still gives 0,
// since it falls back to the man's. Two new funds must differ in identifier, because funds are
// looked up by it.
TEST(CAssuranceTest, NewFundIsEmptyWithAFreshIdentifier)
{
    CAssurance a;
    CAssurance b;
    EXPECT_EQ(a.GetName(), "");
    EXPECT_EQ(a.GetIdent().size(), 8u);
    EXPECT_NE(a.GetIdent(), b.GetIdent());
    EXPECT_EQ(a.GetOldNumber(), 0);
    for (int p = 0; p < CAssurance::kPairCount; ++p) {
        EXPECT_EQ(a.GetStored(CAssurance::Pair(p), kMan), Fract64()) << p;
        EXPECT_TRUE(a.GetStored(CAssurance::Pair(p), kWoman).IsNaN()) << p;
        EXPECT_EQ(a.GetValue(CAssurance::Pair(p), kWoman), Fract64()) << p;
    }
    EXPECT_EQ(a.GetContinuation(), nullptr);
}

// A clerk who fills only the men's column charges women the same; a 0 typed
// for women stays 0. New brackets start empty for women too.
TEST(CAssuranceTest, ANewFundsWomenReadTheMensFiguresUntilTyped)
{
    CAssurance fund;
    CAssurance* second = fund.GetBracket(1);
    for (CAssurance* record : {&fund, second}) {
        record->SetValue(CAssurance::kRate, kMan, Amount(500));
        record->SetValue(CAssurance::kEntryThreshold, kMan, Amount(189000));
    }
    EXPECT_EQ(second->GetValue(CAssurance::kRate, kWoman), Amount(500));
    EXPECT_EQ(fund.GetValue(CAssurance::kEntryThreshold, kWoman), Amount(189000));
    // A typed 0 is a value and not an empty entry, so it ends the fallback to the men's 5.00.
    fund.SetValue(CAssurance::kRate, kWoman, Fract64(0));
    EXPECT_EQ(fund.GetValue(CAssurance::kRate, kWoman), Fract64(0));
    EXPECT_EQ(fund.GetValue(CAssurance::kRate, kMan), Amount(500));
}

// Only an empty entry falls back. Emptying the women's rate brings back the men's 3.50, while
// storing 0 gives 0 and leaves the men's rate alone.
TEST(CAssuranceTest, WomenFallBackToTheMensValueOnlyWhenEmpty)
{
    CAssurance fund;
    fund.SetValue(CAssurance::kRate, kMan, Amount(350));
    fund.SetValue(CAssurance::kRate, kWoman, Fract64::NaN());
    EXPECT_EQ(fund.GetValue(CAssurance::kRate, kWoman), Amount(350));

    fund.SetValue(CAssurance::kRate, kWoman, Fract64(0));
    EXPECT_EQ(fund.GetValue(CAssurance::kRate, kWoman), Fract64(0));
    EXPECT_EQ(fund.GetValue(CAssurance::kRate, kMan), Amount(350));

    // Empty men's values, step and correction read as 0.
    fund.SetValue(CAssurance::kFixed, kMan, Fract64::NaN());
    fund.SetStep(Fract64::NaN());
    fund.SetCorrection(Fract64::NaN());
    EXPECT_EQ(fund.GetValue(CAssurance::kFixed, kWoman), Fract64());
    EXPECT_EQ(fund.GetStep(), Fract64());
    EXPECT_EQ(fund.GetCorrection(), Fract64());
    // The zeros above arise on reading; the stored entry itself stays empty.
    EXPECT_TRUE(fund.GetStored(CAssurance::kFixed, kMan).IsNaN());
}

// A new fund holds 0 here and so has no upper age in practice: 0 and -3 both read as 999, while 65
// and 64 are read as stored, each for its own sex.
TEST(CAssuranceTest, MaximumAgeOfZeroOrLessReadsAs999)
{
    CAssurance fund;
    EXPECT_EQ(fund.GetMaxAge(kMan), 999);
    fund.SetValue(CAssurance::kMaxAge, kMan, Fract64(-3));
    EXPECT_EQ(fund.GetMaxAge(kMan), 999);
    fund.SetValue(CAssurance::kMaxAge, kMan, Fract64(65));
    fund.SetValue(CAssurance::kMaxAge, kWoman, Fract64(64));
    EXPECT_EQ(fund.GetMaxAge(kMan), 65);
    EXPECT_EQ(fund.GetMaxAge(kWoman), 64);
}

// An LPP fund with brackets starting at the given ages (men and women alike).
void AddBrackets(CAssurance& fund, std::initializer_list<int> starts)
{
    int n = 0;
    for (int start : starts) {
        // GetBracket makes the bracket when it is missing, so this also lengthens the chain.
        CAssurance* bracket = fund.GetBracket(n++);
        ASSERT_NE(bracket, nullptr);
        bracket->SetValue(CAssurance::kStartAge, kMan, Fract64(start));
        // The counter has already moved on, so the rates are 1, 2, 3 in bracket order.
        bracket->SetValue(CAssurance::kRate, kMan, Fract64(n));
    }
}

// Asking for index 3 also creates indexes 1 and 2, since each bracket hangs from the one before.
// Asking again gives the same objects, index 0 is the fund itself, and index 5 lies beyond the
// five allowed and gives null.
TEST(CAssuranceTest, GetBracketCreatesTheMissingBracketsUpToFive)
{
    CAssurance fund;
    CAssurance* fourth = fund.GetBracket(3);
    ASSERT_NE(fourth, nullptr);
    ASSERT_NE(fund.GetContinuation(), nullptr);
    ASSERT_NE(fund.GetContinuation()->GetContinuation(), nullptr);
    EXPECT_EQ(fund.GetContinuation()->GetContinuation()->GetContinuation(), fourth);
    EXPECT_EQ(fourth->GetContinuation(), nullptr);
    EXPECT_EQ(fund.GetBracket(0), &fund);
    EXPECT_EQ(fund.GetBracket(3), fourth);
    EXPECT_EQ(fund.GetBracket(5), nullptr);
}

// The bracket found is the one with the highest start age not above the given age. With starts 25,
// 35, 45 and 55, age 40 and age 35 both give the bracket from 35, 99 gives the one from 55, and 24
// gives none.
TEST(CAssuranceTest, FindBracketForAge)
{
    CAssurance fund;
    AddBrackets(fund, {25, 35, 45, 55});
    EXPECT_EQ(fund.FindBracketForAge(24, kMan), nullptr);
    const CAssurance* at40 = fund.FindBracketForAge(40, kMan);
    ASSERT_NE(at40, nullptr);
    EXPECT_EQ(at40->GetInt(CAssurance::kStartAge, kMan), 35);
    EXPECT_EQ(fund.FindBracketForAge(35, kMan), at40);
    EXPECT_EQ(fund.FindBracketForAge(24, kWoman), nullptr);  // women read the men's start ages
    EXPECT_EQ(fund.FindBracketForAge(99, kMan)->GetInt(CAssurance::kStartAge, kMan), 55);

    CAssurance equal;
    AddBrackets(equal, {25, 25});
    // Of two brackets with the same start age the first in the chain is taken.
    EXPECT_EQ(equal.FindBracketForAge(30, kMan), &equal);
}

// Compares two funds and then their continuations, bracket by bracket. The stored values are
// compared by their two halves, so an empty entry must come back empty and not as the 0 it reads
// as.
void ExpectSameFund(const CAssurance& a, const CAssurance& b)
{
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetIdent(), b.GetIdent());
    EXPECT_EQ(a.GetOldNumber(), b.GetOldNumber());
    for (int p = 0; p < CAssurance::kPairCount; ++p) {
        for (int sex : {kMan, kWoman}) {
            EXPECT_EQ(a.GetStored(CAssurance::Pair(p), sex).High(),
                      b.GetStored(CAssurance::Pair(p), sex).High());
            EXPECT_EQ(a.GetStored(CAssurance::Pair(p), sex).Low(),
                      b.GetStored(CAssurance::Pair(p), sex).Low());
        }
    }
    EXPECT_EQ(a.GetStep(), b.GetStep());
    EXPECT_EQ(a.GetCorrection(), b.GetCorrection());
    // Both chains must end at the same bracket; otherwise the recursion would follow a null
    // pointer.
    ASSERT_EQ(a.GetContinuation() == nullptr, b.GetContinuation() == nullptr);
    if (a.GetContinuation())
        ExpectSameFund(*a.GetContinuation(), *b.GetContinuation());
}

// Gives each entry its own figure, so that swapped fields show up. Seed 3 puts 3.00, 3.01 and so
// on for men and 30.00, 30.02 and so on for women, whose odd pairs stay empty.
void FillFund(CAssurance& fund, const std::string& name, int seed)
{
    fund.SetName(name);
    fund.SetOldNumber(seed);
    for (int p = 0; p < CAssurance::kPairCount; ++p) {
        fund.SetValue(CAssurance::Pair(p), kMan, Amount(seed * 100 + p));
        fund.SetValue(CAssurance::Pair(p), kWoman, p % 2 ? Fract64::NaN() : Amount(seed * 1000 + p));
    }
    fund.SetStep(Amount(5));
    fund.SetCorrection(Amount(-seed));
}

TEST(CAssuranceListTest, ThreeBracketsAndEmptyWomensValuesRoundTrip)
{
    CAssuranceList list;
    CAssurance* lpp = list.Append(std::make_unique<CAssurance>());
    FillFund(*lpp, "Caisse LPP", 3);
    // Called after FillFund, so it replaces the men's start age and rate in the first bracket and
    // leaves the rest of its figures.
    AddBrackets(*lpp, {25, 35, 45});
    FillFund(*list.Append(std::make_unique<CAssurance>()), "Maladie", 4);

    const std::string path = StreamPath("funds");
    WriteStream(path, [&](CChunkArchive& ar) { list.Serialize(ar); });
    CAssuranceList read;
    read.Append(std::make_unique<CAssurance>());  // replaced by what is read
    EXPECT_EQ(ReadStream(path, [&](CChunkArchive& ar) { read.Serialize(ar); }), 0);
    ASSERT_EQ(read.GetCount(), 2);
    ExpectSameFund(*read.GetAt(0), *list.GetAt(0));
    ExpectSameFund(*read.GetAt(1), *list.GetAt(1));
    // GetBracket would create a missing third bracket, so it is the start age of 45 below that
    // shows it came from the stream.
    EXPECT_NE(read.GetAt(0)->GetBracket(2), nullptr);
    EXPECT_EQ(read.GetAt(0)->GetBracket(2)->GetInt(CAssurance::kStartAge, kMan), 45);
    EXPECT_EQ(read.GetAt(0)->GetBracket(2)->GetContinuation(), nullptr);
}

// An empty list is written and its count then raised to 1, so the reader is promised a fund that
// has no chunk. It must answer with an empty fund and no error.
TEST(CAssuranceListTest, AMissingFundChunkGivesAFundOfZeros)
{
    const std::string path = StreamPath("funds");
    CAssuranceList none;
    WriteStream(
        path, [&](CChunkArchive& ar) { none.Serialize(ar); }, true);
    PatchChunkCount(path, "ASSL", 1);
    CAssuranceList read;
    EXPECT_EQ(ReadStream(path, [&](CChunkArchive& ar) { read.Serialize(ar); }), 0);
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0)->GetValue(CAssurance::kRate, kWoman), Fract64());
    EXPECT_EQ(read.GetAt(0)->GetContinuation(), nullptr);
}

TEST(CAssuranceListTest, AChainLongerThanFiveBracketsIsDamage)
{
    // Six nested fund chunks, each announcing a continuation.
    const std::string path = StreamPath("funds");
    // The fields are written by hand in the order in which the list reads them.
    WriteStream(path, [](CChunkArchive& ar) {
        ar.BeginChunk("ASSL", 1);
        int32_t count = 1;
        ar.XferIntAsShort(count);
        for (int depth = 0; depth < 6; ++depth) {
            ar.BeginChunk("CASS", 1);
            std::string text = "n";
            ar.XferString(text);
            ar.XferString(text);
            int32_t zero = 0;
            ar.XferIntAsShort(zero);
            Fract64 value;
            // Two values for each pair, one for each sex, and two more.
            for (int i = 0; i < 2 * CAssurance::kPairCount + 2; ++i)
                ar.XferFract64(value);
            int32_t more = 1;
            ar.XferIntAsByte(more);
        }
        // The chunks are closed only after all six are open, which is what nests each fund in the
        // one before.
        for (int depth = 0; depth < 6; ++depth)
            ar.EndChunk();
        ar.EndChunk();
    });
    CAssuranceList read;
    // Reading reports an error, yet the fund stays in the list with its first five brackets; index
    // 4 is the last of them.
    EXPECT_NE(ReadStream(path, [&](CChunkArchive& ar) { read.Serialize(ar); }), 0);
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0)->GetBracket(4)->GetContinuation(), nullptr);
}

// The exact name is needed here, unlike in the editor: "alpha" does not find "Alpha". The second
// fund is named after the first one's identifier to show which of the two a lookup prefers.
TEST(CAssuranceListTest, FindsAndCopies)
{
    CAssuranceList list;
    CAssurance* first = list.Append(std::make_unique<CAssurance>());
    first->SetName("Alpha");
    first->SetOldNumber(7);
    CAssurance* second = list.Append(std::make_unique<CAssurance>());
    second->SetName(first->GetIdent());  // an identifier wins over a name
    AddBrackets(*second, {20, 30});

    EXPECT_EQ(list.FindByName("Alpha"), first);
    EXPECT_EQ(list.FindByName("alpha"), nullptr);
    EXPECT_EQ(list.FindByIdentOrName(first->GetIdent()), first);
    EXPECT_EQ(list.FindByIdentOrName(second->GetIdent()), second);
    EXPECT_EQ(list.FindByIdentOrName("Alpha"), first);
    EXPECT_EQ(list.FindByIdentOrName("Beta"), nullptr);
    EXPECT_EQ(list.FindByOldNumber(7), first);
    EXPECT_EQ(list.GetAt(2), nullptr);

    CAssuranceList copy;
    copy.Append(std::make_unique<CAssurance>());
    // Copy replaces what the list held and copies the continuations too, so the two lists share no
    // bracket.
    copy.Copy(list);
    ASSERT_EQ(copy.GetCount(), 2);
    ExpectSameFund(*copy.GetAt(1), *second);
    EXPECT_NE(copy.GetAt(1)->GetContinuation(), second->GetContinuation());

    // Remove hands the fund over to the caller. It stays alive in taken, so its pointer can be
    // used for the second call, which finds nothing to remove.
    std::unique_ptr<CAssurance> taken = list.Remove(first);
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.Remove(first), nullptr);
}

}  // namespace
