#include "duzazore/core/CValueSet.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/tests/ValueTestSupport.h"

namespace {

using namespace rub;
using valuetest::ReadStream;
using valuetest::StreamPath;
using valuetest::WriteStream;

Fract64 F(int64_t v)
{
    return Fract64(v);
}
constexpr FieldId Valeur(uint16_t n)
{
    return MakeFieldId(n, kValeur);
}

// A small item table: names, group reference, entry date, an allowance, the
// salary lock, and a company-only datum.
class ValueSetTest : public ::testing::Test {
protected:
    enum : uint16_t {
        kName = 1,
        kFirstName = 2,
        kGroupRef = 3,
        kEntry = 4,
        kSalary = 5,
        kLock = 6,
        kRate = 7
    };

    void SetUp() override
    {
        CStringPool::Get().Reset();
        Add(kName, "NAMEAAAA", kDonnee, kModeAlpha | kModeEmployes | kModeValeurUsed);
        Add(kFirstName, "FIRSTAAA", kDonnee, kModeAlpha | kModeEmployes | kModeValeurUsed);
        Add(kGroupRef, "GROUPREF", kDonnee, kModeNumerique | kModeEmployes | kModeGroupes | kModeValeurUsed,
            13);
        Add(kEntry, "ENTRYDAT", kDonnee, kModeDate | kModeEmployes | kModeValeurUsed, 18);
        Add(kSalary, "SALARYAA", kIndemnite,
            kModeEmployes | kModeGroupes | kModeEntreprise | kModeValeurUsed | kModeQuantUsed);
        Add(kLock, "LOCKAAAA", kDonnee, kModeEmployes | kModeDetermUsed, 34);
        Add(kRate, "RATEAAAA", kDonnee,
            kModeNumerique | kModeEmployes | kModeGroupes | kModeEntreprise | kModeValeurUsed);
        table.BuildSpecialIndex();
    }

    CRubrique* Add(uint16_t number, const char* ident, int16_t genre, uint32_t modes, int special = 0)
    {
        auto* item = new CRubrique(nullptr, number);
        item->SetIdent(ident);
        item->SetGenre(genre);
        item->SetModes(modes);
        if (special != 0)
            item->SetSpecialId(special);
        table.Append(item);
        return item;
    }

    CValueSet* NewEmployee(CValueSet* group, const char* name, const char* firstName, int entryDay = 0)
    {
        auto* set = new CValueSet(&table, nullptr, &company);
        set->AttachToGroup(group != nullptr ? group : &defaultGroup);
        set->SetText(name, Valeur(kName), -1, 0);
        set->SetText(firstName, Valeur(kFirstName), -1, 0);
        if (entryDay != 0)
            set->SetValue(F(entryDay), Valeur(kEntry), -1, 0);
        return set;
    }

    std::vector<std::string> Names(const CValueSet* head)
    {
        std::vector<std::string> names;
        for (const CValueSet* s = head; s != nullptr; s = s->GetNext()) {
            std::string text;
            s->GetText(text, Valeur(kName), -1, 0);
            std::string date;
            Fract64 entry;
            s->GetValue(entry, Valeur(kEntry), -1, 0);
            names.push_back(text + (entry.Fast_IsNaN() ? "" : "@" + std::to_string(int32_t(entry))));
        }
        return names;
    }

    // Opens the values chunk of a set, the way a document writes it, with no
    // value objects, no period markers and the flag that a backup follows.
    static void BeginValuesWithBackup(CChunkArchive& ar)
    {
        ar.BeginChunk("LVAL", 6);
        int32_t count = 0;
        ar.XferIntAsShort(count);
        uint8_t markers[108] = {};
        int16_t length = 108;
        ar.XferBuffer(markers, length, 108);
        int32_t hasBackup = 1;
        ar.XferIntAsByte(hasBackup);
    }

    // Gives a set a backup holding a copy of content, the way a document
    // reads one (the set's own values are cleared by the read).
    void GiveBackup(CValueSet& set, const CValueSet& content)
    {
        CValueSet copy(content);
        const std::string path = StreamPath("backup-" + std::to_string(++backups) + ".sal6");
        WriteStream(path, [&](CChunkArchive& ar) {
            CStringPool::Get().Serialize(ar);
            BeginValuesWithBackup(ar);
            copy.Serialize(ar, &table, nullptr, &company);
            ar.EndChunk();
        });
        CValueSet* group = set.GetGroupSet();
        ASSERT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) {
                      CStringPool::Get().Serialize(ar);
                      set.Serialize(ar, &table, nullptr, &company);
                  }));
        if (group != nullptr)
            set.AttachToGroup(group);
        ASSERT_NE(nullptr, set.GetBackup());
    }

    CRubriqueTable table;
    CValueSet company{&table, nullptr, nullptr};
    CValueSet defaultGroup{&table, nullptr, &company};
    int backups = 0;
};

TEST_F(ValueSetTest, ValueObjectsAndTheirSeries)
{
    CValueSet set(&table, nullptr, &company);
    EXPECT_EQ(nullptr, set.GetRubValue(Valeur(kSalary), false));
    CRubValue* value = set.GetRubValue(Valeur(kSalary), true);
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(table.FindByNumber(kSalary), value->GetRubrique());
    EXPECT_EQ(1, value->GetRubrique()->GetValueRefCount());
    EXPECT_EQ(nullptr, set.GetRubValue(Valeur(40), true));  // no such item

    // Series slots: Valeur 0, Déterminant 1, Quantité 2, E.Valeur 3, E.Quantité 4.
    EXPECT_EQ(1, value->SetValue(F(3), MakeFieldId(kSalary, kQuantite), 2, 0));
    EXPECT_TRUE(value->Series(2).HasData());
    EXPECT_EQ(1, value->SetValue(F(4), MakeFieldId(kSalary, kEValeur), 2, 0));
    EXPECT_TRUE(value->Series(3).HasData());
    EXPECT_EQ(0, value->SetValue(F(4), MakeFieldId(kSalary, kCache), 2, 0));
    EXPECT_EQ(0, value->SetText("x", MakeFieldId(kName, kValeur), 2, 0));  // another item
    // A sub-field the item does not use reads empty with code 1.
    Fract64 out;
    EXPECT_EQ(1, value->GetValue(out, MakeFieldId(kSalary, kDeterminant), 2, 0, false));
    EXPECT_EQ(-1, value->GetValue(out, MakeFieldId(kSalary, kNom), 2, 0, false));
    // The second value of a women/men item lives in series 2, read back with
    // the first value as fall-back.
    EXPECT_EQ(1, value->SetValue(F(9), FieldId(uint32_t(Valeur(kSalary)) | kSecondSex), 4, 0));
    EXPECT_TRUE(value->Series(2).HasData());

    EXPECT_EQ(1, set.DeleteFieldData(MakeFieldId(kSalary, kQuantite)));
    EXPECT_EQ(0, set.DeleteFieldData(MakeFieldId(kSalary, kCache)));
    EXPECT_EQ(0, set.DeleteFieldData(Valeur(300)));

    CValueSet copy(set);
    EXPECT_EQ(2, table.FindByNumber(kSalary)->GetValueRefCount());
    copy.Clear(nullptr);
    EXPECT_EQ(1, table.FindByNumber(kSalary)->GetValueRefCount());
}

TEST_F(ValueSetTest, ReadModesFollowTheItem)
{
    struct Read {
        int code;
        Fract64 value;
    };
    auto read = [](const CRubValue& v, FieldId id, int period, int mode, bool negate = false) {
        Read r{};
        r.code = v.GetValue(r.value, id, period, mode, negate);
        return r;
    };

    // An allowance's Valeur reads without the whole-year override.
    CRubrique* salary = table.FindByNumber(kSalary);
    CRubValue allowance(salary);
    allowance.SetValue(F(50), Valeur(kSalary), -1, 0);
    allowance.SetValue(F(80), Valeur(kSalary), 2, 1);
    Read r = read(allowance, Valeur(kSalary), 2, 0);
    EXPECT_EQ(1, r.code);
    EXPECT_EQ(r.value, F(80));
    // ... unless its calculation asks for the normal mode.
    salary->GetField(kValeur)->calcul.SetText(std::string("\x02\x6F#normal", 9));
    r = read(allowance, Valeur(kSalary), 2, -1);
    EXPECT_EQ(2, r.code);
    EXPECT_EQ(r.value, F(50));
    salary->GetField(kValeur)->calcul.SetText("");
    // A "Négatif" allowance gives its Valeur with the other sign when asked.
    salary->SetModes2(kMode2Negatif);
    EXPECT_EQ(read(allowance, Valeur(kSalary), 2, 0, true).value, F(-80));
    EXPECT_EQ(read(allowance, Valeur(kSalary), 2, 0, false).value, F(80));

    // A quantity carries only in percent on a carried item.
    const FieldId quantity = MakeFieldId(kSalary, kQuantite);
    allowance.SetValue(F(4), quantity, 1, 0);
    EXPECT_EQ(2, read(allowance, quantity, 5, -1).code);
    EXPECT_TRUE(read(allowance, quantity, 5, -1).value.Fast_IsNaN());
    salary->ChangeModes(0, kModeReporte);
    salary->SetUniteQuantite(kQuantite, 2);
    EXPECT_EQ(read(allowance, quantity, 5, -1).value, F(4));

    // A data item carries only when it is carried from month to month.
    CRubrique* rate = table.FindByNumber(kRate);
    CRubValue datum(rate);
    datum.SetValue(F(9), Valeur(kRate), 0, 0);
    EXPECT_TRUE(read(datum, Valeur(kRate), 3, -1).value.Fast_IsNaN());
    rate->ChangeModes(0, kModeReporte);
    EXPECT_EQ(read(datum, Valeur(kRate), 3, -1).value, F(9));
    // Whole-year only: every period reads the whole-year slot.
    rate->ChangeModes(kModeReporte, kModeGlobalOnly);
    datum.SetValue(F(12), Valeur(kRate), -1, 0);
    EXPECT_EQ(read(datum, Valeur(kRate), 0, 0).value, F(12));

    // Second value of a women/men item, with the first as fall-back (code 1).
    const FieldId second = FieldId(uint32_t(Valeur(kSalary)) | kSecondSex);
    allowance.SetValue(F(6), Valeur(kSalary), 7, 0);
    r = read(allowance, second, 7, 10);
    EXPECT_EQ(1, r.code);
    EXPECT_EQ(r.value, F(6));
    allowance.SetValue(F(5), second, 7, 0);
    r = read(allowance, second, 7, 10);
    EXPECT_EQ(0, r.code);
    EXPECT_EQ(r.value, F(5));
    EXPECT_EQ(-1, read(allowance, FieldId(uint32_t(quantity) | kSecondSex), 7, 10).code);
}

TEST_F(ValueSetTest, ListsLinkUnlinkAndDeleteWhole)
{
    CValueSet* head = nullptr;
    CValueSet* a = NewEmployee(nullptr, "A", "a");
    CValueSet* b = NewEmployee(nullptr, "B", "b");
    CValueSet* c = NewEmployee(nullptr, "C", "c");
    EXPECT_EQ(nullptr, a->LinkInto(head, true));
    EXPECT_EQ(a, b->LinkInto(head, true));
    EXPECT_EQ(a, c->LinkInto(head, false));  // at the head
    EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), Names(head));
    EXPECT_EQ(3, CValueSet::GetListCount(head));
    EXPECT_EQ(0, CValueSet::GetListCount(nullptr));
    EXPECT_EQ(c, CValueSet::GetAt(head, -2));
    EXPECT_EQ(b, CValueSet::GetAt(head, 2));
    EXPECT_EQ(nullptr, CValueSet::GetAt(head, 3));
    EXPECT_EQ(nullptr, CValueSet::GetNext(nullptr));

    a->UnlinkFrom(head);
    EXPECT_EQ((std::vector<std::string>{"C", "B"}), Names(head));
    EXPECT_EQ(nullptr, a->GetNext());
    a->LinkInto(head, true);

    // Backups are owned too: deleting the head lets every value object go.
    GiveBackup(*a, *b);
    GiveBackup(*b, *c);
    EXPECT_GT(table.FindByNumber(kName)->GetValueRefCount(), 0);
    delete head;
    EXPECT_EQ(0, table.FindByNumber(kName)->GetValueRefCount());
}

TEST_F(ValueSetTest, CopyKeepsOrReplacesTheBackup)
{
    CValueSet source(&table, nullptr, &company);
    source.SetValue(F(100), Valeur(kRate), 1, 0);
    source.SetValue(F(150), Valeur(kRate), 1, 1);
    source.MarkSalary(4);

    // A destination with a backup of its own.
    CValueSet holder(&table, nullptr, &company);
    holder.SetValue(F(7), Valeur(kRate), -1, 0);
    CValueSet withBackup(&table, nullptr, &company);
    GiveBackup(withBackup, holder);

    withBackup.CopyFrom(source, true);
    ASSERT_NE(nullptr, withBackup.GetBackup());  // the source has none: kept
    Fract64 out;
    EXPECT_EQ(0, withBackup.GetBackup()->GetValueDirect(out, Valeur(kRate), -1, 0));
    EXPECT_EQ(out, F(7));
    // Inputs only: the entered value came over, the computed one did not.
    EXPECT_EQ(0, withBackup.GetValueDirect(out, Valeur(kRate), 1, 10));
    EXPECT_EQ(out, F(100));
    EXPECT_EQ(2, withBackup.GetValueDirect(out, Valeur(kRate), 1, 20));
    EXPECT_TRUE(out.Fast_IsNaN());
    EXPECT_EQ(1, withBackup.GetSalaryMarker(4));

    CValueSet other(&table, nullptr, &company);
    other.CopyFrom(withBackup, false);
    ASSERT_NE(nullptr, other.GetBackup());
    EXPECT_EQ(3, other.GetValueDirect(out, Valeur(kSalary), 1, 0));  // no value object
    EXPECT_EQ(-1, other.GetValueDirect(out, MakeFieldId(kRate, kCache), 1, 0));

    CValueSet inputs(&table, nullptr, &company);
    inputs.SetValue(F(1), Valeur(kRate), 1, 0);
    inputs.SetValue(F(2), Valeur(kRate), 1, 1);
    inputs.CopyInputsFrom(source);
    EXPECT_EQ(0, inputs.GetValueDirect(out, Valeur(kRate), 1, 10));
    EXPECT_EQ(out, F(100));
    inputs.GetValueDirect(out, Valeur(kRate), 1, 20);
    EXPECT_EQ(out, F(2));
}

TEST_F(ValueSetTest, RebindDropsDeletedItemsEverywhere)
{
    CValueSet* head = NewEmployee(nullptr, "A", "a");
    NewEmployee(nullptr, "B", "b")->LinkInto(head, true);
    for (CValueSet* s = head; s != nullptr; s = s->GetNext())
        s->SetValue(F(5), Valeur(kRate), 0, 0);
    // The second employee's backup carries values too.
    CValueSet* second = CValueSet::GetAt(head, 1);
    CValueSet copy(*second);
    GiveBackup(*second, copy);
    second->SetText("B", Valeur(kName), -1, 0);
    ASSERT_NE(nullptr, second->GetBackup()->GetRubValue(Valeur(kRate)));

    // The item is deleted from the table before the sets learn of it.
    CRubrique* rate = table.FindByNumber(kRate);
    delete rate;
    head->RebindToTable(&table);
    for (CValueSet* s = head; s != nullptr; s = s->GetNext()) {
        EXPECT_EQ(nullptr, s->GetRubValue(Valeur(kRate)));
        if (s->GetBackup()) {
            EXPECT_EQ(nullptr, s->GetBackup()->GetRubValue(Valeur(kRate)));
        }
    }
    // Items still in the table keep their values, rebound to the table's item.
    CRubrique* name = table.FindByNumber(kName);
    EXPECT_EQ(name, head->GetRubValue(Valeur(kName))->GetRubrique());

    // A new table with the same numbers: the value objects move to its items.
    CRubriqueTable newTable;
    newTable.CopyFrom(table);
    head->RebindToTable(&newTable);
    EXPECT_EQ(newTable.FindByNumber(kName), head->GetRubValue(Valeur(kName))->GetRubrique());
    EXPECT_EQ(newTable.FindByNumber(kName), second->GetBackup()->GetRubValue(Valeur(kName))->GetRubrique());
    EXPECT_EQ(&newTable, head->GetTable());
    delete head;
    copy.RebindToTable(&table);
    EXPECT_EQ(nullptr, copy.GetRubValue(Valeur(kRate)));
}

TEST_F(ValueSetTest, SortByNamesThenEntryDate)
{
    CValueSet group(&table, nullptr, &company);
    CValueSet* head = nullptr;
    NewEmployee(&group, "muller", "anna", 45000)->LinkInto(head, true);
    NewEmployee(&group, "Muller", "Anna", 44000)->LinkInto(head, true);
    CValueSet* current = NewEmployee(&group, "Bauer", "Zoe");
    current->LinkInto(head, true);
    NewEmployee(&group, "Muller", "Anna")->LinkInto(head, true);  // no entry date
    NewEmployee(&group, "Bauer", "Anna")->LinkInto(head, true);

    EXPECT_EQ(1, CValueSet::SortList(head, current, Valeur(kName), Valeur(kFirstName), 0));
    EXPECT_EQ((std::vector<std::string>{"Bauer", "Bauer", "Muller", "Muller@44000", "muller@45000"}),
              Names(head));
    std::string first;
    head->GetText(first, Valeur(kFirstName), -1, 0);
    EXPECT_EQ("Anna", first);
    EXPECT_EQ(-1, CValueSet::SortList(head, nullptr, Valeur(kName), Valeur(kFirstName), 0));
    CValueSet* none = nullptr;
    EXPECT_EQ(-1, CValueSet::SortList(none, nullptr, Valeur(kName), Valeur(kFirstName), 0));
    delete head;
}

TEST_F(ValueSetTest, AttachToGroupByReference)
{
    CValueSet* groups = nullptr;
    for (int reference : {5, 300, 7}) {
        auto* g = new CValueSet(&table, nullptr, &company);
        g->SetValue(F(reference), Valeur(kGroupRef), -1, 0);
        g->LinkInto(groups, true);
    }
    CValueSet* g5 = groups;
    CValueSet* g300 = CValueSet::GetAt(groups, 1);
    CValueSet* g7 = CValueSet::GetAt(groups, 2);

    struct Case {
        int reference;
        CValueSet* expected;
    };
    for (const Case& c : {Case{9, g300}, Case{7, g7}, Case{5, g5}, Case{300, g300}}) {
        CValueSet employee(&table, nullptr, &company);
        employee.SetValue(F(c.reference), Valeur(kGroupRef), -1, 0);
        employee.AttachToGroup(groups);
        EXPECT_EQ(c.expected, employee.GetGroupSet()) << c.reference;
    }

    // Without a group of the default reference, an unknown one stays with the first group.
    g300->UnlinkFrom(groups);
    delete g300;
    CValueSet employee(&table, nullptr, &company);
    employee.SetValue(F(9), Valeur(kGroupRef), -1, 0);
    employee.AttachToGroup(groups);
    EXPECT_EQ(g5, employee.GetGroupSet());
    delete groups;
}

TEST_F(ValueSetTest, FallBackToGroupAndCompany)
{
    CValueSet group(&table, nullptr, &company);
    CValueSet employee(&table, nullptr, &company);
    employee.AttachToGroup(&group);
    const FieldId salary = Valeur(kSalary);
    const FieldId rate = Valeur(kRate);
    employee.MarkSalary(2);

    // Only computed for the employee, entered for the group: the group's value.
    employee.SetValue(F(10), rate, 2, 1);
    group.SetValue(F(20), rate, 2, 0);
    Fract64 out;
    EXPECT_EQ(3, employee.GetValue(out, rate, 2, 0));
    EXPECT_EQ(out, F(20));
    // Computed on both sides: the employee's own value.
    group.SetValue(Fract64::NaN(), rate, 2, 0);
    group.SetValue(F(21), rate, 2, 1);
    EXPECT_EQ(1, employee.GetValue(out, rate, 2, 0));
    EXPECT_EQ(out, F(10));

    // Nothing for the employee nor the group: the company's whole-year value,
    // or its value of the period.
    company.SetValue(F(30), rate, -1, 0);
    EXPECT_EQ(2, employee.GetValue(out, rate, 4, 0));
    EXPECT_EQ(out, F(30));
    company.SetValue(F(31), rate, 4, 0);
    EXPECT_EQ(1, employee.GetValue(out, rate, 4, 0));
    EXPECT_EQ(out, F(31));
    // Modes below -1 never fall back.
    EXPECT_EQ(2, employee.GetValue(out, rate, 4, -2));
    EXPECT_TRUE(out.Fast_IsNaN());

    // An allowance of a period without salary reads empty, unless the mode is below -1
    // or asks for the entered value only (hours typed ahead).
    employee.SetValue(F(50), salary, 6, 0);
    EXPECT_EQ(1, employee.GetValue(out, salary, 6, 0));
    EXPECT_TRUE(out.Fast_IsNaN());
    EXPECT_EQ(1, employee.GetValue(out, salary, 6, CDataBlock::kComputedOnly));
    EXPECT_TRUE(out.Fast_IsNaN());
    EXPECT_EQ(0, employee.GetValue(out, salary, 6, -2));
    EXPECT_EQ(out, F(50));
    out = Fract64::NaN();
    employee.GetValue(out, salary, 6, CDataBlock::kEnteredOnly);
    EXPECT_EQ(out, F(50));
    EXPECT_FALSE(group.HasSalary(2));
    EXPECT_FALSE(employee.HasSalary(-1));
}

TEST_F(ValueSetTest, SalaryMarkersAndLock)
{
    CValueSet group(&table, nullptr, &company);
    CValueSet employee(&table, nullptr, &company);
    employee.AttachToGroup(&group);
    employee.MarkSalary(3);
    employee.SetValue(F(1), MakeFieldId(kLock, kDeterminant), 3, 0);
    employee.SetValue(F(1000), Valeur(kSalary), 3, 0);
    employee.SetValue(F(7), Valeur(kRate), 3, 0);
    EXPECT_TRUE(employee.HasSalary(3));
    EXPECT_EQ(4, employee.GetNextSalaryPeriod(Valeur(kSalary)));

    employee.ClearSalary(3, kIndemnite);
    EXPECT_FALSE(employee.HasSalary(3));
    Fract64 out;
    employee.GetValueDirect(out, MakeFieldId(kLock, kDeterminant), 3, 10);
    EXPECT_EQ(out, F(0));
    EXPECT_EQ(0, employee.GetValueDirect(out, Valeur(kSalary), 3, 10));
    EXPECT_TRUE(out.Fast_IsNaN());  // the allowance's period is cleared
    employee.GetValueDirect(out, Valeur(kRate), 3, 10);
    EXPECT_EQ(out, F(7));  // data items are not

    // Without markers: the last period with an entry of the field.
    employee.SetValue(F(5), Valeur(kSalary), 8, 0);
    EXPECT_EQ(8, employee.GetNextSalaryPeriod(Valeur(kSalary)));
    employee.MarkSalary(53);
    EXPECT_EQ(-1, employee.GetNextSalaryPeriod(Valeur(kSalary)));
    EXPECT_EQ(-1, employee.GetNextSalaryPeriod(Valeur(kName)));
}

TEST_F(ValueSetTest, LockedPeriodIsNotInvalidated)
{
    table.FindByNumber(kSalary)->GetField(kValeur)->calcul.SetText("\x04"
                                                                   "RATEAAAA1");
    CValueSet group(&table, nullptr, &company);
    CValueSet employee(&table, nullptr, &company);
    employee.AttachToGroup(&group);
    CRubValue* salary = employee.GetRubValue(Valeur(kSalary), true);
    salary->Series(0).SetState(2, 1);
    employee.SetValue(F(1), MakeFieldId(kLock, kDeterminant), 2, 0);
    salary->Series(0).SetState(2, 1);
    employee.SetValue(F(3), Valeur(kRate), 2, 0);  // locked: no invalidation
    EXPECT_EQ(1, employee.IsValueUpToDate(Valeur(kSalary), 2));
    employee.InvalidatePeriod(2, Valeur(kRate), true);
    EXPECT_EQ(0, employee.IsValueUpToDate(Valeur(kSalary), 2));
    EXPECT_EQ(0, employee.IsValueUpToDate(Valeur(kName), 2));
}

TEST_F(ValueSetTest, FindValueObjectByReference)
{
    CValueSet set(&table, nullptr, &company);
    set.SetValue(F(1), Valeur(kRate), 0, 0);
    FieldId id = 0;
    EXPECT_EQ(set.GetRubValue(Valeur(kRate)), set.FindRubValueByRef("RATEAAAA5", id));
    EXPECT_EQ(MakeFieldId(kRate, kEValeur), id);
    EXPECT_EQ(nullptr, set.FindRubValueByRef("NAMEAAAA1", id));
    EXPECT_EQ(nullptr, set.FindRubValueByRef("RATE", id));
}

// ---- storage

void CheckSame(const CValueSet& a, const CValueSet& b, FieldId id, int period, int mode)
{
    Fract64 x;
    Fract64 y;
    EXPECT_EQ(a.GetValueDirect(x, id, period, mode), b.GetValueDirect(y, id, period, mode));
    EXPECT_EQ(x.Low(), y.Low());
    EXPECT_EQ(x.High(), y.High());
}

TEST_F(ValueSetTest, DocumentRoundTripOfEveryChunk)
{
    CValueSet* groups = nullptr;
    auto* group = new CValueSet(&table, nullptr, &company);
    group->SetValue(F(5), Valeur(kGroupRef), -1, 0);
    group->LinkInto(groups, true);
    CValueSet* employees = NewEmployee(group, "Keller", "Jo", 40000);
    employees->SetValue(F(5), Valeur(kGroupRef), -1, 0);
    employees->MarkSalary(0);
    employees->MarkSalary(12);
    employees->SetValue(Fract64(123456, 2), Valeur(kSalary), 0, 0);
    employees->SetValue(F(8), MakeFieldId(kSalary, kQuantite), 0, -2);
    CValueSet* weber = NewEmployee(group, "Weber", "Li");
    weber->LinkInto(employees, true);
    {
        CValueSet previous(*weber);
        previous.SetText("Weber-Alt", Valeur(kName), -1, 0);
        GiveBackup(*weber, previous);
        weber->SetText("Weber", Valeur(kName), -1, 0);
    }
    company.SetText("Norvale SA", Valeur(kRate), -1, 0);

    const std::string path = StreamPath("document.sal6");
    WriteStream(path, [&](CChunkArchive& ar) {
        CStringPoolSaveScope scope;
        company.CollectTexts(scope);
        CValueSet::CollectListTexts(groups, scope);
        CValueSet::CollectListTexts(employees, scope);
        EXPECT_TRUE(CStringPool::Get().Serialize(ar));
        company.Serialize(ar, &table, nullptr, nullptr);
        CValueSet::SerializeList(ar, groups, &table, nullptr, &company);
        CValueSet::SerializeList(ar, employees, &table, nullptr, &company);
        EXPECT_FALSE(scope.Failed());
    });

    CStringPool::Get().Reset();
    CValueSet company2(&table, nullptr, nullptr);
    CValueSet* groups2 = nullptr;
    CValueSet* employees2 = nullptr;
    ASSERT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) {
                  CStringPool::Get().Serialize(ar);
                  company2.Serialize(ar, &table, nullptr, nullptr);
                  CValueSet::SerializeList(ar, groups2, &table, nullptr, &company2);
                  CValueSet::SerializeList(ar, employees2, &table, nullptr, &company2);
              }));
    ASSERT_EQ(1, CValueSet::GetListCount(groups2));
    ASSERT_EQ(2, CValueSet::GetListCount(employees2));
    for (CValueSet* e = employees2; e != nullptr; e = e->GetNext())
        e->AttachToGroup(groups2);
    EXPECT_EQ(groups2, employees2->GetGroupSet());
    EXPECT_EQ(&company2, employees2->GetCompanySet());

    EXPECT_EQ((std::vector<std::string>{"Keller@40000", "Weber"}), Names(employees2));
    std::string text;
    company2.GetText(text, Valeur(kRate), -1, 0);
    EXPECT_EQ("Norvale SA", text);
    for (int p : {-1, 0, 1}) {
        for (FieldId id : {Valeur(kSalary), MakeFieldId(kSalary, kQuantite)}) {
            for (int mode : {0, 10, 20})
                CheckSame(*employees, *employees2, id, p, mode);
        }
    }
    for (int p = 0; p < 54; ++p)
        EXPECT_EQ(employees->GetSalaryMarker(p), employees2->GetSalaryMarker(p));
    const CValueSet* backup = CValueSet::GetAt(employees2, 1)->GetBackup();
    ASSERT_NE(nullptr, backup);
    EXPECT_EQ(nullptr, employees2->GetBackup());
    backup->GetRubValue(Valeur(kName))->GetText(text, Valeur(kName), -1, 0);
    EXPECT_EQ("Weber-Alt", text);
    delete groups;
    delete employees;
    delete groups2;
    delete employees2;
}

// The sets of a list name different items, in different numbers, some
// the reading table does not know: each set reads back exactly its own
// values, whatever the set before it named, and each is attached to the
// group of its reference as it would be alone.
TEST_F(ValueSetTest, SetsOfAListNamingDifferentItemsReadWhole)
{
    CRubrique* extra = Add(8, "EXTRAAAA", kDonnee, kModeNumerique | kModeEmployes | kModeValeurUsed);
    const std::vector<std::vector<uint16_t>> named = {{kName, kSalary, kRate},
                                                      {kSalary},
                                                      {kName, kFirstName, kGroupRef, kSalary, 8, kRate},
                                                      {kName, kSalary, kRate},
                                                      {8},
                                                      {kFirstName, kGroupRef, kRate},
                                                      {},
                                                      {kName, kFirstName, kGroupRef, kEntry, kSalary, kRate}};
    CValueSet* written = nullptr;
    for (size_t s = 0; s < named.size(); ++s) {
        auto* set = new CValueSet(&table, nullptr, &company);
        for (uint16_t number : named[s])
            set->SetValue(F(int64_t(100 * s + number)), Valeur(number), 2, 0);
        set->SetValue(F(s % 2 == 0 ? 7 : 5), Valeur(kGroupRef), -1, 0);
        set->LinkInto(written, true);
    }
    const std::string path = StreamPath("list-of-differing-sets.sal6");
    WriteStream(path,
                [&](CChunkArchive& ar) { CValueSet::SerializeList(ar, written, &table, nullptr, &company); });
    table.Remove(extra);

    CValueSet* read = nullptr;
    ASSERT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) {
                  CValueSet::SerializeList(ar, read, &table, nullptr, &company);
              }));
    ASSERT_EQ(int(named.size()), CValueSet::GetListCount(read));
    CValueSet* groups = nullptr;
    for (int reference : {5, 7}) {
        auto* g = new CValueSet(&table, nullptr, &company);
        g->SetValue(F(reference), Valeur(kGroupRef), -1, 0);
        g->LinkInto(groups, true);
    }
    CValueSet::AttachListToGroups(read, groups);
    for (size_t s = 0; s < named.size(); ++s) {
        const CValueSet* original = CValueSet::GetAt(written, int(s));
        const CValueSet* copy = CValueSet::GetAt(read, int(s));
        for (uint16_t number : {kName, kFirstName, kGroupRef, kEntry, kSalary, kLock, kRate}) {
            EXPECT_EQ(original->GetRubValue(Valeur(number)) != nullptr,
                      copy->GetRubValue(Valeur(number)) != nullptr)
                << s << " " << number;
            for (int period : {-1, 2})
                CheckSame(*original, *copy, Valeur(number), period, 0);
        }
        CValueSet alone(&table, nullptr, &company);
        alone.SetValue(F(s % 2 == 0 ? 7 : 5), Valeur(kGroupRef), -1, 0);
        alone.AttachToGroup(groups);
        EXPECT_EQ(alone.GetGroupSet(), copy->GetGroupSet()) << s;
    }
    delete read;
    delete groups;
    delete written;
    delete extra;
}

TEST_F(ValueSetTest, EmptyValueObjectsReadBackBetweenFilledOnes)
{
    CValueSet set(&table, nullptr, &company);
    ASSERT_NE(nullptr, set.GetRubValue(Valeur(kName), true));
    set.SetValue(Fract64(123456, 2), Valeur(kSalary), 3, 0);
    ASSERT_NE(nullptr, set.GetRubValue(Valeur(kRate), true));
    set.MarkSalary(3);
    const std::string path = StreamPath("empty-values.sal6");
    WriteStream(path, [&](CChunkArchive& ar) { set.Serialize(ar, &table, nullptr, &company); });

    CValueSet read(&table, nullptr, &company);
    ASSERT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) { read.Serialize(ar, &table, nullptr, &company); }));
    for (FieldId empty : {Valeur(kName), Valeur(kRate)}) {
        const CRubValue* value = read.GetRubValue(empty);
        ASSERT_NE(nullptr, value);
        for (int i = 0; i < CRubValue::kSeriesCount; ++i)
            EXPECT_FALSE(value->Series(i).HasData());
    }
    Fract64 salary;
    EXPECT_EQ(CDataBlock::kResultEntered, read.GetValueDirect(salary, Valeur(kSalary), 3, 0));
    EXPECT_EQ(Fract64(123456, 2), salary);
    EXPECT_EQ(1, read.GetSalaryMarker(3));
}

// A damaged list whose sets each claim the most values while holding none:
// the memory taken follows the values read, not the counts claimed.
// A list of sets that each claim 65,535 values and hold none.
void WriteSetsClaimingValues(CChunkArchive& ar, int count)
{
    ar.BeginChunk("LEMP", 3);
    int32_t sets = 0;
    ar.XferIntAsShortValue(sets, count);
    for (int i = 0; i < count; ++i) {
        ar.BeginChunk("LVAL", 6);
        uint32_t claimed = 0xFFFF;
        ar.XferUIntAsWord(claimed);
        ar.EndChunk();
    }
    ar.EndChunk();
}

TEST_F(ValueSetTest, ClaimedValueCountsTakeNoMemoryAhead)
{
    Add(0xFFFF, "HIGHESTA", kDonnee, kModeEmployes | kModeValeurUsed);
    constexpr int kSets = 2;
    const std::string path = StreamPath("claimed-counts.sal6");
    WriteStream(path, [](CChunkArchive& ar) { WriteSetsClaimingValues(ar, kSets); });

    CValueSet* head = nullptr;
    // Large blocks come from their own mappings, outside the arena.
    const auto inUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const size_t before = inUse();
    EXPECT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) {
                  CValueSet::SerializeList(ar, head, &table, nullptr, &company);
              }));
    const size_t taken = inUse() - before;
    EXPECT_EQ(kSets, CValueSet::GetListCount(head));
    // The sets' value arrays and the archive's buffer; not room for the
    // value objects claimed.
    EXPECT_LT(taken, size_t(kSets) * 0xFFFF * sizeof(CRubValue) / 4);
    delete head;
}

TEST_F(ValueSetTest, ClaimedValueCountsEndWithTheSetsData)
{
    Add(0xFFFF, "HIGHESTA", kDonnee, kModeEmployes | kModeValeurUsed);
    constexpr int kSets = 200;
    const std::string path = StreamPath("claimed-counts.sal6");
    WriteStream(path, [&](CChunkArchive& ar) {
        WriteSetsClaimingValues(ar, kSets);
        // A set after the list still reads whole.
        CValueSet filled(&table, nullptr, &company);
        filled.SetValue(Fract64(42), Valeur(kRate), -1, 0);
        filled.Serialize(ar, &table, nullptr, &company);
    });

    CValueSet* head = nullptr;
    CValueSet after(&table, nullptr, &company);
    int64_t emptyReads = -1;
    EXPECT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) {
                  CValueSet::SerializeList(ar, head, &table, nullptr, &company);
                  after.Serialize(ar, &table, nullptr, &company);
                  emptyReads = ar.EmptyReads();
              }));
    // Each claimed entry used to be read as nothing, 65,535 times per set;
    // a set reads at most its few missing fields as nothing.
    EXPECT_GE(emptyReads, 0);
    EXPECT_LT(emptyReads, 16 * (kSets + 1));
    EXPECT_EQ(kSets, CValueSet::GetListCount(head));
    Fract64 value;
    after.GetValue(value, Valeur(kRate), -1, 0);
    EXPECT_EQ(Fract64(42), value);
    delete head;
}

TEST_F(ValueSetTest, TwoDocumentsTextsDoNotMix)
{
    CValueSet other(&table, nullptr, nullptr);
    other.SetText("texte confidentiel de B", Valeur(kRate), -1, 0);
    CValueSet mine(&table, nullptr, nullptr);
    mine.SetText("Firme A", Valeur(kRate), -1, 0);
    const std::string path = StreamPath("a.sal6");
    WriteStream(path, [&](CChunkArchive& ar) {
        CStringPoolSaveScope scope;
        mine.CollectTexts(scope);
        CStringPool::Get().Serialize(ar);
        mine.Serialize(ar, &table, nullptr, nullptr);
    });
    std::vector<std::string> stored;
    ReadStream(path, [&](CChunkArchive& ar) {
        ar.BeginChunk("SREF", 1);
        ar.XferStringArray(stored);
        ar.EndChunk();
    });
    EXPECT_EQ((std::vector<std::string>{"", "Firme A"}), stored);
}

// An LVAL chunk of an older version holding one value object.
void WriteOldSet(const std::string& path, int version, CRubValue& value, bool byIdent)
{
    WriteStream(path, [&](CChunkArchive& ar) {
        ar.BeginChunk("LVAL", version);
        int32_t count = 1;
        ar.XferIntAsShort(count);
        if (byIdent) {
            std::string ident = value.GetRubrique()->GetIdent();
            ar.XferString(ident);
        } else {
            int32_t number = value.GetRubrique()->GetNumero();
            ar.XferInt(number);
        }
        value.Serialize(ar, true);
        uint8_t markers[108] = {};
        int16_t length = 108;
        ar.XferBuffer(markers, length, 108);
        int32_t hasBackup = 0;
        ar.XferIntAsByte(hasBackup);
        ar.EndChunk();
    });
}

TEST_F(ValueSetTest, OldSetsByNumberAndByIdentifier)
{
    // The file's item RATEAAAA had number 7; in this table it is renumbered 9
    // and number 7 belongs to another item.
    const std::string v2 = StreamPath("v2.sal6");
    const std::string v3 = StreamPath("v3.sal6");
    {
        CRubValue value(table.FindByNumber(kRate));
        value.SetValue(F(77), Valeur(kRate), 1, 0);
        WriteOldSet(v2, 2, value, false);
        WriteOldSet(v3, 3, value, true);
    }
    CRubrique* rate = table.FindByNumber(kRate);
    table.Remove(rate);
    rate->SetNumero(9);
    table.Append(rate);
    Add(kRate, "OTHERAAA", kDonnee, kModeNumerique | kModeEmployes | kModeValeurUsed);

    Fract64 out;
    CValueSet byNumber(&table, nullptr, &company);
    ASSERT_EQ(0,
              ReadStream(v2, [&](CChunkArchive& ar) { byNumber.Serialize(ar, &table, nullptr, &company); }));
    ASSERT_NE(nullptr, byNumber.GetRubValue(Valeur(kRate)));
    EXPECT_EQ("OTHERAAA", byNumber.GetRubValue(Valeur(kRate))->GetRubrique()->GetIdent());
    byNumber.GetValueDirect(out, Valeur(kRate), 1, 10);
    EXPECT_EQ(out, F(77));

    CValueSet byIdent(&table, nullptr, &company);
    ASSERT_EQ(0,
              ReadStream(v3, [&](CChunkArchive& ar) { byIdent.Serialize(ar, &table, nullptr, &company); }));
    EXPECT_EQ(nullptr, byIdent.GetRubValue(Valeur(kRate)));
    byIdent.GetValueDirect(out, Valeur(9), 1, 10);
    EXPECT_EQ(out, F(77));

    // An identifier that the table does not know: its values are read and dropped.
    table.Remove(rate);
    CValueSet unknown(&table, nullptr, &company);
    ASSERT_EQ(0,
              ReadStream(v3, [&](CChunkArchive& ar) { unknown.Serialize(ar, &table, nullptr, &company); }));
    EXPECT_EQ(nullptr, unknown.GetRubValue(Valeur(9)));
    byIdent.Clear(nullptr);
    delete rate;
}

TEST_F(ValueSetTest, OldSetsMarkSalariesFromTheShownSalary)
{
    Add(20, "SHOWNAAA", kDonnee, kModeNumerique | kModeEmployes | kModeValeurUsed, 6);
    table.BuildSpecialIndex();
    const std::string path = StreamPath("v4.sal6");
    {
        CRubValue shown(table.FindByNumber(20));
        shown.SetValue(F(1), Valeur(20), 2, 1);  // computed: code 1
        shown.SetValue(F(1), Valeur(20), 3, 0);  // entered: code 0, no marker
        WriteOldSet(path, 4, shown, true);
    }
    CValueSet set(&table, nullptr, &company);
    ASSERT_EQ(0, ReadStream(path, [&](CChunkArchive& ar) { set.Serialize(ar, &table, nullptr, &company); }));
    EXPECT_EQ(1, set.GetSalaryMarker(2));
    EXPECT_EQ(0, set.GetSalaryMarker(3));
    EXPECT_EQ(0, set.GetSalaryMarker(4));
}

TEST_F(ValueSetTest, OldValueObjectVersions)
{
    CRubrique* dropped = Add(21, "VGOXNKNP", kIndemnite, kModeEmployes | kModeValeurUsed | kModeDetermUsed);
    CRubrique* groupDatum = Add(22, "GROUPDAT", kDonnee, kModeGroupes | kModeValeurUsed);
    auto writeFval = [&](const std::string& path, CRubrique* item, int version) {
        CRubValue value(item);
        value.SetValue(F(12), MakeFieldId(item->GetNumero(), kValeur), 0, 0);
        value.SetValue(F(13), MakeFieldId(item->GetNumero(), kDeterminant), 0, 0);
        WriteStream(path, [&](CChunkArchive& ar) {
            ar.BeginChunk("FVAL", version);
            for (int i = 0; i < 5; ++i)
                value.Series(i).Serialize(ar, true);
            ar.EndChunk();
        });
    };
    Fract64 out;
    const std::string v6 = StreamPath("fval6.sal6");
    writeFval(v6, dropped, 6);
    CRubValue read6(dropped);
    ASSERT_EQ(0, ReadStream(v6, [&](CChunkArchive& ar) { read6.Serialize(ar, true); }));
    EXPECT_EQ(0, read6.Series(0).GetValue(out, 0, 10));
    EXPECT_TRUE(out.Fast_IsNaN());
    read6.Series(1).GetValue(out, 0, 10);
    EXPECT_EQ(out, F(13));

    const std::string v5 = StreamPath("fval5.sal6");
    writeFval(v5, groupDatum, 5);
    CRubValue employeeValue(groupDatum);
    ASSERT_EQ(0, ReadStream(v5, [&](CChunkArchive& ar) { employeeValue.Serialize(ar, true); }));
    employeeValue.Series(0).GetValue(out, 0, 10);
    EXPECT_TRUE(out.Fast_IsNaN());
    CRubValue companyValue(groupDatum);
    ASSERT_EQ(0, ReadStream(v5, [&](CChunkArchive& ar) { companyValue.Serialize(ar, false); }));
    companyValue.Series(0).GetValue(out, 0, 10);
    EXPECT_EQ(out, F(12));
}

TEST_F(ValueSetTest, DamagedListsStopWithAnError)
{
    // A backup chain deeper than any document makes.
    const std::string path = StreamPath("deep.sal6");
    WriteStream(path, [&](CChunkArchive& ar) {
        for (int i = 0; i < 70; ++i) {
            BeginValuesWithBackup(ar);
        }
        for (int i = 0; i < 70; ++i)
            ar.EndChunk();
    });
    CValueSet set(&table, nullptr, &company);
    EXPECT_EQ(CChunkArchive::kErrFile,
              ReadStream(path, [&](CChunkArchive& ar) { set.Serialize(ar, &table, nullptr, &company); }));
}

}  // namespace
