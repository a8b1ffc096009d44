// Per-field properties of a salary item: number texts, units, value types,
// calculations, posting data, "Déterminant pour" lists, data-entry tabs,
// the salary-certificate box and the recency of use.
#include <algorithm>
#include <ctime>
#include <limits>
#include <vector>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CDateAspect.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/DateDisplay.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/IdentList.h"
#include "duzazore/core/PayrollHelpers.h"
#include "gralm32/TextFold.h"

using namespace rub;

namespace {

constexpr const char* kOccasionalIdent = "1YKC6ESF";     // what an occasional item counts as listed for
constexpr const char* kNoCertificateIdent = "OGKBE132";  // determinants for it have no certificate box
constexpr unsigned kStrByCalculation = 40477;            // "< Selon calcul ... >"
constexpr unsigned kStrEvaluationError = 41040;          // "Erreur d'évaluation"
constexpr unsigned kStrCertificateBase = 300;

// A use score stays below the score a chooser gives its preferred item.
constexpr int64_t kMaxUseScore = 0x70000000 - 1;
// 7 days of 24 hours of 60 minutes.
constexpr int64_t kMinutesPerWeek = 10080;
// Scores wear off by one point a minute, so a single use is worn off after 86400 minutes, which is
// 60 days.
constexpr int64_t kScorePerUse = 86400;

// Score sums are made in 64 bits and narrowed here, so a sum beyond the 32-bit range stops at a
// bound instead of wrapping round to the other sign.
int32_t Saturate(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), kMaxUseScore));
}

// Whole minutes, rounded down: 119 seconds give 1. If the clock was set back and then lies after
// now, the result is 0; the unsigned subtraction alone would give a huge age.
int64_t MinutesSince(uint32_t then, uint32_t now)
{
    return now > then ? int64_t(now - then) / 60 : 0;
}

// Each round drops one bar and searches again from the start, so longer runs shrink too: "A|||B"
// becomes "A||B" and then "A|B".
void CollapseBars(std::string& list)
{
    size_t at;
    while ((at = list.find("||")) != std::string::npos)
        list.erase(at, 1);
}

std::string UpperCase(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = mminmaj(c);
    return out;
}

}  // namespace

// ---- number text, unit, value type

std::string CRubrique::GetFieldNum(int k) const
{
    // Separators are answered before the look-up and give an empty text. For other items a code
    // without a record gives the error text as an ordinary string, so a caller sees no separate
    // failure sign.
    if (IsSeparator())
        return std::string();
    const CRubField* field = RecordOfCode(k);
    return field ? field->numText : std::string("GetFieldNum error");
}

void CRubrique::SetFieldNum(int k, const std::string& text)
{
    if (CRubField* field = RecordOfCode(k))
        field->numText = text;
}

// Only the two quantity sub-fields have a unit; -1 stands for every other code. The record is used
// without a null test, so both quantity codes must keep a record.
int16_t CRubrique::GetUniteQuantite(int k) const
{
    if (k != kQuantite && k != kEQuantite)
        return -1;
    return RecordOfCode(k)->unite;
}

void CRubrique::SetUniteQuantite(int k, int16_t unit)
{
    if (k == kQuantite || k == kEQuantite)
        RecordOfCode(k)->unite = unit;
}

int CRubrique::GetValueType(FieldId fieldId) const
{
    // Tested before the sub-field, so every sub-field of these four special items gets 7, the same
    // code as a data item of the list type.
    if (m_specialId == 3 || m_specialId == 20 || m_specialId == 28 || m_specialId == 52)
        return 7;
    const int k = SubFieldOf(fieldId);
    switch (k) {
    case kValeur:
    case kEValeur:
        // Only a data item has a value type of its own. The tests below run in order of
        // precedence: with both the date and the percent bit set, the result is 5, not 11.
        if (m_genre != kDonnee)
            return 2;
        if (m_modes & kModeAlpha)
            return 0;
        if (m_modes & kModeDate)
            return 5;
        if ((m_modes & kTypeMask) == kTypeOuiNon)
            return 8;
        if (m_modes & kModePourcent)
            return 11;
        if ((m_modes & kTypeMask) == kTypeListe)
            return 7;
        return 2;
    // The determinant takes date or yes/no from the item's mode bits whatever the kind of the
    // item, unlike the Valeur above.
    case kDeterminant:
        if (m_modes & kModeDate)
            return 5;
        if (m_modes & kModeOuiNon)
            return 8;
        return 2;
    case kQuantite:
    case kEQuantite:
        // The unit decides here, not the mode bits: units 0, 1 and 2 give 1, 6 and 11, where 11 is
        // also the code of a percent data item.
        switch (RecordOfCode(k)->unite) {
        case 0:
            return 1;
        case 1:
            return 6;
        case 2:
            return 11;
        default:
            return 2;
        }
    default:
        return 2;
    }
}

// ---- calculations

bool CRubrique::GetCalcul(FieldId fieldId, const CCalcul*& out) const
{
    const int k = SubFieldOf(fieldId);
    out = nullptr;
    // A sub-field with a record of its own reports true even when its calculation is empty; the
    // reopening and list calculations below report true only when filled.
    if (const CRubField* field = GetField(k)) {
        out = &field->calcul;
        return true;
    }
    switch (k) {
    case kReouvEmploye:
        out = &m_calculReouvertureEmploye;
        break;
    case kReouvEmployeur:
        out = &m_calculReouvertureEmployeur;
        break;
    case kListe:
        out = &m_calculListe;
        break;
    default:
        return false;
    }
    // On false for an empty calculation, out still points to it, so a caller can fill it in. A
    // null pointer is what tells that the code has no calculation at all.
    return !out->IsEmpty();
}

bool CRubrique::GetCalcul(FieldId fieldId, CCalcul*& out)
{
    const CCalcul* found = nullptr;
    // The const overload does the look-up, so both follow the same rules. Casting const away
    // afterwards is allowed because this object is itself not const here.
    const bool result = static_cast<const CRubrique*>(this)->GetCalcul(fieldId, found);
    out = const_cast<CCalcul*>(found);
    return result;
}

bool CRubrique::HasCalcul(FieldId fieldId) const
{
    const CCalcul* calcul = nullptr;
    // The result is ignored on purpose: it is true for an empty calculation of an ordinary field,
    // so the pointer and IsEmpty have to decide.
    GetCalcul(fieldId, calcul);
    return calcul && !calcul->IsEmpty();
}

// The cumul flag is added to whatever mask the caller passes, so dependencies through cumulated
// values count in every query. The search ends at the first calculation that depends on the field.
bool CRubrique::CalculsUseField(FieldId fieldId, CRubriqueTable* table, uint32_t mask)
{
    for (CRubField& field : m_fields) {
        if (field.calcul.DependsOn(fieldId, table, mask | kCalcDependencyCumul))
            return true;
    }
    for (CRubField& condition : m_conditions) {
        if (condition.calcul.DependsOn(fieldId, table, mask | kCalcDependencyCumul))
            return true;
    }
    return false;
}

// ---- posting data

namespace {

// Posting data belongs to the Valeur and the E.Valeur only.
bool CarriesPosting(int k)
{
    return k == kValeur || k == kEValeur;
}

// A stored text that begins with byte 1 is a calculation, and the rest is its source; other text
// is the account itself. Raw returns the stored text with its marker, so it can be written back
// unchanged. Without a value set a calculation cannot be evaluated and a placeholder is returned.
std::string AccountText(const std::string& stored, bool raw, CValueSet* values, int period)
{
    if (raw || stored.empty() || stored[0] != '\x01')
        return stored;
    if (!values)
        return LangString(kStrByCalculation);
    // The evaluator delivers a number and a text; an account uses the text only.
    Fract64 number;
    std::string text;
    if (EvaluateCalcToText(stored.substr(1), values, number, text, period, nullptr, 0, false) != 0)
        return LangString(kStrEvaluationError);
    return text;
}

}  // namespace

// On an item with kMode2Negatif the debit and credit accounts change places. The setters swap in
// the same way, so what is set as debit is read back as debit while the flag stays the same, and a
// change of the flag swaps the sides without touching the stored texts.
std::string CRubrique::ReadAccount(FieldId fieldId, int which, bool raw, CValueSet* values, int period) const
{
    const int k = SubFieldOf(fieldId);
    if (!CarriesPosting(k))
        return std::string();
    const CRubField* field = RecordOfCode(k);
    const bool negative = (m_modes2 & kMode2Negatif) != 0;
    switch (which) {
    case kAccountDebit:
        return AccountText(negative ? field->compteCredit : field->compteDebit, raw, values, period);
    case kAccountCredit:
        return AccountText(negative ? field->compteDebit : field->compteCredit, raw, values, period);
    case kAccountAnalytic:
        return AccountText(field->compteAnalytique, raw, values, period);
    default:
        return AccountText(field->codeTva, raw, values, period);
    }
}

std::string CRubrique::GetCompteDebit(FieldId fieldId, bool raw) const
{
    // With no value set, a calculated account comes back as the placeholder unless raw is true.
    // The overloads that take a value set evaluate it instead.
    return ReadAccount(fieldId, kAccountDebit, raw, nullptr, 0);
}

std::string CRubrique::GetCompteCredit(FieldId fieldId, bool raw) const
{
    return ReadAccount(fieldId, kAccountCredit, raw, nullptr, 0);
}

std::string CRubrique::GetCompteAnalytique(FieldId fieldId, bool raw) const
{
    return ReadAccount(fieldId, kAccountAnalytic, raw, nullptr, 0);
}

std::string CRubrique::GetCodeTva(FieldId fieldId, bool raw) const
{
    return ReadAccount(fieldId, kAccountTva, raw, nullptr, 0);
}

std::string CRubrique::GetCompteDebit(FieldId fieldId, CValueSet* values, int period) const
{
    return ReadAccount(fieldId, kAccountDebit, false, values, period);
}

std::string CRubrique::GetCompteCredit(FieldId fieldId, CValueSet* values, int period) const
{
    return ReadAccount(fieldId, kAccountCredit, false, values, period);
}

std::string CRubrique::GetCompteAnalytique(FieldId fieldId, CValueSet* values, int period) const
{
    return ReadAccount(fieldId, kAccountAnalytic, false, values, period);
}

std::string CRubrique::GetCodeTva(FieldId fieldId, CValueSet* values, int period) const
{
    return ReadAccount(fieldId, kAccountTva, false, values, period);
}

void CRubrique::SetCompteDebit(FieldId fieldId, const std::string& text)
{
    const int k = SubFieldOf(fieldId);
    if (!CarriesPosting(k))
        return;
    // Must mirror the swap in ReadAccount: on a negative item the text goes to compteCredit, which
    // is where GetCompteDebit then looks for it.
    CRubField* field = RecordOfCode(k);
    ((m_modes2 & kMode2Negatif) ? field->compteCredit : field->compteDebit) = text;
}

void CRubrique::SetCompteCredit(FieldId fieldId, const std::string& text)
{
    const int k = SubFieldOf(fieldId);
    if (!CarriesPosting(k))
        return;
    CRubField* field = RecordOfCode(k);
    ((m_modes2 & kMode2Negatif) ? field->compteDebit : field->compteCredit) = text;
}

void CRubrique::SetCompteAnalytique(FieldId fieldId, const std::string& text)
{
    const int k = SubFieldOf(fieldId);
    if (CarriesPosting(k))
        RecordOfCode(k)->compteAnalytique = text;
}

void CRubrique::SetCodeTva(FieldId fieldId, const std::string& text)
{
    const int k = SubFieldOf(fieldId);
    if (CarriesPosting(k))
        RecordOfCode(k)->codeTva = text;
}

std::string CRubrique::GetLibelle(FieldId fieldId, bool nameIfEmpty) const
{
    const int k = SubFieldOf(fieldId);
    if (!CarriesPosting(k))
        return std::string();
    const CRubField* field = RecordOfCode(k);
    std::string text = field->libelle.GetText(0, -1, true);
    if (text.empty() && nameIfEmpty) {
        text = field->noms.GetText(0, -1, true);
        // The field name stands in for a missing label, without its '&' and '_' characters:
        // "&Prime_13" becomes "Prime13". The stored name is not changed.
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '&' || c == '_'; }),
                   text.end());
    }
    return text;
}

void CRubrique::SetLibelle(FieldId fieldId, const std::string& text)
{
    const int k = SubFieldOf(fieldId);
    if (CarriesPosting(k))
        RecordOfCode(k)->libelle.SetText(text, 0, -1);
}

// Not const because it repairs the record: a stored mode outside 0 to 2, such as 7, is replaced by
// 0 before it is returned. SetModeCompta therefore stores its argument unchecked.
int16_t CRubrique::GetModeCompta(FieldId fieldId)
{
    const int k = SubFieldOf(fieldId);
    if (!CarriesPosting(k))
        return 0;
    CRubField* field = RecordOfCode(k);
    if (field->modeCompta < 0 || field->modeCompta > 2)
        field->modeCompta = 0;
    return field->modeCompta;
}

void CRubrique::SetModeCompta(FieldId fieldId, int16_t mode)
{
    const int k = SubFieldOf(fieldId);
    if (CarriesPosting(k))
        RecordOfCode(k)->modeCompta = mode;
}

// ---- "Déterminant pour"

bool CRubrique::IsDeterminantFor(const std::string& idents, bool all, bool def) const
{
    const std::vector<std::string> wanted = SplitIdents(idents);
    if (wanted.empty())
        return def;
    const bool occasional = (m_modes2 & kMode2Occasionnel) != 0;
    for (const std::string& ident : wanted) {
        // The occasional identifier need not be stored in the list: the mode bit alone makes the
        // item count as listed for it.
        const bool listed = ListHas(m_determinantPour, ident) || (occasional && ident == kOccasionalIdent);
        if (listed && !all)
            return true;
        if (!listed && all)
            return false;
    }
    // Reaching the end means that no identifier was missing when all were asked for, hence true,
    // or that none was found when one would do, hence false.
    return all;
}

std::string CRubrique::GetDeterminantFor(int index) const
{
    // A negative index asks for the whole list. The identifier of an occasional item is added to
    // the returned copy only: "|AAAA0001|" gives "|AAAA0001|1YKC6ESF|" while the member stays as
    // it was.
    if (index < 0) {
        if (!(m_modes2 & kMode2Occasionnel))
            return m_determinantPour;
        std::string list = m_determinantPour.empty() ? std::string("|") : m_determinantPour;
        return list + kOccasionalIdent + '|';
    }
    // Element index, or the rest of the list when fewer elements remain.
    size_t start = 0;
    // Because of the leading bar, element 0 of "|A|B|" is empty, 1 is "A" and 2 is "B". Index 9
    // stops behind the last bar and gives an empty text.
    for (int i = 0; i < index; ++i) {
        const size_t bar = m_determinantPour.find('|', start);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    const size_t end = m_determinantPour.find('|', start);
    return m_determinantPour.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void CRubrique::SetDeterminantFor(const std::string& text, int index)
{
    std::string list = m_determinantPour;
    if (index < 0)
        list = UpperCase(text);
    else
        SetPipeField(UpperCase(text), list, index);
    // Calculations are invalidated only for a real change, so writing the same list again costs
    // nothing.
    if (list != m_determinantPour) {
        m_determinantPour = list;
        CCalcul::InvalidateAll();
    }
    // An empty element disappears here, so the elements after it move down by one; an index kept
    // from before the call may then name another element.
    CollapseBars(m_determinantPour);
}

void CRubrique::SetDeterminantForId(const std::string& ident, bool add)
{
    // Kept for the comparison at the end: adding a listed identifier or removing an unlisted one
    // must not invalidate the calculations.
    const std::string before = m_determinantPour;
    if (add) {
        if (!ListHas(m_determinantPour, ident)) {
            // The leading bar encloses the first identifier on both sides, and the removal below
            // searches for it with both bars.
            if (m_determinantPour.empty())
                m_determinantPour = "|";
            m_determinantPour += ident + '|';
        }
    } else {
        const size_t at = m_determinantPour.find('|' + ident + '|');
        // The identifier and its two bars become one bar: "|A|B|C|" without B is "|A|C|". Taking
        // out the last one leaves "|", not an empty text.
        if (at != std::string::npos)
            m_determinantPour.replace(at, ident.size() + 2, "|");
    }
    if (m_determinantPour != before)
        CCalcul::InvalidateAll();
}

// ---- data-entry tabs

void CRubrique::SetTabMembership(const std::string& tabs, int mode, bool byUser)
{
    // Mode 2 replaces the model's list as a whole, and may empty it. The user's added and removed
    // tabs stay as they are and apply on top of the new list.
    if (mode == 2) {
        if (m_tabsModele != tabs)
            m_tabsModele = tabs;
        return;
    }
    if ((mode != 0 && mode != 1) || tabs.empty())
        return;
    for (const std::string& tab : SplitIdents(tabs)) {
        // Changes that do not come from the user edit the model's list itself. The user's are kept
        // as differences from it, in m_tabsAjoutes and m_tabsEnleves, so they outlast a new model
        // list.
        if (!byUser) {
            if (mode == 1)
                ListAdd(m_tabsModele, tab);
            else
                ListRemove(m_tabsModele, tab);
        } else if (mode == 1) {
            // A tab that the model already has needs no added entry. If the user removed it
            // earlier, dropping it from m_tabsEnleves is enough to bring it back.
            if (!ListHas(m_tabsModele, tab))
                ListAdd(m_tabsAjoutes, tab);
            ListRemove(m_tabsEnleves, tab);
        } else {
            // The reverse case: only a tab of the model needs a removed entry, while one the user
            // had added just leaves m_tabsAjoutes.
            if (ListHas(m_tabsModele, tab))
                ListAdd(m_tabsEnleves, tab);
            ListRemove(m_tabsAjoutes, tab);
        }
    }
}

// The order of the tests is the precedence: a removed tab is out whatever the other lists say,
// then the added ones count, then the model's.
bool CRubrique::IsInTab(const std::string& tab) const
{
    if (ListHas(m_tabsEnleves, tab))
        return false;
    if (ListHas(m_tabsAjoutes, tab))
        return true;
    return ListHas(m_tabsModele, tab);
}

std::string CRubrique::GetTabList(int which) const
{
    switch (which) {
    case 0:
        return m_tabsModele;
    case 1:
        return m_tabsEnleves;
    case 2:
        return m_tabsAjoutes;
    case -1:
        break;
    default:
        return std::string();
    }
    std::string list = m_tabsModele;
    for (const std::string& tab : SplitIdents(m_tabsEnleves))
        ListRemove(list, tab);
    for (const std::string& tab : SplitIdents(m_tabsAjoutes)) {
        if (tab.size() == 8)
            ListAdd(list, tab);
    }
    return list;
}

// ---- salary certificate

int32_t CRubrique::GetCertificatPoint() const
{
    if (IsSeparator() || !IsUsed(kValeur) || IsDeterminantFor(kNoCertificateIdent, true, false))
        return -1;
    if (m_genre == kIndemnite)
        return m_certificatPoint;
    // A deduction never reports a point below 20: a stored 0 gives 20, for which GetCertificatText
    // has no text, while a stored 22 stays 22.
    if (m_genre == kDeduction)
        return std::max<int32_t>(m_certificatPoint, 20);
    return -1;
}

std::string CRubrique::GetCertificatText(int32_t point)
{
    // Points 18 to 20 have no text, nor has anything outside 0 to 24, which covers the -1 of
    // GetCertificatPoint. The other string numbers follow the point: 24 reads string 324.
    if (point < 0 || point > 24 || point == 18 || point == 19 || point == 20)
        return std::string();
    return LangString(kStrCertificateBase + unsigned(point));
}

// ---- display of a value

int CRubrique::FormatValue(FieldId fieldId, std::string& out, const Fract64& value, int period,
                           const CDateAspect* aspect, const CValueFormat* format,
                           const DateDisplayRange* range, int language) const
{
    // Cleared first, so out is empty whenever 0 is returned. The result 1 means that the value was
    // handled, even if its text is empty.
    out.clear();
    const int k = SubFieldOf(fieldId);
    if ((m_genre == kDonnee || k == kDeterminant) && (m_modes & kModeDate)) {
        // A missing value becomes day 0. With an aspect, day 0 is still passed to the formatter;
        // without one it counts as nothing to show.
        const int32_t day = value.IsNaN() ? 0 : int32_t(value);
        if (aspect) {
            const int special = GetSpecialNumber();
            out = range ? FormatDateClamped(day, period, *aspect, special, *range, language)
                        : FormatDateByAspect(day, *aspect, language);
            return 1;
        }
        if (day == 0)
            return 0;
        out = FormatDayNumber(nullptr, day);
        return 1;
    }
    if (value.IsNaN())
        return 0;
    if (format) {
        // A zero shown as blank is still a value and returns 1, unlike NaN above.
        if (format->blankWhenZero && value == Fract64(0))
            return 1;
        out = FormatFract64(format, value, m_genre == kDeduction && format->deductionNegative);
        return 1;
    }
    int mode = 1;
    int decimals = 2;
    bool percent = false;
    if (k == kQuantite) {
        const int16_t unit = RecordOfCode(kQuantite)->unite;
        if (unit == 0 || unit == 1) {
            mode = 0;
            decimals = 0;
        } else if (unit == 2) {
            mode = 0;
            decimals = 5;
        }
    }
    // A data item overrides the mode chosen above but keeps the two decimals, unless it is a
    // percentage, which gets five.
    if (m_genre == kDonnee) {
        mode = 0;
        if (m_modes & kModePourcent) {
            decimals = 5;
            percent = true;
        }
    }
    out = Fract64ToText(value, mode, decimals, percent, false);
    return 1;
}

// ---- recency of use

void CRubField::NoteUse(uint32_t now)
{
    const int64_t minutes = MinutesSince(lastUse, now);
    // Uses close together count as one. lastUse is not moved here, so the six minutes run from the
    // last counted use and steady work cannot put off the next count for ever.
    if (minutes < 6)
        return;
    // The old score first loses a point for each minute since the last use, down to 0 at the
    // lowest, and then gains the new use: 86400 a day later is 84960, plus 86400 gives 171360.
    useScore = Saturate(std::max<int64_t>(0, int64_t(useScore) - minutes) + kScorePerUse);
    lastUse = now;
}

int32_t CRubField::GetUseScore(uint32_t now) const
{
    // A field never used gets 1 rather than 0, because GetRecentFields passes over scores of 0 or
    // less and such fields must still be able to fill its free places.
    if (lastUse == 0)
        return 1;
    const int64_t minutes = MinutesSince(lastUse, now);
    int64_t score = int64_t(useScore) - minutes;
    // A field used within the week comes before every field used earlier:
    // the bonus lifts it above any score that uses alone reach in practice
    // and falls as the week goes by.
    if (minutes < kMinutesPerWeek)
        score += 0x40000000 + (kMinutesPerWeek - minutes) * 50000;
    // Right after a use the bonus is 1073741824 + 10080 * 50000 = 1577741824, which leaves room
    // for about 3487 uses below kMaxUseScore; beyond that the score is capped.
    return Saturate(score);
}

void CRubrique::NoteFieldUse(int k)
{
    // The time is read once, so all the fields noted by one call carry the same lastUse.
    const uint32_t now = uint32_t(std::time(nullptr));
    if (k == -1) {
        for (CRubField& field : m_fields)
            field.NoteUse(now);
    } else if (CRubField* field = RecordOfCode(k)) {
        field->NoteUse(now);
    }
}

int32_t CRubrique::GetUseScore(int k) const
{
    const CRubField* field = RecordOfCode(k);
    // A code without a record scores 0, which GetRecentFields leaves out.
    return field ? field->GetUseScore(uint32_t(std::time(nullptr))) : 0;
}
