// Names of salary items: display names, renaming, folded comparison,
// recognition of names in texts, labels of references and model clashes.
#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

namespace {

// Sets the flag bit on top of whatever the id already holds, so the item and sub-field stay
// addressed while GetName puts the kind marker, such as "@Déd:", before the name.
FieldId WithPrefix(FieldId id)
{
    return FieldId(uint32_t(id) | kNameWithPrefix);
}

}  // namespace

TEST_F(RubriqueTest, DisplayNameStandsForTheItem)
{
    // A deduction whose Valeur is not used but whose Quantité is: the item is
    // shown by its Déterminant.
    CRubrique* ded = Add(1, kDeduction, kModeQuantUsed | kModeDetermUsed);
    // The names go straight into the slots. With the Valeur unused, SetName on the Déterminant
    // would rename the item as a whole and overwrite the Quantité's name.
    ded->GetField(kValeur)->noms.SetText("Valeur", 0, 0);
    ded->GetField(kDeterminant)->noms.SetText("Salaire AVS", 0, 0);
    ded->GetField(kQuantite)->noms.SetText("Taux AVS", 0, 0);
    // The marker follows the field that is shown, not the one asked for: both ids give "@Déterm:",
    // although neither names the Déterminant.
    for (int k : {kItem, kValeur}) {
        EXPECT_EQ(ded->GetName(MakeFieldId(1, k)), "Salaire AVS") << k;
        EXPECT_EQ(ded->GetName(WithPrefix(MakeFieldId(1, k))), W("@Déterm:Salaire AVS")) << k;
    }
    EXPECT_EQ(ded->GetName(WithPrefix(MakeFieldId(1, kQuantite))), "@Coef:Taux AVS");
    EXPECT_EQ(ded->GetName(MakeFieldId(1, kEQuantite)), "Salaire AVS");  // not used: the item

    // A data item has no Quantité name, used or not.
    CRubrique* data = Add(2, kDonnee, kModeValeurUsed | kModeQuantUsed | kModeEValeurUsed, "Nom");
    // The kind outweighs the use flag here: a name is stored and kModeQuantUsed is set, yet the
    // lookup gives an empty text.
    data->GetField(kQuantite)->noms.SetText("Nombre", 0, 0);
    data->GetField(kEValeur)->noms.SetText("Nom employeur", 0, 0);
    EXPECT_EQ(data->GetName(MakeFieldId(2, kQuantite)), "");
    EXPECT_EQ(data->GetName(WithPrefix(MakeFieldId(2, kValeur))), W("@Donnée:Nom"));
    EXPECT_EQ(data->GetName(WithPrefix(MakeFieldId(2, kEValeur))), W("@E.Donnée:Nom employeur"));

    // A base without its Valeur has no name; a new item with nothing used shows its Valeur.
    CRubrique* base = Add(3, kBase, kModeDetermUsed, "Base");
    // The step over to the Déterminant made for the deduction above does not apply to a kBase
    // item, even with kModeDetermUsed set.
    EXPECT_EQ(base->GetName(MakeFieldId(3, kItem)), "");
    CRubrique* fresh = Add(4, kIndemnite, 0, "Prime");
    EXPECT_EQ(fresh->GetName(WithPrefix(MakeFieldId(4, kItem))), "@Ind:Prime");
}

TEST_F(RubriqueTest, DisplayNameFlagsAndSuffixes)
{
    // The name holds a single ampersand, which is a mnemonic, and a doubled one, which stands for
    // a literal "&". Display drops the first and halves the second; kNameKeepMnemonics hands back
    // the text as stored.
    CRubrique* item = Add(5, kIndemnite, kModeValeurUsed, "&Prime && bonus");
    EXPECT_EQ(item->GetName(MakeFieldId(5, kValeur)), "Prime & bonus");
    EXPECT_EQ(item->GetName(FieldId(MakeFieldId(5, kValeur) | kNameKeepMnemonics)), "&Prime && bonus");
    // Sub-fields such as kCache have no name of their own here: the item's display name gets a
    // fixed suffix. Blanks count, since the reopening suffix follows without one while the other
    // two have one.
    EXPECT_EQ(item->GetName(MakeFieldId(5, kCache)), W("Prime & bonus (affiché selon calcul)"));
    EXPECT_EQ(item->GetName(MakeFieldId(5, kReouvEmployeur)), W("Prime & bonus(Réouverture entreprise)"));
    EXPECT_EQ(item->GetName(WithPrefix(MakeFieldId(5, kListe))), "@Ind:Prime & bonus (Liste selon calcul)");
}

TEST_F(RubriqueTest, DisplayNameInAnotherLanguage)
{
    CRubrique* item = Add(6, kDeduction, kModeValeurUsed, "Cotisation");
    item->SetName(MakeFieldId(6, kValeur), "Beitrag", 1);
    EXPECT_EQ(item->GetName(MakeFieldId(6, kValeur), 1), "Beitrag");
    // Language 2 was not given a name, so the lookup falls back to the one in slot 0.
    EXPECT_EQ(item->GetName(MakeFieldId(6, kValeur), 2), "Cotisation");  // fallback
    // Without a German table the prefix stays the program's own.
    EXPECT_EQ(item->GetName(WithPrefix(MakeFieldId(6, kValeur)), 1), W("@Déd:Beitrag"));
    // Asking for a name in language 1 must not leave that language switched on. A current language
    // or a stack depth other than 0 would change the results of later lookups.
    EXPECT_EQ(LangGetCurrent(), 0);
    EXPECT_EQ(CLangState::Instance().Depth(), 0);

    // ASSERT, because the "@Abz:" check below makes no sense unless the table is loaded.
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    EXPECT_EQ(item->GetName(WithPrefix(MakeFieldId(6, kValeur)), 1), "@Abz:Beitrag");
    // With the German table loaded, language 0 still gives the French marker: the language
    // argument decides, not the table loaded last.
    EXPECT_EQ(item->GetName(WithPrefix(MakeFieldId(6, kValeur)), 0), W("@Déd:Cotisation"));
}

// A new main name is carried into the names of the dependent sub-fields of
// that language only.
TEST_F(RubriqueTest, RenamingTheMainNameCarriesIntoSubFields)
{
    CRubrique* item = Add(1, kDeduction, kModeValeurUsed | kModeDetermUsed | kModeEValeurUsed);
    // Both languages get the same names, so a rename that leaks from one to the other shows up.
    // The Valeur is named first in each pass, as a later main name would be carried into the two
    // sub-field names.
    for (int lang : {0, 1}) {
        item->SetName(MakeFieldId(1, kValeur), "AVS", lang);
        item->SetName(MakeFieldId(1, kDeterminant), "Base AVS", lang);
        item->SetName(MakeFieldId(1, kEValeur), "AVS employeur", lang);
    }
    // The old main name is replaced inside each used sub-field's name and the words around it
    // stay: "Base AVS" becomes "Base AHV" and "AVS employeur" becomes "AHV employeur".
    item->SetName(MakeFieldId(1, kValeur), "AHV", 1);

    EXPECT_EQ(item->GetField(kDeterminant)->noms.GetText(0, 1, false), "Base AHV");
    EXPECT_EQ(item->GetField(kEValeur)->noms.GetText(0, 1, false), "AHV employeur");
    EXPECT_EQ(item->GetField(kQuantite)->noms.GetText(0, 1, false), "AHV");  // not used: simply set
    EXPECT_EQ(item->GetField(kDeterminant)->noms.GetText(0, 0, false), "Base AVS");
    EXPECT_EQ(item->GetField(kEValeur)->noms.GetText(0, 0, false), "AVS employeur");

    // An emptied main name empties the used sub-fields' names (no marker).
    item->SetName(MakeFieldId(1, kValeur), "", 1);
    // Read with GetSlot to see the raw content: a plain empty text, unlike the kEmptyMark stored
    // when a sub-field is emptied on its own.
    EXPECT_EQ(item->GetField(kDeterminant)->noms.GetSlot(1), "");
    EXPECT_EQ(item->GetField(kValeur)->noms.GetSlot(1), "");
}

TEST_F(RubriqueTest, RenamingTheSubFieldThatStandsForTheItem)
{
    // Valeur not used: the Déterminant stands for the item and is renamed as the item.
    CRubrique* item = Add(1, kDeduction, kModeDetermUsed | kModeQuantUsed);
    // This takes the path of a main name, so the still unnamed Valeur and Quantité receive
    // "Salaire" as well.
    item->SetName(MakeFieldId(1, kDeterminant), "Salaire", 0);
    EXPECT_EQ(item->GetField(kValeur)->noms.GetText(0, 0, false), "Salaire");
    EXPECT_EQ(item->GetField(kDeterminant)->noms.GetText(0, 0, false), "Salaire");
    EXPECT_EQ(item->GetField(kQuantite)->noms.GetText(0, 0, false), "Salaire");
    // Another sub-field is set alone; an emptied one is marked.
    item->SetName(MakeFieldId(1, kQuantite), "Taux", 0);
    // Renaming the Quantité does not travel back to the field that stands for the item.
    EXPECT_EQ(item->GetField(kDeterminant)->noms.GetText(0, 0, false), "Salaire");
    item->SetName(MakeFieldId(1, kQuantite), "", 0);
    EXPECT_EQ(item->GetField(kQuantite)->noms.GetSlot(0), CLangStr::kEmptyMark);
}

TEST(CompareFolded, FullAndPrefixModes)
{
    struct Case {
        const char* text;
        const char* name;
        bool prefix;
        // In full mode this is 0 for equal names, otherwise the difference at the first folded
        // character that differs, a missing character counting as 0. In prefix mode it is the
        // number of characters of text that the name covers, or -1 for no match.
        int expected;
    };
    // Kept in named strings because the table stores bare c_str() pointers; a temporary inside the
    // table would be gone before the loop reads it.
    const std::string avs = W("Cotisation & AVS");
    const std::string eleve = W("élève");
    // Case, accents, blanks and ampersands do not count, so "A & B" equals "AB". "ABC" against
    // "AB" gives 'C', and the reverse gives -'C'. In prefix mode "A V S+1" gives 5, as the blanks
    // inside the match are counted, while "AVS   employe" against "AVS " gives 3, as the blanks
    // after it are not.
    const Case cases[] = {
        {avs.c_str(), "COTISATION avs", false, 0},
        {"COTISATION avs", avs.c_str(), false, 0},
        {"&Salaire", "Salaire", false, 0},
        {"Salaire", "&Salaire", false, 0},
        {"ELEVE", eleve.c_str(), false, 0},
        {"A && B", "A&&B", false, 0},
        {"A & B", "AB", false, 0},
        {"A&", "A&", false, 0},
        {"AB", "AC", false, 'B' - 'C'},
        {"ABC", "AB", false, 'C'},
        {"AB", "ABC", false, -'C'},
        {"AVS employe", "AVS", true, 3},
        {"AVS   employe", "AVS ", true, 3},
        {"A V S+1", "avs", true, 5},
        {"AV", "AVS", true, -1},
        {"AHV", "AVS", true, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CRubrique::CompareFolded(c.text, c.name, c.prefix), c.expected)
            << c.text << " / " << c.name;
    }
}

TEST_F(RubriqueTest, FindFieldNameAndNamesUsedElsewhere)
{
    CRubrique* ded = Add(1, kDeduction, kModeValeurUsed | kModeEValeurUsed | kModeEQuantUsed, "AVS");
    ded->SetName(MakeFieldId(1, kEValeur), "AVS patronal", 0);
    // Stored in slot 2, so the search must look past slot 0 and its result must tell which slot
    // matched.
    ded->SetName(MakeFieldId(1, kEQuantite), "Taux patronal", 2);
    // The argument packs the kind into the low 16 bits, 0 for no kind, and the sub-field above
    // them. The result packs the language slot low and the sub-field high, with -1 for no match; a
    // hit in slot 0 of the Valeur is therefore just kValeur << 16.
    EXPECT_EQ(ded->FindFieldName(kValeur << 16, "avs"), 0 | (kValeur << 16));
    EXPECT_EQ(ded->FindFieldName(kDeduction | (kEValeur << 16), "AVS PATRONAL"), kEValeur << 16);
    EXPECT_EQ(ded->FindFieldName(kEValeur << 16, "AVS patronal"), -1);    // E.Valeur needs its kind as filter
    EXPECT_EQ(ded->FindFieldName(kDonnee | (kValeur << 16), "AVS"), -1);  // kind filter
    EXPECT_EQ(ded->FindFieldName(kIndemnite | (kValeur << 16), "AVS"), -1);
    EXPECT_EQ(ded->FindFieldName(kDeduction | (kEQuantite << 16), "taux patronal"), 2 | (kEQuantite << 16));

    CRubrique* other = Add(2, kIndemnite, kModeValeurUsed, "Prime");
    CLangStr names;
    // Slot 0 matches nothing; the clash comes from slot 1, whose "A V S" folds to the name that
    // the deduction holds in slot 0. Slots are thus compared across languages.
    names.SetText("X", 0, 0);
    names.SetText("A V S", 0, 1);
    // The last argument is the item left out of the search. Leaving out "Prime" finds the
    // deduction's name; leaving out the deduction itself finds nothing.
    EXPECT_TRUE(table.NameUsedElsewhere(names, kValeur << 16, other));
    EXPECT_FALSE(table.NameUsedElsewhere(names, kValeur << 16, ded));
}

TEST_F(RubriqueTest, MatchNameAtPrefersTheLongestName)
{
    CRubrique* avs = Add(1, kDeduction, kModeValeurUsed, "AVS");
    // Both deductions match at the same place, as "AVS" begins "AVS employé", so taking the first
    // hit would leave " employé" behind in the text.
    CRubrique* employee = Add(2, kDeduction, kModeValeurUsed | kModeDetermUsed, W("AVS employé"));
    employee->SetName(MakeFieldId(2, kDeterminant), "Salaire AVS", 0);
    Add(3, kIndemnite, kModeValeurUsed, W("AVS employé supplément"));  // another kind
    const std::string text = W("x+@Déd: AVS employé+2");
    // Starts on the "@", past "x+". A match moves this position to the first character after the
    // name.
    int pos = 2;
    FieldId id = 0;
    EXPECT_EQ(table.MatchNameAt(text.c_str(), pos, id), employee);
    EXPECT_EQ(id, MakeFieldId(2, kValeur));
    EXPECT_EQ(text.substr(size_t(pos)), "+2");

    // The marker selects the sub-field, and the lower-case spelling still finds "Salaire AVS".
    const std::string det = W("@Déterm:salaire avs;");
    pos = 0;
    EXPECT_EQ(table.MatchNameAt(det.c_str(), pos, id), employee);
    EXPECT_EQ(id, MakeFieldId(2, kDeterminant));
    EXPECT_EQ(det[size_t(pos)], ';');

    const std::string shorter = W("@Déd:AVS*2");
    pos = 0;
    EXPECT_EQ(table.MatchNameAt(shorter.c_str(), pos, id), avs);
    // The end is measured on the same text passed through W, so the check does not depend on how
    // many bytes "é" takes.
    EXPECT_EQ(pos, int(W("@Déd:AVS").size()));

    pos = 0;
    // An arbitrary value that shows a failed match leaves both the id and the position untouched,
    // so a caller can go on from the same place.
    id = 77;
    EXPECT_EQ(table.MatchNameAt("@Ind:Rien", pos, id), nullptr);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(id, 77);
}

TEST_F(RubriqueTest, ReferenceLabels)
{
    CRubrique* item = Add(8, kDeduction, kModeValeurUsed | kModeDetermUsed, "AVS");
    item->SetName(MakeFieldId(8, kDeterminant), "Salaire AVS", 0);
    std::string label;
    // A reference is the item's identifier followed by a sub-field digit; the 2 selects the
    // Déterminant.
    EXPECT_EQ(table.GetRefLabel(item->GetIdent() + "2", label), 1);
    EXPECT_EQ(label, "Salaire AVS");

    struct Case {
        int kind, k;
        const char* label;
    };
    // References by kind instead of by item: a "*" takes the place of the name, and Déterminant
    // and Quantité labels add the kind after their own marker.
    const Case generic[] = {
        {kDeduction, kEValeur, "@E.Déd: * "},     {kDeduction, kDeterminant, "@Déterm:Déd: * "},
        {kIndemnite, kQuantite, "@Coef:Ind: * "}, {kDeduction, kEQuantite, "@E.Coef:Déd: * "},
        {kIndemnite, kValeur, "@Ind: * "},        {kBase, kValeur, "@Brut: * "},
    };
    for (const Case& c : generic) {
        // The two characters are raw byte values, not digits. The braces matter: with parentheses,
        // std::string would take the first as a repeat count.
        EXPECT_EQ(table.GetRefLabel(std::string{char(c.kind), char(c.k)}, label), 1);
        EXPECT_EQ(label, W(c.label)) << c.kind << "/" << c.k;
    }

    // The result is 0, but a label is still written, quoting the reference as given, even an empty
    // one.
    EXPECT_EQ(table.GetRefLabel("ZZZZZZZZ1", label), 0);
    EXPECT_EQ(label, W("Rubrique supprimée (ZZZZZZZZ1)"));
    EXPECT_EQ(table.GetRefLabel("", label), 0);
    EXPECT_EQ(label, W("Rubrique supprimée ()"));
}

TEST_F(RubriqueTest, ClashingModelNamesGetTheModelSuffix)
{
    Add(1, kDeduction, kModeValeurUsed, "AVS");
    CRubrique* sep = Add(2, kDeduction, kModeValeurUsed | kModeSeparateur, "LPP");
    CRubrique* added = Add(3, kDeduction, kModeValeurUsed | kModeDetermUsed, "avs");
    // This name clashes with nothing itself, yet it gets the suffix too, since a clash in one
    // language marks the others.
    added->SetName(MakeFieldId(3, kValeur), "AHV", 1);
    table.MarkClashingModelNames(added);
    EXPECT_EQ(added->GetField(kValeur)->noms.GetText(0, 0, false), W("avs (modèle)"));
    // German has no own table here: the program's own suffix.
    EXPECT_EQ(added->GetField(kValeur)->noms.GetText(0, 1, false), W("AHV (modèle)"));
    EXPECT_EQ(added->GetField(kDeterminant)->noms.GetText(0, 0, false), W("avs (modèle)"));
    // Slots that showed the French name get it once, with one suffix.
    EXPECT_EQ(added->GetField(kValeur)->noms.GetText(0, 2, false), W("avs (modèle)"));

    // No clash with a separator, nor for a separator.
    CRubrique* lpp = Add(4, kDeduction, kModeValeurUsed, "LPP");
    table.MarkClashingModelNames(lpp);
    EXPECT_EQ(lpp->GetField(kValeur)->noms.GetText(0, 0, false), "LPP");
    table.MarkClashingModelNames(sep);
    EXPECT_EQ(sep->GetField(kValeur)->noms.GetText(0, 0, false), "LPP");
}

TEST_F(RubriqueTest, ModelNamesAndLanguages)
{
    CRubrique* item = Add(1, kIndemnite, kModeValeurUsed | kModeQuantUsed, "Prime");
    CRubrique* model = Add(2, kIndemnite, kModeValeurUsed | kModeQuantUsed, "Prime 2");
    model->SetName(MakeFieldId(2, kQuantite), "Heures", 0);
    item->UpdateModelNamesFrom(*item);                   // its names are the model's
    item->SetName(MakeFieldId(1, kValeur), "Prime", 1);  // a German name of the user's own
    // Slots are compared with the stored model names: the French "Prime" is unchanged and becomes
    // "Prime 2", while the German one, set after those names were taken, is kept.
    item->UpdateModelNamesFrom(*model);
    EXPECT_EQ(item->GetField(kValeur)->noms.GetText(0, 1, false), "Prime");
    EXPECT_EQ(item->GetField(kValeur)->noms.GetText(0, 0, false), "Prime 2");
    EXPECT_EQ(item->GetFieldModelNames(kQuantite).GetText(0, 0, false), "Heures");
    EXPECT_EQ(item->GetFieldModelNames(9).GetText(0, 0, false), "");

    item->SetName(MakeFieldId(1, kQuantite), "Jours", 0);
    // The stored model name replaces the user's "Jours", so the user's own text is lost.
    item->RestoreModelNames(kQuantite);
    EXPECT_EQ(item->GetField(kQuantite)->noms.GetText(0, 0, false), "Heures");
    // Index 0 reaches the Valeur, both for emptying here and for restoring below.
    item->EmptyFieldNames(0);
    EXPECT_EQ(item->GetField(kValeur)->noms.GetSlot(0), "");
    item->RestoreModelNames(0);
    EXPECT_EQ(item->GetField(kValeur)->noms.GetText(0, 0, false), "Prime 2");
}
