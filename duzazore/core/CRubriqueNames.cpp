// Names of a salary item's fields: display names with their prefixes,
// renaming, and the recognition of names typed in texts.
#include <cstring>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/PayrollHelpers.h"
#include "gralm32/TextFold.h"
#include "platform/StringTable.h"

using namespace rub;

namespace {

// String numbers of the prefixes and suffixes of field names.
constexpr unsigned kStrKindPrefixBase = 250;  // + kind
constexpr unsigned kStrDeterminant = 216;     // "@Déterm:"
constexpr unsigned kStrQuantite = 217;        // "@Coef:"
constexpr unsigned kStrEValeur = 218;         // "@E.Déd:"
constexpr unsigned kStrEQuantite = 219;       // "@E.Coef:"
constexpr unsigned kStrEValeurDonnee = 220;   // "@E.Donnée:"

// A text of the program in the current language. A language without its own
// table takes the program's own (French) texts.
std::string ResString(unsigned id)
{
    const CLangState& state = CLangState::Instance();
    // If the table of language 0 is not loaded either, the lookup is left to LangString.
    if (!state.IsLoaded(state.Current()) && state.IsLoaded(0))
        return state.GetModule(0)->Get(int(id));
    return LangString(id);
}

// The suffix of the name of a condition or calculation field (k 6 to 12).
unsigned SuffixString(int k)
{
    // The result 0 means that the sub-field has no suffix; GetName tests for it before it reads a
    // string.
    switch (k) {
    case kCache:
        return 92;
    case kImprime:
        return 93;
    case kNom:
        return 94;
    case kObligatoire:
        return 95;
    case kListe:
        return 96;
    case kReouvEmploye:
        return 97;
    case kReouvEmployeur:
        return 98;
    default:
        return 0;
    }
}

int ResolveLanguage(int lang)
{
    // A negative number means the current language, and one beyond the slots falls back to
    // language 0.
    if (lang < 0)
        return LangGetCurrent();
    return lang >= CLangStr::kSlots ? 0 : lang;
}

// Keeps the current language switched for the lifetime of the object.
class LanguageSwitch {
public:
    // The destructor undoes the push on each way out of a scope, including the early returns in
    // GetName and GetFieldLabel. Copying is ruled out because a copy would pop a second time.
    explicit LanguageSwitch(int lang) { LangPush(lang, true); }
    ~LanguageSwitch() { LangPop(-1); }
    LanguageSwitch(const LanguageSwitch&) = delete;
    LanguageSwitch& operator=(const LanguageSwitch&) = delete;
};

// Steps p over blanks and single '&' marks: a name typed without its
// mnemonic marks or its "&" still matches ("Cotisation & AVS" is
// "COTISATION avs"); "&&" stands for one '&'.
void SkipIgnored(const unsigned char*& p)
{
    // At "&&" the loop stops on the first sign, which is then compared as a character. The second
    // is skipped on the next call if other text follows. A single '&' at the very end is not
    // skipped.
    for (;;) {
        if (*p == ' ')
            ++p;
        else if (*p == '&' && p[1] != '\0' && p[1] != '&')
            ++p;
        else
            return;
    }
}

}  // namespace

// Without prefixMode the result is 0 for a match, otherwise the difference of the first unequal
// folded characters, text minus name. In prefix mode it is the number of bytes of text that the
// name covers, or -1 if the text departs from it or ends too early.
int CRubrique::CompareFolded(const char* text, const char* name, bool prefixMode)
{
    const auto* t = reinterpret_cast<const unsigned char*>(text ? text : "");
    const auto* n = reinterpret_cast<const unsigned char*>(name ? name : "");
    const auto* tStart = t;
    int consumed = 0;
    for (;;) {
        // The name is tested for its end before blanks in the text are skipped, so blanks after
        // the match are not counted: name "AVS" against "avs + 1" gives 3. Leading blanks do
        // count, and " avs" gives 4.
        SkipIgnored(n);
        if (*n == '\0' && prefixMode)
            return consumed;
        const int c = *n ? static_cast<unsigned char>(minmajnoaccent(char(*n))) : 0;
        SkipIgnored(t);
        const int d = *t ? static_cast<unsigned char>(minmajnoaccent(char(*t))) : 0;
        if (d != c)
            return prefixMode ? -1 : d - c;
        if (c == 0)
            return 0;
        ++n;
        ++t;
        consumed = int(t - tStart);
    }
}

std::string CRubrique::KindPrefix(int genre)
{
    // Other values, such as a combination of kinds, must not reach the string lookup, since the
    // number is computed from the kind.
    if (genre != kDonnee && genre != kIndemnite && genre != kDeduction && genre != kBase)
        return std::string();
    return ResString(kStrKindPrefixBase + unsigned(genre));
}

std::string CRubrique::FieldText(int k) const
{
    const CRubField* field = RecordOfCode(k);
    return field ? field->noms.GetText(0, -1, true) : std::string();
}

std::string CRubrique::GetName(FieldId fieldId, int lang, const CValueSet* values, int period) const
{
    const uint32_t flags = uint32_t(fieldId);
    const int code = SubFieldOf(fieldId);
    std::string result;
    {
        LanguageSwitch language(lang);
        // A computed name takes precedence and is returned without prefix or suffix. If the
        // calculation yields an empty text, the stored name is used.
        if ((flags & kNameComputed) && values && !m_conditions[2].calcul.IsEmpty()) {
            values->GetText(result, MakeFieldId(m_numero, kNom), period, 0);
            if (!result.empty()) {
                if (!(flags & kNameKeepMnemonics))
                    StripMnemonics(result);
                return result;
            }
        }
        // code keeps the sub-field asked for, because the suffix depends on it, while k may be
        // redirected to the item as a whole.
        int k = code;
        if (k >= kValeur && k <= kEValeur && !IsUsed(k))
            k = kItem;
        std::string prefix;
        int source = 0;  // the sub-field whose name is shown
        if (k == kItem || k == kValeur || (k >= kCache && k <= kListe)) {
            // An item without a main value is shown by its determinant or, for data, by its
            // employer-side field kEValeur. If neither case applies, source stays 0 and the name
            // stays empty.
            if (IsUsed(kValeur) || (m_modes & kModeUsedMask) == 0) {
                prefix = KindPrefix(m_genre);
                source = kValeur;
            } else if (m_genre == kIndemnite || m_genre == kDeduction) {
                prefix = ResString(kStrDeterminant);
                source = kDeterminant;
            } else if (m_genre == kDonnee) {
                prefix = ResString(kStrEValeurDonnee);
                source = kEValeur;
            }
        } else if (k == kDeterminant || k == kQuantite) {
            // A sub-field that the kind does not name leaves source at 0. GetFieldLabel catches
            // this case with its own fallback.
            if (m_genre == kIndemnite || m_genre == kDeduction) {
                prefix = ResString(k == kDeterminant ? kStrDeterminant : kStrQuantite);
                source = k;
            }
        } else if (k == kEValeur) {
            if (m_genre == kDonnee || m_genre == kDeduction) {
                prefix = ResString(m_genre == kDonnee ? kStrEValeurDonnee : kStrEValeur);
                source = k;
            }
        } else if (k == kEQuantite) {
            if (m_genre == kDeduction) {
                prefix = ResString(kStrEQuantite);
                source = k;
            }
        }
        if (source) {
            if (flags & kNameWithPrefix)
                result = prefix;
            result += FieldText(source);
        }
        if (!(flags & kNameKeepMnemonics))
            StripMnemonics(result);
    }
    // The suffix is added even when the name is empty, and after the mnemonics have been stripped,
    // so its own text is not changed.
    if (const unsigned suffix = SuffixString(code))
        result += ResString(suffix);
    return result;
}

std::string CRubrique::SubFieldPrefix(int k) const
{
    // In contrast to GetName, the kind is not checked here. Codes outside the five record fields
    // would get the prefix of kEQuantite, so callers should pass just those five.
    switch (k) {
    case kValeur:
        return KindPrefix(m_genre);
    case kEValeur:
        return ResString(m_genre == kDonnee ? kStrEValeurDonnee : kStrEValeur);
    case kDeterminant:
        return ResString(kStrDeterminant);
    case kQuantite:
        return ResString(kStrQuantite);
    default:
        return ResString(kStrEQuantite);
    }
}

std::string CRubrique::GetFieldLabel(int k, int lang, bool withPrefix) const
{
    std::string name = GetName(FieldId(MakeFieldId(m_numero, k) | (withPrefix ? kNameWithPrefix : 0)), lang);
    if (!name.empty())
        return name;
    // A data item's Déterminant, a base's: the kind names no such sub-field,
    // yet the field has a name, and a calculation writes it with its prefix.
    LanguageSwitch language(lang);
    // FieldText takes no language and depends on the switch above. If the field has no name of its
    // own, the main name stands in, still with the prefix of the field asked for.
    name = FieldText(k);
    if (name.empty())
        name = FieldText(kValeur);
    if (name.empty())
        return name;
    StripMnemonics(name);
    return withPrefix ? SubFieldPrefix(k) + name : name;
}

// Carries a new main name over to one dependent field. An unused field takes the text as it is. In
// a used one the old name is replaced inside its own: with "AVS" renamed to "AHV", "Taux AVS"
// becomes "Taux AHV". An empty new name empties both.
void CRubrique::FollowMainName(int k, const std::string& oldName, const std::string& text, int lang)
{
    CRubField* field = RecordOfCode(k);
    if (!IsUsed(k)) {
        field->noms.SetText(text, 0, lang);
        return;
    }
    if (text.empty()) {
        field->noms.EmptyText(0, lang);
        return;
    }
    std::string& own = field->noms.GetSlot(lang);
    if (own.empty() || own == CLangStr::kEmptyMark)
        own = text;
    else
        ReplaceAllText(own, oldName.c_str(), text.c_str());
}

void CRubrique::SetName(FieldId fieldId, const std::string& text, int lang)
{
    lang = ResolveLanguage(lang);
    int k = SubFieldOf(fieldId);
    // The order of the tests settles which field stands for the item when several are in use: the
    // determinant comes first, and kEQuantite counts just without kEValeur. Renaming that field
    // goes through the main name, so the other fields follow.
    if (!IsUsed(kValeur)) {
        // The only sub-field that stands for the item is renamed as the item.
        int standing = 0;
        if (IsUsed(kDeterminant))
            standing = kDeterminant;
        else if (IsUsed(kQuantite))
            standing = kQuantite;
        else if (IsUsed(kEQuantite) && !IsUsed(kEValeur))
            standing = kEQuantite;
        else if (IsUsed(kEValeur))
            standing = kEValeur;
        if (standing && k == standing)
            k = kValeur;
    }
    if (k == kValeur) {
        CRubField& main = m_fields[size_t(SlotOf(kValeur))];
        // The old name must be read before it is overwritten, since FollowMainName searches for it
        // in the dependent names.
        const std::string oldName = main.noms.GetText(0, lang, false);
        main.noms.SetText(text, 0, lang, true);
        for (int dependent : {kEValeur, kDeterminant, kQuantite, kEQuantite})
            FollowMainName(dependent, oldName, text, lang);
    } else if (k >= kDeterminant && k <= kEValeur) {
        RecordOfCode(k)->noms.SetText(text, 0, lang);
    }
}

bool CRubrique::GetFieldNames(int k, CLangStr& out) const
{
    // Without a record for k, out is left unchanged.
    const CRubField* field = RecordOfCode(k);
    if (!field)
        return false;
    out.Copy(field->noms);
    return true;
}

void CRubrique::SetFieldNames(int k, const CLangStr& names)
{
    if (CRubField* field = RecordOfCode(k))
        field->noms.Copy(names);
}

CLangStr CRubrique::GetFieldModelNames(int k) const
{
    const CRubField* field = RecordOfCode(k);
    return field ? field->nomsModele : CLangStr();
}

void CRubrique::RestoreModelNames(int k)
{
    // Code 0 restores the names of the record fields, not those of the conditions.
    if (k == 0) {
        for (CRubField& field : m_fields)
            field.noms.Copy(field.nomsModele);
    } else if (CRubField* field = RecordOfCode(k)) {
        field->noms.Copy(field->nomsModele);
    }
}

void CRubrique::EmptyFieldNames(int lang)
{
    // The model names are not emptied, so RestoreModelNames can still bring the names back.
    lang = ResolveLanguage(lang);
    for (CRubField& field : m_fields)
        field.noms.EmptyText(0, lang);
}

void CRubrique::UpdateModelNamesFrom(const CRubrique& model)
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        // The merge must come first, while nomsModele still holds the names of the previous model;
        // the next line replaces them.
        m_fields[i].MergeNames(model.m_fields[i].noms);
        m_fields[i].nomsModele.Copy(model.m_fields[i].noms);
    }
}

int32_t CRubrique::FindFieldName(int32_t selector, const std::string& text) const
{
    // The low four bits of the selector hold the kind wanted, 0 for no restriction. Indemnities
    // and deductions pass this first test for each other; the cases below narrow it again where
    // the kind matters.
    const int filter = selector & 0xF;
    const int k = SubFieldOf(selector);
    if (filter == kDonnee || filter == kBase) {
        if (m_genre != filter)
            return -1;
    } else if (filter == kIndemnite || filter == kDeduction) {
        if (m_genre != kIndemnite && m_genre != kDeduction)
            return -1;
    }
    bool tried = false;
    switch (k) {
    case kValeur:
        // Here an indemnity filter does not accept a deduction, although the test above let it
        // through. For the determinant and the quantity it does.
        tried = IsUsed(k) && (filter == 0 || filter == m_genre);
        break;
    case kEValeur:
        tried = IsUsed(k) && (m_genre == kDonnee || m_genre == kDeduction) && m_genre == filter;
        break;
    case kDeterminant:
    case kQuantite:
        tried = IsUsed(k) && m_genre != kBase;
        break;
    case kEQuantite:
        tried = IsUsed(k) && m_genre == kDeduction && filter == kDeduction;
        break;
    default:
        break;
    }
    if (!tried)
        return -1;
    const CRubField* field = RecordOfCode(k);
    for (int lang = 0; lang < 4; ++lang) {
        const std::string name = field->noms.GetText(0, lang, true);
        // The first language that matches wins. The language goes into the low 16 bits and the
        // sub-field above them, so a hit for k in language 2 returns 2 + k * 65536.
        if (CompareFolded(text.c_str(), name.c_str(), false) == 0)
            return lang | (k << 16);
    }
    return -1;
}

int CRubrique::MatchPrefix(const char* text, FieldId& fieldId) const
{
    if (IsSeparator() || !text)
        return 0;
    int best = 0;
    for (int lang = 0; lang < CLangStr::kSlots; ++lang) {
        // Both the prefix and the name are read in the current language, so it has to be switched
        // for each round.
        LanguageSwitch language(lang);
        for (int k : {kValeur, kEValeur, kDeterminant, kQuantite, kEQuantite}) {
            if (!IsUsed(k))
                continue;
            const std::string candidate = SubFieldPrefix(k) + FieldText(k);
            // The longest match wins, and on a tie the earlier language and field stay. With
            // "@Coef:" and the name "AVS", the text "@Coef:AVS*2" gives 9. Without a match the
            // result is 0 and fieldId is left unchanged.
            const int len = CompareFolded(text, candidate.c_str(), true);
            if (len > best) {
                best = len;
                fieldId = MakeFieldId(m_numero, k);
            }
        }
    }
    return best;
}
