// The field table and the company coefficients of older documents, read
// from archives written here in their old layouts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "duzazore/core/CCoefficientTable.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/COldFieldTable.h"
#include "duzazore/core/tests/OldArchiveBytes.h"

namespace {

using oldtest::FieldTableBytes;
using oldtest::OldBytes;
using oldtest::OldEntry;

COldFieldTable ReadFieldTable(const OldBytes& b, bool expectError = false)
{
    COldFieldTable table;
    COldArchive ar(b.b);
    table.Read(ar);
    EXPECT_EQ(ar.HasError(), expectError);
    return table;
}

class OldTablesTest : public ::testing::Test {
protected:
    void TearDown() override { CLangState::Instance().Reset(); }
};

TEST_F(OldTablesTest, FieldTableReadsEntriesAndForcesKindsByRange)
{
    const COldFieldTable table = ReadFieldTable(FieldTableBytes(320, [](int i) {
        OldEntry e;
        e.kind = 4;
        e.detFlags = 0x203;
        e.debit = "1000";
        e.credit = "2000";
        e.modeCompta = i == 5 ? 7 : 2;
        e.carryOver = i == 134 ? 1 : 0;
        e.libelle = i == 7 ? "" : "Texte";
        e.analytic = "A" + std::to_string(i);
        e.number = uint16_t(i * 10);
        return e;
    }));
    EXPECT_TRUE(table.IsDefined(1));
    EXPECT_EQ(table.GetNames(7).GetText(0, 0, false), "N7");
    EXPECT_EQ(table.GetNames(7).GetText(0, 1, false), "D7");
    EXPECT_EQ(table.GetNumber(12), 120);
    EXPECT_EQ(table.GetDebit(12), "1000");
    EXPECT_EQ(table.GetCredit(12), "2000");
    EXPECT_EQ(table.GetAnalytic(12), "A12");
    EXPECT_EQ(table.GetModeCompta(12), 2);
    EXPECT_EQ(table.GetModeCompta(5), 0);  // above 2
    EXPECT_EQ(table.GetLibelle(12), "Texte");
    EXPECT_EQ(table.GetLibelle(7), "N7");  // no posting text: the name
    EXPECT_EQ(table.GetDetFlags(12), 0x203);
    EXPECT_EQ(table.GetDetFlags(103), 0x003);
    EXPECT_TRUE(table.GetCarryOver(134));
    EXPECT_TRUE(table.GetCarryOver(152));
    EXPECT_FALSE(table.GetCarryOver(150));
    const struct {
        int entry;
        int kind;
        int flags;
    } ranges[] = {{150, 4, 0x203}, {230, 2, 0x203}, {260, 8, 0x8000}, {300, 32, 0x203}};
    for (const auto& r : ranges) {
        EXPECT_EQ(table.GetKind(r.entry), r.kind) << r.entry;
        EXPECT_EQ(table.GetDetFlags(r.entry), r.flags) << r.entry;
    }
}

TEST_F(OldTablesTest, FieldTableShortOrDamaged)
{
    // 120 entries: the rest stay undefined with empty texts.
    const COldFieldTable table = ReadFieldTable(FieldTableBytes(120, [](int) {
        OldEntry e;
        e.debit = "9";
        return e;
    }));
    EXPECT_TRUE(table.IsDefined(119));
    EXPECT_FALSE(table.IsDefined(120));
    EXPECT_EQ(table.GetDebit(120), "");
    EXPECT_EQ(table.GetNames(200).GetText(0, 0), "");
    EXPECT_EQ(table.GetDetFlags(349), 0);
    EXPECT_EQ(table.GetNumber(400), table.GetNumber(0));  // outside: entry 0

    // A count beyond the table reads nothing.
    ReadFieldTable(OldBytes().Word(0).Word(351), true);

    // Cut short inside entry 3: entries 1 and 2 are kept.
    OldBytes cut = FieldTableBytes(10, [](int i) {
        OldEntry e;
        e.number = uint16_t(i);
        return e;
    });
    cut.b.resize(cut.b.size() - 6 * 26 - 13);  // entries of 26 bytes
    const COldFieldTable partial = ReadFieldTable(cut, true);
    EXPECT_EQ(partial.GetNumber(2), 2);
    EXPECT_FALSE(partial.IsDefined(3));
}

TEST_F(OldTablesTest, FreshCoefficientsHoldTheBuiltInValues)
{
    const CCoefficientTable t;
    const auto A = CCoefficientTable::kSetA;
    const auto B = CCoefficientTable::kSetB;
    EXPECT_EQ(t.GetCoefficient(2, A), Fract64(505, 2));
    EXPECT_EQ(t.GetCoefficient(2, B), Fract64(505, 2));
    EXPECT_EQ(t.GetDecimals(2), 3);
    EXPECT_EQ(t.GetCoefficient(4, A), Fract64(65));  // the men's AVS age
    EXPECT_EQ(t.GetCoefficient(4, B), Fract64(64));  // the women's
    EXPECT_EQ(t.GetCoefficient(57, A), Fract64(0));
    EXPECT_EQ(t.GetCoefficient(56, B), Fract64(172));
    EXPECT_EQ(t.GetCoefficient(27, A), Fract64(83, 1));
    EXPECT_EQ(t.GetDecimals(27), 0);
    // A value keeps its own decimals.
    int decimals = 0;
    Int64Plus mantissa;
    t.GetCoefficient(10, A).GetDecimals(decimals, mantissa);
    EXPECT_EQ(decimals, 1);
}

TEST_F(OldTablesTest, Version3BlockReplacesBothSetsAndDecimals)
{
    OldBytes b;
    b.Word(3).Word(57);
    for (int i = 1; i < 57; ++i)
        b.Fract(Fract64(i)).Fract(Fract64(1000 + i)).Word(uint16_t(i % 4));
    CCoefficientTable t;
    COldArchive ar(b.b);
    t.ReadOldCoefficients(ar);
    EXPECT_FALSE(ar.HasError());
    for (int i = 1; i < 57; ++i) {
        EXPECT_EQ(t.GetCoefficient(i, CCoefficientTable::kSetA), Fract64(i));
        EXPECT_EQ(t.GetCoefficient(i, CCoefficientTable::kSetB), Fract64(1000 + i));
        EXPECT_EQ(t.GetDecimals(i), i % 4);
    }
}

TEST_F(OldTablesTest, OlderBlocksTranslateTheOldIndexes)
{
    const auto A = CCoefficientTable::kSetA;
    const auto B = CCoefficientTable::kSetB;
    // Version 2: old index 3 is coefficient 17, old index 32 coefficient
    // 19, old index 47 the difference rule on coefficient 19.
    for (const auto& [at47, expected] : {std::pair{30000, 21100}, {0, 0}}) {
        OldBytes b;
        b.Word(2).Word(48);
        for (int old = 1; old < 48; ++old)
            b.Fract(Fract64(old == 3 ? 8900 : old == 47 ? at47 : 0)).Word(0xFFFF);
        CCoefficientTable t;
        COldArchive ar(b.b);
        t.ReadOldCoefficients(ar);
        EXPECT_FALSE(ar.HasError());
        EXPECT_EQ(t.GetCoefficient(17, A), Fract64(8900));
        EXPECT_EQ(t.GetCoefficient(19, A), Fract64(expected)) << at47;
        EXPECT_EQ(t.GetCoefficient(19, B), Fract64(expected)) << at47;
    }
    // A plain old block whose version is its count; pairs give the women's
    // value second.
    OldBytes b;
    b.Word(20);
    for (int old = 1; old < 20; ++old)
        b.Fract(Fract64(100 + old));
    CCoefficientTable t;
    COldArchive ar(b.b);
    t.ReadOldCoefficients(ar);
    EXPECT_FALSE(ar.HasError());
    const struct {
        int index;
        int a;
        int b;
    } cases[] = {{7, 101, 102}, {17, 103, 103}, {14, 105, 106}, {1, 113, 114}, {4, 118, 119}, {2, 115, 116}};
    for (const auto& c : cases) {
        EXPECT_EQ(t.GetCoefficient(c.index, A), Fract64(c.a)) << c.index;
        EXPECT_EQ(t.GetCoefficient(c.index, B), Fract64(c.b)) << c.index;
    }
    EXPECT_EQ(t.GetCoefficient(5, A), Fract64(1400));  // old index 20 not in the block
}

TEST_F(OldTablesTest, CoefficientBlockCutShortKeepsWhatWasRead)
{
    OldBytes b;
    b.Word(3).Word(57).Fract(Fract64(7)).Fract(Fract64(8)).Word(1).Fract(Fract64(9));
    CCoefficientTable t;
    COldArchive ar(b.b);
    t.ReadOldCoefficients(ar);
    EXPECT_TRUE(ar.HasError());
    EXPECT_EQ(t.GetCoefficient(1, CCoefficientTable::kSetB), Fract64(8));
    EXPECT_EQ(t.GetCoefficient(2, CCoefficientTable::kSetA), Fract64(505, 2));
}

}  // namespace
