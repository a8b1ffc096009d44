// The calculation text of an owner: comparison, copying, the program-wide
// generation and the "CALC" chunk.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CChunkArchive.h"
#include "testsupport/TestRoot.h"

namespace {

// Tests of calculation texts and their chunk. The generation counter is shared by the whole
// program, so it is reset before each test; otherwise the absolute numbers expected below would
// depend on which tests ran earlier.
class CCalculTest : public ::testing::Test {
protected:
    void SetUp() override { CCalcul::ResetGlobalGeneration(); }

    std::string path = norvale::testing::TestRoot() + "/calc.bin";

    // Opens the file for writing and runs the body on it. A failing ASSERT leaves this helper, not
    // the calling test, so the test goes on with whatever the file then holds.
    void Write(const std::function<void(CChunkArchive&)>& body)
    {
        CChunkArchive ar;
        ASSERT_EQ(0, ar.Open(path, false));
        body(ar);
        ASSERT_EQ(0, ar.GetError());
        ar.Close();
    }
    // Reads the file back; besides the error code it checks that the archive reports no lost data.
    void Read(const std::function<void(CChunkArchive&)>& body)
    {
        CChunkArchive ar;
        ASSERT_EQ(0, ar.Open(path, true));
        body(ar);
        EXPECT_EQ(0, ar.GetError());
        EXPECT_EQ(0, ar.HasLostData());
        ar.Close();
    }
};

}  // namespace

TEST_F(CCalculTest, TextComparisonAndGeneration)
{
    CCalcul a;
    CCalcul b;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(a.IsSameText(b));
    EXPECT_EQ(CCalcul::GetGlobalGeneration(), 1);

    // The literal is cut after each hex escape because an escape takes in all hex digits that
    // follow: "\x0A1" would be one character, not a byte and the digit 1.
    a.SetText(std::string("\x02\x0A"
                          "1\x02\x14"
                          "2\x02\x0B"));
    EXPECT_FALSE(a.IsEmpty());
    EXPECT_FALSE(a.IsSameText(b));
    EXPECT_EQ(CCalcul::GetGlobalGeneration(), 2);  // setting a text makes derived data stale

    b.CopyFrom(a);  // copying does not
    EXPECT_TRUE(b.IsSameText(a));
    EXPECT_EQ(b.GetText(), a.GetText());
    EXPECT_EQ(CCalcul::GetGlobalGeneration(), 2);

    b.SetText(std::string("\x02\x0A"
                          "1\x02\x14"
                          "3\x02\x0B"));
    EXPECT_FALSE(b.IsSameText(a));
    CCalcul::InvalidateAll();
    // From 2, the SetText on b makes 3 and InvalidateAll makes 4.
    EXPECT_EQ(CCalcul::GetGlobalGeneration(), 4);
}

TEST_F(CCalculTest, ChunkRoundTripAndGenerationOfTheFile)
{
    CCalcul stored;
    // Cut for the same reason: the A of "ABCDEFGH" is a hex digit and would be drawn into "\x04".
    stored.SetText(std::string("\x04"
                               "ABCDEFGH1\x02\x16"
                               "2"));
    CCalcul empty;
    Write([&](CChunkArchive& ar) {
        stored.Serialize(ar);
        empty.Serialize(ar);
    });

    CCalcul back;
    // Both targets start with a text, so the test also shows that reading an empty calculation
    // clears what was there.
    back.SetText("old");
    CCalcul backEmpty;
    backEmpty.SetText("old");
    CCalcul::ResetGlobalGeneration();
    Read([&](CChunkArchive& ar) {
        // Chunks carry no name of their owner here: they have to be read in the order they were
        // written.
        back.Serialize(ar);
        backEmpty.Serialize(ar);
    });
    EXPECT_TRUE(back.IsSameText(stored));
    EXPECT_TRUE(backEmpty.IsEmpty());
    EXPECT_EQ(back.GetGeneration(), stored.GetGeneration());
}

// A file written after many changes carries a generation above the
// program's counter: the counter takes it, so lists built before stay stale.
TEST_F(CCalculTest, StoredGenerationRaisesTheCounter)
{
    // Writes the chunk by hand to choose the generation freely. Text first, then generation, is
    // the order Serialize reads them in.
    Write([&](CChunkArchive& ar) {
        ar.BeginChunk("CALC", 8);
        std::string text = "x";
        int32_t generation = 500;
        ar.XferString(text);
        ar.XferInt(generation);
        ar.EndChunk();
    });
    CCalcul back;
    Read([&](CChunkArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetText(), "x");
    EXPECT_EQ(back.GetGeneration(), 500);
    // The counter stood at 1 and is raised to the stored 500.
    EXPECT_EQ(CCalcul::GetGlobalGeneration(), 500);

    // 500 plus 600 invalidations gives 1100, well above the 500 in the file that is read again.
    for (int i = 0; i < 600; ++i)
        CCalcul::InvalidateAll();
    Read([&](CChunkArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(CCalcul::GetGlobalGeneration(), 1100);  // a lower one leaves it alone
}

// A damaged file's generation is a hint kept well below the counter's limit.
TEST_F(CCalculTest, StoredGenerationIsBounded)
{
    // One value beyond each end: INT32_MAX is cut to kCalcMaxStoredGeneration, and -7 comes back
    // as no less than 0.
    for (const int32_t stored : {INT32_MAX, -7}) {
        // Reading can raise the counter but not lower it, so without this reset the second pass
        // would start from the first one's limit.
        CCalcul::ResetGlobalGeneration();
        Write([&](CChunkArchive& ar) {
            ar.BeginChunk("CALC", 8);
            std::string text = "x";
            int32_t generation = stored;
            ar.XferString(text);
            ar.XferInt(generation);
            ar.EndChunk();
        });
        CCalcul back;
        Read([&](CChunkArchive& ar) { back.Serialize(ar); });
        EXPECT_GE(back.GetGeneration(), 0) << stored;
        EXPECT_LE(back.GetGeneration(), kCalcMaxStoredGeneration) << stored;
        // The bounded value is what reaches the counter; the negative one leaves it at 1.
        EXPECT_EQ(CCalcul::GetGlobalGeneration(), stored > 0 ? kCalcMaxStoredGeneration : 1);
    }
}
