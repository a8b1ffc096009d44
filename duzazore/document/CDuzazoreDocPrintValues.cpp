// The values presentation cells print: an item's value for an owner and
// period, or its total over the periods and employees a cell's cumul
// settings name, and the test that leaves out list rows of zeros.
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DateDisplay.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/layout/CGraObject.h"

namespace {

// The periods a period cumul names for period p: p itself (cumul 0), the
// current quarter, the year to the current period, or the periods of a
// mask of months (the year: every month) that are selected for printing.
template <typename Visit> void ForCumulPeriods(const CDuzazoreDoc& doc, int p, int periodCumul, Visit visit)
{
    if (periodCumul == 0) {
        visit(p);
        return;
    }
    if (periodCumul == CGraObject::kCumulToDate) {
        for (int i = 0; i <= doc.GetCurrentPeriod(); ++i)
            visit(i);
        return;
    }
    const uint32_t months =
        periodCumul == CGraObject::kCumulQuarter ? doc.GetQuarterMonthMask() : uint32_t(periodCumul);
    const uint64_t selected = doc.GetSelectedPeriods();
    for (int i = 0; i < doc.GetPeriodCount() && i < 64; ++i) {
        const CPeriode* period = doc.GetPeriode(i);
        if (period != nullptr && (uint32_t(period->monthBit) & months) != 0 && ((selected >> i) & 1) != 0)
            visit(i);
    }
}

}  // namespace

std::string CDuzazoreDoc::FormatRubriqueValue(const std::string& ref, const CValueSet* owner, int period,
                                              const CDateAspect& date, const CValueFormat& format,
                                              int employeeCumul, int periodCumul, int /*sexContext*/,
                                              int language) const
{
    rub::FieldId id = 0;
    const CRubrique* item = m_table.FindByRef(ref, id);
    if (item == nullptr)
        return std::string();
    if (owner == nullptr)
        owner = GetCompany();
    if (language < 0)
        language = m_printLanguage >= 0 ? m_printLanguage : -1;
    const DateDisplayRange range{&m_periods, m_year, m_selectedPeriods == ~uint64_t(0), m_periodFirstDay,
                                 m_periodLastDay};
    std::string text;
    if (employeeCumul == 0 && periodCumul == 0) {
        owner->GetDisplayText(text, ref, period, -1, &date, &format, &range, language);
        return text;
    }
    Fract64 sum(0);
    const std::vector<int32_t> noPages;
    ForCumulPeriods(*this, period, periodCumul,
                    [&](int p) { sum += m_values.SumOverEmployees(id, owner, p, employeeCumul, noPages); });
    item->FormatValue(id, text, sum, period, &date, &format, &range, language);
    return text;
}

bool CDuzazoreDoc::HasNonZeroValue(const CValueSet* owner, rub::FieldId fieldId, int period,
                                   int employeeCumul, int periodCumul) const
{
    if (employeeCumul != 0) {
        for (int i = 0; i < GetEmployeeCount(); ++i) {
            const CValueSet* employee = GetEmployee(i);
            if (MatchesGroupFilter(employee, m_printedGroup) != 0 &&
                HasNonZeroValue(employee, fieldId, period, 0, periodCumul))
                return true;
        }
        return false;
    }
    if (owner == nullptr)
        return false;
    bool found = false;
    ForCumulPeriods(*this, period, periodCumul, [&](int p) {
        Fract64 value;
        owner->GetValue(value, fieldId, p, -1);
        found = found || (!value.IsNaN() && value != Fract64(0));
    });
    return found;
}
