// The general definitions: allowances follow the AVS base into the bases
// declared the same, the dialog's answers, and emptying a language.
#include <string>

#include "duzazore/document/tests/DocumentCalcSupport.h"

using namespace rub;

namespace {

// Every test starts with a fresh document, so items, flags and the modified state set in one test
// cannot leak into another.
class DocDefinitionsTest : public doccalc::DocumentCalcTest {
protected:
    // Sets the identifier explicitly because a created item gets one that changes from run to run.
    // The list then goes in with index -1, the same index the tests read it back with.
    CRubrique* Item(uint16_t number, int genre, const std::string& ident, const std::string& list)
    {
        CRubrique* item = AddItem(number, genre, kModeNumerique, ident);
        item->SetIdent(ident);
        item->SetDeterminantFor(list, -1);
        return item;
    }
};

TEST_F(DocDefinitionsTest, AllowancesFollowTheAvsBaseIntoTheBasesDeclaredTheSame)
{
    // Box 901 ticked (AC base the same as the AVS base), 902 not.
    doc->GetSettings().acBaseFlag = 0;
    // The stored flags run opposite to the boxes: 0 makes a base follow the AVS base, 1 keeps it
    // separate.
    doc->GetSettings().professionalBaseFlag = 1;
    // The two allowances show both directions. INAVSAAA holds SAKDKSIW and gains NBJKY5JZ at the
    // end of its list; OUTSIDEA lacks SAKDKSIW, so NBJKY5JZ is taken out and its other entry
    // stays.
    CRubrique* inAvs = Item(20, kIndemnite, "INAVSAAA", "|SAKDKSIW|");
    CRubrique* outside = Item(21, kIndemnite, "OUTSIDEA", "|NBJKY5JZ|JUJW65U6|");
    // A deduction and a datum with the same kinds of list come out unchanged: the synchronisation
    // rewrites allowances only.
    CRubrique* deduction = Item(22, kDeduction, "DEDUCTIO", "|SAKDKSIW|");
    CRubrique* datum = Item(23, kDonnee, "DATUMAAA", "|NBJKY5JZ|");
    doc->SyncBasesWithAvs();
    EXPECT_EQ(inAvs->GetDeterminantFor(-1), "|SAKDKSIW|NBJKY5JZ|");
    EXPECT_EQ(outside->GetDeterminantFor(-1), "|JUJW65U6|");
    EXPECT_EQ(deduction->GetDeterminantFor(-1), "|SAKDKSIW|");
    EXPECT_EQ(datum->GetDeterminantFor(-1), "|NBJKY5JZ|");

    // Both bases separate: nothing moves.
    doc->GetSettings().acBaseFlag = 1;
    // Puts the list back as it was before the first synchronisation; with NBJKY5JZ still in it,
    // the last check could not tell whether anything had been added.
    inAvs->SetDeterminantFor("|SAKDKSIW|", -1);
    doc->SyncBasesWithAvs();
    EXPECT_EQ(inAvs->GetDeterminantFor(-1), "|SAKDKSIW|");
}

TEST_F(DocDefinitionsTest, TheDialogsAnswersAreStoredOnlyInAWritableDocument)
{
    // The refusal must come before any change: the result is false, and flags, always-save and
    // modified state all keep their starting values.
    doc->SetReadOnly(true);
    EXPECT_FALSE(doc->StoreGeneralDefinitions(false, false, true));
    EXPECT_EQ(doc->GetSettings().acBaseFlag, 0);
    EXPECT_FALSE(doc->GetAlwaysSave());
    EXPECT_FALSE(doc->IsModified());

    doc->SetReadOnly(false);
    // The answers false, true, true end as acBaseFlag 1, professionalBaseFlag 0 and always-save
    // on. Storing also marks the document modified and leaves the autosave countdown at 10.
    EXPECT_TRUE(doc->StoreGeneralDefinitions(false, true, true));
    EXPECT_EQ(doc->GetSettings().acBaseFlag, 1);
    EXPECT_EQ(doc->GetSettings().professionalBaseFlag, 0);
    EXPECT_TRUE(doc->GetAlwaysSave());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetAutosaveCountdown(), 10);
}

TEST_F(DocDefinitionsTest, EmptyingItalianAndEnglishKeepsFrenchAndGerman)
{
    CRubrique* item = AddItem(20, kIndemnite, kModeNumerique, "Prime");
    // Puts the quantity field in use, so that the item has two fields with names of their own.
    item->ChangeModes(0, kModeQuantUsed);
    for (const int k : {kValeur, kQuantite}) {
        CLangStr names;
        // Each text carries its field and its slot, for instance "Nom" with the field number and
        // then 2 for slot 2, so a name kept in the wrong place would be noticed.
        for (int lang = 0; lang < 4; ++lang)
            names.SetText("Nom" + std::to_string(k) + std::to_string(lang), 0, lang);
        item->SetFieldNames(k, names);
    }
    // With both languages asked for, slots 2 and 3 become empty strings while slots 0 and 1 keep
    // their text, in every named field of the item.
    doc->GetTable().EmptyLanguages(true, true);
    for (const int k : {kValeur, kQuantite}) {
        CLangStr names;
        ASSERT_TRUE(item->GetFieldNames(k, names));
        EXPECT_EQ(names.GetSlot(0), "Nom" + std::to_string(k) + "0");
        EXPECT_EQ(names.GetSlot(1), "Nom" + std::to_string(k) + "1");
        EXPECT_EQ(names.GetSlot(2), "");
        EXPECT_EQ(names.GetSlot(3), "");
    }
}

}  // namespace
