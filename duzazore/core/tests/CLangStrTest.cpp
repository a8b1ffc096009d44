/*
 * Checks a text kept in several languages: a flat list of strings, eight slots to a row, one slot
 * per language. Reading an empty slot falls back on other languages, unless a slot holds the
 * marker "#_", which says the text was emptied on purpose. Most of the tests work on such texts in
 * memory; the later ones send them through CChunkArchive, where older chunk versions and row
 * widths are converted, and through the still older COldArchive form. The fall-back depends on the
 * current language of the shared CLangState, so the fixture resets that state around each test.
 */
#include "duzazore/core/CLangStr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/tests/OldArchiveBytes.h"
#include "duzazore/core/tests/ValueTestSupport.h"
#include "platform/StringTable.h"
#include "testsupport/TestRoot.h"

namespace {

constexpr int F = 0, D = 1, E = 2, I = 3;

class CLangStrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLangState& s = CLangState::Instance();
        s.Reset();
        // An empty table suffices, as the texts come from the tests themselves. It makes slot 0 a
        // loaded language, while the others have to be pushed with force.
        s.SetModule(0, std::make_shared<platform::StringTable>());
    }
    void TearDown() override { CLangState::Instance().Reset(); }
};

TEST_F(CLangStrTest, NewTextHasOneEmptyRow)
{
    CLangStr s;
    EXPECT_EQ(s.GetRowCount(), 1);
    EXPECT_EQ(s.Slots().size(), 8u);
    EXPECT_EQ(s.GetText(), "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST_F(CLangStrTest, FrenchOnlyTextReadsInGermanUntilGermanIsEmptied)
{
    CLangStr s;
    s.SetText("Salaire", 0, F);
    EXPECT_EQ(s.GetText(0, D), "Salaire");
    // With false as third argument the slot is read alone, without fall-back.
    EXPECT_EQ(s.GetText(0, D, false), "");

    // Emptying an empty slot leaves it never-filled: the fall-back stays.
    s.SetText("", 0, D);
    EXPECT_EQ(s.GetSlot(D), "");
    EXPECT_EQ(s.GetText(0, D), "Salaire");

    // Emptying a slot that had text marks it: no fall-back any more.
    s.SetText("Lohn", 0, D);
    // What the slot held before decides: "" over "Lohn" stores the marker, while "" over an empty
    // slot stored nothing.
    s.SetText("", 0, D);
    EXPECT_EQ(s.GetSlot(D), CLangStr::kEmptyMark);
    EXPECT_EQ(s.GetText(0, D), "");
    EXPECT_TRUE(s.IsEmpty(0, D));
    EXPECT_FALSE(s.IsEmpty(0, F));

    // keepEmpty empties for real.
    s.SetText("Lohn", 0, D);
    s.SetText("", 0, D, true);
    EXPECT_EQ(s.GetText(0, D), "Salaire");
}

TEST_F(CLangStrTest, FallBackGoesToCurrentLanguageThenFirstFilledSlot)
{
    CLangStr s;
    s.SetText("wage", 0, E);
    s.SetText("salario", 0, I);
    // French is both the language asked for and the current one, and its slot is empty, so the
    // search goes through the slots and meets E, slot 2, before I, slot 3.
    EXPECT_EQ(s.GetText(0, F), "wage");  // first non-empty in slot order
    ASSERT_TRUE(LangPush(I, true));
    EXPECT_EQ(s.GetText(0, F), "salario");  // the current language first
    EXPECT_EQ(s.GetText(), "salario");
    ASSERT_TRUE(LangPop(-1));

    // A marker met on the way stops the search.
    CLangStr m;
    // The marker lands in slot 1 and "y" in slot 2. The search from the start meets the marker
    // first and answers with an empty text, never reaching "y".
    m.SetText("x", 0, D);
    m.SetText("", 0, D);
    m.SetText("y", 0, E);
    EXPECT_EQ(m.GetText(0, F), "");
    EXPECT_TRUE(m.IsEmpty(0, F));
}

TEST_F(CLangStrTest, LanguageOutOfRangeReadsSlotZero)
{
    CLangStr s;
    s.SetText("fr", 0, F);
    s.SetText("de", 0, D);
    EXPECT_EQ(s.GetText(0, 9), "fr");
    EXPECT_EQ(s.GetText(0, 8, false), "fr");
    // Writing follows the same rule as reading: language 9 lies beyond the eight slots and goes to
    // slot 0.
    s.SetText("neuf", 0, 9);
    EXPECT_EQ(s.GetSlot(F), "neuf");
    EXPECT_EQ(s.GetText(0, -5), "neuf");  // negative: the current language
}

TEST_F(CLangStrTest, RowsGrowOnWriteAndMissingRowsReadEmpty)
{
    CLangStr s;
    EXPECT_EQ(s.GetText(3, F), "");
    EXPECT_EQ(s.GetText(-1, F), "");
    EXPECT_TRUE(s.IsEmpty(3));
    // Reading past the last row must not add rows; writing does.
    EXPECT_EQ(s.GetRowCount(), 1);

    // Writing to row 2 of a one-row text creates row 1 as well, with empty slots. A negative row,
    // as in the next write, is dropped.
    s.SetText("r2", 2, D);
    EXPECT_EQ(s.GetRowCount(), 3);
    s.SetText("nowhere", -1, F);
    EXPECT_EQ(s.GetText(0, F, false), "");
    EXPECT_EQ(s.GetText(2, F), "r2");
    EXPECT_EQ(s.GetText(0, F), "");

    s.SetRowCount(350);
    EXPECT_EQ(s.Slots().size(), 350u * 8);
    EXPECT_EQ(s.GetText(2, D), "r2");
    // A negative count becomes 0. A text without any row must still answer the queries, with empty
    // results.
    s.SetRowCount(-1);
    EXPECT_EQ(s.GetRowCount(), 0);
    EXPECT_EQ(s.GetText(), "");
    EXPECT_EQ(s.GetTextOrFirst(), "");
    EXPECT_FALSE(s.HasOwnText());
}

TEST_F(CLangStrTest, EmptyingAndKeepingTheCurrentLanguage)
{
    CLangStr s;
    // Fills row 1 with "a" to "h"; language 2 therefore holds "c", the one letter left after
    // KeepCurrentOnly.
    for (int l = 0; l < 8; ++l)
        s.SetText(std::string(1, char('a' + l)), 1, l);
    ASSERT_TRUE(LangPush(E, true));
    s.KeepCurrentOnly(1);
    EXPECT_EQ(s.GetText(1, F, false), "");
    EXPECT_EQ(s.GetText(1, E, false), "c");
    EXPECT_TRUE(s.HasTextInCurrent(1));
    EXPECT_FALSE(s.HasTextInCurrent(0));
    s.EmptyRow(1);
    EXPECT_FALSE(s.HasTextInCurrent(1));
    EXPECT_EQ(s.GetText(1, E), "");
    ASSERT_TRUE(LangPop(-1));
}

TEST_F(CLangStrTest, TextQueries)
{
    CLangStr s;
    s.SetText("Brut", 0, F);
    s.SetText("x", 0, D);
    s.SetText("", 0, D);  // marker
    EXPECT_TRUE(s.HasOwnText(F));
    EXPECT_FALSE(s.HasOwnText(D));
    EXPECT_FALSE(s.HasOwnText(E));
    // This query looks at slot 0 when the language has no text of its own, even past a marker:
    // German counts as having text here although GetText would return an empty one.
    EXPECT_TRUE(s.HasTextWithFallback(D));
    EXPECT_EQ(s.GetTextOrFirst(E), "Brut");
    EXPECT_EQ(s.GetTextOrFirst(D), "#_");  // stored text, marker untranslated

    CLangStr only;
    only.SetText("y", 0, F);
    only.SetText("", 0, F);
    only.SetText("Lohn", 0, D);
    EXPECT_TRUE(only.HasTextWithFallback(D));
    // English is empty and the marker in slot 0 does not count as text. The German "Lohn" is not
    // considered.
    EXPECT_FALSE(only.HasTextWithFallback(E));  // slot 0 holds the marker

    EXPECT_TRUE(s.Contains("ru"));
    EXPECT_FALSE(s.Contains("BRUT"));
    // The search covers the stored strings, so it finds the # of the German marker.
    EXPECT_TRUE(s.Contains("#"));

    // GetSlot returns a reference, so an assignment changes the text directly and bypasses the
    // marker rule of SetText.
    s.GetSlot(I) = "Lordo";
    EXPECT_EQ(s.GetText(0, I), "Lordo");
}

TEST_F(CLangStrTest, CopyEqualityAndRows)
{
    CLangStr s;
    s.SetText("a", 0, F);
    s.SetText("b", 1, D);
    CLangStr c(s);
    EXPECT_TRUE(c.IsEqual(s));
    EXPECT_EQ(c.GetText(1, D), "b");
    // The copy has its own slots: the change shows in c and no longer matches s.
    c.SetText("b", 0, D);
    EXPECT_FALSE(c.IsEqual(s));
    CLangStr d;
    d.Copy(c);
    EXPECT_TRUE(d.IsEqual(c));
    EXPECT_EQ(d.GetRowCount(), 2);

    // GetRow reads without fall-back: the marker comes out as an empty slot.
    CLangStr t;
    t.SetRowCount(2);
    t.SetText("un", 1, F);
    t.SetText("zwei", 1, D);
    t.SetText("", 1, D);
    CLangStr row = t.GetRow(1);
    EXPECT_EQ(row.GetRowCount(), 1);
    EXPECT_EQ(row.GetSlot(F), "un");
    EXPECT_EQ(row.GetSlot(D), "");
    // With the marker gone, the single row falls back on French again, whereas t itself gives an
    // empty German text in row 1.
    EXPECT_EQ(row.GetText(0, D), "un");

    // SetRow: a language the source lacks becomes the marker where the row
    // had text, and stays empty where it had none.
    CLangStr u;
    u.SetText("old", 0, F);
    u.SetText("alt", 0, D);
    CLangStr src;
    src.SetText("neu", 0, D);
    // French had "old" and the source has none, so it gets the marker; German takes "neu"; E was
    // empty on both sides and stays so.
    u.SetRow(0, src);
    EXPECT_EQ(u.GetSlot(F), "#_");
    EXPECT_EQ(u.GetSlot(D), "neu");
    EXPECT_EQ(u.GetSlot(E), "");
    u.SetRow(4, src);
    EXPECT_EQ(u.GetRowCount(), 5);
    EXPECT_EQ(u.GetText(4, F, false), "");
}

TEST_F(CLangStrTest, DumpTextListsFrenchAlwaysAndOtherFilledSlots)
{
    CLangStr s;
    EXPECT_EQ(s.GetDumpText(), "{F:}");
    s.SetText("Lohn", 0, D);
    s.SetText("x", 0, 7);
    s.SetText("", 0, 7);
    s.SetText("salario", 0, I);
    // Slot 0 is listed even when empty. A slot without a letter shows its number, and the marker
    // appears as stored.
    EXPECT_EQ(s.GetDumpText(), "{F:}{D:Lohn}{I:salario}{7:#_}");
}

// Writes with the given routine, then reads the file into `into`.
void RoundTrip(const std::function<void(CChunkArchive&)>& write, CLangStr& into)
{
    // The target keeps whatever it held before the read, so callers fill it with old text to see
    // that loading replaces it.
    valuetest::RoundTrip(norvale::testing::MakeTestFolder("lstr") + "/t.sal6", write,
                         [&](CChunkArchive& ar) { into.Serialize(ar); });
}

// An "LSTR" chunk as older programs wrote it.
std::function<void(CChunkArchive&)> OldChunk(int version, int perRow, std::vector<std::string> slots)
{
    // The lambda holds its own copies, so it can run after OldChunk has returned; mutable is
    // needed because the archive takes the values by non-const reference.
    return [=](CChunkArchive& ar) mutable {
        ar.BeginChunk("LSTR", version);
        int32_t n = perRow;
        ar.XferIntAsShortValue(n, perRow);
        ar.XferStringArray(slots);
        ar.EndChunk();
    };
}

TEST_F(CLangStrTest, ChunkRoundTripKeepsRowsAndMarkers)
{
    CLangStr s;
    s.SetText("Salaire", 0, F);
    s.SetText("x", 0, D);
    s.SetText("", 0, D);
    s.SetText("row two", 2, E);
    CLangStr back;
    // Gives the target six rows against three written, so the read also has to shorten it.
    back.SetText("stale", 5, I);
    RoundTrip([&](CChunkArchive& ar) { s.Serialize(ar); }, back);
    EXPECT_EQ(back.Slots(), s.Slots());
    EXPECT_EQ(back.GetSlot(D), "#_");
}

// Texts without any slot filled, read in one step, and filled ones, one
// after the other: each reads as written, over texts that held more rows.
TEST_F(CLangStrTest, EmptyTextsReadOverLongerTextsBesideFilledOnes)
{
    // Texts 0 and 2 stay empty beside one of a single row and one of two. A read that took too
    // many or too few bytes would spoil the text after it.
    std::vector<CLangStr> written(4);
    written[1].SetText("Salaire", 0, F);
    written[3].SetText("row two", 1, E);
    std::vector<CLangStr> back(4);
    for (CLangStr& text : back)
        text.SetText("stale", 2, I);
    valuetest::RoundTrip(
        norvale::testing::MakeTestFolder("lstr") + "/texts.sal6",
        [&](CChunkArchive& ar) {
            for (CLangStr& text : written)
                text.Serialize(ar);
        },
        [&](CChunkArchive& ar) {
            for (CLangStr& text : back)
                text.Serialize(ar);
        });
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(back[i].Slots(), written[i].Slots()) << i;
}

TEST_F(CLangStrTest, VersionTwoChunkDropsCopiesOfFrenchAndOtherData)
{
    CLangStr back;
    RoundTrip(OldChunk(2, 8, {"Brut", "Brut", "Lohn", "Brut", "x", "#_", "", "y"}), back);
    // Slots 1 and 3 equal the French "Brut" and are emptied, "Lohn" differs and stays. Of slots 4
    // to 7 only the marker survives; "x" and "y" are dropped.
    EXPECT_EQ(back.Slots(), (std::vector<std::string>{"Brut", "", "Lohn", "", "", "#_", "", ""}));

    // Without French nothing is a copy; slots 4 to 7 are still cleaned.
    RoundTrip(OldChunk(1, 8, {"", "", "", "", "z", "", "", ""}), back);
    EXPECT_EQ(back.Slots(), std::vector<std::string>(8));

    // A version 3 chunk keeps every slot as stored.
    RoundTrip(OldChunk(3, 8, {"Brut", "Brut", "", "", "x", "", "", ""}), back);
    EXPECT_EQ(back.GetSlot(D), "Brut");
    EXPECT_EQ(back.GetSlot(4), "x");
}

TEST_F(CLangStrTest, NarrowRowsAreWidenedToEightSlots)
{
    CLangStr back;
    RoundTrip(OldChunk(3, 4, {"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3", "c0", "c1", "c2", "c3"}), back);
    ASSERT_EQ(back.GetRowCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int l = 0; l < 8; ++l) {
            // The letter stands for the row and the digit for the language: row 1, language 2 must
            // read "b2". Languages 4 to 7 were not stored and must be empty.
            const std::string want = l < 4 ? std::string(1, char('a' + r)) + char('0' + l) : "";
            EXPECT_EQ(back.GetText(r, l, false), want) << r << " " << l;
        }

    // A short last row is completed too.
    RoundTrip(OldChunk(3, 2, {"a", "b", "c"}), back);
    // Three strings at width 2 make the rows {a, b} and {c}, each filled up to eight slots.
    EXPECT_EQ(back.Slots(),
              (std::vector<std::string>{"a", "b", "", "", "", "", "", "", "c", "", "", "", "", "", "", ""}));
}

TEST_F(CLangStrTest, UnusableRowWidthsStillGiveWholeRows)
{
    CLangStr back;
    // A width of 0 cannot be widened: the strings are taken in order.
    RoundTrip(OldChunk(3, 0, {"a", "b", "c"}), back);
    EXPECT_EQ(back.Slots(), (std::vector<std::string>{"a", "b", "c", "", "", "", "", ""}));
    RoundTrip(OldChunk(3, -3, {}), back);
    // Even a negative width without strings ends in one empty row, the same as a new text.
    EXPECT_EQ(back.GetRowCount(), 1);
    // Rows wider than 8 keep their first 8 slots.
    std::vector<std::string> wide;
    for (int i = 0; i < 20; ++i)
        wide.push_back(std::to_string(i));
    RoundTrip(OldChunk(3, 10, wide), back);
    // Twenty strings at width 10 are two rows, 0 to 9 and 10 to 19. The strings 8, 9, 18 and 19
    // are lost, and row 1 begins at "10", not at "8".
    ASSERT_EQ(back.GetRowCount(), 2);
    EXPECT_EQ(back.GetText(0, 7, false), "7");
    EXPECT_EQ(back.GetText(1, 0, false), "10");
    EXPECT_EQ(back.GetText(1, 7, false), "17");
}

using oldtest::OldBytes;

TEST_F(CLangStrTest, OldArchiveForms)
{
    {
        COldArchive ar(OldBytes().Str("Salaire").b);
        CLangStr s;
        // With true the archive holds one plain string, which goes to slot 0; with false, as
        // below, a row width and an array of strings.
        s.SerializeOld(ar, true);
        EXPECT_FALSE(ar.HasError());
        EXPECT_EQ(s.Slots(), (std::vector<std::string>{"Salaire", "", "", "", "", "", "", ""}));
    }
    {
        COldArchive ar(OldBytes().Word(8).Array({"Brut", "Brut", "Lohn", "Brut", "x", "#_", "", ""}).b);
        CLangStr s;
        s.SerializeOld(ar, false);
        // The old form is cleaned like chunk versions 1 and 2: copies of French and foreign data
        // in slots 4 to 7 go, the marker stays.
        EXPECT_EQ(s.Slots(), (std::vector<std::string>{"Brut", "", "Lohn", "", "", "#_", "", ""}));
    }
    {
        // Rows of 4 languages; a long string in the class library's longer form.
        const std::string longText(300, 'y');
        // Five strings at width 4 make a second row with just one string. Its 300 characters do
        // not fit a length of one byte.
        COldArchive ar(OldBytes().Word(4).Array({"a", "b", "c", "d", longText}).b);
        CLangStr s;
        s.SerializeOld(ar, false);
        ASSERT_EQ(s.GetRowCount(), 2);
        EXPECT_EQ(s.GetText(0, 3, false), "d");
        EXPECT_EQ(s.GetText(0, 4, false), "");
        EXPECT_EQ(s.GetText(1, 0, false), longText);
    }
    {
        // The array's count in its 32-bit form.
        OldBytes bytes;
        // A count word of 0xFFFF announces that the real count, here 2, follows in 32 bits.
        bytes.Word(8).Word(0xFFFF).DWord(2).Str("un").Str("eins");
        COldArchive ar(bytes.b);
        CLangStr s;
        s.SerializeOld(ar, false);
        EXPECT_FALSE(ar.HasError());
        EXPECT_EQ(s.GetText(0, 1, false), "eins");
    }
}

TEST_F(CLangStrTest, DamagedOldArchiveLeavesTheTextAlone)
{
    // The last two inputs end early: one after the row width, the other before it.
    for (std::vector<uint8_t> bytes : {OldBytes().Word(8).Word(3).Str("a").b,  // fewer strings than counted
                                       OldBytes().Word(8).Word(0xFFFF).DWord(0xFFFFFFFF).b,  // absurd count
                                       OldBytes().Word(8).b, std::vector<uint8_t>{}}) {
        COldArchive ar(bytes);
        CLangStr s;
        s.SetText("kept", 0, D);
        s.SerializeOld(ar, false);
        EXPECT_TRUE(ar.HasError());
        // The strings must replace the old text only once all of them have been read, so a failure
        // at any point leaves the German slot as it was.
        EXPECT_EQ(s.GetText(0, D, false), "kept");
    }
}

}  // namespace
