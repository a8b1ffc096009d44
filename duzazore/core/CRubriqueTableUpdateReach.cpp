// What a model update reaches: the marked sub-fields that have a
// calculation, and every calculation that reads what is reached.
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

ReachCalculation Scanned(CRubrique* item, int k, const CCalcul& calcul, CRubriqueTable* table)
{
    ReachCalculation c{
        item, uint16_t(1u << k), calcul.UsesKeyword(kKwConcatene), calcul.UsesKeyword(kKwSetData), {}};
    std::vector<int32_t> slots(size_t(kCalcMaxDependencies) + 1, -1);
    ScanCalcReferences(calcul.GetText(), slots, table);
    // A list that overflowed may have lost what it reads.
    c.readsEverything |= slots[size_t(kCalcMaxDependencies) - 1] != -1;
    for (size_t i = 0; slots[i] != -1; ++i)
        c.reads.push_back(slots[i] & kReadFieldMask);
    return c;
}

}  // namespace

const std::vector<CRubrique*>& CRubriqueTable::GetUpdateReach()
{
    if (!m_reachBuilt)
        BuildUpdateReach();
    return m_updateReach;
}

void CRubriqueTable::DropUpdateReach()
{
    if (!m_reachBuilt)
        return;
    for (CRubrique* p = m_head; p != nullptr; p = p->m_next)
        p->m_updateReach = 0;
    m_updateReach.clear();
    m_reachBuilt = false;
}

void CRubriqueTable::BuildUpdateReach()
{
    m_reachBuilt = true;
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
    // Stored values are those of sub-fields 1 to 5, computed by item number.
    constexpr auto kStored = uint16_t((1u << kValeur) | (1u << kDeterminant) | (1u << kQuantite) |
                                      (1u << kEQuantite) | (1u << kEValeur));
    for (CRubrique* item = m_head; item != nullptr; item = item->m_next) {
        if ((item->m_updateReach & kStored) != 0)
            m_updateReach.push_back(item);
    }
    std::sort(m_updateReach.begin(), m_updateReach.end(),
              [](const CRubrique* a, const CRubrique* b) { return a->m_numero < b->m_numero; });
}
