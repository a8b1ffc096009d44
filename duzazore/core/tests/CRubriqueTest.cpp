// Salary items: construction, copying, neutral answers for invalid sub-field
// codes, and the stored forms FLD1 and FIDL with their upgrades.
#include <ctime>

#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

namespace {

// Sets every stored member of an item to a value of its own.
void FillItem(CRubrique& item)
{
    // The number and identifier are looked up again as 4711 and ABCDEF12 in
    // ItemRoundTripsWithEveryMember, so a change here has to be made there too.
    item.SetNumero(4711);
    item.SetIdent("ABCDEF12");
    item.SetFromModel(true);
    item.SetGenre(kDeduction);
    // kModeSeparateur is left out on purpose: an item with that bit is stored with certificate
    // point -1, and the 22 set below would not come back.
    item.SetModes(kModeValeurUsed | kModeDetermUsed | kModeQuantUsed | kModeEQuantUsed | kModeEValeurUsed |
                  kModeValeurEdit | kModeEmployes | kModeReporte);
    item.SetCertificatPoint(22);
    item.SetAutorisations(0x4C0F00 | kAutDroppable);
    item.SetAutorisations2(0x200003);
    item.SetModes2(kMode2Negatif | kMode2SaisieGroupe);
    item.SetSpecialId(17);
    item.SetRaison(3);
    // The three lists get different contents, so a copy that mixed up the list numbers would fail
    // the GetTabList comparisons.
    item.SetTabMembership("|TABMODL1|TABMODL2|", 2, false);
    item.SetTabMembership("TABMODL1", 0, true);
    item.SetTabMembership("TABADDED", 1, true);
    item.SetEditLength(40);
    item.SetNameResetLevel(12);
    item.SetPositionResetLevel(34);
    // Slot 2 thus holds 12, the figure CopyFromModes expects wherever the resets are copied.
    for (int slot = 0; slot < 5; ++slot)
        item.SetValueReset(slot, 10 + slot);
    // The two times must differ: CopyFromModes tells by them whether the patch time came from the
    // source's patch time or from its modified time.
    item.SetModifiedTime(1650000000u);
    item.SetPatchTime(1640000000u);
    CLangStr autres;
    autres.SetText("Autre", 0, 0);
    autres.SetText("Andere", 0, 1);
    item.SetAutresTextes(autres);
    item.SetDeterminantFor("|QQ2AXE6I|SAKDKSIW|", -1);
    // GetField hands out the item's own record, so whatever FillField writes lands in the item
    // without a setter call.
    for (int k = kValeur; k <= kObligatoire; ++k)
        FillField(*item.GetField(k), k);
    CCalcul* calcul = nullptr;
    for (int k = kReouvEmploye; k <= kListe; ++k) {
        // The id carries number 0 although the item is 4711: only the sub-field code matters here.
        // The pointer that comes back leads into the item, so SetText changes the item itself.
        item.GetCalcul(MakeFieldId(0, k), calcul);
        calcul->SetText("calc" + std::to_string(k));
    }
}

// Copies leave the names of the condition records alone; the stored form keeps them.
void ExpectSameDefinition(const CRubrique& a, const CRubrique& b, bool conditionNames = true)
{
    // The value reference count, the debug flags and the owning table are not compared. They do
    // not belong to the definition, and the tests that care about them check them separately.
    EXPECT_EQ(a.GetNumero(), b.GetNumero());
    EXPECT_EQ(a.GetIdent(), b.GetIdent());
    EXPECT_EQ(a.IsFromModel(), b.IsFromModel());
    EXPECT_EQ(a.GetGenre(), b.GetGenre());
    EXPECT_EQ(a.GetModes(), b.GetModes());
    EXPECT_EQ(a.GetModes2(), b.GetModes2());
    EXPECT_EQ(a.GetAutorisations(), b.GetAutorisations());
    EXPECT_EQ(a.GetAutorisations2(), b.GetAutorisations2());
    EXPECT_EQ(a.GetStoredCertificatPoint(), b.GetStoredCertificatPoint());
    EXPECT_EQ(a.GetSpecialId(), b.GetSpecialId());
    EXPECT_EQ(a.GetRaison(), b.GetRaison());
    for (int which : {0, 1, 2})
        EXPECT_EQ(a.GetTabList(which), b.GetTabList(which)) << which;
    EXPECT_EQ(a.GetEditLength(), b.GetEditLength());
    EXPECT_EQ(a.GetNameResetLevel(), b.GetNameResetLevel());
    EXPECT_EQ(a.GetPositionResetLevel(), b.GetPositionResetLevel());
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(a.GetValueReset(slot), b.GetValueReset(slot)) << slot;
    EXPECT_EQ(a.GetModifiedTime(), b.GetModifiedTime());
    EXPECT_EQ(a.GetPatchTime(), b.GetPatchTime());
    ExpectSameLang(a.GetAutresTextes(), b.GetAutresTextes(), "autresTextes");
    EXPECT_EQ(a.GetDeterminantFor(-1), b.GetDeterminantFor(-1));
    for (int k = kValeur; k <= kObligatoire; ++k) {
        // A copy of the record, so that lending it the names of b below changes neither item.
        CRubField fa = *a.GetField(k);
        // From kCache upward the names are made equal beforehand, so they cannot fail the
        // comparison while the other members of the record still count.
        if (!conditionNames && k >= kCache)
            fa.noms = b.GetField(k)->noms;
        ExpectSameField(fa, *b.GetField(k), "k" + std::to_string(k));
    }
    for (int k = kReouvEmploye; k <= kListe; ++k) {
        const CCalcul* ca = nullptr;
        const CCalcul* cb = nullptr;
        a.GetCalcul(MakeFieldId(0, k), ca);
        b.GetCalcul(MakeFieldId(0, k), cb);
        EXPECT_TRUE(ca->IsSameText(*cb)) << k;
    }
}

// Stores an item in a file and loads it into a second table. The loaded item may have the same
// number and identifier as the written one, and with two tables a lookup in `other` can only find
// the loaded one. The tests pass an older version number to run the upgrades that reading applies.
class CRubriqueStoreTest : public RubriqueTest {
protected:
    // Writes the item and reads it back into a new item of another table.
    CRubrique* RoundTrip(CRubrique& item, int16_t asVersion = 35)
    {
        // Every call writes the same file again, so a test may change the item and call RoundTrip
        // several times. The item is not const because Serialize works in both directions and, for
        // a separator, changes the item even when writing.
        const std::string path = StreamPath("fidl.bin");
        WriteStream(
            path, [&](CChunkArchive& ar) { item.Serialize(ar); }, true);
        // The item is written in the present form and only the version of its FIDL chunk is
        // changed afterwards. Old bit meanings must therefore be put into the item by the test
        // itself before the call.
        if (asVersion != 35)
            PatchChunkVersion(path, "FIDL", asVersion);
        // Created with number 0, so the number and identifier found later can only come from the
        // file.
        auto* back = new CRubrique(&other, 0);
        // A failed read is reported but does not stop the test, which goes on with whatever the
        // item then holds.
        EXPECT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) { back->Serialize(ar); }));
        return back;
    }
    // A member and not a local of RoundTrip, because the returned items still need their table
    // while the test examines them.
    CRubriqueTable other;
};

}  // namespace

TEST_F(RubriqueTest, NewItemHasTheDefaultsAndJoinsItsTable)
{
    // Taken before the item exists. The clock may move on during creation, which is why the
    // modified time is checked with "not earlier" instead of "equal".
    const uint32_t before = uint32_t(std::time(nullptr));
    CRubrique* item = Add(7, 0, kModeValeurUsed);
    EXPECT_EQ(table.GetFirst(), item);
    EXPECT_EQ(item->GetTable(), &table);
    EXPECT_EQ(table.FindByNumber(7), item);
    EXPECT_EQ(table.FindById(item->GetIdent()), item);
    ASSERT_EQ(item->GetIdent().size(), 8u);
    // Digits 0, 8 and 9 do not occur in generated identifiers, which leaves 33 possible characters
    // for each of the 8 places.
    for (char c : item->GetIdent())
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '1' && c <= '7')) << c;
    EXPECT_EQ(item->GetGenre(), 0);
    EXPECT_EQ(item->GetModes(), kModeValeurUsed);
    for (int k = kValeur; k <= kObligatoire; ++k)
        EXPECT_EQ(item->GetField(k)->unite, -1) << k;
    EXPECT_GE(item->GetModifiedTime(), before);
    EXPECT_EQ(item->GetPatchTime(), 0u);
    // A sub-field is identified by the item's identifier plus a suffix, here 2, so ABCDEF12 would
    // give ABCDEF122.
    EXPECT_EQ(item->GetIdent(MakeFieldId(7, kDeterminant)), item->GetIdent() + "2");

    delete item;  // leaves the table
    // Both the chain and the number map must let go of the item, or they would keep a pointer to
    // freed memory.
    EXPECT_EQ(table.GetFirst(), nullptr);
    EXPECT_EQ(table.FindByNumber(7), nullptr);
}

TEST_F(RubriqueTest, AccessorsWithRules)
{
    CRubrique* item = Add(1, kDonnee, kTypeRue | kModeValeurUsed);
    item->SetEditLength(30);
    EXPECT_EQ(item->GetEditLength(), 200);  // street, postcode and town
    // The 30 was kept while the getter answered 200, so it shows again as soon as the item is no
    // longer of type kTypeRue.
    item->SetModes(kModeAlpha | kModeValeurUsed);
    EXPECT_EQ(item->GetEditLength(), 30);

    item->SetSpecialId(0x40000000 | 12);
    EXPECT_EQ(uint32_t(item->GetSpecialId()), 0x4000000Cu);
    // Setting 0 removes the 12 but not the bit 0x40000000 set before: 0x4000000C becomes
    // 0x40000000.
    item->SetSpecialId(0);
    EXPECT_EQ(uint32_t(item->GetSpecialId()), 0x40000000u);

    item->SetDebugFlags(true, 0x16);
    // Clearing works bit by bit: 0x16 without 0x06 leaves 0x10.
    item->SetDebugFlags(false, 0x06);
    EXPECT_EQ(item->GetDebugFlags(), 0x10);

    // The first argument names the bits to remove, the second those to add. Bits in neither, such
    // as kModeValeurUsed, stay as they are.
    item->ChangeModes(kModeAlpha, kModeDate);
    EXPECT_EQ(item->GetModes(), kModeDate | kModeValeurUsed);
    item->ChangeModes2(0, kMode2Negatif);
    EXPECT_EQ(item->GetModes2(), kMode2Negatif);

    item->AddValueRef();
    item->AddValueRef();
    item->ReleaseValueRef();
    EXPECT_EQ(item->GetValueRefCount(), 1);
}

// Codes 0 and 13 to 15 name no record: every per-sub-field accessor answers
// its neutral value, and setters leave every record as it was.
TEST_F(RubriqueTest, InvalidSubFieldCodesAreNeutral)
{
    CRubrique* item = Add(3, kDeduction, kModeUsedMask, "AVS");
    for (int k = kValeur; k <= kObligatoire; ++k)
        FillField(*item->GetField(k), k);
    // One entry more than there are records, so that a sub-field code can serve directly as the
    // index; entry 0 stays unused.
    CRubField reference[kObligatoire + 1];
    for (int r = kValeur; r <= kObligatoire; ++r)
        reference[r] = *item->GetField(r);

    // The reference copies are taken once, before this loop, so damage done by one code would
    // still show in the rounds after it.
    for (int k : {0, 13, 14, 15}) {
        SCOPED_TRACE(k);
        const FieldId id = MakeFieldId(3, k);
        // For code 0 the test makes no statement about GetField, GetName and SetName, hence the
        // three exceptions in this loop.
        if (k != 0) {
            EXPECT_EQ(item->GetField(k), nullptr);
        }
        EXPECT_EQ(item->GetFieldNum(k), "GetFieldNum error");
        EXPECT_EQ(item->GetUniteQuantite(k), -1);
        // A pointer that is not null, and is never followed, proves that GetCalcul itself sets it
        // to null when it fails.
        CCalcul* calcul = reinterpret_cast<CCalcul*>(1);
        EXPECT_FALSE(item->GetCalcul(id, calcul));
        EXPECT_EQ(calcul, nullptr);
        EXPECT_FALSE(item->HasCalcul(id));
        EXPECT_EQ(item->GetCompteDebit(id), "");
        EXPECT_EQ(item->GetCompteCredit(id), "");
        EXPECT_EQ(item->GetCompteAnalytique(id), "");
        EXPECT_EQ(item->GetCodeTva(id), "");
        EXPECT_EQ(item->GetLibelle(id, true), "");
        EXPECT_EQ(item->GetModeCompta(id), 0);
        EXPECT_EQ(item->GetUseScore(k), 0);
        CLangStr names;
        EXPECT_FALSE(item->GetFieldNames(k, names));
        if (k != 0) {
            EXPECT_EQ(item->GetName(id), "");
        }

        item->SetFieldNum(k, "X");
        item->SetUniteQuantite(k, 2);
        item->SetCompteDebit(id, "X");
        item->SetCompteCredit(id, "X");
        item->SetCompteAnalytique(id, "X");
        item->SetCodeTva(id, "X");
        item->SetLibelle(id, "X");
        item->SetModeCompta(id, 2);
        item->SetFieldNames(k, names);
        item->NoteFieldUse(k);
        if (k != 0)
            item->SetName(id, "X", 0);
        // All records are compared, not just one, because a setter that miscounted its code would
        // write into a neighbouring record.
        for (int r = kValeur; r <= kObligatoire; ++r)
            ExpectSameField(*item->GetField(r), reference[r], "k" + std::to_string(r));
    }
}

// Mode 0 copies the definition but neither identity nor times. Mode 1 also takes over number,
// identifier and times. Mode 2 updates from a model: the item stays itself and keeps its
// certificate point, reason, determinant list, accounts and number texts.
TEST_F(RubriqueTest, CopyFromModes)
{
    CRubrique* src = Add(10, kDeduction, kModeUsedMask, "Source");
    FillItem(*src);
    // FillItem has set 4711; the expectations below count on 10.
    src->SetNumero(10);

    // `identity` stands for the number, the identifier and the from-model mark; `times` also
    // covers the value resets; `keepsCertificate` also covers the reason and the determinant list.
    struct Expect {
        int mode;
        bool identity, times, keepsCertificate;
    };
    for (const Expect e :
         {Expect{0, false, false, false}, Expect{1, true, true, false}, Expect{2, false, true, true}}) {
        SCOPED_TRACE(e.mode);
        CRubrique* dst = Add(20, kIndemnite, kModeValeurUsed, "Cible");
        CRubrique* next = Add(30, kBase, kModeValeurUsed);
        const std::string dstIdent = dst->GetIdent();
        // None of the values set from here on occurs in src, so a kept value cannot be mistaken
        // for a copied one.
        dst->SetModifiedTime(111);
        dst->SetPatchTime(222);
        dst->SetCertificatPoint(5);
        dst->SetRaison(9);
        dst->SetDeterminantFor("|OWNLIST1|", -1);
        dst->AddValueRef();

        dst->CopyFrom(*src, e.mode);
        // Table, chain link and reference count belong to the place of dst, not to its definition.
        // The link of src leads to dst, so copying it would make dst point to itself.
        EXPECT_EQ(dst->GetTable(), &table);
        EXPECT_EQ(dst->GetNext(), next);
        EXPECT_EQ(dst->GetValueRefCount(), 1);
        EXPECT_EQ(dst->GetNumero(), e.identity ? 10 : 20);
        EXPECT_EQ(dst->GetIdent(), e.identity ? src->GetIdent() : dstIdent);
        EXPECT_EQ(dst->IsFromModel(), e.identity);
        EXPECT_EQ(dst->GetModifiedTime(), e.times ? src->GetModifiedTime() : 111u);
        // Mode 2 takes the source's modified time here, not its patch time, so the item records
        // which state of the model it was last updated from.
        EXPECT_EQ(dst->GetPatchTime(), e.mode == 2   ? src->GetModifiedTime()
                                       : e.mode == 1 ? src->GetPatchTime()
                                                     : 222u);
        EXPECT_EQ(dst->GetValueReset(2), e.times ? 12 : 0);
        EXPECT_EQ(dst->GetGenre(), kDeduction);
        EXPECT_EQ(dst->GetModes(), src->GetModes());
        EXPECT_EQ(dst->GetAutorisations2(), src->GetAutorisations2());
        EXPECT_EQ(dst->GetTabList(2), src->GetTabList(2));
        EXPECT_EQ(dst->GetStoredCertificatPoint(), e.keepsCertificate ? 5 : 22);
        EXPECT_EQ(dst->GetRaison(), e.keepsCertificate ? 9 : 3);
        EXPECT_EQ(dst->GetDeterminantFor(-1), e.keepsCertificate ? "|OWNLIST1|" : src->GetDeterminantFor(-1));
        EXPECT_TRUE(dst->GetField(kQuantite)->calcul.IsSameText(src->GetField(kQuantite)->calcul));
        EXPECT_EQ(dst->GetField(kQuantite)->useScore, src->GetField(kQuantite)->useScore);
        // Posting data and number texts: modes 0 and 1 only.
        EXPECT_EQ(dst->GetField(kValeur)->compteDebit == src->GetField(kValeur)->compteDebit, e.mode != 2);
        EXPECT_EQ(dst->GetField(kValeur)->numText == src->GetField(kValeur)->numText, e.mode != 2);
        // Condition records are always copied in mode 0: calculation, not names.
        EXPECT_TRUE(dst->GetField(kNom)->calcul.IsSameText(src->GetField(kNom)->calcul));
        // This holds in mode 1 too, although that mode copies the names of kEValeur below.
        EXPECT_NE(dst->GetField(kNom)->noms.Slots(), src->GetField(kNom)->noms.Slots());
        // Names: mode 1 copies them, mode 2 takes the source's names as model names.
        const CRubField& d = *dst->GetField(kEValeur);
        const CRubField& s = *src->GetField(kEValeur);
        EXPECT_EQ(d.noms.Slots() == s.noms.Slots(), e.mode == 1);  // mode 2 keeps the user's own
        // In modes 0 and 1 the model names come from the source's model names, and in mode 0 they
        // are replaced even though the names themselves stay.
        EXPECT_EQ(d.nomsModele.Slots(), e.mode == 2 ? s.noms.Slots() : s.nomsModele.Slots());
        // Both items go before the next round, which creates numbers 20 and 30 again in the same
        // table.
        delete dst;
        delete next;
    }
}

// Mode 2 (update from the model) keeps a name the user gave a field in one
// language and takes the model's name where the user changed nothing.
TEST_F(RubriqueTest, CopyFromModelKeepsRenamedSlot)
{
    CRubrique* model = Add(1, kDeduction, kModeValeurUsed);
    CRubField& m = *model->GetField(kValeur);
    m.noms.SetText("AVS nouveau", 0, 0);
    m.noms.SetText("AHV neu", 0, 1);
    m.noms.SetText("OASI", 0, 2);

    CRubrique* item = Add(2, kDeduction, kModeValeurUsed);
    // CopyFrom writes into the existing records, so this reference is still good for the checks
    // after the call.
    CRubField& f = *item->GetField(kValeur);
    f.nomsModele.SetText("AVS", 0, 0);
    f.nomsModele.SetText("AHV", 0, 1);
    f.noms.SetText("AVS", 0, 0);        // as the model gave it
    f.noms.SetText("Meine AHV", 0, 1);  // renamed by the user
    item->CopyFrom(*model, 2);

    // Each language is decided alone by comparing name and old model name. Language 0 has "AVS" in
    // both and takes the new text; language 1 has "Meine AHV" against "AHV" and stays; language 2
    // was empty in both and is filled.
    EXPECT_EQ(f.noms.GetText(0, 0, false), "AVS nouveau");
    EXPECT_EQ(f.noms.GetText(0, 1, false), "Meine AHV");
    EXPECT_EQ(f.noms.GetText(0, 2, false), "OASI");
    // The model names are replaced in every language, including the renamed one: the next update
    // must compare with "AHV neu", no longer with "AHV".
    ExpectSameLang(f.nomsModele, m.noms, "model names");
}

TEST_F(RubriqueTest, CopyConstructorClearsTheBookkeeping)
{
    CRubrique* src = Add(5, kIndemnite, kModeValeurUsed, "Prime");
    FillItem(*src);
    // Gives the source a count of 1, so that the 0 found in the copy shows it was not taken over.
    src->AddValueRef();
    CRubriqueTable work;
    auto* copy = new CRubrique(&work, *src);
    EXPECT_EQ(copy->GetTable(), &work);
    EXPECT_EQ(work.FindById(src->GetIdent()), copy);
    EXPECT_EQ(copy->GetValueRefCount(), 0);
    ExpectSameDefinition(*copy, *src, false);
}

TEST_F(RubriqueTest, FieldRecordRoundTripsWithEveryMember)
{
    CRubField field;
    FillField(field, 4);
    field.noms.SetText("", 0, 3);  // an emptied slot: stored as the marker
    const std::string path = StreamPath("fld1.bin");
    WriteStream(path, [&](CChunkArchive& ar) { field.Serialize(ar); });
    CRubField back;
    EXPECT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) { back.Serialize(ar); }));
    ExpectSameField(back, field, "FLD1");
    // GetSlot shows the slot as held, with its marker, so a slot emptied by the user stays
    // distinct from one that was never filled.
    EXPECT_EQ(back.noms.GetSlot(3), CLangStr::kEmptyMark);
}

TEST_F(CRubriqueStoreTest, ItemRoundTripsWithEveryMember)
{
    CRubrique* item = Add(1, kDeduction, kModeValeurUsed);
    FillItem(*item);
    // Set so that the 0 expected after reading says something; the written item does carry marks.
    item->SetDebugFlags(true, 0x1F);
    CRubrique* back = RoundTrip(*item);
    ExpectSameDefinition(*back, *item);
    EXPECT_EQ(back->GetAutorisations2(), 0x200003u);  // the second copy is the one kept
    EXPECT_EQ(back->GetDebugFlags(), 0);              // trace marks are not read back
    EXPECT_EQ(other.FindById("ABCDEF12"), back);      // the table's maps follow what was read
    EXPECT_EQ(other.FindByNumber(4711), back);
}

TEST_F(CRubriqueStoreTest, SeparatorHasNoCertificatePoint)
{
    CRubrique* item = Add(1, kIndemnite, kModeValeurUsed | kModeSeparateur);
    // The 7 has to vanish from both items, since writing a separator replaces it in the item being
    // written and not merely in the file.
    item->SetCertificatPoint(7);
    CRubrique* back = RoundTrip(*item);
    EXPECT_EQ(item->GetStoredCertificatPoint(), -1);  // after writing as well
    EXPECT_EQ(back->GetStoredCertificatPoint(), -1);
    EXPECT_EQ(back->GetCertificatPoint(), -1);
}

TEST_F(CRubriqueStoreTest, OlderVersionsAreUpgraded)
{
    // Before version 17 the Déterminant was bit 0x800 and the E.Quantité 0x200.
    CRubrique* item = Add(1, kDeduction, kModeValeurUsed | 0x800 | kModeNumerique);
    item->SetAutorisations(0x800 | 0x4000);
    item->SetPositionResetLevel(95);
    CRubrique* back = RoundTrip(*item, 16);
    EXPECT_EQ(back->GetModes() & (kModeDetermUsed | kModeEQuantUsed), kModeDetermUsed);
    // The authorisations are renumbered as well: 0x800 and 0x4000 go in, exactly 0x200 and 0x20000
    // come out.
    EXPECT_EQ(back->GetAutorisations(), 0x200u | 0x20000u);
    EXPECT_EQ(back->GetPositionResetLevel(), -99999);

    // Bit 0x800 has its old meaning only before version 17, so both words are reset and the next
    // round trips test the position level alone.
    item->SetModes(kModeValeurUsed | kModeNumerique);
    item->SetAutorisations(0);
    back = RoundTrip(*item, 32);
    EXPECT_EQ(back->GetPositionResetLevel(), -99999);
    // The level of the item is still 95. Version 32 discards it for -99999, version 34 turns it
    // into 0, while the 90 set below passes unchanged.
    back = RoundTrip(*item, 34);
    EXPECT_EQ(back->GetPositionResetLevel(), 0);
    item->SetPositionResetLevel(90);
    back = RoundTrip(*item, 34);
    EXPECT_EQ(back->GetPositionResetLevel(), 90);
}

TEST_F(CRubriqueStoreTest, OccasionalAndNegativeBitsMoveToTheSecondWord)
{
    // Before version 29 an allowance kept them in bits 0x1 and 0x2 of both words.
    CRubrique* item = Add(1, kIndemnite, kModeValeurUsed | kMode2Occasionnel | kMode2Negatif);
    // Only one of the two bits is set here, so that the words are seen to move separately: the
    // modes hand over both bits, the authorisations just this one.
    item->SetAutorisations(kMode2Negatif);
    CRubrique* back = RoundTrip(*item, 28);
    EXPECT_EQ(back->GetModes() & 0x3, 0u);
    EXPECT_EQ(back->GetModes2(), kMode2Occasionnel | kMode2Negatif);
    EXPECT_EQ(back->GetAutorisations() & 0x3, 0u);
    EXPECT_EQ(back->GetAutorisations2() & 0x3, kMode2Negatif);
}

TEST_F(CRubriqueStoreTest, SpecialId13IsPerEmployeeAndGroup)
{
    CRubrique* item = Add(1, kDonnee, kModeValeurUsed | kModeEntreprise);
    item->SetSpecialId(13);
    CRubrique* back = RoundTrip(*item);
    // kModeEntreprise is in the mask but not expected, so the test fails if that bit survives
    // beside the two new ones. No old version is involved; the rule applies to the current form as
    // well.
    EXPECT_EQ(back->GetModes() & (kModeEmployes | kModeGroupes | kModeEntreprise),
              kModeEmployes | kModeGroupes);
}
