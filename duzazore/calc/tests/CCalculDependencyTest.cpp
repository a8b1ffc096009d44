// Dependency lists of calculations: what a token string reads, what its
// inputs read in turn, the keywords with rules of their own, staleness.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/tests/CalcEvalSupport.h"

namespace {

using rub::MakeFieldId;

// Gives the tests four data items, numbered 1 to 4 and named A to D, so a source can write
// @Donnée:B and the expected list can name the same field as F(2).
class CCalculDependencyTest : public calctest::CalcEval {
protected:
    void SetUp() override
    {
        CalcEval::SetUp();
        for (uint16_t n = 1; n <= 4; ++n) {
            // Number and letter run in step: n = 1 gives the name "A" and the identifier
            // "ITEMAAAA", n = 4 gives "D" and "ITEMDDDD".
            const std::string name(1, char('A' + n - 1));
            AddDatum(n, "ITEM" + std::string(4, name[0]), name);
        }
    }

    static rub::FieldId F(uint16_t n) { return MakeFieldId(n, rub::kValeur); }

    // Returns the calculation held by the table's own item, so a SetText on it is seen when other
    // calculations look up their inputs. The lookup results are not checked: n has to be one of
    // the numbers added to the table.
    CCalcul& CalcOf(uint16_t n)
    {
        CCalcul* calc = nullptr;
        table.FindByNumber(F(n))->GetCalcul(F(n), calc);
        return *calc;
    }

    // Copies the list up to its -1 terminator. A null list and a list holding just the terminator
    // both come back empty; the order is kept, so the comparisons below also check the order of
    // the entries.
    std::vector<int32_t> List(CCalcul& calc, rub::FieldId id = 0)
    {
        std::vector<int32_t> out;
        for (const int32_t* d = calc.GetDependencies(&table, id); d != nullptr && *d != -1; ++d)
            out.push_back(*d);
        return out;
    }
};

// A reads B and C, B reads C and D; D is reached by A through B alone.
TEST_F(CCalculDependencyTest, DirectAndIndirectInputs)
{
    CalcOf(2).SetText(Compile("@Donnée:C * 2 + @Donnée:D"), &table);
    CalcOf(1).SetText(Compile("@Donnée:B + 1 + @Donnée:C"), &table);
    // C is met twice, directly and through B, yet is listed once.
    EXPECT_EQ(List(CalcOf(1)), (std::vector<int32_t>{F(2), F(3), F(4)}));
    EXPECT_TRUE(CalcOf(1).DependsOn(F(4), &table, 0xFFFFFFFF));
    // Field 0 stands for any field, so a calculation that has inputs answers yes.
    EXPECT_TRUE(CalcOf(1).DependsOn(0, &table, 0xFFFFFFFF));
    // Dependence runs one way: A reads B, which does not make B depend on A.
    EXPECT_FALSE(CalcOf(2).DependsOn(F(1), &table, 0xFFFFFFFF));

    // Changing an input's calculation makes the list stale; it follows on next use.
    CalcOf(2).SetText(Compile("7"), &table);
    // B no longer reads anything, so D drops out; C stays because A reads it itself.
    EXPECT_EQ(List(CalcOf(1)), (std::vector<int32_t>{F(2), F(3)}));
}

// The first SetText brings the counter to INT32_MAX and the second takes it round to 1. A's list
// was built before B read C, so F(3) appears only if a list stamped with the larger number still
// counts as stale.
TEST_F(CCalculDependencyTest, ListsStayStaleWhenTheGenerationWrapsRound)
{
    CCalcul::ResetGlobalGeneration(INT32_MAX - 1);
    CalcOf(1).SetText(Compile("@Donnée:B + 1"), &table);  // built at the largest generation
    CalcOf(2).SetText(Compile("@Donnée:C * 2"), &table);
    EXPECT_EQ(CCalcul::GetGlobalGeneration(), 1);
    EXPECT_EQ(List(CalcOf(1)), (std::vector<int32_t>{F(2), F(3)}));
    EXPECT_TRUE(CalcOf(1).DependsOn(F(3), &table, 0xFFFFFFFF));
}

// A reads B and B reads A, so following inputs without noticing the repeat would not end. The
// entries are searched for instead of compared as a list, which leaves their order open.
TEST_F(CCalculDependencyTest, CircularCalculationsTerminate)
{
    CalcOf(1).SetText(Compile("@Donnée:B + 1"), &table);
    CalcOf(2).SetText(Compile("@Donnée:A * 2"), &table);
    // Makes any list built while the loop was half defined stale, so the next request has to walk
    // the complete circle.
    CCalcul::InvalidateAll();
    const std::vector<int32_t> a = List(CalcOf(1));
    EXPECT_NE(std::find(a.begin(), a.end(), F(2)), a.end());
    EXPECT_NE(std::find(a.begin(), a.end(), F(1)), a.end());  // through B
}

// Each source is compiled into a fresh calculation. In the last case the comment runs to the line
// break, so A inside it is no input while C on the next line is; SEXE() itself contributes item 9.
TEST_F(CCalculDependencyTest, KeywordsWithRulesOfTheirOwn)
{
    CRubrique* sex = AddDatum(9, "SEXEAAAA", "Sexe");
    // The special id has to be set before the index is built, since the index is how SEXE() finds
    // item 9.
    sex->SetSpecialId(3);
    table.BuildSpecialIndex();
    struct Case {
        const char* source;
        std::vector<int32_t> list;
    };
    const Case cases[] = {
        {"PRECEDENT(@Donnée:A)", {}},  // nothing of an earlier period is an input
        {"PRECEDENT(MAX(@Donnée:A; 1)) + @Donnée:B", {F(2)}},
        {"OP1(@Donnée:A; @Donnée:B; (@Donnée:C))", {F(1)}},  // only its first argument
        {"OP1((@Donnée:A); @Donnée:B) + @Donnée:D", {F(1), F(4)}},
        {"SETDATA(@Donnée:A; @Donnée:B)", {F(2)}},  // the target is written, not read
        {"SEXE() // @Donnée:A\n+ @Donnée:C", {F(9), F(3)}},
    };
    for (const Case& c : cases) {
        CCalcul calc;
        calc.SetText(Compile(c.source), &table);
        EXPECT_EQ(List(calc), c.list) << c.source;
        // List() cannot tell a missing list from an empty one, so the state is checked as well: a
        // calculation without inputs is recorded as having no list.
        if (c.list.empty()) {
            EXPECT_EQ(calc.GetListState(), CCalcul::kNoList) << c.source;
        }
    }
}

TEST_F(CCalculDependencyTest, ItemsWithValuesBySexDependOnTheSex)
{
    CRubrique* sex = AddDatum(9, "SEXEAAAA", "Sexe");
    sex->SetSpecialId(3);
    table.BuildSpecialIndex();
    CRubrique* b = table.FindByNumber(F(2));
    // The flag is added to the modes already there, so the item keeps its other settings.
    b->SetModes(b->GetModes() | rub::kModeFemmeHomme);
    CCalcul calc;
    calc.SetText(Compile("@Donnée:B"), &table);
    // The source names B alone; item 9 is added because B's value differs by sex, and it comes
    // after the field that brought it in.
    EXPECT_EQ(List(calc), (std::vector<int32_t>{F(2), F(9)}));
}

// The word AVS matches the base's names "AVS|AHV". Prime and Bonus are marked as counting for that
// base, Frais is not, and Retenue is a deduction.
TEST_F(CCalculDependencyTest, CumulSelectsAllowancesByItsFilter)
{
    AddBase(10, "BASEAVS1", "AVS|AHV");
    CRubrique* prime = AddItem(11, "PRIMEAAA", rub::kIndemnite, "Prime");
    CRubrique* frais = AddItem(12, "FRAISAAA", rub::kIndemnite, "Frais");
    CRubrique* bonus = AddItem(13, "BONUSAAA", rub::kIndemnite, "Bonus");
    AddItem(14, "RETENUEA", rub::kDeduction, "Retenue");
    for (CRubrique* item : {prime, bonus})
        item->SetDeterminantForId("BASEAVS1", true);
    (void)frais;
    // Entries that come from CUMUL carry this bit on top of the field id, so the expected ids need
    // it too.
    const int32_t flag = kCalcDependencyCumul;

    CCalcul calc;
    calc.SetText(Compile("CUMUL(\"AVS\")"), &table);
    EXPECT_EQ(List(calc), (std::vector<int32_t>{F(11) | flag, F(13) | flag}));
    // Items named after the filter are left out; 13 chooses the determinant.
    calc.SetText(Compile("CUMUL(\"AVS\"; @Ind:Bonus; 13)"), &table);
    // Bonus is excluded by name, which leaves item 11, and the dependency moves from its value
    // field to its determinant field.
    EXPECT_EQ(List(calc), (std::vector<int32_t>{MakeFieldId(11, rub::kDeterminant) | flag}));
    // The deductions' values.
    calc.SetText(Compile("CUMUL()"), &table);
    EXPECT_EQ(List(calc), (std::vector<int32_t>{F(14) | flag}));
}

TEST(CalcDependencyList, AddingKeepsOneEntryAndTheTerminator)
{
    // One slot more than the maximum, filled with -1, so a full list still ends in a terminator.
    std::vector<int32_t> list(kCalcMaxDependencies + 1, -1);
    // Zero and negative ids are not added, so the first slot still holds the terminator.
    AddCalcDependency(0, list);
    AddCalcDependency(-5, list);
    EXPECT_EQ(list[0], -1);
    AddCalcDependency(7 | kCalcDependencyCumul, list);
    AddCalcDependency(7, list);  // replaces its flagged twin
    AddCalcDependency(7, list);
    EXPECT_EQ(list[0], 7);
    EXPECT_EQ(list[1], -1);
    // Offers twice as many ids as fit. Slot 0 already holds 7, so slot i receives 100 + i - 1; the
    // last usable slot, kCalcMaxDependencies - 1, gets 100 + kCalcMaxDependencies - 2, and later
    // ids are dropped without touching the terminator.
    for (int32_t id = 100; id < 100 + 2 * kCalcMaxDependencies; ++id)
        AddCalcDependency(id, list);
    EXPECT_EQ(list[kCalcMaxDependencies - 1], 100 + kCalcMaxDependencies - 2);
    EXPECT_EQ(list[kCalcMaxDependencies], -1);
}

}  // namespace
