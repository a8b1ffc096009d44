// Item definitions compared with the model's, their text dumps, and the
// update of a document's items from the model's table.
#include <string>

#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using rubtest::W;

namespace {

constexpr uint32_t kUsed = kModeValeurUsed | kModeQuantUsed | kModeEmployes;

class RubriqueModelUpdateTest : public rubtest::RubriqueTest {
protected:
    // A model item and the document's copy of it (same number and identifier).
    CRubrique* ModelItem(uint16_t number, const std::string& ident, int genre, const std::string& name)
    {
        auto* m = new CRubrique(&model, number);
        m->SetIdent(ident);
        m->SetGenre(int16_t(genre));
        m->SetModes(kUsed);
        m->SetName(MakeFieldId(number, kValeur), name, 0);
        // The model's items know their names as the model's.
        m->UpdateModelNamesFrom(*m);
        m->SetModifiedTime(1000);
        return m;
    }
    CRubrique* DocCopy(const CRubrique* m)
    {
        auto* p = new CRubrique(&table, *m);
        p->UpdateModelNamesFrom(*m);
        p->SetPatchTime(m->GetModifiedTime());
        return p;
    }
    static std::string Order(const CRubriqueTable& t)
    {
        std::string order;
        for (const CRubrique* item = t.GetFirst(); item != nullptr; item = item->GetNext())
            order += item->GetIdent().substr(0, 2) + " ";
        return order;
    }

    CRubriqueTable model;
};

TEST_F(RubriqueModelUpdateTest, DefinitionsDifferOnlyBeyondWhatTheModelTolerates)
{
    CRubrique* m = ModelItem(1, "AAAAAAAA", kIndemnite, "Prime");
    m->SetAutorisations(kModeValeurEdit | kAutCalculValeur);
    m->GetField(kValeur)->calcul.SetText("1");
    CRubrique* p = DocCopy(m);
    EXPECT_EQ(0, p->CompareDefinition(*m, false));

    struct Case {
        const char* what;
        void (*change)(CRubrique&);
        int notFull;
    };
    const Case cases[] = {
        {"tolerated mode bit", [](CRubrique& c) { c.ChangeModes(0, kModeValeurEdit); }, 0},
        {"month to month, always the user's", [](CRubrique& c) { c.ChangeModes(0, kModeReporte); }, 0},
        {"protected calculation", [](CRubrique& c) { c.GetField(kValeur)->calcul.SetText("2"); }, 0},
        {"account", [](CRubrique& c) { c.GetField(kValeur)->compteDebit = "6000"; }, 0},
        {"other mode bit", [](CRubrique& c) { c.ChangeModes(0, kModeDate); }, 1},
        {"calculation of the quantity", [](CRubrique& c) { c.GetField(kQuantite)->calcul.SetText("3"); }, 1},
        {"unit", [](CRubrique& c) { c.GetField(kQuantite)->unite = 2; }, 1},
        {"kind", [](CRubrique& c) { c.SetGenre(kDeduction); }, 1},
    };
    for (const Case& c : cases) {
        CRubriqueTable scratch;
        auto* copy = new CRubrique(&scratch, *p);
        c.change(*copy);
        // Not full: the copy already took the model's version.
        EXPECT_EQ(c.notFull, copy->CompareDefinition(*m, false)) << c.what;
        copy->SetPatchTime(500);
        EXPECT_EQ(-c.notFull, copy->CompareDefinition(*m, false)) << c.what;
    }
    // A full comparison sees every mode bit and answers by modification time.
    p->ChangeModes(0, kModeValeurEdit);
    p->SetModifiedTime(2000);
    EXPECT_EQ(1, p->CompareDefinition(*m, true));
    EXPECT_EQ(-1, m->CompareDefinition(*p, true));
}

TEST_F(RubriqueModelUpdateTest, ChangedModelItemReplacesTheUsersKeepingWhatTheUserOwns)
{
    CRubrique* m = ModelItem(1, "AAAAAAAA", kIndemnite, "Prime");
    m->SetName(MakeFieldId(1, kValeur), "Zulage", 1);
    m->SetAutorisations(kModeValeurEdit | kAutCalculQuantite);
    m->SetTabMembership("|MODELTAB|", 2, false);
    CRubrique* p = DocCopy(m);
    p->SetTabMembership("|MODELTAB|USERTABX|", 2, false);
    // The user's changes, made after the item last took the model.
    p->SetModifiedTime(5000);
    p->SetName(MakeFieldId(1, kValeur), "Ma prime", 0);
    p->ChangeModes(0, kModeValeurEdit);
    p->GetField(kQuantite)->calcul.SetText("7");
    p->GetField(kValeur)->compteDebit = "6000";
    // The model's new version.
    m->SetModifiedTime(3000);
    m->SetName(MakeFieldId(1, kValeur), "Neue Zulage", 1);
    m->GetField(kValeur)->calcul.SetText("42");
    m->GetField(kQuantite)->calcul.SetText("8");
    m->ChangeModes(0, kModeJamaisAffiche);

    const std::string report = table.UpdateFromModelFile(model, "|MODELTAB");
    EXPECT_EQ(report, W("Rubriques remplacées depuis le modèle :\r\n-------------------------------------\r\n"
                        "Ma prime <<<<<<<<<<<<< (Calcul)\r\n\r\n"));
    EXPECT_EQ(p->GetField(kValeur)->calcul.GetText(), "42");
    EXPECT_EQ(p->GetField(kQuantite)->calcul.GetText(), "7");
    EXPECT_EQ(p->GetModes(), kUsed | kModeValeurEdit | kModeJamaisAffiche);
    EXPECT_EQ(p->GetField(kValeur)->compteDebit, "6000");
    // Per language: the user's French name stays, the German one follows.
    EXPECT_EQ(p->GetName(MakeFieldId(1, kValeur), 0), "Ma prime");
    EXPECT_EQ(p->GetName(MakeFieldId(1, kValeur), 1), "Neue Zulage");
    EXPECT_EQ(p->GetTabList(0), "|MODELTAB|USERTABX|");
    EXPECT_EQ(p->GetPatchTime(), 3000u);
    EXPECT_TRUE(p->IsFromModel());
    EXPECT_GE(p->CompareDefinition(*m, false), 0);
    // Taken: a second update changes nothing.
    EXPECT_EQ(table.UpdateFromModelFile(model, "|MODELTAB"), "");
}

// The model gives a data item the carry from month to month, which is the
// user's and no difference of definition: the file takes it when the model
// raises the item's generation, once, and a user who switches it off again
// keeps it off at the next update.
TEST_F(RubriqueModelUpdateTest, ARaisedGenerationGivesADataItemTheModelsCarryOnce)
{
    CRubrique* m = ModelItem(1, "AAAAAAAA", kDonnee, "Caisse");
    CRubrique* other = ModelItem(2, "BBBBBBBB", kDonnee, "Taux");
    CRubrique* p = DocCopy(m);
    CRubrique* q = DocCopy(other);
    // The new model: both carried, only the first of a new generation.
    m->ChangeModes(0, kModeReporte);
    other->ChangeModes(0, kModeReporte);
    m->SetValueReset(SlotOf(kValeur), 2);
    m->SetModifiedTime(3000);
    other->SetModifiedTime(3000);

    EXPECT_EQ(table.UpdateFromModelFile(model, ""),
              W("Rubriques remplacées depuis le modèle :\r\n-------------------------------------\r\n"
                "Caisse\r\n\r\n"));
    EXPECT_NE(p->GetModes() & kModeReporte, 0u);
    EXPECT_EQ(q->GetModes() & kModeReporte, 0u);
    p->ChangeModes(kModeReporte, 0);
    EXPECT_EQ(table.UpdateFromModelFile(model, ""), "");
    EXPECT_EQ(p->GetModes() & kModeReporte, 0u);
}

TEST_F(RubriqueModelUpdateTest, NewModelItemsAreAddedBehindTheirKindAndOthersStay)
{
    CRubrique* a = ModelItem(1, "AAAAAAAA", kIndemnite, "Prime");
    CRubrique* b = ModelItem(2, "BBBBBBBB", kIndemnite, "Bonus");
    b->SetValueReset(0, 4);
    DocCopy(a);
    CRubrique* own = Add(2, kIndemnite, kUsed, "Propre");
    own->SetIdent("OWNOWNOW");
    own->SetFromModel(true);

    EXPECT_EQ(
        table.UpdateFromModelFile(model, ""),
        W("Rubriques ajoutées depuis le modèle :\r\n-----------------------------------\r\nBonus\r\n\r\n"));
    EXPECT_EQ(Order(table), "AA BB OW ");
    const CRubrique* added = table.FindById("BBBBBBBB");
    EXPECT_EQ(added->GetNumero(), 3);
    EXPECT_TRUE(added->IsFromModel());
    EXPECT_EQ(added->GetValueReset(0), 5);  // marked for the next computation
    EXPECT_FALSE(own->IsFromModel());
    EXPECT_EQ(table.GetChangeCount(), 1);

    // An empty model changes no item and marks none as the model's.
    CRubriqueTable empty;
    EXPECT_EQ(table.UpdateFromModelFile(empty, ""), "");
    EXPECT_EQ(Order(table), "AA BB OW ");
    for (const CRubrique* item = table.GetFirst(); item != nullptr; item = item->GetNext())
        EXPECT_FALSE(item->IsFromModel()) << item->GetIdent();
}

TEST_F(RubriqueModelUpdateTest, ResetLevelsMoveItemsAndRestoreNames)
{
    CRubrique* a = ModelItem(1, "AAAAAAAA", kIndemnite, "Prime");
    CRubrique* b = ModelItem(2, "BBBBBBBB", kIndemnite, "Bonus");
    DocCopy(b);
    DocCopy(a)->SetName(MakeFieldId(1, kValeur), "Ma prime", 0);
    // An item older than levels moves to the model's place at every update.
    table.FindById("AAAAAAAA")->SetPositionResetLevel(-99999);
    table.UpdateFromModelFile(model, "");
    EXPECT_EQ(Order(table), "AA BB ");
    table.Insert(table.FindById("AAAAAAAA"), table.FindById("BBBBBBBB"));
    table.UpdateFromModelFile(model, "");
    EXPECT_EQ(Order(table), "AA BB ");
    EXPECT_EQ(table.FindById("AAAAAAAA")->GetName(MakeFieldId(1, kValeur), 0), "Ma prime");

    // A raised name level brings the model's names back.
    a->SwitchNameResetLevel(1);
    table.UpdateFromModelFile(model, "");
    EXPECT_EQ(table.FindById("AAAAAAAA")->GetName(MakeFieldId(1, kValeur), 0), "Prime");
}

TEST_F(RubriqueModelUpdateTest, ThreeStateSwitchesOfLevelsAndCounters)
{
    CRubrique* item = Add(1, kIndemnite, kUsed);
    item->SwitchNameResetLevel(1);
    EXPECT_EQ(item->GetNameResetLevel(), 3);
    item->SwitchNameResetLevel(2);
    EXPECT_EQ(item->GetNameResetLevel(), 3);
    item->SwitchNameResetLevel(1);
    EXPECT_EQ(item->GetNameResetLevel(), 4);
    item->SwitchNameResetLevel(0);
    EXPECT_EQ(item->GetNameResetLevel(), -5);
    EXPECT_EQ(item->GetActiveNameResetLevel(), 0);
    item->SwitchNameResetLevel(0);
    EXPECT_EQ(item->GetNameResetLevel(), -5);
    item->SwitchNameResetLevel(2);
    EXPECT_EQ(item->GetNameResetLevel(), 5);

    item->SwitchValueReset(kQuantite, 1);
    EXPECT_EQ(item->GetValueReset(SlotOf(kQuantite)), 2);
    EXPECT_TRUE(item->IsValueResetSet(kQuantite));
    item->SwitchValueReset(kQuantite, 0);
    EXPECT_EQ(item->GetValueReset(SlotOf(kQuantite)), -4);
    item->SwitchValueReset(kQuantite, 2);
    EXPECT_EQ(item->GetValueReset(SlotOf(kQuantite)), 4);

    // The model's counters that are ahead are taken, marked.
    CRubrique* m = ModelItem(1, "AAAAAAAA", kIndemnite, "Prime");
    m->SetValueReset(SlotOf(kQuantite), 6);
    m->SetValueReset(SlotOf(kValeur), -2);
    EXPECT_TRUE(item->MergeValueResets(*m));
    EXPECT_EQ(item->GetValueReset(SlotOf(kQuantite)), 7);
    EXPECT_EQ(item->GetValueReset(SlotOf(kValeur)), 3);
    EXPECT_FALSE(item->MergeValueResets(*m));
    EXPECT_EQ(item->GetValueReset(SlotOf(kQuantite)), 6);
}

TEST_F(RubriqueModelUpdateTest, ModesTextAndDump)
{
    EXPECT_EQ(CRubrique::ModesText(kDonnee, kTypeEntier | kModeEmployes | kModeReporte, 0x2),
              W("Reporté de mois en mois,Négatif,Numérique entier,Employés"));
    EXPECT_EQ(CRubrique::ModesText(kIndemnite, kTypeEntier | kModeSeparateur, 0x200000),
              W("Séparateur,Saisie globale"));
    EXPECT_EQ(CRubrique::ModesText(kIndemnite, 0, 0), "");

    CRubrique* item = Add(1, kIndemnite, kModeValeurUsed | kModeDetermUsed, "Prime");
    item->SetIdent("PRIMEAAA");
    item->GetField(kValeur)->numText = "1010";
    item->GetField(kValeur)->compteDebit = "6000";
    item->GetField(kDeterminant)->numText = "1011";
    item->SetModifiedTime(0);
    const std::string dump = item->DumpText();
    EXPECT_EQ(dump.rfind(W("====== Rubrique indemnité PRIMEAAA ====="), 0), 0u) << dump;
    EXPECT_NE(dump.find(W("\nModes: Valeur utilisée,Déterminant utilisé\nAutorisations: \n")),
              std::string::npos)
        << dump;
    // Déterminant before Valeur; the account only where there is one.
    const size_t determinant = dump.find(W("\nDéterminant: --------------\n1011 {F:"));
    const size_t value = dump.find("\nValeur: --------------\n1010 {F:Prime}\nNom mod");
    ASSERT_NE(determinant, std::string::npos) << dump;
    ASSERT_NE(value, std::string::npos) << dump;
    EXPECT_LT(determinant, value);
    EXPECT_NE(dump.find(W("\nDébit = 6000")), std::string::npos);
    EXPECT_EQ(dump.find(W("\nCrédit = ")), std::string::npos);
    EXPECT_EQ(dump.substr(dump.size() - 2), "\n\n");
}

}  // namespace
