// Field properties of salary items: value types, calculations, posting
// data, "Déterminant pour" lists, tabs, certificate boxes and recency.
#include <ctime>

#include "duzazore/core/AccountCodeExpansion.h"
#include "duzazore/core/CDateAspect.h"
#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/DateDisplay.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

TEST_F(RubriqueTest, ValueTypes)
{
    struct Case {
        int genre;
        uint32_t modes;
        int k;
        // -1 leaves the unit alone; the loop then skips SetUniteQuantite.
        int16_t unite;
        int expected;
    };
    // For a data item the modes decide, and percent wins over numeric when both are set. The same
    // alpha flag on an indemnity's Valeur is ignored and gives 2. A deduction's Déterminant
    // follows the modes again, while its quantities follow the unit: 0, 1, 2 and 3 give 1, 6, 11
    // and 2.
    const Case cases[] = {
        {kDonnee, kModeAlpha, kValeur, -1, 0},
        {kDonnee, kTypeRue, kEValeur, -1, 0},
        {kDonnee, kModeDate, kValeur, -1, 5},
        {kDonnee, kTypeOuiNon, kValeur, -1, 8},
        {kDonnee, kModePourcent | kModeNumerique, kValeur, -1, 11},
        {kDonnee, kTypeListe, kValeur, -1, 7},
        {kDonnee, kTypeEntier, kValeur, -1, 2},
        {kIndemnite, kModeAlpha, kValeur, -1, 2},
        {kDeduction, kModeDate, kDeterminant, -1, 5},
        {kDeduction, kModeOuiNon, kDeterminant, -1, 8},
        {kDeduction, 0, kDeterminant, -1, 2},
        {kDeduction, 0, kQuantite, 0, 1},
        {kDeduction, 0, kEQuantite, 1, 6},
        {kDeduction, 0, kQuantite, 2, 11},
        {kDeduction, 0, kQuantite, 3, 2},
        {kDeduction, 0, kCache, -1, 2},
    };
    // One item serves for all the rows. Kind and modes are set anew each time, but a unit stays,
    // so each quantity row brings its own.
    CRubrique* item = Add(1, kDonnee, 0);
    for (const Case& c : cases) {
        item->SetGenre(int16_t(c.genre));
        // SetModes replaces the whole set, so the Valeur's use flag has to be added back for each
        // row.
        item->SetModes(c.modes | kModeValeurUsed);
        if (c.unite != -1)
            item->SetUniteQuantite(c.k, c.unite);
        EXPECT_EQ(item->GetValueType(MakeFieldId(1, c.k)), c.expected)
            << c.genre << " " << c.modes << " k" << c.k;
    }
    // The item is still the deduction without type flags left by the last row, so the 7 below
    // comes from the special id.
    item->SetSpecialId(3);  // special fields of list type
    EXPECT_EQ(item->GetValueType(MakeFieldId(1, kValeur)), 7);
    EXPECT_EQ(item->GetUniteQuantite(kValeur), -1);
    item->SetUniteQuantite(kValeur, 1);  // only the quantities have units
    // Looks at the field itself, because the getter's -1 alone would not show whether the unit had
    // been stored.
    EXPECT_EQ(item->GetField(kValeur)->unite, -1);
}

TEST_F(RubriqueTest, NumberTextsAndCalculations)
{
    CRubrique* item = Add(1, kIndemnite, kModeValeurUsed);
    item->SetFieldNum(kValeur, "1010");
    EXPECT_EQ(item->GetFieldNum(kValeur), "1010");
    // A separator shows no number, even though one was set before.
    item->ChangeModes(0, kModeSeparateur);
    EXPECT_EQ(item->GetFieldNum(kValeur), "");

    CCalcul* calcul = nullptr;
    // GetCalcul succeeds for kImprime even while the calculation is empty; HasCalcul is the call
    // that tells whether there is content.
    EXPECT_TRUE(item->GetCalcul(MakeFieldId(1, kImprime), calcul));
    // The addresses are compared to prove that the pointer leads to the item's own object. That is
    // why the SetText below changes what HasCalcul reports.
    EXPECT_EQ(calcul, &item->GetCalculImprime());
    EXPECT_FALSE(item->HasCalcul(MakeFieldId(1, kImprime)));
    calcul->SetText("1");
    EXPECT_TRUE(item->HasCalcul(MakeFieldId(1, kImprime)));
    // The sub-field table and the named accessors must reach one and the same calculation; two
    // copies would drift apart as soon as one is edited.
    EXPECT_EQ(&item->GetField(kImprime)->calcul, &item->GetCalculImprime());
    EXPECT_EQ(&item->GetField(kCache)->calcul, &item->GetCalculCache());
    EXPECT_EQ(&item->GetField(kNom)->calcul, &item->GetCalculNom());
    EXPECT_EQ(&item->GetField(kObligatoire)->calcul, &item->GetCalculObligatoire());

    // The three further calculations count only when not empty.
    EXPECT_FALSE(item->GetCalcul(MakeFieldId(1, kListe), calcul));
    // Although the call returned false, it still delivers the pointer, so a caller can fill the
    // empty calculation. Once it has text, the same call returns true.
    ASSERT_NE(calcul, nullptr);
    calcul->SetText("2");
    EXPECT_TRUE(item->GetCalcul(MakeFieldId(1, kListe), calcul));
    EXPECT_TRUE(item->HasCalcul(MakeFieldId(1, kListe)));
    EXPECT_FALSE(item->HasCalcul(MakeFieldId(1, kReouvEmploye)));
}

TEST_F(RubriqueTest, CalculationsUsingAField)
{
    CRubrique* base = Add(1, kBase, kModeValeurUsed, "Base");
    // A fixed identifier of eight characters, so that the calculation text below can refer to it.
    base->SetIdent("BASEAVS1");
    CRubrique* ded = Add(2, kDeduction, kModeValeurUsed | kModeDetermUsed, "AVS");
    // The reference is the byte 4, the identifier and the sub-field digit, here 1 for the Valeur.
    // The literal is built in two parts because the letters "BA" are hex digits and would
    // otherwise be read as part of the "\x04" escape.
    ded->GetCalculCache().SetText(std::string("\x04") + "BASEAVS11");
    // The mask 0xFFFFF compares the item and the sub-field, so the Déterminant below does not
    // match. 0xFFFF leaves the sub-field out.
    EXPECT_TRUE(ded->CalculsUseField(MakeFieldId(1, kValeur), &table, 0xFFFFF));
    EXPECT_FALSE(ded->CalculsUseField(MakeFieldId(1, kDeterminant), &table, 0xFFFFF));
    EXPECT_TRUE(ded->CalculsUseField(1, &table, 0xFFFF));  // any field of the item
    // Use runs one way: the base is used by the deduction but has no calculation that refers back
    // to it.
    EXPECT_FALSE(base->CalculsUseField(MakeFieldId(2, kValeur), &table, 0xFFFFF));
}

TEST_F(RubriqueTest, PostingAccountsOfANegativeItem)
{
    CRubrique* item = Add(1, kDeduction, kModeValeurUsed | kModeEValeurUsed);
    item->ChangeModes2(0, kMode2Negatif);
    item->SetCompteDebit(MakeFieldId(1, kValeur), "6000");
    item->SetCompteCredit(MakeFieldId(1, kValeur), "2000");
    EXPECT_EQ(item->GetField(kValeur)->compteCredit, "6000");  // stored swapped
    EXPECT_EQ(item->GetField(kValeur)->compteDebit, "2000");
    // The getters swap back, so callers see the accounts as they set them. Code that reads the two
    // members directly must take the negative flag into account.
    EXPECT_EQ(item->GetCompteDebit(MakeFieldId(1, kValeur)), "6000");
    EXPECT_EQ(item->GetCompteCredit(MakeFieldId(1, kValeur)), "2000");

    // An account given by a calculation.
    const std::string byCalc = std::string("\x01") + "\x04"
                                                     "ABCDEFGH1";
    item->SetCompteAnalytique(MakeFieldId(1, kEValeur), byCalc);
    // By default the getter gives a fixed display text for a calculated account. A caller that
    // needs the stored text must pass true, or it would take the placeholder for an account.
    EXPECT_EQ(item->GetCompteAnalytique(MakeFieldId(1, kEValeur)), "< Selon calcul ... >");
    EXPECT_EQ(item->GetCompteAnalytique(MakeFieldId(1, kEValeur), true), byCalc);
    item->SetCodeTva(MakeFieldId(1, kEValeur), "V81");
    EXPECT_EQ(item->GetCodeTva(MakeFieldId(1, kEValeur)), "V81");
    // Only the Valeur and the E.Valeur carry posting data.
    item->SetCompteDebit(MakeFieldId(1, kDeterminant), "1000");
    // Both sides are checked because this item swaps debit and credit: a debit account wrongly
    // accepted would land in compteCredit.
    EXPECT_EQ(item->GetField(kDeterminant)->compteDebit, "");
    EXPECT_EQ(item->GetField(kDeterminant)->compteCredit, "");
}

TEST_F(RubriqueTest, PostingTextAndMode)
{
    CRubrique* item = Add(1, kIndemnite, kModeValeurUsed, "&Heures_sup");
    const FieldId v = MakeFieldId(1, kValeur);
    EXPECT_EQ(item->GetLibelle(v, false), "");
    // With the second argument true, an unset text is replaced by the item's name without its
    // mnemonic ampersand and underscore: "&Heures_sup" gives "Heuressup". A text of its own, set
    // below, wins over this.
    EXPECT_EQ(item->GetLibelle(v, true), "Heuressup");
    item->SetLibelle(v, "Heures supp.");
    EXPECT_EQ(item->GetLibelle(v, true), "Heures supp.");
    EXPECT_EQ(item->GetField(kValeur)->libelle.GetSlot(0), "Heures supp.");

    item->SetModeCompta(v, 2);
    EXPECT_EQ(item->GetModeCompta(v), 2);
    // Written past the setter to get a value out of range into the field.
    item->GetField(kValeur)->modeCompta = 7;
    EXPECT_EQ(item->GetModeCompta(v), 0);
    // The getter does more than report 0: it also writes the correction into the field, so reading
    // the mode can change the item.
    EXPECT_EQ(item->GetField(kValeur)->modeCompta, 0);
}

TEST_F(RubriqueTest, DeterminantForLists)
{
    CRubrique* item = Add(1, kIndemnite, kModeValeurUsed);
    // -1 addresses the whole list, while a position from 0 up addresses one entry.
    item->SetDeterminantFor("|a|c|", -1);
    EXPECT_EQ(item->GetDeterminantFor(-1), "|A|C|");  // upper case
    // The second argument asks for every identifier of the query: "B" is not listed, so this
    // fails, while the next call is content with "A" alone. For an empty query the result equals
    // the third argument.
    EXPECT_FALSE(item->IsDeterminantFor("A|B", true, true));
    EXPECT_TRUE(item->IsDeterminantFor("A|B", false, false));
    EXPECT_TRUE(item->IsDeterminantFor("", false, true));
    EXPECT_FALSE(item->IsDeterminantFor("", true, false));
    // Positions count the pieces between the bars, and the list starts with one: "|A|C|" has an
    // empty piece at 0, "A" at 1 and "C" at 2. Past the end the result is empty.
    EXPECT_EQ(item->GetDeterminantFor(0), "");
    EXPECT_EQ(item->GetDeterminantFor(2), "C");
    EXPECT_EQ(item->GetDeterminantFor(5), "");

    // An occasional item counts as listed for the built-in identifier.
    EXPECT_FALSE(item->IsDeterminantFor("1YKC6ESF", true, false));
    item->ChangeModes2(0, kMode2Occasionnel);
    EXPECT_TRUE(item->IsDeterminantFor("1YKC6ESF", true, false));
    EXPECT_EQ(item->GetDeterminantFor(-1), "|A|C|1YKC6ESF|");

    // Changing the list makes calculation data stale; "||" never stays.
    const int32_t generation = CCalcul::GetGlobalGeneration();
    // Emptying position 1 removes "A" together with its bar, leaving "|C|" and the entry that
    // comes from the occasional flag.
    item->SetDeterminantFor("", 1);
    EXPECT_EQ(item->GetDeterminantFor(-1), "|C|1YKC6ESF|");
    EXPECT_GT(CCalcul::GetGlobalGeneration(), generation);
    const int32_t same = CCalcul::GetGlobalGeneration();
    // Counts as no change although the list reads back with 1YKC6ESF as well, so calculation data
    // stays valid.
    item->SetDeterminantFor("|C|", -1);
    EXPECT_EQ(CCalcul::GetGlobalGeneration(), same);

    CRubrique* other = Add(2, kIndemnite, kModeValeurUsed);
    other->SetDeterminantForId("NBJKY5JZ", true);
    EXPECT_EQ(other->GetDeterminantFor(-1), "|NBJKY5JZ|");
    // Read twice on purpose: reading must not alter the list.
    EXPECT_EQ(other->GetDeterminantFor(-1), "|NBJKY5JZ|");
    other->SetDeterminantForId("NBJKY5JZ", true);  // listed once
    EXPECT_EQ(other->GetDeterminantFor(-1), "|NBJKY5JZ|");
    other->SetDeterminantForId("QQ2AXE6I", true);
    other->SetDeterminantForId("NBJKY5JZ", false);
    EXPECT_FALSE(other->IsDeterminantFor("NBJKY5JZ", false, false));
    EXPECT_EQ(other->GetDeterminantFor(-1), "|QQ2AXE6I|");
}

TEST_F(RubriqueTest, TabLists)
{
    CRubrique* item = Add(1, kDonnee, kModeValeurUsed);
    // The second argument is the action: 2 sets the whole list, 1 adds a tab and 0 removes one.
    // The last tells whether the user acts, which decides if the change goes into the model's list
    // or into the user's own lists.
    item->SetTabMembership("|TAB11111|TAB22222|", 2, false);
    item->SetTabMembership("TAB11111", 0, true);  // the user removes a model tab
    item->SetTabMembership("TAB33333", 1, true);  // and adds one of the own
    // List 0 is the model's, 1 holds the tabs the user removed and 2 those the user added. List -1
    // is the outcome, 0 without 1 plus 2: TAB22222 and TAB33333. The user's changes leave list 0
    // as it was.
    EXPECT_EQ(item->GetTabList(0), "|TAB11111|TAB22222|");
    EXPECT_EQ(item->GetTabList(1), "|TAB11111|");
    EXPECT_EQ(item->GetTabList(2), "|TAB33333|");
    EXPECT_EQ(item->GetTabList(-1), "|TAB22222|TAB33333|");
    EXPECT_EQ(item->GetTabList(3), "");
    EXPECT_FALSE(item->IsInTab("TAB11111"));
    EXPECT_TRUE(item->IsInTab("TAB22222"));
    EXPECT_TRUE(item->IsInTab("TAB33333"));
    EXPECT_FALSE(item->IsInTab("TAB44444"));

    // Adding the removed model tab back takes it out of the removed list.
    item->SetTabMembership("TAB11111", 1, true);
    EXPECT_EQ(item->GetTabList(1), "");
    // TAB11111 does not appear here, since the model's list already has it; cancelling the removal
    // is enough.
    EXPECT_EQ(item->GetTabList(2), "|TAB33333|");
    item->SetTabMembership("TAB33333", 0, true);
    EXPECT_EQ(item->GetTabList(2), "");
    // Without the user, the model list itself changes.
    item->SetTabMembership("TAB55555", 1, false);
    EXPECT_EQ(item->GetTabList(0), "|TAB11111|TAB22222|TAB55555|");
}

TEST_F(RubriqueTest, CertificatePoints)
{
    CRubrique* item = Add(1, kIndemnite, kModeValeurUsed);
    // A negative point is brought up to 0 instead of being kept or refused.
    item->SetCertificatPoint(-5);
    EXPECT_EQ(item->GetCertificatPoint(), 0);
    item->SetCertificatPoint(11);
    EXPECT_EQ(item->GetCertificatPoint(), 11);
    // 11 is no point for a deduction, so the getter answers 20 until a fitting one, such as 23, is
    // set.
    item->SetGenre(kDeduction);
    EXPECT_EQ(item->GetCertificatPoint(), 20);
    item->SetCertificatPoint(23);
    EXPECT_EQ(item->GetCertificatPoint(), 23);
    item->SetGenre(kBase);
    EXPECT_EQ(item->GetCertificatPoint(), -1);
    item->SetGenre(kIndemnite);
    // Being listed for this identifier takes the point away, although kind and modes would allow
    // one.
    item->SetDeterminantForId("OGKBE132", true);
    EXPECT_EQ(item->GetCertificatPoint(), -1);
    // Taken off the list again so that the -1 below can come only from the missing Valeur flag.
    item->SetDeterminantForId("OGKBE132", false);
    item->SetModes(kModeDetermUsed);
    EXPECT_EQ(item->GetCertificatPoint(), -1);

    // The two leading blanks belong to the text.
    EXPECT_EQ(CRubrique::GetCertificatText(0), "  1.");
    EXPECT_EQ(CRubrique::GetCertificatText(11), "13.1.1");
    EXPECT_EQ(CRubrique::GetCertificatText(24), "12.");
    // 18 and 20 lie between points that have a text, yet give none, so an empty result does not
    // mean that the number is out of range.
    for (int p : {-1, 18, 20, 25})
        EXPECT_EQ(CRubrique::GetCertificatText(p), "") << p;
}

TEST_F(RubriqueTest, RecencyOfUse)
{
    CRubrique* item = Add(1, kIndemnite, kModeValeurUsed | kModeQuantUsed);
    CRubField& v = *item->GetField(kValeur);
    // An unused field scores 1, not 0.
    EXPECT_EQ(item->GetUseScore(kValeur), 1);  // never used

    // Taken once and passed to each call, so the exact scores below do not depend on how fast the
    // test runs.
    const uint32_t now = uint32_t(std::time(nullptr));
    v.NoteUse(now);
    EXPECT_EQ(v.useScore, 86400);
    EXPECT_EQ(v.lastUse, now);

    // A use 3 minutes after the last counts nothing.
    v.lastUse = now - 180;
    v.NoteUse(now);
    EXPECT_EQ(v.useScore, 86400);
    // Keeping the old time matters: the gap is still measured from the last use that counted, so a
    // run of quick uses counts again in the end.
    EXPECT_EQ(v.lastUse, now - 180);
    // After 10 minutes: the score falls by the minutes and rises by a use.
    v.lastUse = now - 600;
    v.NoteUse(now);
    // 600 seconds are 10 minutes, at one point each: 86400 - 10 + 86400 = 172790.
    EXPECT_EQ(v.useScore, 86400 - 10 + 86400);
    EXPECT_EQ(v.lastUse, now);

    // Within the week a field comes before one used earlier, however often
    // that one was used, and below a chooser's preferred item.
    CRubField& q = *item->GetField(kQuantite);
    // Far more use but 8 days old, set against a single use 6 days old: the recent one must still
    // rank higher.
    q.useScore = 400000000;
    q.lastUse = now - 8 * 24 * 3600;
    v.useScore = 86400;
    v.lastUse = now - 6 * 24 * 3600;
    EXPECT_GT(v.GetUseScore(now), q.GetUseScore(now));
    EXPECT_GT(v.GetUseScore(now - 3600), v.GetUseScore(now));  // falls as time goes by
    // The largest 32-bit signed value, so that adding a recency bonus or another use would
    // overflow if the sum were not capped.
    v.useScore = 0x7FFFFFFF;
    v.lastUse = now;
    EXPECT_LT(v.GetUseScore(now), 0x70000000);  // saturates
    v.NoteUse(now + 3600);
    EXPECT_LT(v.useScore, 0x70000000);
    // A sum that wrapped round would be negative and still pass the upper limit, hence this second
    // check.
    EXPECT_GT(v.useScore, 0);

    item->NoteFieldUse(-1);  // all five
    // The Déterminant is not flagged as used and still gets a time. It is compared with 0 alone,
    // as NoteFieldUse is given no time that the test could expect.
    EXPECT_NE(item->GetField(kDeterminant)->lastUse, 0u);
}

TEST(AccountPlaceholders, ExpandedByEmployeeGroupAndCompanyCodes)
{
    struct Case {
        const char* text;
        const char* employee;
        const char* group;
        const char* company;
        // Tells whether a placeholder was handled, even if it merely vanished, as "<3>" does in
        // "6000<3>".
        bool replaced;
        const char* expected;
    };
    // "<n>" takes the nth word, counted from 1, of the employee's code, else of the group's, else
    // of the company's. With "<2>", employee "A" has one word, so "Y" comes from "X Y Z". An
    // inserted code is scanned again: "<1>" becomes "<2>", which the group turns into "G2". A text
    // without a complete placeholder, or with "<0>" or "<x>", stays as it is.
    const Case cases[] = {
        {"6000<2>", "A B", "X Y Z", "P Q", true, "6000B"},
        {"6000<2>", "A", "X Y Z", "P Q", true, "6000Y"},
        {"6000<2>", "", "", "P Q", true, "6000Q"},
        {"6000<3>", "A B", "X Y", "P Q", true, "6000"},  // no word anywhere: the placeholder goes
        {"<1>.<2>", "A B", "", "", true, "A.B"},
        {"6000<2>", "A  B", "", "", true, "6000"},        // single blanks separate words
        {"6000<1>", "<2>", "G1 G2", "", true, "6000G2"},  // the employee's code is expanded first
        {"6000", "A", "", "", false, "6000"},
        {"6000<0>", "A", "", "", false, "6000<0>"},
        {"6000<x>", "A", "", "", false, "6000<x>"},
        {"6000>1<", "A", "", "", false, "6000>1<"},
        {"6000<1", "A", "", "", false, "6000<1"},
    };
    for (const Case& c : cases) {
        // A fresh copy, as the function rewrites its first argument in place.
        std::string text = c.text;
        EXPECT_EQ(ExpandAccountPlaceholders(text, c.employee, c.group, c.company), c.replaced) << c.text;
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.employee;
    }
}

TEST(AccountPlaceholders, SelfReferenceTerminates)
{
    // "<1>" is replaced by itself, so the text is the same after each round. The call must still
    // end, and it returns true because replacements took place.
    std::string text = "6000<1>";
    EXPECT_TRUE(ExpandAccountPlaceholders(text, "", "", "<1>"));
    EXPECT_EQ(text, "6000<1>");
    std::string growing = "<1>";
    EXPECT_TRUE(ExpandAccountPlaceholders(growing, "", "", "<1><1>"));
    // Each replacement turns one placeholder into two, so waiting until none is left would go on
    // for ever. The test asks for a bounded length and leaves the exact one open.
    EXPECT_LT(growing.size(), 10000u);
}

TEST_F(RubriqueTest, FormatValueOfNumbersAndDates)
{
    // Builds a decimal from its digits and the number of decimals: dec(12345, 1) is 1234.5.
    auto dec = [](int64_t mantissa, int decimals) { return Fract64(Int64(mantissa), decimals); };
    std::string text;
    CRubrique* prime = Add(1, kIndemnite, kModeValeurUsed | kModeQuantUsed);
    EXPECT_EQ(prime->FormatValue(MakeFieldId(1, kValeur), text, dec(12345, 1), 0, nullptr, nullptr, nullptr),
              1);
    EXPECT_EQ(text, "1'234.50");
    // NaN stands for no value: the result is 0 and the text is cleared, so the former "1'234.50"
    // does not linger.
    EXPECT_EQ(prime->FormatValue(MakeFieldId(1, kValeur), text, Fract64::NaN(), 0, nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(text, "");
    prime->SetUniteQuantite(kQuantite, 0);  // days
    prime->FormatValue(MakeFieldId(1, kQuantite), text, dec(15, 1), 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(text, "1.5");
    prime->SetUniteQuantite(kQuantite, 2);  // percent
    prime->FormatValue(MakeFieldId(1, kQuantite), text, dec(65, 1), 0, nullptr, nullptr, nullptr);
    // A quantity in percent shows five decimals and no sign, whereas the data item in percent
    // below shows "6.5 %".
    EXPECT_EQ(text, "6.50000");

    CRubrique* data = Add(2, kDonnee, kModeValeurUsed | kModeNumerique);
    data->FormatValue(MakeFieldId(2, kValeur), text, Fract64(12), 0, nullptr, nullptr, nullptr);
    // Two blanks take the place of the decimals of a whole number, so the trailing blanks are part
    // of the expected text.
    EXPECT_EQ(text, "12.  ");
    data->ChangeModes(0, kModePourcent);
    data->FormatValue(MakeFieldId(2, kValeur), text, dec(65, 1), 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(text, "6.5 %");

    // With a format record: blank when zero, a plus sign for deductions.
    CValueFormat format;
    // Fills the record with its defaults first, so that the members set here are the ones that
    // differ.
    InitValueFormat(format);
    format.blankWhenZero = 1;
    // An empty text with result 1: zero is a value that is merely not shown, unlike NaN, which
    // gives 0.
    EXPECT_EQ(prime->FormatValue(MakeFieldId(1, kValeur), text, Fract64(0), 0, nullptr, &format, nullptr), 1);
    EXPECT_EQ(text, "");
    format.deductionNegative = 1;
    CRubrique* ded = Add(3, kDeduction, kModeValeurUsed);
    ded->FormatValue(MakeFieldId(3, kValeur), text, Fract64(5), 0, nullptr, &format, nullptr);
    EXPECT_EQ(text, "+5.00");

    // Dates: the default date format, or the aspect within the range.
    CRubrique* birth = Add(4, kDonnee, kModeValeurUsed | kModeDate);
    int32_t day = 0;
    // A date travels as a day number inside the same Fract64 as an amount; the item's date mode
    // decides how it is shown.
    DateToDayNumber(2024, 3, 5, day);
    EXPECT_EQ(birth->FormatValue(MakeFieldId(4, kValeur), text, Fract64(day), 0, nullptr, nullptr, nullptr),
              1);
    EXPECT_EQ(text, "05.03.2024");
    EXPECT_EQ(birth->FormatValue(MakeFieldId(4, kValeur), text, Fract64::NaN(), 0, nullptr, nullptr, nullptr),
              0);
    CPeriodTable periods;
    int32_t newYear = 0;
    DateToDayNumber(2024, 1, 1, newYear);
    // Twelve monthly periods from 1 January 2024. The range holds just a pointer to this table,
    // which must therefore outlive the calls below.
    periods.ResetPeriods(CPeriodTable::kTwelveMonths, newYear);
    DateDisplayRange range;
    range.periods = &periods;
    range.year = 2024;
    CDateAspect aspect;
    birth->SetSpecialId(18);  // entry date: an empty one shows the period's start in clamp mode
    EXPECT_EQ(birth->FormatValue(MakeFieldId(4, kValeur), text, Fract64::NaN(), 1, &aspect, nullptr, &range),
              1);
    // The period is February 2024, so an empty entry date shows its first day. The aspect writes
    // no leading zeros, unlike the default "05.03.2024".
    EXPECT_EQ(text, "1.2.2024");
    EXPECT_EQ(birth->FormatValue(MakeFieldId(4, kValeur), text, Fract64(day), 1, &aspect, nullptr, &range),
              1);
    // 5 March lies after the period and is drawn back to its last day, the 29th because 2024 is a
    // leap year.
    EXPECT_EQ(text, "29.2.2024");
}
