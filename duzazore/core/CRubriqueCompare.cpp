// Comparing item definitions, describing them as text, and bringing an item
// up to date from the model without losing what the user owns.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/IdentList.h"

using namespace rub;

namespace {

constexpr unsigned kStrCertificateBase = 300;
// A level with this value stays in force although it is negative: SwitchLevel does not take it for
// a switched-off level, and GetActivePositionResetLevel returns it as it is.
constexpr int32_t kPositionLevelOld = -99999;
constexpr uint32_t kAutSaisieGlobale = 0x200000;
constexpr uint32_t kModeSaisieGroupe = 0x100000;

// The mode bits an item from the model keeps as the user set them.
uint32_t ToleratedModes(uint32_t autorisations)
{
    // The permission bits sit at the same positions as the mode bits they release, so the
    // permission word itself serves as the mask. kModeReporte is added whatever the permissions
    // say.
    return (autorisations & 0x4FFF00) | kModeReporte;
}
uint32_t ToleratedModes2(uint32_t autorisations2)
{
    // Of the second word, just the global entry bit and the two lowest bits can be left to the
    // user; ModesText lists those two as Occasionnel and Négatif.
    return autorisations2 & (kAutSaisieGlobale | 0x3);
}

// The protection bit of the calculation of record slot 0 to 4.
uint32_t CalculProtection(size_t slot)
{
    // The five protection bits must be adjacent and in the order of m_fields: slot 0 uses
    // kAutCalculValeur itself, slot 3 the bit three places higher.
    return kAutCalculValeur << slot;
}

// The complete slots are compared, so a difference in one language is enough, whichever language
// is current.
bool SameTexts(const CLangStr& a, const CLangStr& b)
{
    return a.Slots() == b.Slots();
}

// An entry applies when the bits under mask equal value. For a single flag both are the same bit;
// the entries under kTypeMask share the mask and are told apart by value.
struct ModeText {
    uint32_t mask;
    uint32_t value;
    const char* text;
};

// The description of one mode word, in the order the texts are listed.
const ModeText kCommonModes[] = {
    {kModeDate, kModeDate, ",Date"},
    {kTypeMask, kTypeOuiNon, ",Oui/Non"},
    {kModePourcent, kModePourcent, ",Pourcent"},
    {kModePseudoDate, kModePseudoDate, ",Pseudo-date"},
    {kModeEmployes, kModeEmployes, ",Employ\xE9s"},
    {kModeGroupes, kModeGroupes, ",Groupes"},
    {kModeEntreprise, kModeEntreprise, ",Entreprise"},
    {kModeFemmeHomme, kModeFemmeHomme, ",Femme<>Homme"},
    {kModeMajuscules, kModeMajuscules, ",Majuscules"},
    {kModeGlobalOnly, kModeGlobalOnly, ",Valeur globale uniquement"},
    {kModeFixee, kModeFixee,
     ",Fix\xE9"
     "e"},
    {kModeTemporaire, kModeTemporaire, ",Temporaire"},
    {kModeValeurUsed, kModeValeurUsed,
     ",Valeur utilis\xE9"
     "e"},
    {kModeEValeurUsed, kModeEValeurUsed,
     ",E.Valeur utilis\xE9"
     "e"},
    {kModeDetermUsed, kModeDetermUsed, ",D\xE9terminant utilis\xE9"},
    {kModeQuantUsed, kModeQuantUsed,
     ",Quantit\xE9"
     "e utilis\xE9"
     "e"},
    {kModeEQuantUsed, kModeEQuantUsed,
     ",E.Quantit\xE9 utilis\xE9"
     "e"},
    {kModeValeurEdit, kModeValeurEdit, ",Valeur modifiable"},
    {kModeEValeurEdit, kModeEValeurEdit, ",E.Valeur modifiable"},
    {kModeDetermEdit, kModeDetermEdit, ",D\xE9terminant modifiable"},
    {kModeQuantEdit, kModeQuantEdit,
     ",Quantit\xE9"
     "e modifiable"},
    {kModeEQuantEdit, kModeEQuantEdit, ",E.Quantit\xE9 modifiable"},
    {kModeJamaisAffiche, kModeJamaisAffiche, ",Jamais affich\xE9"},
    {kModeToujoursImprime, kModeToujoursImprime, ",Toujours imprim\xE9"},
    {kModeBaseDefaut, kModeBaseDefaut,
     ",Base par d\xE9"
     "faut"},
};
// These texts are used for items of genre kDonnee, ahead of the common ones. " entier" has no
// comma because it completes the ",Numérique" before it, so those two entries must stay in this
// order.
const ModeText kDataModes[] = {
    {kModeNumerique, kModeNumerique, ",Num\xE9rique"}, {kTypeMask, kTypeEntier, " entier"},
    {kTypeMask, kTypeAlpha, ",Alphanum\xE9rique"},     {kTypeMask, kTypeListe, ",Liste"},
    {kTypeMask, kTypeRue, ",Rue/Npa/Ville"},
};

void AddModes(std::string& out, uint32_t modes, const ModeText* first, const ModeText* last)
{
    for (const ModeText* m = first; m != last; ++m) {
        if ((modes & m->mask) == m->value)
            out += m->text;
    }
}

// "dd/mm/yyyy hh:mm:ss" of a stored time in the computer's time zone.
void AddTime(char* out, size_t size, uint32_t stored)
{
    const time_t t = time_t(stored);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_mon counts from 0 and tm_year from 1900, hence the two corrections. A stored time of 0
    // gets no special text and appears as the start of 1970, shifted to the local zone.
    snprintf(out, size, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
             local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
}

// The three-state switch of a reset level: off keeps the level as -level-1,
// on brings a switched-off level back one above, raises it otherwise.
void SwitchLevel(int32_t& level, int state)
{
    // Switching off changes just a positive level: 4 becomes -5, and switching on later gives 5,
    // one above the level before. A zero or negative level stays, so switching off twice has the
    // effect of once.
    if (state <= 0) {
        if (level > 0)
            level = -level - 1;
        return;
    }
    if (level < 0 && level != kPositionLevelOld) {
        level = -level;
        return;
    }
    // State 2 asks for an active level without raising it; other positive states go on to the
    // increment.
    if (level > 0 && state == 2)
        return;
    // Level 5 becomes 6, while 0, 1 and kPositionLevelOld start at 3. The largest int32_t value
    // also goes to 3, which avoids a signed overflow.
    level = level >= 2 && level < 0x7FFFFFFF ? level + 1 : 3;
}

}  // namespace

// ---- CRubField

int CRubField::Differs(const CRubField& other, bool full, bool tolerateCalcul) const
{
    // The names, the model names and numText count just in a full comparison, the unit and the
    // source in both. The result is 1 or 0 and says nothing about which field is newer.
    if (full && (!SameTexts(noms, other.noms) || numText != other.numText ||
                 !SameTexts(nomsModele, other.nomsModele))) {
        return 1;
    }
    if (!tolerateCalcul && CalculDiffers(other))
        return 1;
    return unite != other.unite || sourceSet != other.sourceSet || sourceRow != other.sourceRow ? 1 : 0;
}

std::string CRubField::DumpCalcul(const std::string& label, const CCalcul& calcul,
                                  const CRubriqueTable* table)
{
    // An empty calculation gives an empty string without its heading, which lets callers append
    // the result without a test of their own.
    if (calcul.IsEmpty())
        return std::string();
    std::string text;
    DecompileCalcText(nullptr, table, calcul.GetText(), text);
    // One replacement can create another pair, so the passes repeat until one changes nothing.
    // With "a\r \n", the first pass removes the blank and leaves "a\r\n", the second gives "a\n",
    // the third ends the loop. Every replacement shortens the text by one character, so the loop
    // terminates.
    for (bool changed = true; changed;) {
        changed = false;
        for (const char* blank : {"\r\n", " \n", "\n\n"}) {
            for (size_t at = text.find(blank); at != std::string::npos; at = text.find(blank)) {
                text.replace(at, 2, "\n");
                changed = true;
            }
        }
    }
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return label + ": --------------\n" + text;
}

std::string CRubField::DumpText(const std::string& label, const CRubriqueTable* table) const
{
    std::string out = label + ": --------------\n" + numText + " " + noms.GetDumpText() +
                      "\nNom mod\xE8le: " + nomsModele.GetDumpText() + DumpCalcul("\nCalcul", calcul, table);
    const std::pair<const char*, const std::string*> accounts[] = {{"\nD\xE9"
                                                                    "bit = ",
                                                                    &compteDebit},
                                                                   {"\nCr\xE9"
                                                                    "dit = ",
                                                                    &compteCredit},
                                                                   {"\nAnalytique = ", &compteAnalytique}};
    for (const auto& [name, account] : accounts) {
        if (!account->empty())
            out += name + *account;
    }
    if (!libelle.GetText(0, -1, false).empty())
        out += "\nLibell\xE9 = " + libelle.GetDumpText();
    if (!codeTva.empty())
        out += "\nTva = " + codeTva;
    return out;
}

// ---- comparison

bool CRubrique::TabsContain(const std::string& tabs) const
{
    // A working copy whose entries are used up one by one. Duplicates therefore count: tabs A, B,
    // B contain B, B but not A, A. The order of the tabs does not matter.
    std::vector<std::string> own = SplitIdents(m_tabsModele);
    for (const std::string& tab : SplitIdents(tabs)) {
        const auto at = std::find(own.begin(), own.end(), tab);
        if (at == own.end())
            return false;
        own.erase(at);
    }
    return true;
}

// Unlike CompareDefinition, this test grants no tolerance: a calculation the user is permitted to
// change still counts as a difference.
bool CRubrique::CalculsDiffer(const CRubrique& other) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].CalculDiffers(other.m_fields[i]))
            return true;
    }
    for (size_t i = 0; i < m_conditions.size(); ++i) {
        if (m_conditions[i].CalculDiffers(other.m_conditions[i]))
            return true;
    }
    return !m_calculListe.IsSameText(other.m_calculListe) ||
           !m_calculReouvertureEmploye.IsSameText(other.m_calculReouvertureEmploye) ||
           !m_calculReouvertureEmployeur.IsSameText(other.m_calculReouvertureEmployeur);
}

// Returns 0 for equal definitions, otherwise 1 or -1 depending on the times. The other item plays
// the part of the model: its permissions, not those of this item, decide which differences are
// tolerated.
int CRubrique::CompareDefinition(const CRubrique& other, bool full) const
{
    auto equal = [&] {
        // A full comparison requires identical mode words, so the tolerance for modes further down
        // has no effect in that case. The tolerance for protected calculations still applies.
        if (full &&
            (m_certificatPoint != other.m_certificatPoint || m_determinantPour != other.m_determinantPour ||
             m_raison != other.m_raison || m_modes != other.m_modes || m_modes2 != other.m_modes2)) {
            return false;
        }
        if (m_ident != other.m_ident || m_genre != other.m_genre)
            return false;
        // The exclusive or leaves the bits that differ, and the mask drops those left to the user.
        // If the words differ in bit 0x100 alone and the other item permits 0x100, the result is 0
        // and the modes count as equal.
        if (((m_modes ^ other.m_modes) & ~ToleratedModes(other.m_autorisations)) != 0 ||
            ((m_modes2 ^ other.m_modes2) & ~ToleratedModes2(other.m_autorisations2)) != 0) {
            return false;
        }
        // The tab test works one way: surplus model tabs in this item pass, a tab of the other
        // item that is absent here does not. Exchanging the two items can therefore change the
        // result.
        if (m_editLength != other.m_editLength || m_autorisations != other.m_autorisations ||
            m_autorisations2 != other.m_autorisations2 || m_specialId != other.m_specialId ||
            !TabsContain(other.m_tabsModele) || !SameTexts(m_autresTextes, other.m_autresTextes)) {
            return false;
        }
        for (size_t i = 0; i < m_fields.size(); ++i) {
            // The protection bit releases just the calculation of its slot; the names, unit and
            // source of that field must still match.
            const bool tolerate = (other.m_autorisations & CalculProtection(i)) != 0;
            if (m_fields[i].Differs(other.m_fields[i], true, tolerate) != 0)
                return false;
        }
        for (size_t i = 0; i < m_conditions.size(); ++i) {
            if (m_conditions[i].Differs(other.m_conditions[i], true, false) != 0)
                return false;
        }
        return m_calculListe.IsSameText(other.m_calculListe) &&
               m_calculReouvertureEmploye.IsSameText(other.m_calculReouvertureEmploye) &&
               m_calculReouvertureEmployeur.IsSameText(other.m_calculReouvertureEmployeur);
    };
    if (equal())
        return 0;
    // Equal modification times give -1, so this item wins just when it is strictly newer.
    if (full)
        return m_modifiedTime > other.m_modifiedTime ? 1 : -1;
    // The patch time tells how recent a model this item has already taken in. After
    // UpdatePatchTime with the same model, a remaining difference gives 1; a model modified later
    // gives -1.
    return m_patchTime >= other.m_modifiedTime ? 1 : -1;
}

// ---- text dumps

std::string CRubrique::ModesText(int genre, uint32_t modes, uint32_t modes2)
{
    std::string out;
    if ((modes & kModeSeparateur) != 0)
        out += ",S\xE9parateur";
    if ((modes & kModeReporte) != 0)
        out += ",Report\xE9 de mois en mois";
    if ((modes2 & 0x1) != 0)
        out += ",Occasionnel";
    if ((modes2 & 0x2) != 0)
        out += ",N\xE9gatif";
    if (genre == kDonnee)
        AddModes(out, modes, std::begin(kDataModes), std::end(kDataModes));
    // The same tables serve for permission words, which DumpText passes in place of the modes, so
    // a change of a text here shows up in both lists.
    AddModes(out, modes, std::begin(kCommonModes), std::end(kCommonModes));
    if ((modes2 & kModeSaisieGroupe) != 0)
        out += ",Saisie groupe";
    if ((modes2 & kAutSaisieGlobale) != 0)
        out += ",Saisie globale";
    // The texts bring their own leading comma, and the first one is cut off here.
    return out.empty() ? out : out.substr(1);
}

std::string CRubrique::DumpText(const TabNamer& tabNames) const
{
    static const char* const kKindWords[] = {"donn\xE9"
                                             "e ",
                                             "indemnit\xE9 ",
                                             "d\xE9"
                                             "duction ",
                                             "base "};
    std::string out = "====== Rubrique ";
    for (int i = 0; i < 4; ++i) {
        // The kinds are single bits, 1, 2, 4 and 8, and the words stand in that order. Another
        // value adds no word.
        if (m_genre == (1 << i))
            out += kKindWords[i];
    }
    out += m_ident + " =====================================";
    if (GetSpecialNumber() != 0)
        out += "\nSp\xE9"
               "cial = " +
               std::to_string(GetSpecialNumber());
    // With more than one row the texts are listed even if the first row is empty, so that later
    // rows are not lost from the description.
    if (!m_autresTextes.GetText(0, -1, false).empty() || m_autresTextes.GetRowCount() > 1)
        out += "\n" + m_autresTextes.GetDumpText();
    out += "\nModes: " + ModesText(m_genre, m_modes, m_modes2);
    out += "\nAutorisations: " + ModesText(m_genre, m_autorisations, m_autorisations2);
    if (m_editLength != 0)
        out += "\nLongueur \xE9"
               "dition = " +
               std::to_string(m_editLength);
    // A negative point means that there is none. Point 5 reads string 305.
    if (m_certificatPoint >= 0)
        out += "\nImp\xF4ts: " + LangString(kStrCertificateBase + unsigned(m_certificatPoint));
    if (!m_determinantPour.empty()) {
        out += "\nD\xE9terminant pour:";
        std::string rest = m_determinantPour;
        for (;;) {
            if (!rest.empty() && rest[0] == '|')
                rest.erase(0, 1);
            // An identifier has exactly 8 characters and must be followed by a bar. With
            // "ABCDEFGH|12345678|" both are looked up. A last entry without its bar, an entry of
            // another length or an unknown identifier ends the loop.
            const size_t bar = rest.find('|');
            const CRubrique* item =
                bar == 8 && m_table != nullptr ? m_table->FindById(rest.substr(0, 8)) : nullptr;
            if (item == nullptr)
                break;
            out += "\n " + item->GetName(FieldId(MakeFieldId(item->m_numero, kValeur) | kNameWithPrefix));
            // The bar stays in place and is removed at the start of the next turn, so the
            // remainder shrinks with each resolved item.
            rest.erase(0, bar);
        }
        // What could not be resolved is shown as it is stored, including entries after the one
        // that stopped the loop.
        if (!rest.empty())
            out += "\n " + rest;
    }
    const std::pair<const char*, const std::string*> tabs[] = {{"\nOnglets mod\xE8les", &m_tabsModele},
                                                               {"\nOnglets ajout\xE9s", &m_tabsAjoutes},
                                                               {"\nOnglets enlev\xE9s", &m_tabsEnleves}};
    // Without a naming function the stored list is written directly after the label.
    for (const auto& [label, list] : tabs)
        out += label + (tabNames ? tabNames(*list) : " " + *list);
    static const char* const kFieldLabels[] = {"\nD\xE9terminant", "\nQuantit\xE9", "\nValeur",
                                               "\nE.Quantit\xE9", "\nE.Valeur"};
    // This order must match kFieldLabels entry by entry, since the loop takes both with the same
    // index. Fields that are not in use are left out.
    const int order[] = {kDeterminant, kQuantite, kValeur, kEQuantite, kEValeur};
    for (size_t i = 0; i < 5; ++i) {
        if (IsUsed(order[i]))
            out += RecordOfCode(order[i])->DumpText(kFieldLabels[i], m_table);
    }
    // The position in m_conditions fixes the meaning: 0 printing, 1 hiding, 2 the computed name
    // that GetName reads, 3 the obligation to fill in.
    const std::pair<const char*, const CCalcul*> calculs[] = {
        {"\nImprim\xE9 selon calcul", &m_conditions[0].calcul},
        {"\nCach\xE9 selon calcul", &m_conditions[1].calcul},
        {"\nNom modifi\xE9 par calcul", &m_conditions[2].calcul},
        {"\nObligatoire selon calcul", &m_conditions[3].calcul},
        {"\nListe calcul\xE9"
         "e",
         &m_calculListe},
        {"\nR\xE9ouverture donn\xE9"
         "e employ\xE9",
         &m_calculReouvertureEmploye},
        {"\nR\xE9ouverture donn\xE9"
         "e employeur",
         &m_calculReouvertureEmployeur}};
    for (const auto& [label, calcul] : calculs)
        out += CRubField::DumpCalcul(label, *calcul, m_table);
    char modified[80];
    char patched[80];
    AddTime(modified, sizeof modified, m_modifiedTime);
    AddTime(patched, sizeof patched, m_patchTime);
    out += std::string("\nmodifi\xE9 le ") + modified + " (patch tampon du " + patched + ")\n\n";
    return out;
}

// ---- update from the model

void CRubrique::UpdateFromModel(const CRubrique& model)
{
    m_modifiedTime = model.m_modifiedTime;
    // The permissions must be taken over before the masks are built from them: the model's current
    // permissions decide what the user keeps, not those the item had before.
    m_autorisations = model.m_autorisations;
    m_autorisations2 = model.m_autorisations2;
    m_genre = model.m_genre;
    const uint32_t tolerated = ToleratedModes(m_autorisations);
    // Tolerated bits stay as the user set them, the others come from the model. A tolerated bit
    // set here survives even if the model has it cleared.
    m_modes = (m_modes & tolerated) | (model.m_modes & ~tolerated);
    uint32_t tolerated2 = ToleratedModes2(m_autorisations2);
    // Where global entry is left to the user, the group entry bit is kept along with it.
    if ((tolerated2 & kAutSaisieGlobale) != 0)
        tolerated2 |= kModeSaisieGroupe;
    m_modes2 = (m_modes2 & tolerated2) | (model.m_modes2 & ~tolerated2);
    m_editLength = model.m_editLength;
    m_specialId = model.m_specialId;
    // Just the model's own tab list is replaced. The lists of added and removed tabs hold the
    // user's changes and are not touched.
    m_tabsModele = model.m_tabsModele;
    m_importSelected = model.m_importSelected;
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i].CopyFrom(model.m_fields[i], 2, (m_autorisations & CalculProtection(i)) != 0);
    m_autresTextes.Copy(model.m_autresTextes);
    // The calculations for printing and hiding stay if their permission bit is set; the next two
    // conditions have no such bit and follow the model.
    if ((m_autorisations & kAutImprime) == 0)
        m_conditions[0].CopyFrom(model.m_conditions[0], 0);
    if ((m_autorisations & kAutCache) == 0)
        m_conditions[1].CopyFrom(model.m_conditions[1], 0);
    m_conditions[2].CopyFrom(model.m_conditions[2], 0);
    m_conditions[3].CopyFrom(model.m_conditions[3], 0);
    m_calculListe.CopyFrom(model.m_calculListe);
    m_calculReouvertureEmploye.CopyFrom(model.m_calculReouvertureEmploye);
    m_calculReouvertureEmployeur.CopyFrom(model.m_calculReouvertureEmployeur);
    if ((m_autorisations & kAutDeterminantPour) == 0)
        m_determinantPour = model.m_determinantPour;
}

void CRubrique::UpdatePatchTime(const CRubrique& model)
{
    // Taking the maximum keeps the time from going backwards when an older model is applied after
    // a newer one.
    m_patchTime = std::max(m_patchTime, model.m_modifiedTime);
}

// The lowest bit of a counter is a mark and the rest its level. Own 4 against 8 becomes 9, level 8
// with the mark, and the result is true; the next merge with 8 clears the mark and reports no
// change.
bool CRubrique::MergeValueResets(const CRubrique& model)
{
    bool changed = false;
    for (size_t i = 0; i < m_valueReset.size(); ++i) {
        int32_t& own = m_valueReset[i];
        own &= ~1;
        int32_t theirs = model.m_valueReset[i];
        // A model without a reset clears the own counter, and this is not reported as a change.
        if (theirs == 0) {
            own = 0;
            continue;
        }
        // Switched-off counters are negative, so the levels are compared by magnitude.
        own = std::abs(own);
        theirs = std::abs(theirs);
        if (own < theirs) {
            own = theirs | 1;
            changed = true;
        }
    }
    return changed;
}

void CRubrique::MarkValueResets()
{
    for (size_t slot = 0; slot < m_valueReset.size(); ++slot) {
        if (IsUsed(CodeOfSlot(int(slot))))
            m_valueReset[slot] |= 1;
    }
}

void CRubrique::SwitchNameResetLevel(int state)
{
    SwitchLevel(m_nameResetLevel, state);
}

void CRubrique::SwitchPositionResetLevel(int state)
{
    SwitchLevel(m_positionResetLevel, state);
}

void CRubrique::SwitchValueReset(int k, int state)
{
    // Codes without a record slot have no counter and are ignored.
    const int slot = SlotOf(k);
    if (slot < 0)
        return;
    int32_t& c = m_valueReset[size_t(slot)];
    // Levels move in steps of two to leave the mark bit free. State 1 takes 4 to 6; switching off
    // takes 4 to -6 and 5 to -8, and switching on again gives 6 or 8. The magnitude thus grows,
    // which is how MergeValueResets notices a newer reset. State 2 leaves a positive counter as it
    // is.
    if (state > 0 && c < 0)
        c = -c;
    else if (state == 1)
        c += 2;
    else if (state <= 0 && c > 0)
        c = (-2 - c) & ~1;
}

int32_t CRubrique::GetActivePositionResetLevel() const
{
    // Switched-off levels are reported as 0, so callers do not see the negative form in which they
    // are kept.
    return m_positionResetLevel > 0 || m_positionResetLevel == kPositionLevelOld ? m_positionResetLevel : 0;
}

bool CRubrique::IsValueResetSet(int k) const
{
    const int slot = SlotOf(k);
    return slot >= 0 && m_valueReset[size_t(slot)] > 0;
}
