// Keeping values in step with the items: the clean-up of a value set and its
// report, entered values that only repeat the computed ones, and the periods
// chosen for printing.
#include <string>

#include "duzazore/core/DayNumber.h"
#include "duzazore/document/tests/DocumentCalcSupport.h"
#include "testsupport/TestUi.h"

using namespace rub;
using docbuild::AddEmployee;
using docbuild::AddGroup;
using docbuild::Special;
using norvale::testing::TestUi;

namespace {

// Adds one group, 300, and one employee, 7, to the calculation fixture. The tests put values on
// that employee that the clean-up should or should not accept, then look at what is left.
class DocMaintenanceTest : public doccalc::DocumentCalcTest {
protected:
    void SetUp() override
    {
        DocumentCalcTest::SetUp();
        AddGroup(*doc, 300, "Bureau");
        employee = AddEmployee(*doc, 7, "Muller", "Anne");
        // Comes last because the link joins employees to groups that already exist in the
        // document.
        doc->LinkEmployeesToGroups();
    }
    // Looks at the entered layer alone and gives "empty" when nothing is there, so a computed
    // value for the same field cannot hide that the entered one was removed.
    std::string Entered(const CRubrique* item, int period, int k = kValeur)
    {
        return Stored(*employee, item, period, CDataBlock::kEnteredOnly, k);
    }

    // Points at the value set AddEmployee put into the document; the fixture does not free it.
    CValueSet* employee = nullptr;
};

TEST_F(DocMaintenanceTest, CleaningRemovesWhatTheOwnerMayNotHold)
{
    CRubrique* groupsOnly = AddItem(20, kDonnee, kModeNumerique, "Tarif du groupe");
    // SetModes replaces the whole mask, which leaves the item without the employee mode: an
    // employee may no longer hold a value for it.
    groupsOnly->SetModes(kModeNumerique | kModeGroupes | kModeValeurUsed);
    // The group's reference is a group datum, kept for the employee.
    doc->GetTable().FindByNumber(FieldId(4))->SetModes(kModeNumerique | kModeGroupes | kModeValeurUsed);
    // This item never gets its determinant field put in use, so the 6 stored there below belongs
    // to a field that does not exist for it.
    CRubrique* unused = AddItem(21, kIndemnite, kModeNumerique, "Prime");
    CRubrique* twoValues = AddItem(22, kDonnee, kModeNumerique, "Tarif F/H");
    // The women/men mode makes the quantity field a legitimate second value, although the quantity
    // mode itself is not set.
    twoValues->ChangeModes(0, kModeFemmeHomme);
    employee->SetValue(Fract64(5), Id(groupsOnly), -1, 0);
    employee->SetValue(Fract64(6), Id(unused, kDeterminant), -1, 0);
    employee->SetValue(Fract64(8), Id(twoValues, kQuantite), -1, 0);

    // These removals are silent: the report stays empty even though two values disappear.
    EXPECT_EQ("", doc->GetTable().CleanValueSet(*employee, CValueSet::kScopeEmployee));
    EXPECT_EQ("empty", Entered(groupsOnly, -1));
    // The employee's number and group reference survive the clean-up. The reference is the
    // exception to the rule tested above, since its item was just limited to groups in the same
    // way as groupsOnly.
    EXPECT_EQ("7.00", Read(*employee, Special(kSpecialUniqueNumber), -1));
    EXPECT_EQ("300.00",
              Stored(*employee, doc->GetTable().FindByNumber(FieldId(4)), -1, CDataBlock::kEnteredOnly));
    EXPECT_EQ("empty", Entered(unused, -1, kDeterminant));
    // The second value of a datum that differs for women and men stays.
    EXPECT_EQ("8.00", Entered(twoValues, -1, kQuantite));
}

TEST_F(DocMaintenanceTest, CleaningClearsComputedGlobalsAndGhostSalariesWithAReport)
{
    CRubrique* plain = AddItem(30, kDeduction, kModeNumerique, "AVS");
    plain->ChangeModes(0, kModeQuantUsed);
    CRubrique* computed = AddItem(31, kDeduction, kModeNumerique, "LPP");
    computed->ChangeModes(0, kModeQuantUsed);
    // Gives the LPP quantity a calculation of its own. That is the only difference from AVS, and
    // it decides which of the two global quantities of 4 is cleared.
    Define(computed, kQuantite, "3");
    CRubrique* same = AddItem(32, kDonnee, kModeNumerique, "Taux");
    for (CRubrique* item : {plain, computed})
        employee->SetValue(Fract64(4), Id(item, kQuantite), -1, 0);
    employee->SetValue(Fract64(9), Id(same), 2, 0);
    // Written straight into the series so that month 2 holds an entered 9 and a computed 9 side by
    // side. The clean-up drops the entered one as a repetition.
    employee->GetRubValue(Id(same), true)->Series(0).SetValue(Fract64(9), 2, CDataBlock::kComputed);
    // A value of a month without salary.
    employee->GetRubValue(Id(plain), true)->Series(0).SetValue(Fract64(12), 5, CDataBlock::kEntered);

    // Must be announced before the call, because the clean-up shows its report in a message box as
    // well as returning it.
    TestUi().ExpectMessageText("vid\xE9 les valeurs globales pour @Coef:LPP\n");
    const std::string report = doc->GetTable().CleanValueSet(*employee, CValueSet::kScopeEmployee);
    // The literals are split after \xE9 because a following d or e would be read as another
    // hexadecimal digit of the escape. The dropped repetition in month 2 is not reported.
    EXPECT_EQ(report, "vid\xE9 salaire fantome pour @D\xE9"
                      "d:AVS\n"
                      "vid\xE9 les valeurs globales pour @Coef:LPP\n");
    ASSERT_EQ(TestUi().Boxes().size(), 1u);
    // The box puts the owner's name above the report, which the returned string lacks; rfind with
    // position 0 tests for a beginning.
    EXPECT_EQ(TestUi().Boxes()[0].text.rfind("Donn\xE9"
                                             "es de l'employ\xE9 Muller Anne\n\n",
                                             0),
              0u);
    // AVS keeps its global quantity of 4 since nothing computes it, while the LPP one, the
    // repeated rate and the ghost value of period 5 are gone.
    EXPECT_EQ("4.00", Entered(plain, -1, kQuantite));
    EXPECT_EQ("empty", Entered(computed, -1, kQuantite));
    EXPECT_EQ("empty", Entered(same, 2));
    EXPECT_EQ("empty", Entered(plain, 5));
}

TEST_F(DocMaintenanceTest, TheDatabaseCheckAsksThenCleansEverySet)
{
    CRubrique* groupsOnly = AddItem(20, kDonnee, kModeNumerique, "Tarif du groupe");
    groupsOnly->SetModes(kModeNumerique | kModeGroupes | kModeValeurUsed);
    employee->SetValue(Fract64(5), Id(groupsOnly), -1, 0);
    // The company gets the same forbidden value, to show that the check goes beyond the employees.
    doc->GetCompany()->SetValue(Fract64(6), Id(groupsOnly), -1, 0);
    // Building the data may have marked the document modified; clearing the flag makes the two
    // IsModified checks depend on CheckDatabase alone.
    doc->SetModifiedFlag(0);

    // Answering no to the question leaves both the values and the modified flag alone.
    TestUi().ExpectMessage(332859, platform::kNo);
    doc->CheckDatabase();
    EXPECT_EQ("5.00", Entered(groupsOnly, -1));
    EXPECT_FALSE(doc->IsModified());

    // After a yes, a second message follows the cleaning, so both are expected, in this order.
    TestUi().ExpectMessage(332859, platform::kYes).ExpectMessage(332860);
    doc->CheckDatabase();
    EXPECT_EQ("empty", Entered(groupsOnly, -1));
    EXPECT_EQ("empty", Stored(*doc->GetCompany(), groupsOnly, -1, CDataBlock::kEnteredOnly));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocMaintenanceTest, RedundantEnteredGlobalsAreClearedAndTheValueStays)
{
    CRubrique* rate = AddItem(40, kDonnee, kModeNumerique, "Taux");
    // Both rates compute to 12. The entered 12 repeats that and is cleared; the entered 13
    // overrides it and has to stay.
    Define(rate, kValeur, "12");
    CRubrique* other = AddItem(41, kDonnee, kModeNumerique, "Autre");
    Define(other, kValeur, "12");
    CRubrique* text = AddItem(42, kDonnee, kModeAlpha, "Texte");
    employee->SetValue(Fract64(12), Id(rate), -1, 0);
    employee->SetValue(Fract64(13), Id(other), -1, 0);
    employee->SetText("12", Id(text), -1, 0);

    // A static method that takes the employee list rather than working on a document's current
    // selection.
    CDuzazoreDoc::ClearRedundantEnteredValues(doc->GetEmployees());
    EXPECT_EQ("empty", Entered(rate, -1));
    // The value read is still 12.00, now supplied by the calculation instead of the entry.
    EXPECT_EQ("12.00", Read(*employee, Id(rate), -1));
    EXPECT_EQ("13.00", Entered(other, -1));
    // The group's reference is entered, never computed: it stays.
    EXPECT_EQ("300.00", Read(*employee, Special(kSpecialGroupRef), -1));
}

TEST_F(DocMaintenanceTest, SelectedPeriodsGiveThePrintDays)
{
    // February and March only.
    EXPECT_EQ(1, doc->SetSelectedPeriods(0x6, 0));
    DateDisplayRange range = doc->GetDateDisplayRange();
    int32_t first = 0, last = 0;
    // The expected range runs from the first day of the lowest selected period to the last day of
    // the highest.
    DateToDayNumber(2024, 2, 1, first);
    DateToDayNumber(2024, 3, 31, last);
    EXPECT_FALSE(range.allPeriodsPrinted);
    EXPECT_EQ(range.firstPrintDay, first);
    EXPECT_EQ(range.lastPrintDay, last);
    EXPECT_EQ(doc->GetSelectedPeriods(), 0x6u);

    // The same mask again changes nothing.
    EXPECT_EQ(0, doc->SetSelectedPeriods(0x6, 0));
    // 0xFFF has all twelve month bits set, which turns on allPeriodsPrinted and moves the last
    // print day to the end of December.
    EXPECT_EQ(1, doc->SetSelectedPeriods(0xFFF, 0));
    range = doc->GetDateDisplayRange();
    EXPECT_TRUE(range.allPeriodsPrinted);
    DateToDayNumber(2024, 12, 31, last);
    EXPECT_EQ(range.lastPrintDay, last);
}

}  // namespace
