/*
 * Finds the fields a calculation reads, directly and through the calculations of those fields, and
 * uses that list to tell whether its inputs are current. A scanner walks the token string and
 * fills a fixed array of slots ended by -1; BuildDependencies extends it with the lists of the
 * fields found and keeps the used part. Rebuilding is lazy: a changed text moves one shared
 * generation counter, and a calculation compares its own stamp with it on its next use. The list
 * may be walked only in state kBuilt, as the other states leave m_list empty, without even the -1.
 */
#include "duzazore/calc/CCalcul.h"

#include <algorithm>

#include "duzazore/calc/CalcFilter.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/core/SpecialFields.h"

namespace {

// The one program-wide generation counter of calculations.
struct CalcGeneration {
    int32_t value = 1;
};

CalcGeneration& Generation()
{
    static CalcGeneration g;
    return g;
}

constexpr int kMaxCumulExclusions = 100;
constexpr int32_t kFieldMask = 0xFFFFF;

void AddSpecial(CRubriqueTable* table, int n, std::vector<int32_t>& list)
{
    AddCalcDependency(table->GetSpecialField(n), list);
}

std::string RefAt(const char* p)
{
    return std::string(p + 1, size_t(kCalcRefTokenSize - 1));
}

// The arguments of a CUMUL call from its "(" on: the fields of every item its
// filter selects, flagged kCalcDependencyCumul. p ends after the call.
void ScanCumul(const char*& p, std::vector<int32_t>& list, CRubriqueTable* table)
{
    std::string inclusions;
    std::string exclusions;
    int mode = kCalcFilterAll;
    if (ParseCalcFilter(table, p, inclusions, exclusions, mode) != 0)
        return;
    std::vector<uint16_t> leftOut;
    bool numberSeen = false;
    bool occasionalOnly = false;
    int subField = rub::kValeur;
    for (;;) {
        SkipCalcBlanks(p);
        const int size = CalcTokenSize(p);
        if (size <= 0)
            break;
        if (*p == kCalcKeywordByte && p[1] == kKwClose) {
            p += size;
            break;
        }
        if (*p == kCalcRefByte) {
            // Only references before the first number name items to leave out. Past the limit
            // further ones are ignored, which adds inputs rather than losing them.
            if (!numberSeen && int(leftOut.size()) < kMaxCumulExclusions)
                leftOut.push_back(rub::NumberOf(table->FieldIdFromRef(RefAt(p))));
            p += size;
            continue;
        }
        if (*p >= '0' && *p <= '9') {
            int n = 0;
            while (*p >= '0' && *p <= '9') {
                // The cap keeps n * 10 + 9 well inside int for a long run of digits; numbers above
                // 15 have no effect below.
                n = std::min(n * 10 + (*p - '0'), 1000000);
                ++p;
            }
            // Decimals are skipped, so 12.5 counts as 12 and picks kSubFields[1], kQuantite.
            while ((*p >= '0' && *p <= '9') || *p == '.')
                ++p;
            numberSeen = true;
            static const int kSubFields[] = {rub::kValeur, rub::kQuantite, rub::kDeterminant, rub::kEQuantite,
                                             rub::kEValeur};
            if (n == 1)
                occasionalOnly = true;
            else if (n >= 11 && n <= 15)
                subField = kSubFields[n - 11];
            continue;
        }
        p += size;
    }

    // A '-' in either filter list lets items of the kind kDeduction through as well.
    const bool withBoxes =
        inclusions.find('-') != std::string::npos || exclusions.find('-') != std::string::npos;
    const int kindMask = rub::kIndemnite | (withBoxes ? rub::kDeduction : 0);
    for (CRubrique* item = table->GetFirst(); item != nullptr; item = item->GetNext()) {
        if (std::find(leftOut.begin(), leftOut.end(), item->GetNumero()) != leftOut.end())
            continue;
        if (occasionalOnly && (item->GetModes2() & rub::kMode2Occasionnel) == 0)
            continue;
        // A mode above 9 is itself the sub-field part of the id. Deductions that passed the two
        // tests above are added with it, without consulting the filter lists.
        if (mode > 9) {
            if (item->GetGenre() == rub::kDeduction)
                AddCalcDependency(int32_t(item->GetNumero() | uint32_t(mode)) | kCalcDependencyCumul, list);
            continue;
        }
        const uint32_t modes = item->GetModes();
        if ((item->GetGenre() & kindMask) == 0 || (modes & rub::kModeSeparateur) != 0 ||
            (modes & rub::kModeValeurUsed) == 0)
            continue;
        if (MatchCalcFilter(item->GetDeterminantFor(-1), item->GetCertificatPoint(), item->GetRaison(),
                            nullptr, inclusions, exclusions, mode) != 0)
            AddCalcDependency(rub::MakeFieldId(item->GetNumero(), subField) | kCalcDependencyCumul, list);
    }
}

// The fields a token string reads in the period evaluated, or with anyPeriod
// every field it names or selects, whatever the period it reads (and the
// target of SETDATA).
void ScanCalcFields(const std::string& tokens, std::vector<int32_t>& list, CRubriqueTable* table,
                    bool anyPeriod)
{
    if (table == nullptr)
        return;
    const char* p = tokens.c_str();
    int depth = 0;
    // Parentheses open since an ignored stretch began, 0 outside one. For PRECEDENT(A + (B)) it
    // goes 1, 2, 1, 0, so reading resumes after the call's own closing parenthesis.
    int ignore = 0;
    bool skipNextRef = false;         // the target of SETDATA
    std::vector<int> sequenceDepths;  // depths of the arguments of open OP1 calls
    while (*p != '\0') {
        const int size = CalcTokenSize(p);
        // A token without a size would leave p in place and the loop would not end.
        if (size <= 0)
            break;
        if (*p == kCalcRefByte) {
            if (ignore == 0) {
                if (skipNextRef)
                    skipNextRef = false;
                else
                    AddCalcDependency(table->FieldIdFromRef(RefAt(p)), list);
            }
            p += size;
            continue;
        }
        if (*p != kCalcKeywordByte) {
            p += size;
            continue;
        }
        const int code = static_cast<unsigned char>(p[1]);
        p += size;
        if (code == kKwComment) {
            // Comment text runs to the line end; an item named in it is not an input.
            while (*p != '\0' && *p != '\n')
                ++p;
            continue;
        }
        if (ignore > 0) {
            if (code == kKwOpen) {
                ++depth;
                ++ignore;
            } else if (code == kKwClose) {
                --depth;
                --ignore;
            }
            continue;
        }
        // Some keywords read special fields that the token string does not name, so those are
        // added by keyword.
        switch (code) {
        case kKwSexe:
            AddSpecial(table, rub::kSpecialSex, list);
            break;
        case kKwAgeLimite:
            AddSpecial(table, rub::kSpecialBirthDate, list);
            break;
        case kKwTotMoisAvs:
        case kKwAssurance:
            AddSpecial(table, rub::kSpecialPeriodStart, list);
            AddSpecial(table, rub::kSpecialPeriodEnd, list);
            AddSpecial(table, rub::kSpecialPeriodDays, list);
            AddSpecial(table, rub::kSpecialBirthDate, list);
            break;
        case kKwMontantPeriode:
            AddSpecial(table, rub::kSpecialPeriodDays, list);
            break;
        case kKwPrecedent:
        case kKwTotPrecedent:
        case kKwSiRubSoumise:
            // Nothing inside these calls is an input of the current period.
            if (NextCalcToken(p, kKwOpen) == kKwOpen) {
                ++depth;
                ignore = anyPeriod ? 0 : 1;
            }
            break;
        case kKwSetData:
            if (NextCalcToken(p, kKwOpen) == kKwOpen) {
                ++depth;
                skipNextRef = !anyPeriod;
            }
            break;
        case kKwOp1:
            if (NextCalcToken(p, kKwOpen) == kKwOpen) {
                ++depth;
                sequenceDepths.push_back(depth);
            }
            break;
        case kKwSeparator:
            // Only the first argument of OP1 counts.
            if (!sequenceDepths.empty() && sequenceDepths.back() == depth) {
                sequenceDepths.pop_back();
                ignore = anyPeriod ? 0 : 1;
            }
            break;
        case kKwCumul:
            if (NextCalcToken(p, kKwOpen) == kKwOpen)
                ScanCumul(p, list, table);
            break;
        case kKwOpen:
            ++depth;
            break;
        case kKwClose:
            // An OP1 closed before any separator of its own still has its depth on the stack; left
            // there, it would claim a later separator at the same depth.
            if (!sequenceDepths.empty() && sequenceDepths.back() == depth)
                sequenceDepths.pop_back();
            --depth;
            break;
        default:
            break;
        }
    }
}

}  // namespace

void AddCalcDependency(int32_t fieldId, std::vector<int32_t>& list)
{
    if (fieldId < 1)
        return;
    // The slot after the usable ones is not written, so a list created one longer keeps its
    // closing -1. Once the usable slots are full, a new field is dropped silently.
    const size_t usable = std::min(list.size(), size_t(kCalcMaxDependencies));
    for (size_t i = 0; i < usable; ++i) {
        if (list[i] == fieldId)
            return;
        // A field first met in a CUMUL and then read directly loses its flag in place instead of
        // taking a second slot. A -1 marks the first free slot.
        if (list[i] == (fieldId | kCalcDependencyCumul) || list[i] == -1) {
            list[i] = fieldId;
            return;
        }
    }
}

void ScanCalcDependencies(const std::string& tokens, std::vector<int32_t>& list, CRubriqueTable* table)
{
    ScanCalcFields(tokens, list, table, false);
}

void ScanCalcReferences(const std::string& tokens, std::vector<int32_t>& list, CRubriqueTable* table)
{
    ScanCalcFields(tokens, list, table, true);
}

bool ScanCalcReads(const std::string& tokens, CRubriqueTable* table, std::vector<int32_t>& reads)
{
    std::vector<int32_t> slots(size_t(kCalcMaxDependencies) + 1, -1);
    ScanCalcReferences(tokens, slots, table);
    for (size_t i = 0; slots[i] != -1; ++i)
        reads.push_back(slots[i]);
    // A used last slot means that fields may have been dropped, so exactly kCalcMaxDependencies
    // fields also give false.
    return slots[size_t(kCalcMaxDependencies) - 1] == -1;
}

// Unlike SetText, this leaves the generation counter alone, so the lists of other calculations do
// not become stale.
void CCalcul::CopyFrom(const CCalcul& other, CRubriqueTable* table)
{
    if (this != &other)
        m_text = other.m_text;
    RebuildDependencies(table);
}

void CCalcul::SetText(const std::string& text, CRubriqueTable* table)
{
    m_text = text;
    // Other lists may contain this calculation's inputs, so all must turn stale. The counter moves
    // before the rebuild, which then stamps this list with the new value; in the reverse order it
    // would be stale at once.
    InvalidateAll();
    RebuildDependencies(table);
}

void CCalcul::RebuildDependencies(CRubriqueTable* table, int32_t /*fieldId*/)
{
    m_list.clear();
    m_reachedStamp = 0;
    // Set before the scan to stop recursion: when fields read each other, GetDependencies on a
    // calculation still being built returns null instead of starting again.
    m_state = kBuilding;
    if (table == nullptr) {
        m_generation = 0;
        // Without a table references cannot be resolved; kNotBuilt makes the next use with a table
        // build the list.
        m_state = m_text.empty() ? kNoList : kNotBuilt;
        return;
    }
    m_generation = Generation().value;
    BuildDependencies(table);
}

void CCalcul::BuildDependencies(CRubriqueTable* table)
{
    std::vector<int32_t> slots(size_t(kCalcMaxDependencies) + 1, -1);
    ScanCalcDependencies(m_text, slots, table);
    if (slots[0] == -1) {
        m_state = kNoList;
        return;
    }
    // Everything the fields read in turn, including what is appended here.
    for (size_t i = 0; i < slots.size() && slots[i] != -1; ++i) {
        const int32_t entry = slots[i];
        // Whatever a field selected by a CUMUL reads in turn inherits its flag.
        const int32_t flag = entry & kCalcDependencyCumul;
        const int32_t field = entry & kFieldMask;
        CRubrique* item = table->FindByNumber(field);
        if (item == nullptr)
            continue;
        // With separate values for women and men the result also depends on the sex field, though
        // no token names it.
        if ((item->GetModes() & rub::kModeFemmeHomme) != 0) {
            const int32_t sex = table->GetSpecialField(rub::kSpecialSex);
            if (sex > 0)
                AddCalcDependency(sex | flag, slots);
        }
        CCalcul* calcul = nullptr;
        if (!item->GetCalcul(field, calcul) || calcul == nullptr)
            continue;
        // Null for a calculation without inputs and for one still being built, this one included.
        const int32_t* inner = calcul->GetDependencies(table, field);
        for (; inner != nullptr && *inner != -1; ++inner)
            AddCalcDependency(*inner | flag, slots);
    }
    const auto end = std::find(slots.begin(), slots.end(), -1);
    m_list.assign(slots.begin(), end);
    m_list.push_back(-1);
    m_state = kBuilt;
}

bool CCalcul::IsListStale() const
{
    // Holds whatever the stamps say, which covers lists just loaded.
    if (m_state == kNotBuilt)
        return true;
    // Not "below": the counter wraps round after its largest value.
    return m_state != kBuilding && !m_text.empty() && m_generation != Generation().value;
}

void CCalcul::UpdateDependencies(CRubriqueTable* table, int32_t fieldId)
{
    if (table != nullptr && IsListStale())
        RebuildDependencies(table, fieldId);
}

const int32_t* CCalcul::GetDependencies(CRubriqueTable* table, int32_t fieldId)
{
    UpdateDependencies(table, fieldId);
    return m_state == kBuilt ? m_list.data() : nullptr;
}

// Narrows the inputs to those that the update in progress can change, leaving out fields whose
// item reports them as kept. Call it only in state kBuilt, as the loop relies on the closing -1.
// The result is cached by stamp; a rebuild sets m_reachedStamp to 0, which no cached result
// carries, so the next call filters again.
const std::vector<int32_t>& CCalcul::ReachedInputs(const CRubriqueTable& table)
{
    const uint32_t stamp = table.GetUpdateReachStamp();
    if (stamp == 0)
        return m_list;
    if (m_reachedStamp != stamp) {
        m_reachedList.clear();
        for (const int32_t* d = m_list.data(); *d != -1; ++d) {
            const CRubrique* item = table.FindByNumber(rub::FieldId(rub::NumberOf(rub::FieldId(*d))));
            if (item == nullptr || !item->IsKeptByUpdate(rub::SubFieldOf(rub::FieldId(*d))))
                m_reachedList.push_back(*d);
        }
        m_reachedList.push_back(-1);
        m_reachedStamp = stamp;
    }
    return m_reachedList;
}

bool CCalcul::AreInputsUpToDate(int period, const CValueSet& set)
{
    CRubriqueTable* table = set.GetTable();
    UpdateDependencies(table);
    // No list means nothing to wait for: a formula of constants is up to date.
    if (m_state != kBuilt)
        return true;
    const std::vector<int32_t>& inputs =
        set.IsUpdateOnly() && table != nullptr ? ReachedInputs(*table) : m_list;
    for (const int32_t* d = inputs.data(); *d != -1; ++d) {
        if (!set.IsValueUpToDate(*d, period))
            return false;
    }
    return true;
}

// The mask is applied to the list entry alone, so fieldId must have no bits outside it. With mask
// 0xFFF00 the entry 0x12345 matches fieldId 0x12300. A fieldId of 0 matches without looking at the
// list.
bool CCalcul::DependsOn(int32_t fieldId, CRubriqueTable* table, uint32_t mask)
{
    if (fieldId == 0)
        return true;
    UpdateDependencies(table);
    if (m_state != kBuilt)
        return false;
    for (const int32_t* d = m_list.data(); *d != -1; ++d) {
        if (int32_t(uint32_t(*d) & mask) == fieldId)
            return true;
    }
    return false;
}

int32_t CCalcul::GetGlobalGeneration()
{
    return Generation().value;
}

// Touches no list: each calculation notices the new value in IsListStale. The counter wraps to 1,
// since 0 is the stamp of a rebuild without a table.
void CCalcul::InvalidateAll()
{
    int32_t& value = Generation().value;
    value = value == INT32_MAX ? 1 : value + 1;
}

void CCalcul::ResetGlobalGeneration(int32_t start)
{
    Generation().value = start;
}

void CCalcul::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("CALC", 8);
    ar.XferString(m_text);
    ar.XferInt(m_generation);
    if (!ar.IsStoring()) {
        // A hint only: a damaged file must not bring the counter near its end.
        m_generation = std::clamp(m_generation, 0, kCalcMaxStoredGeneration);
        // The counter is raised but not lowered, so calculations already in memory keep valid
        // stamps.
        if (m_generation > Generation().value)
            Generation().value = m_generation;
        // Dependencies are not stored, so they are dropped here and built on the first use with a
        // table.
        m_list.clear();
        m_reachedStamp = 0;
        m_state = m_text.empty() ? kNoList : kNotBuilt;
        const int version = ar.GetChunkVersion();
        // The upgrades run oldest first and add up: a version 4 text goes through all three, a
        // version 6 text only through the last.
        if (version < 5)
            UpgradeSubmitFilters(m_text);
        if (version < 6)
            UpgradePeriodArguments(m_text);
        if (version < 8)
            UpgradeRenamedRubriques(m_text);
    }
    ar.EndChunk();
}
