// The salary-item table: list and maps, look-ups, special fields, the FDEF
// chunk, copies and the field enumerations.
#include <set>
#include <vector>

#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

namespace {

// Follows the links from the first item, so the result shows the order of the list and not that of
// the numbers.
std::vector<uint16_t> Numbers(const CRubriqueTable& t)
{
    std::vector<uint16_t> numbers;
    for (const CRubrique* p = t.GetFirst(); p; p = p->GetNext())
        numbers.push_back(p->GetNumero());
    return numbers;
}

}  // namespace

// Follows one table through inserting, moving, renaming and removing. Look-ups are made before
// most changes on purpose: an answer remembered from before must not survive the change.
TEST_F(RubriqueTest, ListOrderAndMaps)
{
    CRubrique* a = Add(1, kDonnee, kModeValeurUsed);
    CRubrique* b = Add(2, kDonnee, kModeValeurUsed);
    auto* c = new CRubrique(nullptr, 3);
    // Without a predecessor the item goes to the front; with one it goes right behind it.
    table.Insert(c, nullptr);
    EXPECT_EQ(Numbers(table), (std::vector<uint16_t>{3, 1, 2}));
    auto* d = new CRubrique(nullptr, 4);
    table.Insert(d, a);
    EXPECT_EQ(Numbers(table), (std::vector<uint16_t>{3, 1, 4, 2}));
    // Serves only as an unknown predecessor and is never put into a table, so it can live on the
    // stack.
    CRubrique stranger(nullptr, 99);
    auto* e = new CRubrique(nullptr, 5);
    table.Insert(e, &stranger);  // not in the list: at the end
    EXPECT_EQ(Numbers(table), (std::vector<uint16_t>{3, 1, 4, 2, 5}));

    // Moving to another table leaves the first one completely, also its
    // answers to earlier look-ups.
    EXPECT_EQ(table.FindById(b->GetIdent()), b);
    CRubriqueTable other;
    // Appending an item that still belongs to another table takes it out of that table first; the
    // caller need not call Remove.
    other.Append(b);
    EXPECT_EQ(Numbers(table), (std::vector<uint16_t>{3, 1, 4, 5}));
    EXPECT_EQ(table.FindByNumber(2), nullptr);
    EXPECT_EQ(table.FindById(b->GetIdent()), nullptr);
    EXPECT_EQ(other.FindByNumber(2), b);
    EXPECT_EQ(b->GetTable(), &other);

    // Number and identifier changes keep the maps right.
    const std::string oldIdent = d->GetIdent();
    // One hit and one miss are asked for before the change. Afterwards the hit must have become a
    // miss and the miss a hit.
    EXPECT_EQ(table.FindById(oldIdent), d);
    EXPECT_EQ(table.FindById("NEWIDENT"), nullptr);
    d->SetNumero(40);
    d->SetIdent("NEWIDENT");
    EXPECT_EQ(table.FindByNumber(4), nullptr);
    EXPECT_EQ(table.FindByNumber(40), d);
    // FindById also takes an identifier with the sub-field digit behind it.
    EXPECT_EQ(table.FindById("NEWIDENT1"), d);
    EXPECT_EQ(table.FindById("NEWIDENT"), d);
    EXPECT_EQ(table.FindById(oldIdent), nullptr);

    // A copy of the identifier, since the item is to be looked up after it has left the table.
    const std::string removedIdent = c->GetIdent();
    EXPECT_EQ(table.FindById(removedIdent), c);
    // Remove unlinks the item and clears its table and next pointers but does not delete it, so
    // the test has to do that.
    table.Remove(c);
    EXPECT_EQ(table.FindById(removedIdent), nullptr);
    EXPECT_EQ(c->GetTable(), nullptr);
    EXPECT_EQ(c->GetNext(), nullptr);
    EXPECT_EQ(table.FindByNumber(3), nullptr);
    delete c;
    EXPECT_EQ(table.GetMaxNumber(), 40);
    // The static form accepts a null table and returns null.
    EXPECT_EQ(CRubriqueTable::GetFirst(nullptr), nullptr);
}

// The free number is the lowest gap, not the maximum plus one: with 5, 1, 3 and 2 taken it is 4,
// although 6 would be free too. An empty table gives 1 as free and 0 as maximum.
TEST_F(RubriqueTest, FreeAndMaximumNumbers)
{
    EXPECT_EQ(table.GetFreeNumber(), 1);
    EXPECT_EQ(table.GetMaxNumber(), 0);
    for (uint16_t n : {5, 1, 3, 2})
        Add(n, kDonnee, kModeValeurUsed);
    EXPECT_EQ(table.GetFreeNumber(), 4);
    EXPECT_EQ(table.GetMaxNumber(), 5);
}

// A reference is eight characters of identifier and, if wanted, a digit for the sub-field.
TEST_F(RubriqueTest, ReferencesAndIdentifiers)
{
    CRubrique* item = Add(12, kDeduction, kModeValeurUsed);
    item->SetIdent("QQ2AXE6I");
    FieldId id = 1234;
    // Three outcomes for the id: a text that is too short leaves it alone, an unknown identifier
    // sets it to 0, and a hit sets it to the field.
    EXPECT_EQ(table.FindByRef("QQ2AXE6", id), nullptr);  // 7 characters
    EXPECT_EQ(id, 1234);
    EXPECT_EQ(table.FindByRef("ZZZZZZZZ2", id), nullptr);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(table.FindByRef("QQ2AXE6I3", id), item);
    EXPECT_EQ(id, MakeFieldId(12, kQuantite));
    EXPECT_EQ(table.FindByRef("QQ2AXE6I", id), item);
    // Without a digit the id is the bare item number, with no sub-field in it.
    EXPECT_EQ(id, 12);

    EXPECT_EQ(table.FieldIdFromRef("QQ2AXE6I5"), MakeFieldId(12, kEValeur));
    // A ninth character that is no sub-field digit is ignored, so the bare item number comes back.
    EXPECT_EQ(table.FieldIdFromRef("QQ2AXE6Ix"), 12);
    EXPECT_EQ(table.FieldIdFromRef("ZZZZZZZZ1"), 0);
    EXPECT_EQ(table.GetFieldRef(MakeFieldId(12, kDeterminant)), "QQ2AXE6I2");
    EXPECT_EQ(table.GetFieldRef(12), "QQ2AXE6I");
    EXPECT_EQ(table.GetFieldRef(13), "");
    EXPECT_EQ(table.FindById(""), nullptr);
}

TEST_F(RubriqueTest, IdentifiersAreFoundByAllTheirBytesAndNeverWithAZero)
{
    // Short, full and accented identifiers, bytes at both ends of the range;
    // one holding a zero (a damaged file) is never found, not even by itself.
    const struct {
        std::string ident;
        bool found;
    } cases[] = {
        {"A", true},
        {"QQ2AXE6I", true},
        {"\xC9QUIT\xC9", true},
        {"\x80\x81\xFF\x01\x7F\xFE\x02\x03", true},
        {std::string("AB\0CDEFG", 8), false},
        {std::string("ABCDEFG\0", 8), false},
        {std::string("\0", 1), false},
    };
    uint16_t number = 100;
    for (const auto& c : cases) {
        CRubrique* item = Add(number++, kDonnee, kModeValeurUsed);
        item->SetIdent(c.ident);
        EXPECT_EQ(table.FindById(c.ident), c.found ? item : nullptr) << number;
    }
    // The part before the zero does not find the damaged items either, so their identifiers are
    // not entered in a shortened form.
    EXPECT_EQ(table.FindById("ABCDEFG"), nullptr);
    EXPECT_EQ(table.FindById("AB"), nullptr);

    // The highest number, and numbers beyond every item's.
    CRubrique* last = Add(0xFFFF, kDonnee, kModeValeurUsed);
    EXPECT_EQ(table.FindByNumber(0xFFFF), last);
    // The sub-field part of the id is ignored when an item is looked up by number.
    EXPECT_EQ(table.FindByNumber(MakeFieldId(0xFFFF, kEValeur)), last);
    EXPECT_EQ(table.FindByNumber(0xFFFE), nullptr);
    table.Remove(last);
    delete last;
    EXPECT_EQ(table.FindByNumber(0xFFFF), nullptr);
}

// Each special number leads to an item and to the sub-field that holds it, which need not be the
// Valeur: 11 gives the Déterminant and 42 the E.Valeur. The numbers 12 and 48 belong together, so
// one item with 48 answers to both, 12 with its Déterminant and 48 with its Quantité.
TEST_F(RubriqueTest, SpecialFieldsResolveToTheirItems)
{
    CRubrique* name = Add(1, kDonnee, kModeValeurUsed);
    name->SetSpecialId(1);
    CRubrique* period = Add(2, kDonnee, kModeValeurUsed | kModeDetermUsed | kModeQuantUsed);
    period->SetSpecialId(48);
    CRubrique* start = Add(3, kDonnee, kModeValeurUsed);
    start->SetSpecialId(11);
    CRubrique* employer = Add(4, kDeduction, kModeValeurUsed);
    employer->SetSpecialId(42);
    CRubrique* later = Add(5, kDonnee, kModeValeurUsed);
    later->SetSpecialId(1);                              // a later item with the same number wins
    Add(6, kDonnee, kModeValeurUsed)->SetSpecialId(54);  // out of range: ignored

    // 0x4000000C is the special marker 0x40000000 with number 12 in the low bits.
    EXPECT_EQ(table.FindByNumber(FieldId(0x4000000C)), nullptr);  // index not built yet
    table.BuildSpecialIndex();
    EXPECT_EQ(table.FindByNumber(FieldId(0x4000000C)), period);
    EXPECT_EQ(table.GetSpecialField(12), MakeFieldId(2, kDeterminant));
    // The number is accepted with or without the marker.
    EXPECT_EQ(table.GetSpecialField(0x40000000 | 48), MakeFieldId(2, kQuantite));
    EXPECT_EQ(table.GetSpecialField(11), MakeFieldId(3, kDeterminant));
    EXPECT_EQ(table.GetSpecialField(42), MakeFieldId(4, kEValeur));
    EXPECT_EQ(table.GetSpecialField(1), MakeFieldId(5, kValeur));
    // Unassigned numbers and numbers outside the range both give -1, and item 6 with 54 has left
    // no entry.
    for (int n : {0, 2, 54, -1})
        EXPECT_EQ(table.GetSpecialField(n), -1) << n;
    EXPECT_EQ(table.FindByNumber(FieldId(0x40000002)), nullptr);
    EXPECT_EQ(table.FindByNumber(FieldId(0x40000000 | 60)), nullptr);

    // Special id 12 sets both entries as well.
    CRubrique* end = Add(7, kDonnee, kModeValeurUsed | kModeDetermUsed | kModeQuantUsed);
    end->SetSpecialId(12);
    // The index is not kept up to date by SetSpecialId, so it must be built again. Item 7 comes
    // later in the list than item 2 and takes over both numbers.
    table.BuildSpecialIndex();
    EXPECT_EQ(table.FindByNumber(FieldId(0x4000000C)), end);
    EXPECT_EQ(table.GetSpecialField(12), MakeFieldId(7, kDeterminant));
    EXPECT_EQ(table.GetSpecialField(48), MakeFieldId(7, kQuantite));
}

// Clearing removes the lowest bit and leaves the others: 5 (binary 101) becomes 4, while 6 (binary
// 110) does not have that bit and stays. The change count goes back to 0 in the same call.
TEST_F(RubriqueTest, ValueResetMarksAndChangeCount)
{
    CRubrique* item = Add(1, kDonnee, kModeValeurUsed);
    item->SetValueReset(0, 5);
    item->SetValueReset(4, 6);
    table.SetChangeCount(3);
    table.ClearValueResetMarks();
    EXPECT_EQ(item->GetValueReset(0), 4);
    EXPECT_EQ(item->GetValueReset(4), 6);
    EXPECT_EQ(table.GetChangeCount(), 0);
}

// CopyFrom makes new items with the same numbers, identifiers and names. MoveFrom hands over the
// items themselves: the source is left empty, and the items then point to their new table.
TEST_F(RubriqueTest, CopyAndMoveWholeTables)
{
    Add(1, kDonnee, kModeValeurUsed, "Nom");
    Add(2, kIndemnite, kModeValeurUsed, "Prime");
    CRubriqueTable copy;
    copy.CopyFrom(table);
    EXPECT_EQ(Numbers(copy), (std::vector<uint16_t>{1, 2}));
    EXPECT_NE(copy.FindByNumber(2), table.FindByNumber(2));
    EXPECT_EQ(copy.FindById(table.FindByNumber(2)->GetIdent())->GetName(2), "Prime");

    CRubriqueTable moved;
    // Added after the copy was made, so number 7 exists in this table alone and must be gone once
    // the copied items are moved back into it.
    Add(7, kBase, kModeValeurUsed);  // replaced by the move
    moved.MoveFrom(copy);
    EXPECT_EQ(copy.GetFirst(), nullptr);
    EXPECT_EQ(Numbers(moved), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(moved.FindByNumber(1)->GetTable(), &moved);
    table.MoveFrom(moved);
    EXPECT_EQ(Numbers(table), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(table.FindByNumber(7), nullptr);
}

// Writes one item of each kind and a separator, then reads them into a table that already holds an
// item. Order, maps, owner and contents must all match the table that was written.
TEST_F(RubriqueTest, FdefRoundTripOfEveryKind)
{
    const int kinds[] = {kDonnee, kIndemnite, kDeduction, kBase};
    uint16_t number = 10;
    for (int kind : kinds) {
        CRubrique* item =
            Add(number, kind, kModeValeurUsed | kModeDetermUsed, "Rubrique " + std::to_string(number));
        item->SetDeterminantFor("|ABCDEFGH|", -1);
        item->GetField(kValeur)->calcul.SetText("1+" + std::to_string(number));
        // Special number 0 means none, so just the first item can be found through the index.
        item->SetSpecialId(kind == kDonnee ? 1 : 0);
        number = uint16_t(number + 10);
    }
    Add(50, kIndemnite, kModeValeurUsed | kModeSeparateur, "----");

    const std::string path = StreamPath("fdef.bin");
    WriteStream(path, [&](CChunkArchive& ar) { table.Serialize(ar); });
    CRubriqueTable back;
    // Number 99 must not appear afterwards, since reading replaces the contents instead of adding
    // to them.
    back.Append(new CRubrique(nullptr, 99));  // replaced
    EXPECT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(Numbers(back), (std::vector<uint16_t>{10, 20, 30, 40, 50}));
    for (const CRubrique* p = table.GetFirst(); p; p = p->GetNext()) {
        // The item is looked up by identifier and then by number; both maps must lead to the same
        // object.
        const CRubrique* q = back.FindById(p->GetIdent());
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q, back.FindByNumber(p->GetNumero()));
        EXPECT_EQ(q->GetTable(), &back);
        EXPECT_EQ(q->GetGenre(), p->GetGenre());
        EXPECT_EQ(q->GetModes(), p->GetModes());
        EXPECT_EQ(q->GetName(p->GetNumero()), p->GetName(p->GetNumero()));
        EXPECT_EQ(q->GetDeterminantFor(-1), p->GetDeterminantFor(-1));
        EXPECT_TRUE(q->GetField(kValeur)->calcul.IsSameText(p->GetField(kValeur)->calcul));
    }
    // The special numbers come back with the items, but the test builds the index itself before
    // asking for one.
    back.BuildSpecialIndex();
    EXPECT_EQ(back.GetSpecialField(1), MakeFieldId(10, kValeur));
}

// A chunk without items is a valid table: reading it succeeds and clears both the list and the
// maps.
TEST_F(RubriqueTest, EmptyFdefEmptiesTheTable)
{
    CRubriqueTable empty;
    const std::string path = StreamPath("empty.bin");
    WriteStream(path, [&](CChunkArchive& ar) { empty.Serialize(ar); });
    Add(1, kDonnee, kModeValeurUsed);
    EXPECT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) { table.Serialize(ar); }));
    EXPECT_EQ(table.GetFirst(), nullptr);
    EXPECT_EQ(table.FindByNumber(1), nullptr);
}

// A count above the items the stream holds reads the items there are.
TEST_F(RubriqueTest, FdefWithTooHighCountReadsWhatIsThere)
{
    // The chunk is put together by hand, because the table itself would write the true count. It
    // announces 30000 items and holds one.
    CRubrique item(nullptr, 8);
    const std::string path = StreamPath("count.bin");
    WriteStream(path, [&](CChunkArchive& ar) {
        ar.BeginChunk("FDEF", 2);
        int32_t count = 30000;
        ar.XferIntAsShort(count);
        item.Serialize(ar);
        ar.EndChunk();
    });
    // The status that ReadStream returns is not checked here, unlike in the round trip; the test
    // settles just what ends up in the table.
    ReadStream(path, [&](CChunkArchive& ar) { table.Serialize(ar); });
    EXPECT_EQ(Numbers(table), (std::vector<uint16_t>{8}));
}

// Tables of version 1 numbered the model's items from 0x4000 on; they get
// the free numbers in list order.
TEST_F(RubriqueTest, FdefVersion1RenumbersModelItems)
{
    // Numbers 1 and 3 are taken, so in list order 0x4001 gets 2 and 0x4002 gets 4. The list order
    // itself does not change.
    Add(0x4001, kDonnee, kModeValeurUsed);
    Add(1, kDonnee, kModeValeurUsed);
    Add(0x4002, kDonnee, kModeValeurUsed);
    Add(3, kDonnee, kModeValeurUsed);
    const std::string path = StreamPath("fdef1.bin");
    WriteStream(
        path, [&](CChunkArchive& ar) { table.Serialize(ar); }, true);
    // The table is written in the current version, and the version number in the file is then set
    // to 1, so that reading takes the path for old tables.
    PatchChunkVersion(path, "FDEF", 1);
    CRubriqueTable back;
    ReadStream(path, [&](CChunkArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(Numbers(back), (std::vector<uint16_t>{2, 1, 4, 3}));
    EXPECT_EQ(back.FindByNumber(0x4001), nullptr);
    // The identifier shows that number 4 is the item that used to be 0x4002; the model flag must
    // have stayed with it.
    EXPECT_EQ(back.FindByNumber(4)->GetIdent(), table.FindByNumber(0x4002)->GetIdent());
    EXPECT_TRUE(back.FindByNumber(4)->IsFromModel() == table.FindByNumber(0x4002)->IsFromModel());
}

// All allowances come before the deductions, so items 2 and 4 precede item 1 although it is first
// in the list. Within an item the order is Valeur, Déterminant, Quantité, E.Valeur. Item 3 is left
// out by the kind mask.
TEST_F(RubriqueTest, EnumRubriqueFieldsVisitsKindsThenItemsThenSubFields)
{
    Add(1, kDeduction, kModeValeurUsed | kModeEValeurUsed | kModeQuantUsed);
    Add(2, kIndemnite, kModeValeurUsed | kModeDetermUsed);
    Add(3, kDonnee, kModeValeurUsed | kModeEValeurUsed);
    Add(4, kIndemnite, kModeQuantUsed);
    const std::vector<FieldId> expected = {MakeFieldId(2, kValeur),   MakeFieldId(2, kDeterminant),
                                           MakeFieldId(4, kQuantite), MakeFieldId(1, kValeur),
                                           MakeFieldId(1, kQuantite), MakeFieldId(1, kEValeur)};
    // Two runs give the same list because the end of an enumeration sets the cursor back to null;
    // a new one starts from a null cursor and id 0.
    for (int run = 0; run < 2; ++run) {
        std::vector<FieldId> got;
        CRubrique* cursor = nullptr;
        FieldId id = 0;
        while (table.EnumRubriqueFields(cursor, id, kIndemnite | kDeduction, 0x1F00))
            got.push_back(id);
        EXPECT_EQ(cursor, nullptr);
        EXPECT_EQ(got, expected) << run;
    }
    std::vector<FieldId> data;
    CRubrique* cursor = nullptr;
    FieldId id = 0;
    // The filter 0x100 lets just the Valeur through, although item 3 uses its E.Valeur too.
    while (table.EnumRubriqueFields(cursor, id, kDonnee, 0x100))
        data.push_back(id);
    EXPECT_EQ(data, (std::vector<FieldId>{MakeFieldId(3, kValeur)}));
}

// Each used sub-field is one entry: its number if it has one, then a prefix for the kind and the
// name. Without a number there is no leading blank, but the tabbed form keeps the tab so that the
// columns line up. Data items appear only with the second argument true.
TEST_F(RubriqueTest, FieldListEntries)
{
    CRubrique* prime = Add(1, kIndemnite, kModeValeurUsed | kModeQuantUsed, "Prime");
    prime->SetFieldNum(kValeur, "1010");
    prime->SetName(MakeFieldId(1, kQuantite), "Jours", 0);
    Add(2, kDonnee, kModeValeurUsed, "Nom");
    const auto entries = table.BuildFieldList(false, false);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "1010 @Ind:Prime");
    EXPECT_EQ(entries[0].second, MakeFieldId(1, kValeur));
    EXPECT_EQ(entries[1].first, "@Coef:Jours");
    const auto tabbed = table.BuildFieldList(true, false);
    EXPECT_EQ(tabbed[0].first, "1010\t@Ind:Prime");
    EXPECT_EQ(tabbed[1].first, "\t@Coef:Jours");
    const auto data = table.BuildFieldList(false, true);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].first, W("@Donnée:Nom"));
}

// Unlike EnumRubriqueFields, this order puts Déterminant and Quantité before the Valeur. Which
// filter bit admits a sub-field depends on the kind of item, and the low bits 0x1, 0x2 and 0x4
// narrow the result by type.
TEST_F(RubriqueTest, GetNextFieldFollowsTheChooserOrderAndFilters)
{
    CRubrique* ded =
        Add(1, kDeduction, kModeValeurUsed | kModeDetermUsed | kModeQuantUsed | kModeEValeurUsed);
    Add(2, kDonnee, kModeValeurUsed | kModeAlpha | kModeEValeurUsed);
    Add(3, kDonnee, kModeValeurUsed | kModeDate);
    Add(4, kBase, kModeValeurUsed | kModeSeparateur);
    Add(5, kBase, kModeValeurUsed);
    // Collects a full enumeration, starting from a null cursor and id 0.
    auto all = [&](int kindMask, uint32_t filter) {
        std::vector<FieldId> got;
        CRubrique* cursor = nullptr;
        FieldId id = 0;
        while (table.GetNextField(cursor, id, kindMask, filter))
            got.push_back(id);
        return got;
    };
    // Deductions: the filter must carry the sub-field's used bit.
    EXPECT_EQ(all(kDeduction, 0x1F00),
              (std::vector<FieldId>{MakeFieldId(1, kDeterminant), MakeFieldId(1, kQuantite),
                                    MakeFieldId(1, kValeur), MakeFieldId(1, kEValeur)}));
    EXPECT_EQ(all(kDeduction, 0x0100), (std::vector<FieldId>{MakeFieldId(1, kValeur)}));
    // Data and bases: Valeur with 0x2000, E.Valeur with 0x20000; separators never.
    EXPECT_EQ(
        all(kDonnee | kBase, 0x2000),
        (std::vector<FieldId>{MakeFieldId(2, kValeur), MakeFieldId(3, kValeur), MakeFieldId(5, kValeur)}));
    EXPECT_EQ(all(kDonnee, 0x20000), (std::vector<FieldId>{MakeFieldId(2, kEValeur)}));
    // Type filters: text, date, numbers.
    EXPECT_EQ(all(kDonnee, 0x2000 | 0x2), (std::vector<FieldId>{MakeFieldId(2, kValeur)}));
    EXPECT_EQ(all(kDonnee, 0x2000 | 0x4), (std::vector<FieldId>{MakeFieldId(3, kValeur)}));
    // Deductions and bases need different bits, so the filter carries both groups. The added 0x1
    // keeps all five fields, since none of them is text or a date.
    EXPECT_EQ(
        all(kBase | kDeduction, 0x2000 | 0x1F00 | 0x1),
        (std::vector<FieldId>{MakeFieldId(1, kDeterminant), MakeFieldId(1, kQuantite),
                              MakeFieldId(1, kValeur), MakeFieldId(1, kEValeur), MakeFieldId(5, kValeur)}));
    // A pseudo-date item is taken for a date filter whatever its kind rule.
    ded->ChangeModes(0, kModePseudoDate);
    // The filter holds no used bit at all, yet all four sub-fields of the deduction come through.
    EXPECT_EQ(all(kDeduction, 0x4).size(), 4u);
}

// Fields are ranked by score, with those of the chosen item in front. Item 1 was not used but is
// the chosen one, so its three fields come before the used Valeur of item 2.
TEST_F(RubriqueTest, RecentFieldsPreferTheChosenItem)
{
    Add(1, kDeduction, kModeValeurUsed | kModeDetermUsed | kModeQuantUsed);
    CRubrique* b = Add(2, kDeduction, kModeValeurUsed);
    CRubrique* never = Add(3, kDeduction, kModeValeurUsed);
    (void)never;
    b->NoteFieldUse(kValeur);
    // The items have 3 + 1 + 1 fields that pass the filter, so all five places get filled.
    FieldId ids[5];
    table.GetRecentFields(5, ids, kDeduction, 0x1F00, 1);
    EXPECT_EQ(ids[0], MakeFieldId(1, kDeterminant));
    EXPECT_EQ(ids[1], MakeFieldId(1, kQuantite));
    EXPECT_EQ(ids[2], MakeFieldId(1, kValeur));
    EXPECT_EQ(ids[3], MakeFieldId(2, kValeur));
    EXPECT_EQ(ids[4], MakeFieldId(3, kValeur));  // never used: score 1

    FieldId two[2];
    // Without a chosen item, the Déterminant and Quantité of item 1 fill the two places first. The
    // Valeur of item 2 then scores higher and takes the first place.
    table.GetRecentFields(2, two, kDeduction, 0x1F00, 0);
    EXPECT_EQ(two[0], MakeFieldId(2, kValeur));
    // Never-used fields score 1: the Déterminant, displaced, does not pass the
    // Quantité of equal score.
    EXPECT_EQ(two[1], MakeFieldId(1, kQuantite));
}
