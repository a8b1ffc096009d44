// Keeping the document's values in step with its items: entered values that
// only repeat what is computed, the clean-up of every set, and the periods
// chosen for printing.
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/UiService.h"

using namespace rub;

namespace {

// Texts of the database check, of the document window (3) and its command.
constexpr int kMsgAskCheck = 332859;   // "Contrôle et nettoyage de la base de données ?"
constexpr int kMsgCheckDone = 332860;  // "Opération de nettoyage terminée"

}  // namespace

void CDuzazoreDoc::ClearRedundantEnteredValues(CValueSet* chain)
{
    for (CValueSet* set = chain; set != nullptr; set = set->GetNext())
        set->RecalculateGlobals();
    for (CValueSet* set = chain; set != nullptr; set = set->GetNext()) {
        for (CRubrique* item = CRubriqueTable::GetFirst(set->GetTable()); item != nullptr;
             item = item->GetNext()) {
            const int genre = item->GetGenre();
            if ((genre != kDonnee && genre != kIndemnite && genre != kDeduction) ||
                (item->GetModes() & kModeAlpha) != 0 || item->GetSpecialNumber() == kSpecialGroupRef) {
                continue;
            }
            for (int k = kValeur; k <= kEValeur; ++k) {
                if (!item->IsUsed(k))
                    continue;
                const FieldId id = MakeFieldId(item->GetNumero(), k);
                Fract64 entered;
                Fract64 computed;
                set->GetValueDirect(entered, id, -1, CDataBlock::kEnteredOnly);
                set->GetValueDirect(computed, id, -1, CDataBlock::kComputedOnly);
                if (!entered.IsNaN() && !computed.IsNaN() && entered == computed) {
                    CRubValue* value = set->GetRubValue(id, false);
                    value->Series(CRubValue::SeriesOfSubField(k))
                        .SetValue(Fract64::NaN(), -1, CDataBlock::kEntered);
                }
            }
        }
    }
}

void CDuzazoreDoc::ClearRedundantEnteredValues()
{
    ClearRedundantEnteredValues(m_company.get());
    ClearRedundantEnteredValues(m_groups);
    ClearRedundantEnteredValues(m_employees);
}

void CDuzazoreDoc::CleanAllValueSets()
{
    for (CValueSet* set = m_employees; set != nullptr; set = set->GetNext())
        m_table.CleanValueSet(*set, CValueSet::kScopeEmployee);
    for (CValueSet* set = m_groups; set != nullptr; set = set->GetNext())
        m_table.CleanValueSet(*set, CValueSet::kScopeGroup);
    m_table.CleanValueSet(*m_company, CValueSet::kScopeCompany);
}

void CDuzazoreDoc::CheckDatabase()
{
    if (platform::MessageBoxNumber(LangActiveTable(), kMsgAskCheck, {}, platform::Buttons::YesNo,
                                   platform::Icon::Question) != platform::kYes)
        return;
    m_table.CleanValueSet(*m_company, CValueSet::kScopeCompany);
    for (CValueSet* set = m_groups; set != nullptr; set = set->GetNext())
        m_table.CleanValueSet(*set, CValueSet::kScopeGroup);
    for (CValueSet* set = m_employees; set != nullptr; set = set->GetNext())
        m_table.CleanValueSet(*set, CValueSet::kScopeEmployee);
    // Not every removal is reported: the document is taken as changed.
    SetModifiedFlag(1);
    NotifyDataChanged();
    platform::MessageBoxNumber(LangActiveTable(), kMsgCheckDone, {}, platform::Buttons::Ok,
                               platform::Icon::Information);
}

int CDuzazoreDoc::SetSelectedPeriods(uint64_t mask)
{
    if (mask == m_selectedPeriods)
        return 0;
    m_selectedPeriods = mask;
    m_allPeriodsPrinted = true;
    m_firstPrintDay = 0;
    m_lastPrintDay = 0;
    const int count = std::min(m_periods.GetPeriodCount(), CPeriodTable::kMaxStoredPeriods);
    for (int period = 0; period < count; ++period) {
        if ((mask >> period & 1) == 0) {
            m_allPeriodsPrinted = false;
            continue;
        }
        if (m_firstPrintDay == 0)
            m_firstPrintDay = m_periods.GetRecord(period).firstDay;
        m_lastPrintDay = m_periods.GetRecord(period + 1).firstDay - 1;
    }
    return 1;
}

DateDisplayRange CDuzazoreDoc::GetDateDisplayRange() const
{
    DateDisplayRange range;
    range.periods = &m_periods;
    range.year = m_year;
    range.allPeriodsPrinted = m_allPeriodsPrinted;
    range.firstPrintDay = m_firstPrintDay;
    range.lastPrintDay = m_lastPrintDay;
    return range;
}
