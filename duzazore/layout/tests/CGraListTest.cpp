// The presentation model: defaults, bands and body space, kind and period,
// comparisons, copies, drawing order and the stored forms LGRA and the old
// record.
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/layout/PresDefaults.h"
#include "duzazore/layout/tests/LayoutTestSupport.h"
#include "duzazore/layout/tests/OldPresentationBytes.h"

using namespace layouttest;

namespace {

class CGraListTest : public LayoutTest {
protected:
    // An LGRA chunk written field by field, with the boundaries, the object
    // count and the objects given, ending after the identifier (none when
    // empty, as an older writer ends).
    static void WriteLgra(CChunkArchive& ar, const std::vector<int16_t>& bands, int16_t count, int objects,
                          std::string ident = "IDENTOK1")
    {
        auto shorts = [&ar](std::initializer_list<int16_t> values) {
            for (int16_t v : values)
                ar.XferShort(v);
        };
        ar.BeginChunk("LGRA", 4);
        CLangStr name;
        name.Serialize(ar);
        name.Serialize(ar);
        LogFont font = PresDefaultFont(1);
        SerializeLogFont(ar, font);
        shorts({150});
        int32_t byte = 1;
        ar.XferIntAsByte(byte);
        shorts({210, 297, 20, 20, 20, 20});
        int32_t flags = 28;
        ar.XferInt(flags);
        shorts({1});
        ar.XferIntAsByte(byte);
        shorts({11, 11, -1, -1, int16_t(bands.size())});
        for (int16_t b : bands)
            shorts({b});
        shorts({count});
        for (int i = 0; i < objects; ++i) {
            CGraObject object;
            object.SetKind(CGraObject::kRect);
            object.Serialize(ar);
        }
        if (!ident.empty())
            ar.XferString(ident);
        ar.EndChunk();
    }

    // Reads one LGRA chunk from the file; answers the archive's error.
    static int ReadLgra(const std::string& path, CGraList& list)
    {
        return ReadStream(path, [&list](CChunkArchive& ar) { list.Serialize(ar); });
    }
};

TEST_F(CGraListTest, NewPresentationBandsAndBodySpace)
{
    CGraList list;
    const int32_t heights[] = {200, 70, 30, 70, 190};
    for (int i = 0; i < CGraList::kBands; ++i)
        EXPECT_EQ(list.GetBandHeight(i), heights[i]) << "band " << i;
    struct Case {
        bool first, last;
        int32_t space;
    };
    for (const Case c : {Case{true, false, 918}, Case{true, true, 798}, Case{false, false, 1048}})
        EXPECT_EQ(list.GetBodySpace(c.first, c.last), c.space) << c.first << c.last;
    EXPECT_EQ(list.GetFlags(), 28);
    // The flags that repeat the second header and the first footer take
    // their bands from the first and last page too.
    list.SetFlags(CGraList::kSecondHeaderOnFirst | CGraList::kFirstFooterOnLast);
    EXPECT_EQ(list.GetBodySpace(true, true), 1188 - 200 - 70 - 70 - 190);
    EXPECT_EQ(list.GetIdent().size(), 8u);
    EXPECT_EQ(list.GetLogFont(), PresDefaultFont(1));
}

TEST_F(CGraListTest, KindAndPeriod)
{
    struct Case {
        int32_t kind, period;
        int32_t periodKind;
        bool listKind;
    };
    for (const Case c : {Case{2, 2, 2, true}, Case{3, 1, 1, false}, Case{1, 0, 0, false},
                         Case{4, 2, 2, false}, Case{0, 0, 0, true}}) {
        CGraList list;
        list.SetKindAndPeriod(c.kind, c.period);
        EXPECT_EQ(list.GetKind(), c.kind);
        EXPECT_EQ(list.GetPeriodKind(), c.periodKind) << c.kind << "/" << c.period;
        EXPECT_EQ(list.IsListKind(), c.listKind) << c.kind;
    }
}

TEST_F(CGraListTest, LgraRoundTripGivesBackEveryStoredField)
{
    CGraList list;
    list.SetDocument(&m_doc);
    list.SetNameText("Fiche de salaire", 0);
    list.SetNameText("Lohnblatt", 1);
    list.SetCommentText("Mensuelle", 0);
    list.GetLogFont().height = -200;
    list.SetListWidth(222);
    list.SetPageSize(148, 210);
    list.SetMargins(5, 6, 7, 8);
    list.SetFlags(0x21);
    list.SetColumns(3);
    list.SetGrid(false, 7, 9);
    for (int i = 0; i < CGraList::kBands; ++i)
        list.SetBand(i, 100 * (i + 1));
    list.SetIdent("ABCDEF12");
    list.SetKindAndPeriod(3, 2);
    list.SetSplitCalc("split");
    list.SetChainedIdent("CHAINED1");
    list.SetModel(true);
    list.SetInitCalc("init");
    list.SetDesignLanguage(2);
    list.SetActionId(77);
    Place(list, CGraObject::kRect, {1, 2}, {30, 40});
    Place(list, CGraObject::kText, {5, 6}, {70, 80})->SetText("Nom");
    list.SetForPrinter(true);

    CGraList back;
    back.SetDocument(&m_doc);
    valuetest::RoundTrip(
        StreamPath("lgra"), [&list](CChunkArchive& ar) { list.Serialize(ar); },
        [&back](CChunkArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.GetName().IsEqual(list.GetName()));
    EXPECT_TRUE(back.GetComment().IsEqual(list.GetComment()));
    EXPECT_EQ(back.GetLogFont(), list.GetLogFont());
    EXPECT_EQ(back.GetListWidth(), 222);
    EXPECT_TRUE(back.IsForPrinter());
    EXPECT_EQ(back.GetPageWidth(), 148);
    EXPECT_EQ(back.GetPageHeight(), 210);
    EXPECT_EQ(back.GetMargins(), (std::array<int32_t, 4>{5, 6, 7, 8}));
    EXPECT_EQ(back.GetFlags(), 0x21);
    EXPECT_EQ(back.GetColumns(), 3);
    EXPECT_FALSE(back.IsGridOn());
    EXPECT_EQ(back.GetGridX(), 7);
    EXPECT_EQ(back.GetGridY(), 9);
    for (int i = 0; i < CGraList::kBands; ++i)
        EXPECT_EQ(back.GetBand(i), 100 * (i + 1));
    EXPECT_EQ(back.GetIdent(), "ABCDEF12");
    EXPECT_EQ(back.GetKind(), 3);
    EXPECT_EQ(back.GetPeriodKind(), CGraList::kQuarter);
    EXPECT_EQ(back.GetSplitCalc(), "split");
    EXPECT_EQ(back.GetChainedIdent(), "CHAINED1");
    EXPECT_TRUE(back.IsModel());
    EXPECT_EQ(back.GetInitCalc(), "init");
    EXPECT_TRUE(back.IsSameContent(list));
    // Not stored: the languages and the designer's action.
    EXPECT_EQ(back.GetLanguage(), -1);
    EXPECT_EQ(back.GetDesignLanguage(), -1);
    EXPECT_EQ(back.GetActionId(), 0);
    ASSERT_EQ(back.GetObjectList().size(), 2u);
    for (const auto& object : back.GetObjectList()) {
        EXPECT_TRUE(object->IsForPrinter());
        EXPECT_EQ(object->GetOwner(), &back);
        EXPECT_EQ(object->GetDocument(), &m_doc);
    }
}

TEST_F(CGraListTest, LgraWithoutIdentifierKeepsTheNewOne)
{
    const std::string path = StreamPath("short");
    WriteStream(path, [](CChunkArchive& ar) { WriteLgra(ar, {10, 20, 30, 40, 50}, 1, 1, ""); });
    CGraList list;
    const std::string made = list.GetIdent();
    EXPECT_EQ(ReadLgra(path, list), 0);
    EXPECT_EQ(list.GetIdent(), made);
    EXPECT_EQ(list.GetBand(4), 50);
    EXPECT_EQ(list.GetObjectList().size(), 1u);
    EXPECT_EQ(list.GetKind(), 0) << "what the chunk lacks reads as zero";
}

TEST_F(CGraListTest, BandCountsOtherThanFive)
{
    struct Case {
        std::vector<int16_t> bands;
        std::array<int32_t, 5> expected;
    };
    const Case cases[] = {
        {{10, 20, 30, 40, 50, 60, 70}, {10, 20, 30, 40, 50}},  // extra boundaries read past
        {{15, 25}, {15, 25, 320, 400, 600}},                   // the others keep their defaults
    };
    for (const Case& c : cases) {
        const std::string path = StreamPath("bands");
        WriteStream(path, [&c](CChunkArchive& ar) { WriteLgra(ar, c.bands, 0, 0); });
        CGraList list;
        EXPECT_EQ(ReadLgra(path, list), 0);
        for (int i = 0; i < CGraList::kBands; ++i)
            EXPECT_EQ(list.GetBand(i), c.expected[size_t(i)]) << c.bands.size() << " boundaries, " << i;
        EXPECT_EQ(list.GetIdent(), "IDENTOK1") << "the fields after the boundaries stay in step";
    }
}

TEST_F(CGraListTest, ObjectCountBeyondTheObjectsIsAnArchiveError)
{
    struct Case {
        int16_t count;
        int objects;
        size_t read;
    };
    for (const Case c : {Case{-3, 0, 0}, Case{32000, 2, 2}, Case{2, 2, 2}}) {
        const std::string path = StreamPath("count");
        WriteStream(path, [&c](CChunkArchive& ar) {
            WriteLgra(ar, {200, 280, 320, 400, 600}, c.count, c.objects);
        });
        CGraList list;
        const int error = ReadLgra(path, list);
        EXPECT_EQ(error != 0, c.count != c.objects) << c.count;
        EXPECT_EQ(list.GetObjectList().size(), c.read) << c.count;
    }
}

TEST_F(CGraListTest, SameContentIgnoresPageAndName)
{
    CGraList a;
    Place(a, CGraObject::kLine, {0, 10}, {100, 10});
    CGraList b;
    a.CopyTo(b, false);
    EXPECT_NE(a.GetIdent(), b.GetIdent());
    b.SetPageSize(100, 100);
    b.SetNameText("Autre nom", 0);
    b.SetBand(2, 500);
    EXPECT_TRUE(a.IsSameContent(b));
    b.SetCommentText("Autre commentaire", 0);
    EXPECT_FALSE(a.IsSameContent(b));
    CGraList c;
    a.CopyTo(c, true);
    EXPECT_EQ(c.GetIdent(), a.GetIdent());
    c.GetObjectList()[0]->Offset(0, 1);
    EXPECT_FALSE(a.IsSameContent(c));
    EXPECT_EQ(a.GetObjectList()[0]->GetPoint1().y, 10) << "the copy's objects are its own";
}

TEST_F(CGraListTest, DrawingOrder)
{
    CGraList list;
    CGraObject* text = Place(list, CGraObject::kText, {0, 0}, {100, 50});
    CGraObject* rect = Place(list, CGraObject::kRect, {200, 0}, {300, 50});
    CGraObject* small = Place(list, CGraObject::kRect, {0, 0}, {10, 10});
    CGraObject* lower = Place(list, CGraObject::kRect, {0, 100}, {10, 110});
    list.SortObjects(false);
    const auto& objects = list.GetObjectList();
    // The rectangle first (the text counts half its area), then the text;
    // of two equal areas the higher position key first.
    EXPECT_EQ(objects[0].get(), rect);
    EXPECT_EQ(objects[1].get(), text);
    EXPECT_EQ(objects[2].get(), lower);
    EXPECT_EQ(objects[3].get(), small);
    // A list sorted once is left alone when asked only once.
    small->SetPoints({0, 0}, {1000, 1000});
    list.SortObjects(true);
    EXPECT_EQ(objects[3].get(), small);
    list.SortObjects(false);
    EXPECT_EQ(objects[0].get(), small);
}

TEST_F(CGraListTest, UsesOfAnItemAndTheSortField)
{
    CRubrique* sortItem = AddItem(15, "SORTKEY1");
    sortItem->SetSpecialId(rub::kSpecialSortKey);
    AddItem(16, "SALAIRE1");
    CGraList list;
    list.SetDocument(&m_doc);
    Place(list, CGraObject::kMoney, {0, 0}, {10, 10})->SetReference("SALAIRE11");
    Place(list, CGraObject::kCalc, {0, 0}, {10, 10})
        ->SetText("\x04SALAIRE11\x02\x14"
                  "1");
    Place(list, CGraObject::kCondLine, {0, 0}, {0, 10})->SetText("\x04SALAIRE11");
    Place(list, CGraObject::kAlpha, {0, 0}, {10, 10})->SetReference("OTHERREF1");
    int fields = 0, condLines = 0, calcs = 0;
    EXPECT_EQ(list.CountRubriqueUses("SALAIRE11", fields, condLines, calcs), 3);
    EXPECT_EQ(fields, 1);
    EXPECT_EQ(condLines, 1);
    EXPECT_EQ(calcs, 1);
    list.CheckKind();
    EXPECT_FALSE(list.UsesSortField());
    Place(list, CGraObject::kDate, {0, 0}, {10, 10})->SetReference("SORTKEY11");
    list.CheckKind();
    EXPECT_TRUE(list.UsesSortField());
}

TEST_F(CGraListTest, LanguagesAndPrintModeReachTheObjects)
{
    CGraList list;
    CGraObject* text = Place(list, CGraObject::kText, {0, 0}, {10, 10});
    CGraObject* calc = Place(list, CGraObject::kCalc, {0, 0}, {10, 10});
    list.SetDesignLanguage(1);
    EXPECT_EQ(GetPresLanguage(&list), 1);
    EXPECT_EQ(GetPresLanguage(nullptr), -1);
    EXPECT_EQ(text->GetLanguage(), 1);
    EXPECT_EQ(calc->GetLanguage(), 0) << "calculations are kept in slot 0";
    list.SetPrintMode(true);
    EXPECT_TRUE(text->IsPrintMode());
    EXPECT_FALSE(text->IsDesignDisplay());
}

TEST_F(CGraListTest, OldRecord)
{
    AddItem(30, "TAKENOV1")->GetField(rub::kDeterminant)->sourceSet = 1;
    m_doc.m_table.FindById("TAKENOV1")->GetField(rub::kDeterminant)->sourceRow = 42;
    OldListRecord record;
    OldObjectRecord taken;
    taken.row = 42;
    taken.set = 1;
    OldObjectRecord unknown;
    unknown.row = 148;
    unknown.set = 1;
    OldObjectRecord rect;
    rect.kind = CGraObject::kRect;
    rect.texts[0] = "dropped";
    record.objects = {taken, unknown, rect};
    COldArchive ar(OldListBytes(record));
    CGraList list;
    list.SetDocument(&m_doc);
    list.ReadOldFormat(ar);
    EXPECT_FALSE(ar.HasError());
    EXPECT_EQ(list.GetName().GetText(0, 1, false), "Blatt");
    EXPECT_EQ(list.GetComment().GetText(0, 0, false), "Mensuelle");
    EXPECT_EQ(list.GetLogFont().height, -120);
    EXPECT_EQ(std::string(list.GetLogFont().faceName), "Courier");
    EXPECT_EQ(list.GetListWidth(), 180);
    EXPECT_TRUE(list.IsForPrinter());
    EXPECT_EQ(list.GetPeriodKind(), CGraList::kQuarter);
    EXPECT_EQ(list.GetKind(), 3);
    EXPECT_EQ(list.GetPageWidth(), 148);
    EXPECT_EQ(list.GetMargins(), (std::array<int32_t, 4>{10, 12, 11, 13}));
    EXPECT_EQ(list.GetFlags(), 0x21);
    EXPECT_EQ(list.GetColumns(), 2);
    EXPECT_EQ(list.GetGridX(), 8);
    EXPECT_EQ(list.GetBand(4), 700);
    const auto& objects = list.GetObjectList();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]->GetReference(), "TAKENOV12");
    EXPECT_EQ(objects[1]->GetReference(), "1 - 148") << "kept for the mapping of a later reading";
    EXPECT_EQ(objects[2]->GetText(), "") << "a rectangle has no text";
    EXPECT_TRUE(objects[0]->IsForPrinter());
    const CGraObject& o = *objects[0];
    EXPECT_EQ(o.GetPoint2(), (LayoutPoint{110, 60}));
    EXPECT_EQ(o.GetAlignment(), 602);
    EXPECT_EQ(o.GetLineWidth(), 606);
    EXPECT_EQ(o.GetColor(), 0x123456u);
    EXPECT_EQ(o.GetPeriodCumul(), -1);
    EXPECT_EQ(o.GetFont().height, -160);
    EXPECT_TRUE(o.IsFrameless());
    EXPECT_EQ(o.GetAspect().radius, 3);
    EXPECT_EQ(o.GetDateFormat().separator1, '/');
    EXPECT_EQ(o.GetDateFormat().limit, 2);
    EXPECT_EQ(o.GetNumberFormat().maxDecimals, 3);
}

TEST_F(CGraListTest, OldRecordDamage)
{
    // A comment of the single-language form, too many boundaries, a
    // negative object count.
    OldListRecord record;
    record.version = 2;
    record.bands = {1, 2, 3, 4, 5, 6};
    record.objectCount = -2;
    {
        COldArchive ar(OldListBytes(record));
        CGraList list;
        list.ReadOldFormat(ar);
        EXPECT_TRUE(ar.HasError());
        EXPECT_EQ(list.GetComment().GetText(0, 0, false), "Mensuelle");
        EXPECT_EQ(list.GetBand(4), 5);
        EXPECT_TRUE(list.GetObjectList().empty());
    }
    // More objects announced than the record holds.
    record.objectCount = 3;
    record.objects.resize(1);
    COldArchive ar(OldListBytes(record));
    CGraList list;
    list.ReadOldFormat(ar);
    EXPECT_TRUE(ar.HasError());
    EXPECT_EQ(list.GetObjectList().size(), 1u);
}

}  // namespace
