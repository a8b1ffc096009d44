// What salary items read from value sets: names given by a calculation and
// the substitution codes that expand posting accounts.
#include <memory>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/AccountCodeExpansion.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

namespace {

constexpr uint32_t kAllScopes = kModeEmployes | kModeGroupes | kModeEntreprise;

// Adds two alphanumeric special items to the company, group and employee sets. Item 32 holds the
// list of codes for accounts and item 33 the one for analytic codes. The index is built only once
// both items have their special id.
class RubriqueValuesTest : public ValueSetFamilyTest {
protected:
    void SetUp() override
    {
        ValueSetFamilyTest::SetUp();
        for (int special : {32, 33}) {
            Add(uint16_t(special), kDonnee, kModeValeurUsed | kModeAlpha | kAllScopes)->SetSpecialId(special);
        }
        table.BuildSpecialIndex();
        MakeSets();
    }
    static FieldId Codes(int n) { return SpecialFieldId(n); }
};

}  // namespace

TEST_F(RubriqueValuesTest, AccountCodesOfTheEmployeeGroupAndCompany)
{
    // Without this link the group's list could not take part, and the lookups below would test
    // something else.
    ASSERT_EQ(employee->GetGroupSet(), group);
    group->SetText("X Y Z", Codes(32), -1, 0);
    company->SetText("P Q", Codes(32), -1, 0);
    company->SetText("K1 K2", Codes(33), -1, 0);

    // <2> stands for the second word of the list. The employee has no list yet, so the group's "X
    // Y Z" gives Y, ahead of Q from the company.
    std::string text = "6000<2>";
    EXPECT_TRUE(ExpandAccountCode(*employee, text, 3));
    EXPECT_EQ(text, "6000Y");
    // A list of the employee's own, set for the same index 3 that is read, now wins over the
    // group's.
    employee->SetText("A B", Codes(32), 3, 0);
    text = "6000<2>";
    EXPECT_TRUE(ExpandAccountCode(*employee, text, 3));
    EXPECT_EQ(text, "6000B");
    // Only the company has a list in item 33, so the search must pass the employee and the group
    // to reach K2.
    text = "7000<2>";
    EXPECT_TRUE(ExpandAnalyticCode(*employee, text, 3));
    EXPECT_EQ(text, "7000K2");
    // Without a code in the text there is nothing to expand, which the result reports as false.
    text = "7000";
    EXPECT_FALSE(ExpandAnalyticCode(*employee, text, 3));
}

TEST_F(RubriqueValuesTest, NameGivenByACalculation)
{
    CRubrique* item = Add(5, kIndemnite, kModeValeurUsed | kAllScopes, "Prime");
    // The flag is combined with the field id, and asks for the calculated name instead of the
    // stored one.
    const FieldId computed = FieldId(MakeFieldId(5, kValeur) | kNameComputed);
    EXPECT_EQ(item->GetName(computed, -1, employee.get(), 2), "Prime");  // no calculation
    item->GetCalculNom().SetText("\"\"");
    EXPECT_EQ(item->GetName(computed, -1, employee.get(), 2), "Prime");  // an empty name computed
    // The name calculation is evaluated when the name is read.
    item->GetCalculNom().SetText("\"Prime de &mars\"");
    EXPECT_EQ(item->GetName(computed, -1, employee.get(), 2), "Prime de mars");
    EXPECT_EQ(item->GetName(FieldId(uint32_t(computed) | kNameWithPrefix), -1, employee.get(), 2),
              "Prime de mars");
    EXPECT_EQ(item->GetName(MakeFieldId(5, kValeur), -1, employee.get(), 2), "Prime");  // not asked for
    EXPECT_EQ(item->GetName(computed), "Prime");                                        // no value set
}

TEST_F(RubriqueValuesTest, AccountGivenByACalculation)
{
    CRubrique* item = Add(5, kDeduction, kModeValeurUsed | kAllScopes, "AVS");
    const FieldId v = MakeFieldId(5, kValeur);
    // The leading byte 1 marks the account as a formula; what follows is evaluated, here a quoted
    // text.
    item->SetCompteDebit(v, "\x01\"6000A\"");
    // The literal is split because a hex escape takes in all hex digits that follow it, so
    // "\x012000" would be a single character.
    item->SetCompteCredit(v, "\x01"
                             "2000");
    // The formula is 1 divided by 0, to get the error text instead of an account.
    item->SetCompteAnalytique(v, std::string("\x01"
                                             "1") +
                                     char(kCalcKeywordByte) + char(kKwDivide) + "0");
    EXPECT_EQ(item->GetCompteDebit(v, employee.get(), 0), "6000A");
    EXPECT_EQ(item->GetCompteCredit(v, employee.get(), 0), "2000.00");  // a number has two decimals
    EXPECT_EQ(item->GetCompteAnalytique(v, employee.get(), 0), W("Erreur d'évaluation"));
    // With no value set to evaluate against, a placeholder is shown; the call with true returns
    // the raw formula including its marker byte.
    EXPECT_EQ(item->GetCompteDebit(v, nullptr, 0), "< Selon calcul ... >");
    EXPECT_EQ(item->GetCompteDebit(v, true), "\x01\"6000A\"");
    item->SetCodeTva(v, "V81");
    EXPECT_EQ(item->GetCodeTva(v, employee.get(), 0), "V81");
}

TEST_F(RubriqueValuesTest, DeductionSignsOfOlderDocuments)
{
    CRubrique* negative = Add(6, kIndemnite, kModeValeurUsed, "Retenue");
    negative->SetIdent("RETENUE1");
    negative->ChangeModes2(0, kMode2Negatif);
    CRubrique* user = Add(7, kBase, kModeValeurUsed, "Base");
    // The reference is the marker byte, the ident RETENUE1 and one more digit 1.
    const std::string ref = std::string(1, kCalcRefByte) + "RETENUE11";
    // The expected form is (0 - reference), which flips the sign of the negative item wherever a
    // formula uses it.
    const std::string wrapped = std::string{kCalcKeywordByte, char(kKwOpen)} + "0" +
                                std::string{kCalcKeywordByte, char(kKwMinus)} + ref +
                                std::string{kCalcKeywordByte, char(kKwClose)};
    user->GetField(kValeur)->calcul.SetText(ref);
    user->GetCalculObligatoire().SetText(ref);
    table.ToggleDeductionSigns(8);  // current sign: nothing to do
    EXPECT_EQ(user->GetField(kValeur)->calcul.GetText(), ref);
    table.ToggleDeductionSigns(7);
    EXPECT_EQ(user->GetField(kValeur)->calcul.GetText(), wrapped);
    EXPECT_EQ(user->GetCalculObligatoire().GetText(), wrapped);
    EXPECT_EQ(CCalcul::GetUpgradeTable(), nullptr);
    // A second pass must recognise its own wrapping and remove it rather than nest another.
    table.ToggleDeductionSigns(7);  // and back
    EXPECT_EQ(user->GetField(kValeur)->calcul.GetText(), ref);
}
