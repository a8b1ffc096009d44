// Reading values of a value set: fall-backs to the group and the company,
// salary periods, whole-year items, special fields, reads by reference.
#include <gtest/gtest.h>

#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/tests/ValueEntryTestSupport.h"

namespace {

using namespace rub;

Fract64 F(int64_t v)
{
    return Fract64(v);
}

class ValueSetReadTest : public valuetest::ValueDocumentTest {
protected:
    enum : uint16_t { kRate = 100, kAllowance, kYearly, kYesNo, kRebate };

    void SetUp() override
    {
        ValueDocumentTest::SetUp();
        Add(kRate, "RATEAAAA", kDonnee, kModeNumerique | kAllOwners | kModeValeurUsed);
        Add(kAllowance, "ALLOWAAA", kIndemnite, kAllOwners | kModeValeurUsed | kModeQuantUsed);
        Add(kYearly, "YEARLYAA", kDonnee, kModeNumerique | kAllOwners | kModeValeurUsed | kModeGlobalOnly);
        Add(kYesNo, "YESNOAAA", kDonnee, kModeOuiNon | kAllOwners | kModeValeurUsed);
        Add(kRebate, "REBATEAA", kIndemnite, kAllOwners | kModeValeurUsed)->SetModes2(kMode2Negatif);
    }

    static constexpr FieldId Rate() { return MakeFieldId(kRate, kValeur); }
};

TEST_F(ValueSetReadTest, ComputedEmployeeValueGivesWayToTheGroupsEnteredValue)
{
    constexpr int p = 2;
    Fract64 out;
    EXPECT_EQ(employee->GetValue(out, Rate(), p, 0), 1);
    EXPECT_TRUE(out.Fast_IsNaN());

    // The employee's own computed value stays while the group only computes.
    employee->SetValue(F(5), Rate(), p, CDataBlock::kComputed);
    group->SetValue(F(6), Rate(), p, CDataBlock::kComputed);
    EXPECT_EQ(employee->GetValue(out, Rate(), p, 0), 1);
    EXPECT_EQ(out, F(5));

    // The group's entered value wins over it.
    group->SetValue(F(250), Rate(), p, 0);
    EXPECT_EQ(employee->GetValue(out, Rate(), p, 0), 3);
    EXPECT_EQ(out, F(250));
    EXPECT_EQ(employee->GetValue(out, Rate(), p, -2), 1);  // no fall-back below -1
    EXPECT_EQ(out, F(5));
    group->SetValue(Fract64::NaN(), Rate(), p, 0);
    EXPECT_EQ(employee->GetValue(out, Rate(), p, 0), 1);
    EXPECT_EQ(out, F(5));

    // An entered value of the employee is its own.
    employee->SetValue(F(11), Rate(), p, 0);
    group->SetValue(F(250), Rate(), p, 0);
    EXPECT_EQ(employee->GetValue(out, Rate(), p, 0), 0);
    EXPECT_EQ(out, F(11));
}

TEST_F(ValueSetReadTest, WithoutEmployeeAndGroupValuesTheCompanysIsRead)
{
    constexpr int p = 2;
    Fract64 out;
    company->SetValue(F(7), Rate(), -1, 0);
    EXPECT_EQ(employee->GetValue(out, Rate(), p, 0), 3);
    EXPECT_EQ(out, F(7));
    company->SetValue(F(8), Rate(), p, 0);
    EXPECT_EQ(employee->GetValue(out, Rate(), p, 0), 3);
    EXPECT_EQ(out, F(8));
    EXPECT_EQ(employee->GetValue(out, Rate(), p + 1, 0), 3);
    EXPECT_EQ(out, F(7));
}

TEST_F(ValueSetReadTest, AllowanceReadsOnlyInSalaryPeriods)
{
    const FieldId id = MakeFieldId(kAllowance, kValeur);
    employee->SetValue(F(1200), id, 3, 0);
    Fract64 out;
    EXPECT_EQ(employee->GetValue(out, id, 3, 0), 1);
    EXPECT_TRUE(out.Fast_IsNaN());
    EXPECT_EQ(employee->GetValue(out, id, 3, -2), 0);
    EXPECT_EQ(out, F(1200));
    employee->MarkSalary(3);
    EXPECT_EQ(employee->GetValue(out, id, 3, 0), 0);
    EXPECT_EQ(out, F(1200));
}

TEST_F(ValueSetReadTest, WholeYearItemIsTheSameInEveryPeriod)
{
    const FieldId id = MakeFieldId(kYearly, kValeur);
    employee->SetValue(F(42), id, -1, 0);
    for (const int p : {-1, 0, 5, 11, 53}) {
        Fract64 out;
        employee->GetValue(out, id, p, 0);
        EXPECT_EQ(out, F(42)) << p;
    }
}

TEST_F(ValueSetReadTest, DocumentAnswersItsOwnSpecialFields)
{
    EXPECT_EQ(Value(*employee, SpecialFieldId(26), 3), F(2008));
    EXPECT_EQ(Value(*employee, SpecialFieldId(7)), F(5));  // current period index 4, shown from 1
    EXPECT_EQ(Value(*employee, SpecialFieldId(9)), F(2));
    EXPECT_EQ(Value(*employee, SpecialFieldId(23)), F(39500));
    EXPECT_EQ(Value(*employee, SpecialFieldId(43)), F(12));
    Fract64 out;
    EXPECT_EQ(company->GetValue(out, SpecialFieldId(26), -1, 0), 1);

    // The always-save flag: any value with a whole part above 0 sets it.
    EXPECT_EQ(company->SetValue(Fract64(25, 1), SpecialFieldId(42), -1, 0), 1);
    EXPECT_TRUE(host.alwaysSave);
    EXPECT_EQ(Value(*company, SpecialFieldId(42)), F(1));
    EXPECT_EQ(company->SetValue(Fract64(5, 1), SpecialFieldId(42), -1, 0), 1);
    EXPECT_FALSE(host.alwaysSave);
    EXPECT_EQ(company->SetValue(Fract64::NaN(), SpecialFieldId(42), -1, 0), 0);
    EXPECT_EQ(Value(*company, SpecialFieldId(42)), F(0));
}

TEST_F(ValueSetReadTest, SpecialFieldsShownByTheirNumber)
{
    struct Case {
        int special;
        Fract64 value;
        const char* text;
    } cases[] = {
        {3, Fract64::NaN(), "Homme"},
        {3, F(0), "Homme"},
        {3, F(1), "Femme"},
        {20, F(1), "Allemand"},
        {20, F(-1), ""},
        {20, Fract64::NaN(), ""},
        {28, F(0), "CH - Suisse"},
        {28, F(-2), "Autre nationalit\xE9"},
        {28, F(-5),
         "<\xE0 pr\xE9"
         "ciser>"},
        {28, Fract64::NaN(),
         "<\xE0 pr\xE9"
         "ciser>"},
        {49, F(1), "PA: Personnel Administratif"},
        {49, F(0), ""},
        {27, F(3), "GE A0"},
        {27, Fract64::NaN(), ""},
    };
    for (const Case& c : cases) {
        employee->SetValue(c.value, SpecialFieldId(c.special), -1, 0);
        EXPECT_EQ(Text(*employee, SpecialFieldId(c.special)), c.text) << c.special;
    }

    // The employee's group name without a group reference; the language of the
    // program.
    EXPECT_EQ(Text(*employee, SpecialFieldId(14)), "(non group\xE9)");
    EXPECT_EQ(Text(*employee, SpecialFieldId(52)), "Fran\xE7"
                                                   "ais");

    // Funds are stored by identifier and shown by name.
    host.funds["1:LPPIDENT"] = "Caisse LPP";
    employee->SetText("LPPIDENT", SpecialFieldId(16), -1, 0);
    EXPECT_EQ(Text(*employee, SpecialFieldId(16)), "Caisse LPP");
    employee->SetText("LPPIDENT", SpecialFieldId(17), -1, 0);
    EXPECT_EQ(Text(*employee, SpecialFieldId(17)), "");
}

TEST_F(ValueSetReadTest, ReadsAndWritesByReference)
{
    Fract64 out;
    EXPECT_EQ(employee->GetValueByRef(out, "RATEAAAA1", 0, 0), -1);
    EXPECT_TRUE(out.Fast_IsNaN());
    EXPECT_EQ(employee->SetValueByRef(F(3), "RATEAAAA1", 0, 0), 0);  // no value object: nothing

    employee->SetValue(F(1), Rate(), 1, 0);
    EXPECT_EQ(employee->SetValueByRef(F(3), "RATEAAAA1", 0, 0), 1);
    EXPECT_EQ(employee->GetValueByRef(out, "RATEAAAA1", 0, 0), 0);
    EXPECT_EQ(out, F(3));
    EXPECT_EQ(employee->GetValueByRef(out, "UNKNOWNX1", 0, 0), -1);
}

TEST_F(ValueSetReadTest, AmountEnteredThroughTheValeur)
{
    const FieldId valeur = MakeFieldId(kAllowance, kValeur);
    const FieldId quantite = MakeFieldId(kAllowance, kQuantite);
    constexpr int p = 1;
    employee->MarkSalary(p);
    EXPECT_FALSE(employee->IsAmountEntered(quantite, p));
    employee->SetValue(F(500), valeur, p, 0);
    EXPECT_TRUE(employee->IsAmountEntered(quantite, p));
    EXPECT_FALSE(employee->IsAmountEntered(valeur, p));
    EXPECT_FALSE(employee->IsAmountEntered(quantite, p + 1));

    // Not when the quantity was entered itself, nor when it is computed from
    // the Valeur.
    employee->SetValue(F(2), quantite, p, 0);
    EXPECT_FALSE(employee->IsAmountEntered(quantite, p));
    employee->SetValue(Fract64::NaN(), quantite, p, 0);
    EXPECT_TRUE(employee->IsAmountEntered(quantite, p));
    std::string calc = std::string(1, kCalcRefByte) + "ALLOWAAA1";
    table.FindByNumber(kAllowance)->GetField(kQuantite)->calcul.SetText(calc);
    EXPECT_FALSE(employee->IsAmountEntered(quantite, p));
}

TEST_F(ValueSetReadTest, PresentationCellTexts)
{
    std::string out;
    const auto cell = [&](const char* ref, int period) {
        return employee->GetDisplayText(out, ref, period, 0, nullptr, nullptr, nullptr, -1);
    };
    EXPECT_EQ(cell("UNKNOWNX1", -1), 0);
    EXPECT_EQ(cell("RATEAAAA1", -1), 0);  // nothing to show
    employee->SetValue(Fract64(12345, 1), Rate(), -1, 0);
    EXPECT_EQ(cell("RATEAAAA1", -1), 1);
    EXPECT_EQ(out, "1'234.50");

    // Texts and the sex: 1 only for the owner's own entry.
    employee->SetText("Muster", SpecialFieldId(1), -1, 0);
    EXPECT_EQ(cell("SPECIAAB1", -1), 1);
    EXPECT_EQ(out, "Muster");
    employee->SetValue(F(1), SpecialFieldId(3), -1, 0);
    EXPECT_EQ(cell("SPECIAAD1", -1), 1);
    EXPECT_EQ(out, "Femme");

    // Yes/no items.
    EXPECT_EQ(cell("YESNOAAA1", -1), 1);
    EXPECT_EQ(out, " ");
    employee->SetValue(F(1), MakeFieldId(kYesNo, kValeur), -1, 0);
    EXPECT_EQ(cell("YESNOAAA1", -1), 1);
    EXPECT_EQ(out, "X");

    // A "Négatif" allowance is shown with the other sign.
    employee->MarkSalary(1);
    employee->SetValue(F(50), MakeFieldId(kRebate, kValeur), 1, 0);
    EXPECT_EQ(cell("REBATEAA1", 1), 1);
    EXPECT_EQ(out, "-50.00");
}

}  // namespace
