// Value entry: entry texts, typed input and the identity checks.
#include <gtest/gtest.h>

#include "duzazore/core/AvsNameCode.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/tests/ValueEntryTestSupport.h"
#include "testsupport/TestUi.h"

namespace {

using namespace rub;
using norvale::testing::TestUi;
using valuetest::DayOf;

Fract64 F(int64_t v)
{
    return Fract64(v);
}

class ValueEntryTest : public valuetest::ValueDocumentTest {
protected:
    enum : uint16_t { kHired = 100, kHours, kRebate, kAmount, kRate, kPercent, kShared, kLeft, kIban, kNote };

    void SetUp() override
    {
        ValueDocumentTest::SetUp();
        Add(kHired, "HIREDAAA", kDonnee, kModeDate | kAllOwners | kModeValeurUsed);
        Add(kHours, "HOURSAAA", kIndemnite, kAllOwners | kModeValeurUsed | kModeQuantUsed)
            ->SetUniteQuantite(kQuantite, 1);
        Add(kRebate, "REBATEAA", kIndemnite, kAllOwners | kModeValeurUsed)->SetModes2(kMode2Negatif);
        Add(kAmount, "AMOUNTAA", kIndemnite, kAllOwners | kModeValeurUsed);
        Add(kRate, "RATEAAAA", kDonnee, kModeNumerique | kAllOwners | kModeValeurUsed);
        Add(kPercent, "PERCENTA", kDonnee, kModePourcent | kAllOwners | kModeValeurUsed);
        Add(kShared, "SHAREDAA", kDonnee, kModeNumerique | kAllOwners | kModeValeurUsed)
            ->SetModes2(kMode2SaisieGroupe | kMode2SaisieGlobale);
        AddSpecial(kLeft, kSpecialExitDate, kModeDate | kAllOwners | kModeValeurUsed);
        Add(kIban, "IBANEMPL", kDonnee, kModeAlpha | kAllOwners | kModeValeurUsed)
            ->SetName(V(kIban), "IBAN de l'employ\xE9", 0);
        Add(kNote, "NOTEEMPL", kDonnee, kModeAlpha | kAllOwners | kModeValeurUsed)
            ->SetName(V(kNote), "Remarque", 0);
        for (int p = 0; p < 12; ++p)
            employee->MarkSalary(p);
    }

    static constexpr FieldId V(uint16_t n) { return MakeFieldId(n, kValeur); }

    std::string Edit(rub::FieldId id, int period, bool markEntered = false)
    {
        std::string out;
        employee->GetEditText(out, id, period, 0, markEntered);
        return out;
    }

    std::string Avs() { return Text(*employee, SpecialFieldId(4)); }
};

TEST_F(ValueEntryTest, DateWithoutYearTakesTheDocumentsYear)
{
    EXPECT_EQ(employee->SetFromText("1.3", V(kHired), -1, 0, true), 0);
    EXPECT_EQ(Value(*employee, V(kHired)), F(DayOf(2008, 3, 1)));
    EXPECT_EQ(Edit(V(kHired), -1), "01.03.2008");
    // A typed year stays, a two-digit one is raised to 1980 and later.
    employee->SetFromText("*5.6.79", V(kHired), -1, 0, true);
    EXPECT_EQ(Value(*employee, V(kHired)), F(DayOf(2079, 6, 5)));
    employee->SetFromText("5.6.1979", V(kHired), -1, 0, true);
    EXPECT_EQ(Value(*employee, V(kHired)), F(DayOf(1979, 6, 5)));
    // Birth dates pivot at 1920.
    employee->SetFromText("5.6.19", SpecialFieldId(5), -1, 0, false);
    EXPECT_EQ(Value(*employee, SpecialFieldId(5)), F(DayOf(2019, 6, 5)));
    employee->SetFromText("5.6.21", SpecialFieldId(5), -1, 0, false);
    EXPECT_EQ(Value(*employee, SpecialFieldId(5)), F(DayOf(1921, 6, 5)));
}

TEST_F(ValueEntryTest, ImpossibleDateIsRefusedAndNothingStored)
{
    employee->SetFromText("1.3", V(kHired), -1, 0, true);
    TestUi().ExpectMessage(41017);
    EXPECT_EQ(employee->SetFromText("31.2", V(kHired), -1, 0, true), 1);
    EXPECT_EQ(Value(*employee, V(kHired)), F(DayOf(2008, 3, 1)));
    // An empty text clears the date.
    EXPECT_EQ(employee->SetFromText("", V(kHired), -1, 0, true), 0);
    EXPECT_TRUE(Value(*employee, V(kHired)).Fast_IsNaN());
}

TEST_F(ValueEntryTest, HoursTypedWithMinutes)
{
    const FieldId id = MakeFieldId(kHours, kQuantite);
    struct Case {
        const char* text;
        Fract64 value;
    } cases[] = {
        {"7:30", Fract64(75, 1)},
        {"7:45", Fract64(775, 2)},
        {"0:15", Fract64(25, 2)},
        {":30", Fract64(5, 1)},
        {"8:", F(8)},
        {"-1:30", Fract64(-15, 1)},
        {"12", F(12)},
    };
    for (const Case& c : cases) {
        employee->SetFromText(c.text, id, 2, 0, true);
        Fract64 out;
        EXPECT_EQ(employee->GetValue(out, id, 2, 0), 0) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST_F(ValueEntryTest, TypedAmountsReadTheDecimalCommaOrAreRefused)
{
    // What the clerk types in the entry form, and what each field keeps.
    struct Case {
        const char* text;
        FieldId field;
        int message;     // 0 when stored
        Fract64 stored;  // after the text; a refused text keeps the 5.00 before it
    } cases[] = {
        {"1234,50", V(kAmount), 0, Fract64(123450, 2)},   // not 123'450.00, not 1'234.00
        {"1'234,50", V(kAmount), 0, Fract64(123450, 2)},  // 1234 + 50/100
        {"12.345.6", V(kAmount), 41300, F(5)},            // not 12.3456
        {"1.234,50", V(kAmount), 41300, F(5)},
        {"12.3456", V(kAmount), 41301, F(5)},                         // four decimals in a money field
        {"32,5", V(kRate), 0, Fract64(325, 1)},                       // a data item: 32.50
        {"8,125 %", V(kPercent), 0, Fract64(8125, 3)},                // a percentage keeps up to five
        {"7:30", MakeFieldId(kHours, kQuantite), 0, Fract64(75, 1)},  // hours and minutes still read
        {"7,25", MakeFieldId(kHours, kQuantite), 0, Fract64(725, 2)},
        {"-20,5", V(kRebate), 0, Fract64(205, 1)},  // the sign of a "Négatif" item still turns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        employee->SetValue(F(5), c.field, 1, 0);
        if (c.message != 0)
            TestUi().ExpectMessage(c.message);
        EXPECT_EQ(employee->SetFromText(c.text, c.field, 1, 0, true, true), c.message != 0 ? 1 : 0);
        Fract64 out;
        employee->GetValue(out, c.field, 1, 0);
        EXPECT_EQ(out, c.stored);
    }
}

TEST_F(ValueEntryTest, ExitDateBeforeTheEntryDateIsRefused)
{
    const FieldId entry = SpecialFieldId(kSpecialEntryDate);
    const FieldId exit = SpecialFieldId(kSpecialExitDate);
    EXPECT_EQ(employee->SetFromText("1.7", entry, -1, 0, true), 0);
    TestUi().ExpectMessage(41303);
    EXPECT_EQ(employee->SetFromText("30.6", exit, -1, 0, true), 1);  // 30.06.2008 < 01.07.2008
    EXPECT_TRUE(Value(*employee, exit).Fast_IsNaN());
    EXPECT_EQ(employee->SetFromText("1.7", exit, -1, 0, true), 0);  // a single day's work
    EXPECT_EQ(employee->SetFromText("31.12", exit, -1, 0, true), 0);
    // The entry date moved past the exit date: refused the same way.
    TestUi().ExpectMessage(41303);
    EXPECT_EQ(employee->SetFromText("1.1.2009", entry, -1, 0, true), 1);
    EXPECT_EQ(Value(*employee, entry), F(DayOf(2008, 7, 1)));
}

// An IBAN typed anywhere is checked: in a field named for it, or any text
// with the shape and length of one.
TEST_F(ValueEntryTest, TypedIbanIsCheckedWithTheFieldNamed)
{
    struct Case {
        const char* text;
        FieldId field;
        const char* message;  // a part of the message, empty when stored
    } cases[] = {
        {"CH93 0076 2011 6238 5295 8", V(kIban),
         "IBAN de l'employ\xE9 : l'IBAN est incorrect"},  // check digits
        {"CH93 0076 2011 6238 5295", V(kIban), "pour le pays CH (21 caract\xE8res)"},
        {"Banque du Lac", V(kIban), "IBAN de l'employ\xE9 : l'IBAN est incorrect"},
        {"CH93 0076 2011 6238 5295 8", V(kNote), "Remarque : l'IBAN est incorrect"},
        {"CH93 0076 2011 6238 5295 7", V(kIban), ""},
        {"", V(kIban), ""},
        {"VD 12345", V(kNote), ""},  // too short to be an IBAN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        employee->SetText("avant", c.field, -1, 0);
        if (*c.message != 0)
            TestUi().ExpectMessageText(c.message);
        EXPECT_EQ(employee->SetFromText(c.text, c.field, -1, 0, true, true), *c.message != 0 ? 1 : 0);
        EXPECT_EQ(Text(*employee, c.field), *c.message != 0 ? "avant" : c.text);
    }
}

TEST_F(ValueEntryTest, NegatifItemsTakeTheSignTheOtherWay)
{
    struct Case {
        const char* text;
        int64_t stored;
        const char* shown;
    } cases[] = {{"+20", -20, "+20.00"}, {"-20", 20, "-20.00"}, {"20", 20, "-20.00"}, {"* -5", 5, "-5.00"}};
    for (const Case& c : cases) {
        employee->SetFromText(c.text, V(kRebate), 1, 0, true);
        Fract64 out;
        employee->GetValue(out, V(kRebate), 1, 0);
        EXPECT_EQ(out, F(c.stored)) << c.text;
        EXPECT_EQ(Edit(V(kRebate), 1), c.shown) << c.text;
    }
}

TEST_F(ValueEntryTest, EditTextsByKindAndMark)
{
    employee->SetFromText("1'234.5", V(kAmount), 1, 0, true);
    EXPECT_EQ(Edit(V(kAmount), 1), "1234.50");
    EXPECT_EQ(Edit(V(kAmount), 1, true), "* 1'234.50");
    employee->SetValue(Fract64(12345, 1), V(kAmount), 2, CDataBlock::kComputed);
    EXPECT_EQ(Edit(V(kAmount), 2, true), "1'234.50");

    employee->SetFromText("1234.5", V(kRate), -1, 0, true);
    EXPECT_EQ(Edit(V(kRate), -1), "1'234.50");
    EXPECT_EQ(Edit(V(kRate), -1, true), "* 1'234.50");
    employee->SetFromText("12.125", V(kPercent), -1, 0, true);
    EXPECT_EQ(Edit(V(kPercent), -1), "12.125 %");
    EXPECT_EQ(Edit(MakeFieldId(kHours, kQuantite), 3), "");

    employee->SetFromText("M\xFCller", SpecialFieldId(1), -1, 0, false);
    EXPECT_EQ(Edit(SpecialFieldId(1), -1), "M\xFCller");
}

TEST_F(ValueEntryTest, EntryForTheGroupAndTheCompany)
{
    employee->SetFromText("12", V(kShared), -1, 0, true);
    EXPECT_EQ(Value(*group, V(kShared)), F(12));
    EXPECT_EQ(Value(*company, V(kShared)), F(12));
    // Only where they have none yet, and only for entered values.
    employee->SetFromText("13", V(kShared), -1, 0, true);
    EXPECT_EQ(Value(*group, V(kShared)), F(12));
    employee->SetFromText("14", V(kShared), 2, CDataBlock::kComputed, true);
    EXPECT_TRUE(Value(*company, V(kShared), 2, 10).Fast_IsNaN());
}

TEST_F(ValueEntryTest, OldAvsNumberDecodesSexAndBirthDate)
{
    struct Case {
        const char* avs;
        int sex;
        int32_t birth;
    } cases[] = {
        {"123.85.412.345", 0, DayOf(1985, 10, 12)},
        {"123.85.812.345", 1, DayOf(1985, 10, 12)},
        {"123.85.445.345", 0, DayOf(1985, 11, 14)},
        {"123.97.101.xxx", 0, DayOf(1997, 1, 1)},  // the last group is optional
        {"123.05.101.345", 0, DayOf(1905, 1, 1)},  // years less than ten years back go a century earlier
    };
    for (const Case& c : cases) {
        EXPECT_EQ(employee->SetFromText(c.avs, SpecialFieldId(4), -1, 0, true), 0) << c.avs;
        EXPECT_EQ(Value(*employee, SpecialFieldId(3)), F(c.sex)) << c.avs;
        EXPECT_EQ(Value(*employee, SpecialFieldId(5)), F(c.birth)) << c.avs;
        EXPECT_EQ(Avs(), c.avs);
    }
    // A day that does not exist leaves the birth date alone.
    employee->SetFromText("123.85.100.345", SpecialFieldId(4), -1, 0, true);
    EXPECT_EQ(Value(*employee, SpecialFieldId(5)), F(DayOf(1905, 1, 1)));
}

TEST_F(ValueEntryTest, MalformedOldAvsNumberIsReported)
{
    for (const char* avs : {"123.85.412.34", "123-85-412-345", "123.85.41x.345", "12a.85.412.345"}) {
        TestUi().ExpectMessage(58);
        EXPECT_EQ(employee->SetFromText(avs, SpecialFieldId(4), -1, 0, true), 1) << avs;
        EXPECT_EQ(Avs(), avs);  // kept as typed
    }
    // Without the check nothing is said.
    EXPECT_EQ(employee->SetFromText("bad", SpecialFieldId(4), -1, 0, false), 0);
}

// Both numbers are optional: one left blank is stored without a word, and
// the sex and birth date stay as they were.
TEST_F(ValueEntryTest, BlankAvsNumberIsNoError)
{
    employee->SetValue(F(1), SpecialFieldId(3), -1, 0);
    employee->SetValue(F(DayOf(1985, 10, 12)), SpecialFieldId(5), -1, 0);
    for (const FieldId id : {SpecialFieldId(4), SpecialFieldId(51)}) {
        for (const char* blank : {"", "   "}) {
            EXPECT_EQ(employee->SetFromText(blank, id, -1, 0, true), 0) << id << " '" << blank << "'";
        }
    }
    EXPECT_EQ(Value(*employee, SpecialFieldId(3)), F(1));
    EXPECT_EQ(Value(*employee, SpecialFieldId(5)), F(DayOf(1985, 10, 12)));
}

TEST_F(ValueEntryTest, BirthDateAndSexReencodeTheOldAvsNumber)
{
    employee->SetText("Muster", SpecialFieldId(1), -1, 0);
    employee->SetValue(F(1), SpecialFieldId(3), -1, 0);
    employee->SetText("123.00.000.345", SpecialFieldId(4), -1, 0);
    EXPECT_EQ(employee->SetFromText("12.10.1985", SpecialFieldId(5), -1, 0, true), 0);
    EXPECT_EQ(Avs(), "123.85.812.345");

    // The sex moves the first digit of the third group.
    employee->SetFromText("0", SpecialFieldId(3), -1, 0, true);
    EXPECT_EQ(Avs(), "123.85.412.345");
    employee->SetFromText("1", SpecialFieldId(3), -1, 0, true);
    EXPECT_EQ(Avs(), "123.85.812.345");

    // March 31st of a man: first quarter, third month.
    employee->SetValue(F(0), SpecialFieldId(3), -1, 0);
    employee->SetFromText("31.3.1970", SpecialFieldId(5), -1, 0, true);
    EXPECT_EQ(Avs(), "123.70.193.345");
    EXPECT_EQ(Value(*employee, SpecialFieldId(3)), F(0));

    // Dots and blanks are put back in their places.
    employee->SetText("123 70193 345", SpecialFieldId(4), -1, 0);
    employee->SetFromText("31.3.1970", SpecialFieldId(5), -1, 0, true);
    EXPECT_EQ(Avs(), "123.70.193.345");
}

// The old number is never made up: surname, birth date and sex leave an
// empty or partial one as it is, and the 13-digit number writes none.
TEST_F(ValueEntryTest, NoOldAvsNumberIsMadeUp)
{
    EXPECT_EQ(employee->SetFromText("M\xFCller", SpecialFieldId(1), -1, 0, true), 0);
    EXPECT_EQ(employee->SetFromText("12.10.1985", SpecialFieldId(5), -1, 0, true), 0);
    EXPECT_EQ(employee->SetFromText("0", SpecialFieldId(3), -1, 0, true), 0);
    EXPECT_EQ(employee->SetFromText("756.1234.5678.97", SpecialFieldId(51), -1, 0, true), 0);
    EXPECT_EQ(Avs(), "");

    // A number of older files that was not given yet stays so.
    employee->SetText("xxx.xx.xxx.xxx", SpecialFieldId(4), -1, 0);
    employee->SetFromText("Schmid", SpecialFieldId(1), -1, 0, true);
    employee->SetFromText("12.10.1985", SpecialFieldId(5), -1, 0, true);
    EXPECT_EQ(Avs(), "xxx.xx.xxx.xxx");

    // A whole number follows the surname.
    employee->SetText("123.85.412.345", SpecialFieldId(4), -1, 0);
    employee->SetFromText("Schmid", SpecialFieldId(1), -1, 0, true);
    EXPECT_EQ(Avs(), "821.85.412.345");
}

TEST_F(ValueEntryTest, ThirteenDigitAvsNumber)
{
    for (const char* typed : {"7561234567897", "756.1234.5678.97", " 756 1234 5678 97"}) {
        EXPECT_EQ(employee->SetFromText(typed, SpecialFieldId(51), -1, 0, true), 0) << typed;
        EXPECT_EQ(Text(*employee, SpecialFieldId(51)), "756.1234.5678.97") << typed;
    }
    struct Bad {
        const char* typed;
        int message;
    } bad[] = {{"756.1234.5678.98", 58}, {"756.1234.5678.9", 58}, {"1234567890128", 59}};
    for (const Bad& b : bad) {
        TestUi().ExpectMessage(b.message);
        EXPECT_EQ(employee->SetFromText(b.typed, SpecialFieldId(51), -1, 0, true), 1) << b.typed;
        EXPECT_EQ(Text(*employee, SpecialFieldId(51)), b.typed);
    }
}

TEST_F(ValueEntryTest, ByReference)
{
    std::string out;
    EXPECT_EQ(employee->GetEditTextByRef(out, "RATEAAAA1", -1, 0, false), -1);
    EXPECT_EQ(employee->SetFromTextByRef("4", "RATEAAAA1", -1, 0), 0);
    EXPECT_EQ(employee->GetRubValue(V(kRate)), nullptr);

    employee->SetValue(F(1), V(kRate), -1, 0);
    EXPECT_EQ(employee->SetFromTextByRef("4.5", "RATEAAAA1", -1, 0), 0);
    EXPECT_EQ(employee->GetEditTextByRef(out, "RATEAAAA1", -1, 0, false), 0);
    EXPECT_EQ(out, "4.50");
    // The check runs: a bad number of the employee's own field.
    employee->SetText("x", SpecialFieldId(51), -1, 0);
    TestUi().ExpectMessage(58);
    EXPECT_EQ(employee->SetFromTextByRef("12", "SPECIABZ1", -1, 0), 1);
}

}  // namespace
