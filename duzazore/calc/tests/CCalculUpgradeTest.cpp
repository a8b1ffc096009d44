// Token strings of older versions: filters of the submission keywords,
// period numbering, retired fields, the sign of deductions, and the "CALC"
// chunk applying the upgrades by its version.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/tests/CalcTestItems.h"
#include "duzazore/core/CChunkArchive.h"
#include "testsupport/TestRoot.h"

namespace {

using calctest::Kw;
using calctest::Ref;

// An old numbered reference as stored (each number + 2).
std::string OldRef(char set, char row)
{
    // The arguments are the stored bytes, offset included: OldRef(3, 42) stands for set 1, row 40.
    return std::string{kCalcOldRefByte, set, row};
}

// Runs the upgrades against a small table: a base that filter words can match, one allowance
// flagged as negative and one that is not. The upgrades reach the table through a pointer shared
// by all calculations.
class CCalculUpgradeTest : public calctest::CalcItems {
protected:
    void SetUp() override
    {
        CalcItems::SetUp();
        AddBase(5, "BASEAVS1", "AVS|AHV");
        CRubrique* negative = AddItem(7, "INDNEGAT", rub::kIndemnite, "Retenue");
        negative->SetModes2(rub::kMode2Negatif);
        AddItem(8, "INDPOSIT", rub::kIndemnite, "Prime");
        CCalcul::SetUpgradeTable(&table);
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so that no later calculation looks into this
        // fixture's table.
        CCalcul::SetUpgradeTable(nullptr);
        CalcItems::TearDown();
    }

    // Takes the tokens by value because an upgrade edits its string in place; the caller's
    // original stays usable for the comparison.
    static std::string Upgraded(void (*upgrade)(std::string&), std::string tokens)
    {
        upgrade(tokens);
        return tokens;
    }
};

// The old numbers combine like bits: 1 and 2 give one filter each, and 3 gives both, one after the
// other in a single string. Blanks before the bracket or the number are kept. Another function
// such as MIN, or the keyword without a bracket, is left as it is.
TEST_F(CCalculUpgradeTest, SubmitFilters)
{
    const std::string open = Kw(kKwSiSoumis) + Kw(kKwOpen);
    const std::string tail = Kw(kKwSeparator) + Ref("INDPOSIT", 1) + Kw(kKwClose);
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {open + " 1" + tail, open + " \"=QQ2AXE6I\"" + tail},
        {open + "2" + tail, open + "\"=SAKDKSIW\"" + tail},
        {open + "3" + tail, open + "\"=QQ2AXE6I=SAKDKSIW\"" + tail},
        {Kw(kKwSiNonSoumis) + " " + Kw(kKwOpen) + "1" + tail,
         Kw(kKwSiNonSoumis) + " " + Kw(kKwOpen) + "\"=QQ2AXE6I\"" + tail},
        {open + "\"ahv\"" + tail, open + "\"=BASEAVS1\"" + tail},        // words compiled
        {open + "12" + tail, open + "12" + tail},                        // no filter number
        {open + "\"=BASEAVS1\"" + tail, open + "\"=BASEAVS1\"" + tail},  // already compiled
        {open + "\"nothing\"" + tail, open + "\"nothing\"" + tail},      // left when refused
        {Kw(kKwMin) + Kw(kKwOpen) + "1" + tail, Kw(kKwMin) + Kw(kKwOpen) + "1" + tail},
        {Kw(kKwSiSoumis), Kw(kKwSiSoumis)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Upgraded(CCalcul::UpgradeSubmitFilters, c.before), c.after);
}

// Periods used to be counted one lower in these calls, so the upgrade adds "+1" to the period
// argument: DEBUTPERIODE(2) becomes DEBUTPERIODE(2+1).
TEST_F(CCalculUpgradeTest, PeriodArguments)
{
    const std::string plusOne = Kw(kKwPlus) + "1";
    const std::string first = Kw(kKwDebutPeriode) + Kw(kKwOpen) + "2" + Kw(kKwClose);
    EXPECT_EQ(Upgraded(CCalcul::UpgradePeriodArguments, first),
              Kw(kKwDebutPeriode) + Kw(kKwOpen) + "2" + plusOne + Kw(kKwClose));
    // Only the first argument, at the call's own depth, however deep it nests.
    const std::string flag = Kw(kKwFanionPeriode) + Kw(kKwOpen) + Kw(kKwMin) + Kw(kKwOpen) + "1" +
                             Kw(kKwSeparator) + "2" + Kw(kKwClose) + Kw(kKwSeparator) + "3" + Kw(kKwClose);
    // FANIONPERIODE(MIN(1;2);3) becomes FANIONPERIODE(MIN(1;2)+1;3). The separator inside MIN lies
    // one level deeper and must not be taken for the end of the first argument.
    EXPECT_EQ(Upgraded(CCalcul::UpgradePeriodArguments, flag),
              Kw(kKwFanionPeriode) + Kw(kKwOpen) + Kw(kKwMin) + Kw(kKwOpen) + "1" + Kw(kKwSeparator) + "2" +
                  Kw(kKwClose) + plusOne + Kw(kKwSeparator) + "3" + Kw(kKwClose));
    const std::string nested =
        Kw(kKwNomPeriode) + Kw(kKwOpen) + Kw(kKwFinPeriode) + Kw(kKwOpen) + "1" + Kw(kKwClose) + Kw(kKwClose);
    // Both calls are period keywords, so each gets its own "+1": NOMPERIODE(FINPERIODE(1)) becomes
    // NOMPERIODE(FINPERIODE(1+1)+1).
    EXPECT_EQ(Upgraded(CCalcul::UpgradePeriodArguments, nested),
              Kw(kKwNomPeriode) + Kw(kKwOpen) + Kw(kKwFinPeriode) + Kw(kKwOpen) + "1" + plusOne +
                  Kw(kKwClose) + plusOne + Kw(kKwClose));
    // The two built-in period items count from 1 too; other references stay.
    EXPECT_EQ(
        Upgraded(CCalcul::UpgradePeriodArguments, Ref("OZA6NX6H", 1) + Kw(kKwPlus) + Ref("VW5QECPG", 2)),
        Kw(kKwOpen) + Ref("OZA6NX6H", 1) + Kw(kKwMinus) + "1" + Kw(kKwClose) + Kw(kKwPlus) +
            Ref("VW5QECPG", 2));
    const std::string other = Kw(kKwMin) + Kw(kKwOpen) + "2" + Kw(kKwClose);
    EXPECT_EQ(Upgraded(CCalcul::UpgradePeriodArguments, other), other);
}

// What is renamed depends on the whole reference: 52WVBBOP is replaced with sub-field 5 and kept
// with sub-field 2. Of the numbered references, the stored pairs 6/20 and 3/42 become references
// by identifier with sub-field 1, while the neighbouring 3/43 stays numbered.
TEST_F(CCalculUpgradeTest, RenamedFields)
{
    const std::string oldRefs = Ref("6112JSVS", 1) + Kw(kKwPlus) + Ref("52WVBBOP", 5) + Kw(kKwPlus) +
                                OldRef(6, 20) + Kw(kKwPlus) + OldRef(3, 42) + Kw(kKwPlus) + OldRef(3, 43) +
                                Kw(kKwPlus) + Ref("52WVBBOP", 2);
    EXPECT_EQ(Upgraded(CCalcul::UpgradeRenamedRubriques, oldRefs),
              Ref("CEPI264T", 1) + Kw(kKwPlus) + Ref("5QHUBM2J", 5) + Kw(kKwPlus) + Ref("EZ1RPIT1", 1) +
                  Kw(kKwPlus) + Ref("NEF1I2XA", 1) + Kw(kKwPlus) + OldRef(3, 43) + Kw(kKwPlus) +
                  Ref("52WVBBOP", 2));
}

TEST_F(CCalculUpgradeTest, DeductionSignIsToggled)
{
    // A negative item's value is turned round as "(0-item)"; the brackets keep the subtraction
    // together whatever operator stands beside it.
    const std::string wrapped = Kw(kKwOpen) + "0" + Kw(kKwMinus) + Ref("INDNEGAT", 1) + Kw(kKwClose);
    CCalcul calc;
    // Three references to tell apart: the value of a negative item, an item that is not negative,
    // and another sub-field of the negative one. Just the first is wrapped.
    calc.SetText(Ref("INDNEGAT", 1) + Kw(kKwPlus) + Ref("INDPOSIT", 1) + Kw(kKwPlus) + Ref("INDNEGAT", 3));
    calc.ToggleDeductionSign();
    EXPECT_EQ(calc.GetText(), wrapped + Kw(kKwPlus) + Ref("INDPOSIT", 1) + Kw(kKwPlus) + Ref("INDNEGAT", 3));
    // The second call has to recognise the wrapping and remove it, not wrap the reference again.
    calc.ToggleDeductionSign();  // and back
    EXPECT_EQ(calc.GetText(),
              Ref("INDNEGAT", 1) + Kw(kKwPlus) + Ref("INDPOSIT", 1) + Kw(kKwPlus) + Ref("INDNEGAT", 3));
    // Without an upgrade table nothing is known of the items.
    CCalcul::SetUpgradeTable(nullptr);
    calc.ToggleDeductionSign();
    EXPECT_EQ(calc.GetText().find(Kw(kKwMinus)), std::string::npos);
}

// The stored text holds work for each upgrade: a filter number, a period argument and a retired
// field, which is itself that argument.
TEST_F(CCalculUpgradeTest, OldChunkGetsTheThreeUpgradesInOrder)
{
    const std::string path = norvale::testing::TestRoot() + "/calc-v4.bin";
    const std::string stored = Kw(kKwSiSoumis) + Kw(kKwOpen) + "1" + Kw(kKwSeparator) + Kw(kKwDebutPeriode) +
                               Kw(kKwOpen) + Ref("6112JSVS", 1) + Kw(kKwClose) + Kw(kKwClose);
    {
        CChunkArchive ar;
        ASSERT_EQ(0, ar.Open(path, false));
        // The same text is written under four versions, so any difference after reading comes from
        // the version alone.
        for (int version : {4, 5, 7, 8}) {
            ar.BeginChunk("CALC", static_cast<int16_t>(version));
            std::string text = stored;
            int32_t generation = 3;
            ar.XferString(text);
            ar.XferInt(generation);
            ar.EndChunk();
        }
        ar.Close();
    }
    CCalcul v4, v5, v7, v8;
    {
        CChunkArchive ar;
        ASSERT_EQ(0, ar.Open(path, true));
        // Each call consumes one chunk, so the order follows the versions in the writing loop.
        v4.Serialize(ar);
        v5.Serialize(ar);
        v7.Serialize(ar);
        v8.Serialize(ar);
        EXPECT_EQ(0, ar.GetError());
        ar.Close();
    }
    const std::string filtered = Kw(kKwSiSoumis) + Kw(kKwOpen) + "\"=QQ2AXE6I\"" + Kw(kKwSeparator);
    const std::string periodNew = Kw(kKwDebutPeriode) + Kw(kKwOpen) + Ref("CEPI264T", 1);
    const std::string plusOne = Kw(kKwPlus) + "1" + Kw(kKwClose) + Kw(kKwClose);
    // Version 4 gets all three upgrades. Version 5 keeps its filter number but still gets the
    // period and the field; version 7 gets the renamed field without "+1"; version 8 is left
    // untouched.
    EXPECT_EQ(v4.GetText(), filtered + periodNew + plusOne);
    EXPECT_EQ(v5.GetText(), Kw(kKwSiSoumis) + Kw(kKwOpen) + "1" + Kw(kKwSeparator) + periodNew + plusOne);
    EXPECT_EQ(v7.GetText(), Kw(kKwSiSoumis) + Kw(kKwOpen) + "1" + Kw(kKwSeparator) + periodNew +
                                Kw(kKwClose) + Kw(kKwClose));
    EXPECT_EQ(v8.GetText(), stored);
    // Reading brings in the text alone; the dependency list is left to be built when it is first
    // asked for.
    EXPECT_EQ(v4.GetListState(), CCalcul::kNotBuilt);
}

}  // namespace
