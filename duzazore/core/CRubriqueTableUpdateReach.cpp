// What a model update reaches: the marked sub-fields that have a
// calculation, and every calculation that reads what is reached; and back
// from a reading of values, every item whose yearly values it may use.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/SpecialFields.h"

using namespace rub;

namespace {

// The codes of the calculations that give values: the stored sub-fields
// (1 to 5), and the conditions and the list computed when read. The
// reopening calculations only run for a new year.
constexpr int kReachCodes[] = {kValeur, kDeterminant, kQuantite, kEQuantite,   kEValeur,
                               kCache,  kImprime,     kNom,      kObligatoire, kListe};

// Special fields that keywords read without naming them (dates of the
// period and of the employee, the sex an item of two values reads by).
constexpr int kUnnamedSpecials[] = {kSpecialSex,       kSpecialBirthDate,  kSpecialPeriodStart,
                                    kSpecialPeriodEnd, kSpecialPeriodDays, kSpecialEntryDate,
                                    kSpecialExitDate};

// Stored values are those of sub-fields 1 to 5.
constexpr auto kStoredCodes = uint16_t((1u << kValeur) | (1u << kDeterminant) | (1u << kQuantite) |
                                       (1u << kEQuantite) | (1u << kEValeur));

// The item number and sub-field of a scanned field id.
constexpr int32_t kReadFieldMask = 0xFFFFF;

// One calculation, what it reads, and whether it writes other fields.
struct ReachCalculation {
    CRubrique* item = nullptr;
    uint16_t bit = 0;  // of its code
    bool readsEverything = false;
    bool writes = false;
    std::vector<int32_t> reads;
};

// Keywords whose effect goes beyond the value their calculation computes.
constexpr int kSideEffectKeywords[] = {kKwSetData, kKwVarTemp, kKwMessage, kKwFocus};

bool HasSideEffects(const CCalcul& calcul)
{
    return std::any_of(std::begin(kSideEffectKeywords), std::end(kSideEffectKeywords),
                       [&calcul](int code) { return calcul.UsesKeyword(code); });
}

ReachCalculation Scanned(CRubrique* item, int k, const CCalcul& calcul, CRubriqueTable* table)
{
    ReachCalculation c{
        item, uint16_t(1u << k), calcul.UsesKeyword(kKwConcatene), calcul.UsesKeyword(kKwSetData), {}};
    c.readsEverything |= !ScanCalcReads(calcul.GetText(), table, c.reads);
    for (int32_t& read : c.reads)
        read &= kReadFieldMask;
    return c;
}

// The special fields that printing, the value sets and the calculations may
// read without naming them: all but the salary shown in the employees'
// table, which only that table and the making of salaries read.
bool IsReadUnnamed(int special)
{
    return special != 0 && special != kSpecialSalaryShown;
}

// The item's calculation of code k; null when it has none.
CCalcul* CalculOf(CRubrique& item, int k)
{
    CCalcul* calcul = nullptr;
    if (!item.GetCalcul(MakeFieldId(item.GetNumero(), k), calcul) || calcul == nullptr || calcul->IsEmpty())
        return nullptr;
    return calcul;
}

bool AnyHasSideEffects(CRubrique* head)
{
    for (CRubrique* item = head; item != nullptr; item = item->GetNext()) {
        for (const int k : kReachCodes) {
            const CCalcul* calcul = CalculOf(*item, k);
            if (calcul != nullptr && HasSideEffects(*calcul))
                return true;
        }
    }
    return false;
}

// Takes the item numbers the calculation of code k waits on, those of what it
// reads in turn included.
template <typename Take>
void TakeDependenciesOf(CRubrique& item, int k, CCalcul& calcul, CRubriqueTable* table, Take take)
{
    const int32_t* inputs = calcul.GetDependencies(table, MakeFieldId(item.GetNumero(), k));
    for (; inputs != nullptr && *inputs != -1; ++inputs)
        take(FieldId(NumberOf(FieldId(*inputs & kReadFieldMask))));
}

// Takes what the item's yearly values and its fields computed on read read.
// The yearly calculation computes data items only: their calculations'
// named and selected fields are taken, and the list of inputs their
// computation waits on. Of another item it only makes the stored fields
// stale and takes over the group's and the company's values, which its
// inputs do not change: only its conditions, name and list (every field of a
// "Temporaire" item), computed when read, count. False when a calculation's
// reads cannot be told.
template <typename Take> bool TakeInputsOf(CRubrique& item, CRubriqueTable* table, Take take)
{
    const bool yearly = item.GetGenre() == kDonnee;
    const bool onRead = (item.GetModes() & kModeTemporaire) != 0;
    for (const int k : kReachCodes) {
        const bool stored = k <= kEValeur;
        CCalcul* calcul = stored && !yearly && !onRead ? nullptr : CalculOf(item, k);
        if (calcul == nullptr)
            continue;
        const ReachCalculation c = Scanned(&item, k, *calcul, table);
        if (c.readsEverything)
            return false;
        for (const int32_t read : c.reads)
            take(FieldId(NumberOf(FieldId(read))));
        if (stored && yearly)
            TakeDependenciesOf(item, k, *calcul, table, take);
    }
    return true;
}

// For each item, the indices of the other items its calculations read (an
// index as often as it is read).
std::vector<std::vector<size_t>> ItemsRead(const std::vector<CRubrique*>& items,
                                           const std::vector<ReachCalculation>& calculations, int maxNumber)
{
    std::vector<int> index(size_t(maxNumber) + 1, -1);
    for (size_t i = 0; i < items.size(); ++i)
        index[items[i]->GetNumero()] = int(i);
    std::vector<std::vector<size_t>> reads(items.size());
    const auto read = [&](int reader, int item) {
        if (item >= 0 && item != reader)
            reads[size_t(reader)].push_back(size_t(item));
    };
    for (const ReachCalculation& c : calculations) {
        const int reader = index[c.item->GetNumero()];
        if (reader < 0)
            continue;
        if (c.readsEverything) {
            for (size_t i = 0; i < items.size(); ++i)
                read(reader, int(i));
        }
        for (const int32_t field : c.reads) {
            const size_t number = NumberOf(FieldId(field));
            read(reader, number < index.size() ? index[number] : -1);
        }
    }
    return reads;
}

// Orders items so that each comes after the items it reads (reads[i]: the
// indices item i reads, each counted as often as listed), keeping their
// order where nothing is read; in a circle of reads the first item left
// goes first.
void OrderByReads(std::vector<CRubrique*>& items, const std::vector<std::vector<size_t>>& reads)
{
    std::vector<size_t> waiting(items.size());
    std::vector<std::vector<size_t>> readers(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        waiting[i] = reads[i].size();
        for (const size_t read : reads[i])
            readers[read].push_back(i);
    }
    std::vector<CRubrique*> ordered;
    std::vector<bool> placed(items.size());
    while (ordered.size() < items.size()) {
        size_t next = 0;
        while (next < items.size() && (placed[next] || waiting[next] != 0))
            ++next;
        if (next == items.size())
            next = size_t(std::find(placed.begin(), placed.end(), false) - placed.begin());
        placed[next] = true;
        ordered.push_back(items[next]);
        for (const size_t reader : readers[next])
            --waiting[reader];
    }
    items = std::move(ordered);
}

}  // namespace

const std::vector<CRubrique*>& CRubriqueTable::GetUpdateReach()
{
    if (!m_reachBuilt)
        BuildUpdateReach();
    return m_updateReach;
}

std::vector<uint16_t> CRubriqueTable::GetUpdateReachInputs()
{
    std::vector<uint16_t> numbers;
    for (CRubrique* item : GetUpdateReach()) {
        numbers.push_back(item->GetNumero());
        for (const int k : kReachCodes) {
            CCalcul* calcul = item->IsReachedByUpdate(k) ? CalculOf(*item, k) : nullptr;
            if (calcul != nullptr)
                TakeDependenciesOf(*item, k, *calcul, this,
                                   [&](FieldId id) { numbers.push_back(NumberOf(id)); });
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void CRubriqueTable::DropUpdateReach()
{
    if (!m_reachBuilt)
        return;
    for (CRubrique* p = m_head; p != nullptr; p = p->m_next)
        p->m_updateReach = 0;
    m_updateReach.clear();
    m_reachBuilt = false;
    m_reachStamp = 0;
}

void CRubriqueTable::BuildUpdateReach()
{
    static uint32_t lastStamp = 0;
    m_reachBuilt = true;
    m_reachStamp = ++lastStamp != 0 ? lastStamp : ++lastStamp;
    std::vector<ReachCalculation> calculations;
    bool marked = false;
    for (CRubrique* item = m_head; item != nullptr; item = item->m_next) {
        for (const int k : kReachCodes) {
            const CCalcul* calcul = nullptr;
            if (!item->GetCalcul(MakeFieldId(item->m_numero, k), calcul) || calcul == nullptr ||
                calcul->IsEmpty())
                continue;
            calculations.push_back(Scanned(item, k, *calcul, this));
            if (k <= kEValeur && item->IsMarkedForReset(k)) {
                item->m_updateReach |= calculations.back().bit;
                marked = true;
            }
        }
    }
    if (!marked)
        return;
    // A read of sub-field 0 reads the item.
    const auto reached = [this](int32_t field) {
        const CRubrique* item = FindByNumber(FieldId(NumberOf(FieldId(field))));
        const int k = SubFieldOf(FieldId(field));
        return item != nullptr && (item->m_updateReach & (k == 0 ? ~0u : 1u << k)) != 0;
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (ReachCalculation& c : calculations) {
            if ((c.item->m_updateReach & c.bit) != 0 ||
                !(c.readsEverything || std::any_of(c.reads.begin(), c.reads.end(), reached)))
                continue;
            c.item->m_updateReach |= c.bit;
            grew = true;
        }
    }
    // What keywords read without naming it, or what a calculation writes
    // into other fields, reaches every calculation.
    const bool unnamed = std::any_of(std::begin(kUnnamedSpecials), std::end(kUnnamedSpecials), [this](int n) {
        const CRubrique* item = FindByNumber(SpecialFieldId(n));
        return item != nullptr && item->m_updateReach != 0;
    });
    const bool writes = std::any_of(calculations.begin(), calculations.end(), [](const ReachCalculation& c) {
        return c.writes && (c.item->m_updateReach & c.bit) != 0;
    });
    if (unnamed || writes) {
        for (const ReachCalculation& c : calculations)
            c.item->m_updateReach |= c.bit;
    }
    for (CRubrique* item = m_head; item != nullptr; item = item->m_next) {
        if ((item->m_updateReach & kStoredCodes) != 0)
            m_updateReach.push_back(item);
    }
    // A salary is computed in one pass when each item comes after what its
    // stored values' calculations read; out of order, an item waits for the
    // next pass.
    std::erase_if(calculations, [](const ReachCalculation& c) {
        return (c.item->m_updateReach & c.bit & kStoredCodes) == 0;
    });
    std::sort(m_updateReach.begin(), m_updateReach.end(),
              [](const CRubrique* a, const CRubrique* b) { return a->m_numero < b->m_numero; });
    OrderByReads(m_updateReach, ItemsRead(m_updateReach, calculations, GetMaxNumber()));
}

bool CRubriqueTable::FindYearlyInputs(const std::vector<FieldId>& fields, std::vector<CRubrique*>& items)
{
    items.clear();
    if (AnyHasSideEffects(m_head))
        return false;
    std::vector<bool> taken(size_t(GetMaxNumber()) + 1);
    const auto take = [&](FieldId field) {
        CRubrique* item = FindByNumber(field);
        if (item == nullptr || taken[item->m_numero])
            return;
        taken[item->m_numero] = true;
        items.push_back(item);
    };
    for (CRubrique* item = m_head; item != nullptr; item = item->m_next) {
        if (IsReadUnnamed(item->GetSpecialNumber()))
            take(FieldId(item->m_numero));
    }
    for (const FieldId field : fields)
        take(field);
    // By index: what an item reads is taken behind it.
    for (size_t i = 0; i < items.size(); ++i) {
        if (!TakeInputsOf(*items[i], this, take)) {
            items.clear();
            return false;
        }
    }
    std::sort(items.begin(), items.end(),
              [](const CRubrique* a, const CRubrique* b) { return a->m_numero < b->m_numero; });
    return true;
}
