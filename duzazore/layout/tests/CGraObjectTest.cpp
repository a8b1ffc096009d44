// Presentation objects: settings, references, geometry rules and the stored
// form GOBJ with the upgrades of its older versions.
#include <cstring>

#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/layout/DateAspectChunk.h"
#include "duzazore/layout/tests/LayoutTestSupport.h"
#include "duzazore/layout/tests/OldPresentationBytes.h"

using namespace layouttest;

namespace {

// Checks a presentation object from three sides: what its setters keep and its getters return for
// each kind, how dragged points are constrained, and how stored forms are read. The stream tests
// write a GOBJ chunk or an old record, read it into a fresh object and compare through the
// getters. Old versions come from WriteOldGobj, which repeats the field order by hand, so it has
// to match what Serialize expects for that version. The geometry tests need no stream: Shape sets
// the kind and both points, then MoveHandle, ConstrainPoint and the hit tests work on them.
// Several getters depend on the current kind, so the order of SetKind and the checks matters.
class CGraObjectTest : public LayoutTest {
protected:
    // A GOBJ chunk of an older version, written field by field: versions 1
    // and 2 hold two numbers instead of the reference, versions below 6 three
    // texts after the object's own text.
    static void WriteOldGobj(CChunkArchive& ar, int version, int32_t kind, const std::string& ref,
                             const std::string& text)
    {
        // The chunk is written without CGraObject, because the tests need the layouts of several
        // older versions. The order of the calls is the format: a field moved or dropped here
        // shifts what the reader takes for the ones after it.
        ar.BeginChunk("GOBJ", version);
        int32_t v = kind;
        ar.XferIntAsShort(v);
        // The four coordinates are the points (10, 20) and (110, 60), sent through v because the
        // transfer calls take a variable they can also read into.
        for (int32_t c : {10, 20, 110, 60}) {
            v = c;
            ar.XferIntAsShort(v);
        }
        std::string s = ref;
        // In versions 1 and 2 the ref argument is not written at all; the number 4 goes out twice
        // in its place. A case for these versions can therefore only expect an empty reference.
        if (version <= 2) {
            v = 4;
            ar.XferIntAsShort(v);
            ar.XferIntAsShort(v);
        } else {
            ar.XferString(s);
        }
        for (int32_t c : {600, 605}) {
            v = c;
            ar.XferIntAsShort(v);
        }
        // The colour follows the reference, or the two numbers that replace it. The upgrade test
        // compares it with 0xFF, so a reader that takes the wrong number of bytes for the
        // reference is caught here.
        uint32_t color = 0xFF;
        ar.XferDWord(color);
        v = 0;
        ar.XferIntAsShort(v);
        uint32_t employees = 0;
        ar.XferUIntAsWord(employees);
        ar.XferIntAsShort(v);
        LogFont font;
        SerializeLogFont(ar, font);
        CLangStr texts;
        texts.SetText(text, 0, 0);
        texts.Serialize(ar);
        // These three texts have no counterpart in the versions from 6 on. The reader has to skip
        // them to find the aspect, the date format and the number format that follow.
        if (version < 6) {
            for (int i = 0; i < 3; ++i) {
                s = "old";
                ar.XferString(s);
            }
        }
        CRectAspect aspect;
        SerializeAspect(ar, aspect);
        CDateAspect date;
        SerializeDateFormat(ar, date);
        CValueFormat format;
        InitValueFormat(format);
        SerializeValueFormat(ar, format);
        ar.EndChunk();
    }

    void ReadBack(const std::string& path, CGraObject& object)
    {
        // The document is set before the read, since an upgrade that needs it runs inside
        // Serialize. The object serves both directions; the archive decides that this call reads.
        object.SetDocument(&m_doc);
        EXPECT_EQ(ReadStream(path, [&object](CChunkArchive& ar) { object.Serialize(ar); }), 0);
    }

    static void Shape(CGraObject& object, int32_t kind, LayoutPoint p1, LayoutPoint p2)
    {
        object.SetKind(kind);
        object.SetPoints(p1, p2);
    }
};

std::string Kw(int code)
{
    // The braces build a string of exactly two characters, the marker byte and the code.
    // Calculation texts in these tests are such pairs joined with plain characters and references.
    return {kCalcKeywordByte, char(code)};
}

TEST_F(CGraObjectTest, GobjRoundTrip)
{
    CGraObject object;
    object.SetKind(CGraObject::kMoney);
    // The negative x checks that the sign survives storage.
    object.SetPoints({-5, 7}, {300, 90});
    object.SetReference("SALAIRE11");
    object.SetAlignment(CGraObject::kAlignRight);
    object.SetLineWidth(CGraObject::kLineThick);
    object.SetColor(0x102030);
    object.SetPeriodCumul(0x3003);
    object.SetEmployeeCumul(4);
    object.SetCompress(true);
    LogFont font;
    font.height = -240;
    font.italic = 1;
    std::strcpy(font.faceName, "Times");
    object.SetFont(font);
    // Two texts are set under different last arguments, so the text object has more than one entry
    // to carry through the stream.
    object.GetTextStr().SetText("Montant", 0, 0);
    object.GetTextStr().SetText("Betrag", 0, 1);
    object.GetAspect().radius = 4;
    object.GetAspect().flags = CRectAspect::kNotPrinted;
    object.GetDateFormat().part3 = CDateAspect::kYear2;
    object.GetDateFormat().separator2 = '-';
    // The format is a copy, so changing maxDecimals has no effect on the object until
    // SetNumberFormat hands it back.
    CValueFormat format = object.GetNumberFormat();
    format.maxDecimals = 4;
    object.SetNumberFormat(format);

    CGraObject back;
    valuetest::RoundTrip(
        StreamPath("gobj"), [&object](CChunkArchive& ar) { object.Serialize(ar); },
        [&back](CChunkArchive& ar) { back.Serialize(ar); });
    // The whole content is compared first; the single comparisons after it show which part was
    // lost when something differs.
    EXPECT_TRUE(back.IsSameContent(object));
    EXPECT_EQ(back.GetFont(), object.GetFont());
    EXPECT_EQ(back.GetAspect(), object.GetAspect());
    EXPECT_EQ(back.GetNumberFormat(), object.GetNumberFormat());
    const CDateAspect& d = back.GetDateFormat();
    EXPECT_EQ(d.part3, CDateAspect::kYear2);
    EXPECT_EQ(d.separator2, '-');
    EXPECT_EQ(back.GetEmployeeCumul(), 4);
}

TEST_F(CGraObjectTest, GobjUpgradesOfTheReference)
{
    struct Case {
        int version;
        int32_t kind;
        const char* stored;
        const char* read;
    };
    // Version, kind and stored text together decide the result. A leading digit moves to the end
    // in version 3 but stays in version 4. "VXMMT6AT1" is replaced in version 7, by a different
    // code for kMoney than for kAlpha, and is kept in version 11. Pairs such as "5 - 3" become a
    // code even in version 11, while "1 - 77" has no replacement and stays. The kText row reads as
    // empty because GetReference shows nothing for that kind.
    const Case cases[] = {
        {3, CGraObject::kMoney, "1ABCDEFGH", "ABCDEFGH1"},  // digit first in the oldest form
        {4, CGraObject::kMoney, "1ABCDEFGH", "1ABCDEFGH"},  {2, CGraObject::kMoney, "", ""},
        {11, CGraObject::kMoney, "VXMMT6AT1", "VXMMT6AT1"}, {7, CGraObject::kMoney, "VXMMT6AT1", "2M6XOX2G1"},
        {7, CGraObject::kAlpha, "YMLU1HS41", "J4PRKGLA1"},  {11, CGraObject::kMoney, "5 - 3", "WRTUFI6H1"},
        {11, CGraObject::kMoney, "5 - 4", "B3HBKDC61"},     {11, CGraObject::kNumber, "1 - 148", "EQXQZKVW1"},
        {11, CGraObject::kMoney, "1 - 77", "1 - 77"},       {11, CGraObject::kText, "5 - 3", ""},
    };
    for (const Case& c : cases) {
        const std::string path = StreamPath("old-gobj");
        WriteStream(path,
                    [&c](CChunkArchive& ar) { WriteOldGobj(ar, c.version, c.kind, c.stored, "Texte"); });
        CGraObject object;
        ReadBack(path, object);
        EXPECT_EQ(object.GetReference(), c.read) << "version " << c.version << " " << c.stored;
        EXPECT_EQ(object.GetText(), "Texte") << "version " << c.version;
        EXPECT_EQ(object.GetColor(), 0xFFu) << "the fields after the texts stay in step";
    }
}

TEST_F(CGraObjectTest, RetiredYearTotalFieldBecomesACalculation)
{
    const std::string path = StreamPath("year-total");
    // The stored object is a money field with an empty text, so the calculation found after
    // reading is built entirely by the upgrade.
    WriteStream(path, [](CChunkArchive& ar) { WriteOldGobj(ar, 11, CGraObject::kMoney, "1 - 159", ""); });
    CGraObject object;
    ReadBack(path, object);
    EXPECT_EQ(object.GetKind(), CGraObject::kCalc);
    EXPECT_EQ(object.GetReference(), "");
    // The expected text is the keyword for the year total around a sum of three references, each a
    // byte 4 followed by nine characters. The literals are split after \x04 because a hex escape
    // takes in every hex digit that follows: "\x041" would be one character, 0x41, instead of two.
    const std::string expected = Kw(kKwTotAnnee) + Kw(kKwOpen) +
                                 "\x04"
                                 "1IME4D5U1" +
                                 Kw(kKwPlus) +
                                 "\x04"
                                 "NPMGCEGW1" +
                                 Kw(kKwPlus) +
                                 "\x04"
                                 "DNSJPTX31" +
                                 Kw(kKwClose);
    EXPECT_EQ(object.GetText(), expected);
    EXPECT_EQ(object.GetPeriodCumul(), CGraObject::kCumulYear);
}

TEST_F(CGraObjectTest, OldCalculationTextsAreUpgraded)
{
    // Before version 9 a numbered filter of SISOUMIS was stored as a digit.
    const std::string stored = Kw(kKwSiSoumis) + Kw(kKwOpen) + "1" + Kw(kKwSeparator) + "2" + Kw(kKwClose);
    struct Case {
        int version;
        bool upgraded;
    };
    // The two versions lie on either side of the limit. The same stored text must gain the quoted
    // filter when read as version 8 and must not contain it when read as version 9.
    for (const Case c : {Case{8, true}, Case{9, false}}) {
        const std::string path = StreamPath("old-calc");
        WriteStream(path, [&c, &stored](CChunkArchive& ar) {
            WriteOldGobj(ar, c.version, CGraObject::kCalc, "", stored);
        });
        CGraObject object;
        ReadBack(path, object);
        EXPECT_EQ(object.GetText().find("\"=QQ2AXE6I\"") != std::string::npos, c.upgraded) << c.version;
    }
}

TEST_F(CGraObjectTest, References)
{
    // The item must be in the document's table before references are set: "SALAIRE12" is resolved
    // by splitting it into the item name SALAIRE1 and the field digit 2, which gives the
    // determinant of item 42.
    AddItem(42, "SALAIRE1", rub::kModeValeurUsed | rub::kModeDetermUsed);
    CGraObject object;
    object.SetDocument(&m_doc);
    object.SetKind(CGraObject::kMoney);
    struct Case {
        std::string ref;
        rub::FieldId id;
    };
    // The two-byte form puts its first byte at the low end of the id and its second at bit 16, so
    // 2 and 1 give 0x20010002. A name that is not in the table and an empty reference both give
    // kFieldUnknown.
    const Case cases[] = {
        {std::string{'\x02', '\x01'}, rub::FieldId(0x20010002)},
        {"X", CGraObject::kFieldX},
        {"SALAIRE12", rub::MakeFieldId(42, rub::kDeterminant)},
        {"UNKNOWN11", CGraObject::kFieldUnknown},
        {"", CGraObject::kFieldUnknown},
    };
    for (const Case& c : cases) {
        object.SetReference(c.ref);
        EXPECT_EQ(object.GetFieldId(), c.id) << c.ref;
        // Clearing first makes sure that the text found afterwards comes from SetReferenceById and
        // is not left over from the call above.
        object.SetReference("");
        object.SetReferenceById(c.id);
        // The unknown id stands for more than one text, here "UNKNOWN11" and "", so it cannot be
        // turned back into the one it came from.
        if (c.id != CGraObject::kFieldUnknown) {
            EXPECT_EQ(object.GetReference(), c.ref) << "encoded back";
        }
    }
    EXPECT_GT(m_doc.m_table.FindById("SALAIRE1")->GetUseScore(rub::kDeterminant), 0);
    // Only field cells and conditional lines show their reference.
    object.SetReference("SALAIRE11");
    object.SetKind(CGraObject::kRect);
    EXPECT_EQ(object.GetReference(), "");
}

TEST_F(CGraObjectTest, Settings)
{
    CGraObject object;
    object.SetKind(CGraObject::kRect);
    object.SetLineWidth(CGraObject::kLineMedium);
    // For a rectangle the line width and the colour end up in the aspect, as border widths and
    // background colour, so both are checked there.
    EXPECT_EQ(object.GetAspect().top, 2);
    object.SetColor(0xABCDEF);
    EXPECT_EQ(object.GetAspect().backgroundColor, 0xABCDEFu);
    // Only the non-zero sizes and set members are taken; the styles always.
    LogFont font;
    font.width = 30;
    font.italic = 1;
    object.SetFont(font);
    // The font passed in gives only a width and a style, so the object keeps its own height of
    // -135 and its face name.
    EXPECT_EQ(object.GetFont().height, -135);
    EXPECT_EQ(object.GetFont().width, 30);
    EXPECT_EQ(std::string(object.GetFont().faceName), "Arial");
    EXPECT_EQ(object.GetFont().italic, 1);
    // A rectangle keeps its number format.
    CValueFormat format = object.GetNumberFormat();
    format.maxDecimals = 5;
    object.SetNumberFormat(format);
    EXPECT_NE(object.GetNumberFormat().maxDecimals, 5);
}

TEST_F(CGraObjectTest, Cumuls)
{
    CGraObject money;
    Shape(money, CGraObject::kMoney, {0, 0}, {10, 10});
    money.SetEmployeeCumul(7);
    // The value 7 is not accepted and becomes 1, whereas the round trip above keeps 4. Changing
    // the kind to kNumber still gives 1, which shows that the setter replaced the value; kDate
    // then gives 0 because that kind has no employee total to report.
    EXPECT_EQ(money.GetEmployeeCumul(), 1);
    money.SetKind(CGraObject::kNumber);
    EXPECT_EQ(money.GetEmployeeCumul(), 1) << "stored as 1";
    money.SetKind(CGraObject::kDate);
    EXPECT_EQ(money.GetEmployeeCumul(), 0);
    CGraObject calc;
    Shape(calc, CGraObject::kCalc, {0, 0}, {10, 10});
    // For a calculation the text decides: the 5 set here never shows. A quarter total keyword
    // gives kCumulQuarter, and a text without such a keyword gives 0.
    calc.SetPeriodCumul(5);
    calc.SetText(Kw(kKwTotTrimestre) + Kw(kKwOpen) + "1" + Kw(kKwClose));
    EXPECT_EQ(calc.GetPeriodCumul(), CGraObject::kCumulQuarter);
    calc.SetText("1");
    EXPECT_EQ(calc.GetPeriodCumul(), 0);
    CGraObject cond;
    Shape(cond, CGraObject::kCondLine, {0, 0}, {0, 10});
    cond.SetPeriodCumul(-1);
    EXPECT_EQ(cond.GetPeriodCumul(), 0);
}

TEST_F(CGraObjectTest, DraggedLineStaysHorizontalOrVertical)
{
    CGraObject line;
    Shape(line, CGraObject::kLine, {100, 100}, {200, 100});
    line.SetGrid(false, 11, 11);
    // The fixed end decides the direction. From (100, 100) the pointer is 140 away in x and 3 in
    // y, so the line stays horizontal and y returns to 100. In the next check it is 3 and 40, so x
    // returns to 100. Dragging end 1 measures from (200, 100) instead.
    EXPECT_EQ(line.ConstrainPoint({240, 103}, 2, 0), (LayoutPoint{240, 100}));
    EXPECT_EQ(line.ConstrainPoint({103, 140}, 2, 0), (LayoutPoint{100, 140}));
    EXPECT_EQ(line.ConstrainPoint({60, 97}, 1, 0), (LayoutPoint{60, 100}));
    // Conditional lines stay vertical; the grid snaps first.
    CGraObject cond;
    Shape(cond, CGraObject::kCondLine, {55, 0}, {55, 100});
    cond.SetGrid(true, 11, 11);
    // The y of 139 snaps to 143, which is 13 steps of 11; the x is replaced by 55, the line's own.
    EXPECT_EQ(cond.ConstrainPoint({80, 139}, 2, 0), (LayoutPoint{55, 143}));
    // Lines accept only their ends and the centre.
    line.MoveHandle(5, 0, 0);
    EXPECT_EQ(line.GetPoint1(), (LayoutPoint{100, 100}));
}

TEST_F(CGraObjectTest, ImageKeepsItsProportionsWithShift)
{
    CGraObject image;
    Shape(image, CGraObject::kImage, {0, 0}, {200, 100});
    image.SetImageSize(400, 200);
    // The picture is twice as wide as high, so with shift the height follows the width: 300 gives
    // 150. Handle 3 is the upper right corner, opposite the lower left one at y 100; a width of
    // 100 gives a height of 50, so y becomes 100 - 50.
    EXPECT_EQ(image.ConstrainPoint({300, 10}, 2, CGraObject::kShiftKey), (LayoutPoint{300, 150}));
    EXPECT_EQ(image.ConstrainPoint({100, 10}, 3, CGraObject::kShiftKey), (LayoutPoint{100, 50}));
    EXPECT_EQ(image.ConstrainPoint({300, 10}, 2, 0), (LayoutPoint{300, 10}));
}

TEST_F(CGraObjectTest, MinimumHeightOfACell)
{
    // Font height -135: 11 units; the top edge stops 16 units above the
    // bottom, the bottom edge 17 below the top.
    CGraObject cell;
    Shape(cell, CGraObject::kMoney, {0, 100}, {80, 200});
    // Handle 5 is the middle of the top edge. The target of 260 lies below the bottom at 200, so
    // the edge stops at 200 - 16 = 184; for the bottom edge, handle 6 below, it is 100 + 17 = 117.
    cell.MoveHandle(5, 40, 260);
    EXPECT_EQ(cell.GetPoint1().y, 184);
    CGraObject other;
    Shape(other, CGraObject::kMoney, {0, 100}, {80, 200});
    other.MoveHandle(6, 40, 50);
    EXPECT_EQ(other.GetPoint2().y, 117);
    CGraObject rect;
    Shape(rect, CGraObject::kRect, {0, 100}, {80, 200});
    rect.MoveHandle(5, 40, 260);
    // The dragged point is now below the other one and is still point 1: crossing edges does not
    // swap the points.
    EXPECT_EQ(rect.GetPoint1().y, 260) << "no minimum for other kinds";
}

TEST_F(CGraObjectTest, MovesSnapToTheGrid)
{
    CGraObject rect;
    Shape(rect, CGraObject::kRect, {0, 0}, {100, 50});
    rect.SetGrid(true, 10, 10);
    // Handle 8 is the middle of the right edge, so only x changes: 133 snaps to 130, and the 999
    // is ignored.
    rect.MoveHandle(8, 133, 999);
    EXPECT_EQ(rect.GetPoint2(), (LayoutPoint{130, 50}));
    // Handle 0 moves the whole object by the snapped distance from its centre.
    rect.MoveHandle(0, 65 + 27, 25 - 16);
    EXPECT_EQ(rect.GetPoint1(), (LayoutPoint{30, -10}));
    EXPECT_EQ(rect.GetPoint2(), (LayoutPoint{160, 40}));
    rect.Shift(5, 7);
    EXPECT_EQ(rect.GetPoint1().y, -5);
    EXPECT_EQ(rect.GetPoint2().y, 47);
}

TEST_F(CGraObjectTest, FramelessRule)
{
    struct Case {
        int32_t kind;
        int32_t border;
        uint32_t flags;
        bool frameless;
    };
    // The first row meets every condition; each later row breaks one of them: the background, the
    // border width of -1, or the kind.
    const Case cases[] = {
        {CGraObject::kMoney, -1, CRectAspect::kNoBackground, true},
        {CGraObject::kMoney, -1, 0, false},  // a background
        {CGraObject::kMoney, 0, CRectAspect::kNoBackground, false},
        {CGraObject::kYesNo, -1, CRectAspect::kNoBackground, false},
        {CGraObject::kRect, -1, CRectAspect::kNoBackground, false},
    };
    for (const Case& c : cases) {
        CGraObject cell;
        Shape(cell, c.kind, {0, 0}, {100, 40});
        CRectAspect& a = cell.GetAspect();
        a.left = a.right = a.top = a.bottom = c.border;
        a.flags = c.flags;
        EXPECT_EQ(cell.IsFrameless(), c.frameless) << c.kind << " " << c.border << " " << c.flags;
        // Drawn and hit 4 units inside.
        EXPECT_EQ(cell.PtInObject(2, 20), !c.frameless) << c.kind;
    }
}

TEST_F(CGraObjectTest, RectanglesAndHitTests)
{
    CGraObject cell;
    // The points are given in reverse order, yet GetRect returns them sorted.
    Shape(cell, CGraObject::kMoney, {100, 50}, {0, 0});
    cell.GetAspect().left = 6;
    cell.GetAspect().bottom = 3;
    EXPECT_EQ(cell.GetRect(false, false), (LayoutRect{0, 0, 100, 50}));
    // With borders included, each border adds about half its width outside: 6 on the left gives 3,
    // and 3 at the bottom gives 2.
    EXPECT_EQ(cell.GetRect(true, false), (LayoutRect{-3, 0, 100, 52}));
    CGraObject cond;
    Shape(cond, CGraObject::kCondLine, {20, 0}, {20, 100});
    // A vertical line has no width of its own, so its rectangle is widened by 5 on each side.
    EXPECT_EQ(cond.GetRect(false, false), (LayoutRect{15, 0, 25, 100}));
    CGraObject line;
    Shape(line, CGraObject::kLine, {0, 10}, {100, 10});
    line.SetLineWidth(CGraObject::kLineThin);
    // A thin line is hit up to 2 units away from its y of 10, no longer at 3.
    EXPECT_TRUE(line.PtInObject(50, 12));
    EXPECT_FALSE(line.PtInObject(50, 13));
    EXPECT_TRUE(line.IsInRect({0, 0, 100, 20}));
    EXPECT_FALSE(line.IsInRect({1, 0, 100, 20}));
}

TEST_F(CGraObjectTest, Handles)
{
    CGraObject rect;
    Shape(rect, CGraObject::kRect, {0, 0}, {101, 51});
    EXPECT_EQ(rect.GetHandleCount(), 9);
    // The centre of 101 by 51 is cut to whole units. Handle 0 is that centre, 3 a corner and 8 the
    // middle of an edge.
    EXPECT_EQ(rect.GetHandlePos(0), (LayoutPoint{50, 25}));
    EXPECT_EQ(rect.GetHandlePos(3), (LayoutPoint{101, 0}));
    EXPECT_EQ(rect.GetHandlePos(8), (LayoutPoint{101, 25}));
    // A point near a handle gives that handle: (50, 48) is 3 above the bottom middle at (50, 51).
    // Elsewhere inside the object the answer is 0, which moves it whole, and outside it is -1.
    EXPECT_EQ(rect.HandleAt(103, 3), 3);
    EXPECT_EQ(rect.HandleAt(50, 48), 6);
    EXPECT_EQ(rect.HandleAt(30, 30), 0);
    EXPECT_EQ(rect.HandleAt(300, 30), -1);
    rect.SetMultiSelected(true);
    EXPECT_EQ(rect.HandleAt(50, 48), 0) << "a multiple selection has handles 0 to 4 only";
    CGraObject text;
    Shape(text, CGraObject::kText, {0, 0}, {100, 50});
    EXPECT_EQ(text.GetHandleCount(), 6);
    CGraObject line;
    Shape(line, CGraObject::kLine, {0, 0}, {100, 0});
    EXPECT_EQ(line.GetHandleCount(), 3);
}

TEST_F(CGraObjectTest, OldRecordCalculationTextsNameItems)
{
    // An old reference (set 1, row 40, stored + 2) to a field that an item
    // took over, and one to a field that none took over.
    CRubrique* item = AddItem(7, "TAKENOV1");
    // The link from old to new lies in the item's field: set 1, row 40 now belong to the value of
    // TAKENOV1. Row 41 is given to no item.
    item->GetField(rub::kValeur)->sourceSet = 1;
    item->GetField(rub::kValeur)->sourceRow = 40;
    const std::string known{kCalcOldRefByte, char(1 + 2), char(40 + 2)};
    const std::string unknown{kCalcOldRefByte, char(1 + 2), char(41 + 2)};
    OldObjectRecord record;
    record.kind = CGraObject::kCalc;
    record.texts[0] = known + Kw(kKwPlus) + unknown;
    OldBytes bytes;
    AppendOldObject(bytes, record);
    COldArchive ar(bytes.b);
    CGraObject object;
    // The document must be set before ReadOldFormat, because the old references in the text are
    // looked up among its items during the read.
    object.SetDocument(&m_doc);
    object.ReadOldFormat(ar);
    EXPECT_FALSE(ar.HasError());
    // The known reference becomes byte 4, the item name and the field digit 1; the other keeps its
    // three old bytes, so nothing is lost from the text.
    EXPECT_EQ(object.GetText(), "\x04TAKENOV11" + Kw(kKwPlus) + unknown);
    EXPECT_EQ(object.GetReference(), "");
}

}  // namespace
