/*
 * Checks that number formats and printer fonts survive being stored, and that damaged, shortened
 * or older data is read into usable values. A round trip runs a writing and a reading function on
 * one file, so the reader has to ask for the data in the order in which it was written. Targets
 * often hold other values beforehand, which separates a field that was read from one that was left
 * alone. Older records come as byte vectors through COldArchive instead. The font chooser tests
 * use no file: they script the answers of the user interface first, then call the chooser and
 * compare the font.
 */
#include "duzazore/core/CValueFormat.h"

#include <gtest/gtest.h>

#include <cstring>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/LogFont.h"
#include "duzazore/core/tests/ValueTestSupport.h"
#include "platform/ScriptedUi.h"
#include "testsupport/TestRoot.h"

namespace {

class ValueFormatTest : public ::testing::Test {
protected:
    // The program version is static and shared by all archives, so it is set before each test and
    // does not depend on what ran earlier.
    void SetUp() override { CChunkArchive::SetProgramVersion(7, 1, 41); }
    std::string m_path = norvale::testing::TestRoot() + "/format.sal6";

    template <typename Write, typename Read> void RoundTrip(Write write, Read read)
    {
        valuetest::RoundTrip(m_path, write, read);
    }
};

// A format that differs from the defaults, so that a field missing from the stored form is
// noticed. It starts from InitValueFormat to give every field a defined value first.
CValueFormat Unusual()
{
    CValueFormat f;
    InitValueFormat(f);
    f.minDecimals = 0;
    f.maxDecimals = 6;
    f.decimalSeparator = ',';
    f.thousandsSeparator = ' ';
    f.zeroInteger = '-';
    f.zeroFraction = 0;
    f.positivePrefix = 0;
    f.positiveSuffix = 'P';
    f.negativePrefix = '(';
    f.negativeSuffix = ')';
    f.dateGroup = 0;
    f.dayDigits = 1;
    f.monthDigits = 1;
    f.yearDigits = 2;
    f.dateSeparator = '/';
    f.standardTime = 0;
    f.hourDigits = 1;
    f.minuteDigits = 2;
    f.secondDigits = 2;
    f.timeSeparator = '\'';
    f.standardNumber = 0;
    f.deductionNegative = 1;
    f.blankWhenZero = 1;
    f.showItemName = 1;
    f.showFullName = 1;
    f.showItemNumber = 1;
    f.determinantGross = 2;
    // The largest value of a 16-bit word; read back as a signed number it would become -1.
    f.postingPart = 65535;
    return f;
}

TEST_F(ValueFormatTest, Defaults)
{
    CValueFormat f;
    // Fills the format with a foreign pattern first. A field that InitValueFormat forgot would
    // show 0x55 bytes instead of being right by chance.
    std::memset(&f, 0x55, sizeof(f));
    InitValueFormat(f);
    EXPECT_EQ(f.minDecimals, 2);
    EXPECT_EQ(f.maxDecimals, 2);
    EXPECT_EQ(f.thousandsSeparator, '\'');
    EXPECT_EQ(f.positivePrefix, '+');
    EXPECT_EQ(f.positiveSuffix, 0);
    EXPECT_EQ(f.yearDigits, 4);
    EXPECT_EQ(f.secondDigits, 0);
    EXPECT_EQ(f.dateGroup, 1);
    EXPECT_EQ(f.standardTime, 1);
    EXPECT_EQ(f.standardNumber, 1);
    EXPECT_EQ(f.blankWhenZero, 0);
    EXPECT_EQ(f.postingPart, 0);
}

TEST_F(ValueFormatTest, FrmtRoundTripsFieldByField)
{
    // The second format is built by a lambda called on the spot, because InitValueFormat fills an
    // existing variable while the list needs a value.
    for (const CValueFormat& written : {Unusual(), [] {
                                            CValueFormat f;
                                            InitValueFormat(f);
                                            return f;
                                        }()}) {
        CValueFormat in;
        std::memset(&in, 0x55, sizeof(in));
        RoundTrip(
            [&](CChunkArchive& ar) {
                // The same function writes and reads and therefore takes a reference it may
                // change, so the constant original is copied.
                CValueFormat copy = written;
                SerializeValueFormat(ar, copy);
            },
            [&](CChunkArchive& ar) {
                SerializeValueFormat(ar, in);
                EXPECT_EQ(ar.GetChunkVersion(), -1);  // back at the top level
            });
        EXPECT_TRUE(in == written);
    }
}

TEST_F(ValueFormatTest, FrmtOfVersionOneLacksBlankWhenZero)
{
    RoundTrip(
        [](CChunkArchive& ar) {
            // The fields of version 1: everything up to the posting part.
            ar.BeginChunk("FRMT", 1);
            // Fields of one kind share one value here, so a wrong order among them would go
            // unnoticed. What matters is the sequence of widths: one step too many or too few
            // would shift everything after it, and the posting part, written last as 4, would come
            // back wrong.
            int32_t one = 1;
            int16_t s = 3;
            char c = ',';
            ar.XferIntAsByte(one);
            ar.XferIntAsByte(one);
            ar.XferShort(s);
            ar.XferShort(s);
            for (int i = 0; i < 8; ++i)
                ar.XferChar(c);
            ar.XferIntAsByte(one);
            for (int i = 0; i < 3; ++i)
                ar.XferShort(s);
            ar.XferChar(c);
            ar.XferIntAsByte(one);
            for (int i = 0; i < 3; ++i)
                ar.XferShort(s);
            ar.XferChar(c);
            for (int i = 0; i < 4; ++i)
                ar.XferIntAsByte(one);
            uint32_t posting = 4;
            ar.XferUIntAsWord(posting);
            ar.EndChunk();
        },
        [](CChunkArchive& ar) {
            CValueFormat f;
            InitValueFormat(f);
            // Preset to 1, so that the 0 expected below shows the reader sets the field itself
            // when the chunk lacks it.
            f.blankWhenZero = 1;
            SerializeValueFormat(ar, f);
            EXPECT_EQ(f.postingPart, 4);
            EXPECT_EQ(f.maxDecimals, 3);
            EXPECT_EQ(f.blankWhenZero, 0);  // missing: reads as 0
        });
}

TEST_F(ValueFormatTest, BlankWhenZeroFormat)
{
    CValueFormat f;
    InitValueFormat(f);
    f.blankWhenZero = 1;
    EXPECT_EQ(FormatFract64(&f, Fract64(0, 2)), "");
    // The number is 1 with two decimals. The smallest amount above zero must still be printed.
    EXPECT_EQ(FormatFract64(&f, Fract64(1, 2)), "0.01");
}

TEST_F(ValueFormatTest, FontRoundTrip)
{
    LogFont written;
    // Negative sizes must keep their sign through the 16 bits of the chunk.
    written.height = -120;
    written.width = 7;
    written.escapement = -900;
    written.orientation = 900;
    written.weight = 700;
    written.italic = 1;
    written.underline = 1;
    // Above 127, so a byte read back with a sign would turn negative and fail the comparison.
    written.charSet = 0xEE;
    written.outPrecision = 3;
    written.clipPrecision = 2;
    written.quality = 1;
    written.pitchAndFamily = 34;
    std::strcpy(written.faceName, "Arial Narrow");
    LogFont in;
    RoundTrip(
        [&](CChunkArchive& ar) {
            LogFont copy = written;
            SerializeLogFont(ar, copy);
        },
        [&](CChunkArchive& ar) { SerializeLogFont(ar, in); });
    EXPECT_TRUE(in == written);

    // The chunk keeps 16 bits of each size.
    LogFont big;
    big.height = 70000;
    RoundTrip([&](CChunkArchive& ar) { SerializeLogFont(ar, big); },
              [&](CChunkArchive& ar) { SerializeLogFont(ar, in); });
    // 70000 is 0x11170; its lower 16 bits, 0x1170, are 4464, still positive as a signed value.
    EXPECT_EQ(in.height, 70000 - 65536);

    // A missing chunk keeps the current face name.
    LogFont kept;
    std::strcpy(kept.faceName, "Courier");
    RoundTrip(
        [](CChunkArchive& ar) {
            // Another chunk stands where FONT is looked for, so the file is not empty and just the
            // font is missing.
            ar.BeginChunk("X", 1);
            ar.EndChunk();
        },
        [&](CChunkArchive& ar) { SerializeLogFont(ar, kept); });
    EXPECT_STREQ(kept.faceName, "Courier");
}

TEST_F(ValueFormatTest, LongFaceNameIsCut)
{
    LogFont in;
    RoundTrip(
        [](CChunkArchive& ar) {
            ar.BeginChunk("FONT", 1);
            // The order is that of the real chunk: five sizes of 16 bits, eight single bytes, then
            // the name.
            int32_t size = 0;
            char c = 0;
            for (int i = 0; i < 5; ++i)
                ar.XferLongAsShort(size);
            for (int i = 0; i < 8; ++i)
                ar.XferChar(c);
            std::string face(100, 'F');
            ar.XferString(face);
            ar.EndChunk();
        },
        [&](CChunkArchive& ar) { SerializeLogFont(ar, in); });
    // 31 characters are kept, followed by the closing zero.
    EXPECT_EQ(std::string(in.faceName), std::string(31, 'F'));
}

std::vector<uint8_t> OldFormatBytes()
{
    std::vector<uint8_t> b = {0x34, 0x12, 1, 0, 3, 0, 5, 0};  // ignored word, flags, decimals 3 and 5
    // These eight characters take positions 8 to 15. DamagedCharactersAreBoundedOnReading changes
    // bytes 8 and 13 by position, so nothing may be inserted before them.
    for (char c : {',', ' ', '-', '-', '+', '\0', '(', ')'})
        b.push_back(static_cast<uint8_t>(c));
    // Numbers of digits take two bytes, low byte first, while flags and characters take one. The
    // last byte is the posting part, 5, which has a single byte here but a word in the chunk.
    b.insert(b.end(), {1, 1, 0, 2, 0, 2, 0, '/', 0, 1, 0, 2, 0, 0, 0, ':', 1, 0, 2, 1, 5});
    return b;
}

TEST_F(ValueFormatTest, OldFormatRecord)
{
    COldArchive ar(OldFormatBytes());
    CValueFormat f;
    InitValueFormat(f);
    f.blankWhenZero = 1;
    ReadOldValueFormat(ar, f);
    EXPECT_FALSE(ar.HasError());
    // Both follow from the flags word 1: deductions are negative, and standardNumber loses its
    // default of 1.
    EXPECT_EQ(f.deductionNegative, 1);
    EXPECT_EQ(f.standardNumber, 0);
    EXPECT_EQ(f.minDecimals, 3);
    EXPECT_EQ(f.maxDecimals, 5);
    EXPECT_EQ(f.decimalSeparator, ',');
    EXPECT_EQ(f.negativeSuffix, ')');
    EXPECT_EQ(f.dateGroup, 1);
    EXPECT_EQ(f.dayDigits, 1);
    EXPECT_EQ(f.yearDigits, 2);
    EXPECT_EQ(f.dateSeparator, '/');
    EXPECT_EQ(f.standardTime, 0);
    EXPECT_EQ(f.hourDigits, 1);
    EXPECT_EQ(f.secondDigits, 0);
    EXPECT_EQ(f.timeSeparator, ':');
    EXPECT_EQ(f.showItemNumber, 1);
    EXPECT_EQ(f.showItemName, 0);
    EXPECT_EQ(f.determinantGross, 2);
    EXPECT_EQ(f.showFullName, 1);
    EXPECT_EQ(f.postingPart, 5);
    EXPECT_EQ(f.blankWhenZero, 1);  // not in the old record
    // The reader must use up exactly its own record, or whatever follows it in an archive would be
    // read from the wrong place.
    EXPECT_EQ(ar.GetPosition(), OldFormatBytes().size());

    // A truncated record reads what it has, then zeros.
    auto cut = OldFormatBytes();
    // Five bytes hold the ignored word, the flags and half of the lower decimals. The upper
    // decimals were 5 after the first reading, so the 0 shows that they were overwritten.
    cut.resize(5);
    COldArchive shortAr(cut);
    ReadOldValueFormat(shortAr, f);
    EXPECT_TRUE(shortAr.HasError());
    EXPECT_EQ(f.deductionNegative, 1);
    EXPECT_EQ(f.maxDecimals, 0);
}

TEST_F(ValueFormatTest, DamagedCharactersAreBoundedOnReading)
{
    CValueFormat damaged = Unusual();
    damaged.decimalSeparator = '\xB7';
    damaged.positiveSuffix = '\xB7';
    damaged.positivePrefix = '\x01';  // the formatter's removal mark
    damaged.thousandsSeparator = '\x7F';
    damaged.dateSeparator = '\x04';
    CValueFormat expected = damaged;
    // The decimal separator never ends up as 0 but falls back to a point; the other characters
    // become 0, which means none. The suffix \xB7 is accepted, although the same byte is refused
    // as decimal separator.
    expected.decimalSeparator = '.';
    expected.positivePrefix = 0;
    expected.thousandsSeparator = 0;
    expected.dateSeparator = 0;

    CValueFormat in;
    RoundTrip([&](CChunkArchive& ar) { SerializeValueFormat(ar, damaged); },
              [&](CChunkArchive& ar) { SerializeValueFormat(ar, in); });
    EXPECT_TRUE(in == expected);
    // With prefix and thousands separator at 0 and no decimals required, only the digits and the
    // suffix remain.
    EXPECT_EQ(FormatFract64(&in, Fract64(12345, 0)), "12345\xB7");

    // The older record, with a separator of 0.
    auto bytes = OldFormatBytes();
    // Byte 8 is the decimal separator and byte 13 the positive suffix. `in` still holds \xB7 as
    // suffix from above, so the 0 below must come from this reading.
    bytes[8] = 0;
    bytes[13] = 0x1F;
    COldArchive old(bytes);
    ReadOldValueFormat(old, in);
    EXPECT_EQ(in.decimalSeparator, '.');
    EXPECT_EQ(in.positiveSuffix, 0);
    EXPECT_EQ(in.thousandsSeparator, ' ');  // printable bytes stay
}

TEST_F(ValueFormatTest, OldFontRecordAndArchiveStrings)
{
    std::vector<uint8_t> b = {0xAA, 0xBB};                          // word skipped unless told
    b.insert(b.end(), {0x88, 0xFF, 0, 0, 0, 0, 0, 0, 0x90, 0x01});  // -120, 0, 0, 0, 400
    b.insert(b.end(), {0, 1, 0, 0, 3, 2, 1, 34});
    b.push_back(0xFF);  // a 40-character name in the 16-bit length form
    b.push_back(40);
    b.push_back(0);
    for (int i = 0; i < 40; ++i)
        b.push_back('N');
    {
        COldArchive ar(b);
        LogFont f;
        ReadOldLogFont(ar, f, 0);
        EXPECT_FALSE(ar.HasError());
        EXPECT_EQ(f.height, -120);
        EXPECT_EQ(f.weight, 400);
        EXPECT_EQ(f.underline, 1);
        EXPECT_EQ(f.pitchAndFamily, 34);
        EXPECT_EQ(std::string(f.faceName), std::string(31, 'N'));
    }
    {
        COldArchive ar(std::vector<uint8_t>(b.begin() + 2, b.end()));
        LogFont f;
        // With 1 the reader takes the height at once, so the data is passed without its leading
        // word. If it skipped a word all the same, the height would be 0.
        ReadOldLogFont(ar, f, 1);
        EXPECT_EQ(f.height, -120);
        EXPECT_FALSE(ar.HasError());
    }
    // Three length forms: 3 in one byte; 0xFF and 0xFFFF followed by 2 in four bytes; and 0xFF
    // followed by 0xFFFE, low byte first, which marks wide characters.
    COldArchive strings({3, 'a', 'b', 'c', 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'x', 'y', 0xFF, 0xFE, 0xFF, 9, 'z'});
    EXPECT_EQ(strings.ReadString(), "abc");
    EXPECT_EQ(strings.ReadString(), "xy");
    EXPECT_EQ(strings.ReadString(), "");  // wide-character marker: refused
    EXPECT_TRUE(strings.HasError());
    // After an error the archive answers 0, although more bytes follow the marker.
    EXPECT_EQ(strings.ReadByte(), 0);
    // A length of 200 with one byte left gives an empty string, not the part that is there.
    COldArchive tooLong({200, 'a'});
    EXPECT_EQ(tooLong.ReadString(), "");
    EXPECT_TRUE(tooLong.HasError());
}

TEST(ChoosePrinterFontTest, HeightsGoThroughPointsAndCancelKeepsTheFont)
{
    platform::ScriptedUi ui([](const std::string& what) { ADD_FAILURE() << what; });
    // Declared after ui and so destroyed before it; the scripted interface outlives its use.
    platform::UiScope scope(ui);
    LogFont font;
    font.height = -120;
    font.weight = 400;
    std::strcpy(font.faceName, "Arial");
    const LogFont before = font;

    // No value stands for a cancelled dialog.
    ui.ExpectFontChoice(std::nullopt);
    EXPECT_EQ(ChoosePrinterFont(font), 0);
    EXPECT_EQ(font, before);
    ASSERT_EQ(ui.FontChoices().size(), 1u);
    EXPECT_EQ(ui.FontChoices()[0].face, "Arial");
    // Heights count 1000 units to the inch and points 72: 120 x 72 / 1000 = 8.64.
    EXPECT_NEAR(ui.FontChoices()[0].points, 8.64, 1e-9);

    // Hands back exactly what the chooser was offered. If 8.64 had been rounded to 9 points, the
    // height would return as -125 instead of -120.
    ui.ExpectFontChoice(ui.FontChoices()[0]);
    EXPECT_EQ(ChoosePrinterFont(font), 1);
    EXPECT_EQ(font, before) << "an unchanged font keeps its height";

    ui.ExpectFontChoice(platform::FontChoice{"A face name longer than thirty-one characters", 12, 700, true});
    EXPECT_EQ(ChoosePrinterFont(font), 1);
    EXPECT_EQ(font.height, -167);  // 12 x 1000 / 72 = 166.7
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.italic, 1);
    // Cut after 31 characters, like the names read from a file.
    EXPECT_EQ(std::string(font.faceName), "A face name longer than thirty-");
    EXPECT_TRUE(ui.Verify());
}

// The fonts offered are the printer's: with none installed the chooser does
// not open and the clerk is told why.
TEST(ChoosePrinterFontTest, NoPrinterOpensNoChooser)
{
    platform::ScriptedUi ui([](const std::string& what) { ADD_FAILURE() << what; });
    platform::UiScope scope(ui);
    ui.SetPrinterInstalled(false);
    LogFont font;
    font.height = -120;
    std::strcpy(font.faceName, "Arial");
    const LogFont before = font;
    // Announced before the call, as the script has to know the message by the time it appears.
    ui.ExpectMessage(kMsgNoPrinterForFont);
    EXPECT_EQ(ChoosePrinterFont(font), 0);
    EXPECT_EQ(font, before);
    EXPECT_TRUE(ui.FontChoices().empty());
    EXPECT_TRUE(ui.Verify());
}

}  // namespace
