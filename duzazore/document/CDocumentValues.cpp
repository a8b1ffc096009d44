#include "duzazore/document/CDocumentValues.h"

#include <algorithm>
#include <bitset>
#include <string>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CPeriode.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CImpotTableSlots.h"

namespace {

constexpr int kMonthsPerYear = 12;
constexpr int kDaysPerMonth = 30;
constexpr int kDaysPerYear = 360;

int32_t DayOf(const Fract64& v)
{
    return static_cast<int32_t>(v);
}

// The month (1 to 12) and the day of the month of a day number.
struct MonthDay {
    int month = 0;
    int day = 0;
};
MonthDay MonthDayOf(int32_t dayNumber)
{
    int year = 0;
    MonthDay md;
    DayNumberToDate(dayNumber, year, md.month, md.day);
    return md;
}

int MonthOf(int32_t dayNumber)
{
    return MonthDayOf(dayNumber).month;
}

Fract64 OrZero(const Fract64& v)
{
    return v.IsNaN() ? Fract64(0) : v;
}

}  // namespace

CDocumentValues::CDocumentValues(const Parts& parts)
    : m_parts(parts)
{
}

Fract64 CDocumentValues::FieldValue(const CValueSet* set, int fieldId, int period) const
{
    Fract64 v = CalcEmptyNumber();
    if (set != nullptr)
        set->GetValue(v, rub::FieldId(fieldId), period, -1);
    return v;
}

int32_t CDocumentValues::YearFirstDay() const
{
    int32_t day = 0;
    DateToDayNumber(m_parts.document->GetYear(), 1, 1, day);
    return day;
}

int32_t CDocumentValues::YearLastDay() const
{
    int32_t day = 0;
    DateToDayNumber(m_parts.document->GetYear(), 12, 31, day);
    return day;
}

int CDocumentValues::YearsReached(const CValueSet* set, int& birthMonth) const
{
    birthMonth = 0;
    Fract64 birth;
    if (set == nullptr)
        return 0;
    set->GetValue(birth, rub::SpecialFieldId(rub::kSpecialBirthDate), -1, -1);
    if (birth.IsNaN())
        return 0;
    int y = 0;
    int d = 0;
    DayNumberToDate(DayOf(birth), y, birthMonth, d);
    return m_parts.document->GetYear() - y;
}

Fract64 CDocumentValues::GetInsuranceValue(const CValueSet* set, const CRubrique& item, int figure,
                                           int period, bool prorata, const Fract64& salary) const
{
    const Fract64 start(figure == kFigureMaximum ? kNoMaximum : 0);
    const bool lpp = item.GetSpecialNumber() == rub::kSpecialFundLpp;
    const CAssuranceList* list = lpp ? m_parts.lppFunds : m_parts.sicknessFunds;
    if (set == nullptr || list == nullptr)
        return start;
    std::string name;
    set->GetText(name, rub::MakeFieldId(item.GetNumero(), rub::kValeur), period, CDataBlock::kCarryForward);
    const CAssurance* fund = list->FindByName(name);
    if (fund == nullptr)
        return start;
    int birthMonth = 0;
    const int age = YearsReached(set, birthMonth);
    Fract64 sexValue;
    set->GetValue(sexValue, rub::SpecialFieldId(rub::kSpecialSex), period, -1);
    const int sex = !sexValue.IsNaN() && Fract64(0) < sexValue ? CAssurance::kWoman : CAssurance::kMan;
    if (age > fund->GetMaxAge(sex))
        return start;
    const CAssurance* bracket = fund->FindBracketForAge(age, sex);
    bool fractionated = false;
    Fract64 v;
    switch (figure) {
    case kFigureRate:
        return bracket ? bracket->GetValue(CAssurance::kRate, sex) : Fract64(0);
    case kFigureEmployerRate:
        return bracket ? bracket->GetValue(CAssurance::kEmployerRate, sex) : Fract64(0);
    case kFigureCorrection:
        return bracket ? bracket->GetCorrection() : Fract64(0);
    case kFigureStep:
        return fund->GetStep();
    case kFigureAnnualBase: {
        const int32_t* setting = lpp ? m_parts.lppAnnualBase : m_parts.sicknessAnnualBase;
        return Fract64(setting != nullptr && *setting != 0 ? 1 : 0);
    }
    case kFigureMaximum:
        v = fund->GetValue(CAssurance::kMaximum, sex);
        if (v == Fract64(0))
            return start;
        break;
    case kFigureFixed:
        v = fund->GetValue(lpp ? CAssurance::kEntryThreshold : CAssurance::kFixed, sex);
        fractionated = !lpp;
        break;
    case kFigureDeduction:
        v = fund->GetValue(CAssurance::kDeduction, sex);
        break;
    case kFigureMinCoordinated:
        v = fund->GetValue(CAssurance::kMinCoordinated, sex);
        break;
    case kFigureEmployerFixed:
        v = fund->GetValue(CAssurance::kEmployerFixed, sex);
        fractionated = true;
        break;
    case kFigureCoordinated:
        prorata = true;
        break;
    default:
        return Fract64(0);
    }
    v *= Fract64(kMonthsPerYear);
    if (!prorata)
        return v;
    // The period's days on the 360-day count, rounded up to whole fractions
    // of the month for the amounts paid in fractions.
    const CPeriode* periode = m_parts.document->GetPeriode(period);
    int64_t t = 0;
    if (periode != nullptr && periode->length != 0)
        t = std::max<int64_t>(
            0, DayOf(OrZero(FieldValue(set, rub::SpecialFieldId(rub::kSpecialPeriodDays), period))));
    const int32_t f = fund->GetInt(CAssurance::kFractionation, sex);
    if (fractionated && f != 0) {
        const int64_t u = std::max<int64_t>(1, kDaysPerMonth / f);
        t = (t + u - 1) / u * u;
    }
    // A period without days has no share, whatever the figure.
    if (t <= 0)
        return Fract64(0);
    if (figure == kFigureCoordinated) {
        const Fract64 deduction = fund->GetValue(CAssurance::kDeduction, sex);
        const Fract64 maximum = fund->GetValue(CAssurance::kMaximum, sex);
        v = OrZero(salary) * Fract64(kDaysPerMonth) / Fract64(t) + deduction;
        // A step of 0 only means no rounding: the limits still hold.
        if (!(fund->GetStep() == Fract64(0)))
            v.Round(fund->GetStep(), Fract64::Half::AwayFromZero);
        // A fund without maximum limits nothing, as figure 2 says.
        if (!(maximum == Fract64(0)))
            v = std::min(v, maximum);
        v -= deduction;
        v = std::max(v, fund->GetValue(CAssurance::kMinCoordinated, sex));
        v *= Fract64(kMonthsPerYear);
    }
    return v * Fract64(t) / Fract64(kDaysPerYear);
}

int CDocumentValues::CountAvsMonths(const CValueSet* set, int age, int lastPeriod, bool allPeriods) const
{
    int birthMonth = 0;
    const int years = YearsReached(set, birthMonth);
    if (set == nullptr || years < age)
        return 0;
    const int firstMonth = years == age ? birthMonth + 1 : 1;
    const int32_t yearFirst = YearFirstDay();
    const int32_t yearLast = YearLastDay();
    std::bitset<kMonthsPerYear + 1> months;
    for (int i = allPeriods ? 0 : lastPeriod; i <= lastPeriod; ++i) {
        const Fract64 s = FieldValue(set, rub::SpecialFieldId(rub::kSpecialPeriodStart), i);
        const Fract64 e = FieldValue(set, rub::SpecialFieldId(rub::kSpecialPeriodEnd), i);
        if (s.IsNaN() || e.IsNaN())
            continue;
        const int32_t first = std::max(DayOf(s), yearFirst);
        const int32_t last = std::min(DayOf(e), yearLast);
        if (first >= last)
            continue;
        for (int m = std::max(MonthOf(first), firstMonth); m <= MonthOf(last); ++m)
            months.set(size_t(m));
    }
    return int(months.count());
}

Fract64 CDocumentValues::GetAgeLimitFactor(const CValueSet* set, int age, int period,
                                           bool countBirthMonth) const
{
    int birthMonth = 0;
    const int years = YearsReached(set, birthMonth);
    if (years < age)
        return Fract64(1);
    if (years > age || set == nullptr)
        return Fract64(0);
    const int32_t yearFirst = YearFirstDay();
    const int32_t yearLast = YearLastDay();
    const Fract64 s = FieldValue(set, rub::SpecialFieldId(rub::kSpecialPeriodStart), period);
    const Fract64 e = FieldValue(set, rub::SpecialFieldId(rub::kSpecialPeriodEnd), period);
    int32_t first = s.IsNaN() ? m_parts.document->GetPeriodFirstDay(period) : DayOf(s);
    int32_t last = e.IsNaN() ? first : DayOf(e);
    first = std::clamp(first, yearFirst, yearLast);
    last = std::clamp(last, yearFirst, yearLast);
    const int limitMonth = countBirthMonth ? birthMonth + 1 : 0;
    if (MonthOf(first) >= limitMonth)
        return Fract64(0);
    if (MonthOf(last) < limitMonth)
        return Fract64(1);
    if (MonthDayOf(first).day == 1 && MonthDayOf(last + 1).day == 1) {
        // Whole months: the month after December counts as 13.
        const int endMonth = MonthOf(last) + 1;
        return Fract64(limitMonth - MonthOf(first)) / Fract64(endMonth - MonthOf(first));
    }
    int32_t limitDay = 0;
    if (limitMonth > kMonthsPerYear)
        DateToDayNumber(m_parts.document->GetYear() + 1, 1, 1, limitDay);
    else
        DateToDayNumber(m_parts.document->GetYear(), limitMonth, 1, limitDay);
    if (last == first)
        return Fract64(0);
    return Fract64(limitDay - first) / Fract64(last - first);
}

Fract64 CDocumentValues::LookupImpotTariff(int n, const Fract64& amount, bool women) const
{
    Fract64 rate(0);
    Fract64 third(0);
    if (m_parts.taxTables != nullptr)
        m_parts.taxTables->LookupImpotTariff(amount, n - 1, rate, third, women);
    return OrZero(rate);
}

int32_t CDocumentValues::GetImpotTableKind(int n) const
{
    return m_parts.taxTables != nullptr ? m_parts.taxTables->GetImpotTableKind(n)
                                        : CImpotTableSlots::kMissingOptions;
}

Fract64 CDocumentValues::GetImpotTableAmount(int n) const
{
    return m_parts.taxTables != nullptr ? OrZero(m_parts.taxTables->GetImpotTableAmount(n)) : Fract64(0);
}

Fract64 CDocumentValues::SumOverEmployees(int fieldId, const CValueSet* owner, int period, int selection,
                                          const std::vector<int32_t>& employeePages) const
{
    const CRubrique* item = m_parts.items != nullptr ? m_parts.items->FindByNumber(fieldId) : nullptr;
    return SumOver(item, fieldId, owner, period, selection, employeePages);
}

Fract64 CDocumentValues::SumOver(const CRubrique* item, rub::FieldId fieldId, const CValueSet* owner,
                                 int period, int selection, const std::vector<int32_t>& employeePages) const
{
    const CCalcDocument& doc = *m_parts.document;
    if (selection < kAllEmployees || selection > kThisPage)
        return DocValue(item, fieldId, owner, period);
    const int page = doc.GetPrintPage();
    const auto chosen = [&](int i) {
        const int32_t entry = size_t(i) < employeePages.size() ? employeePages[size_t(i)] : 0;
        // An employee without an entry is on no page of this run.
        return selection == kAllEmployees || (entry > 0 && ((selection == kPagesBefore && entry < page) ||
                                                            (selection == kPagesUpTo && entry <= page) ||
                                                            (selection == kThisPage && entry == page)));
    };
    Fract64 sum(0);
    // Employees outside the group filter count nothing (the document's own
    // fields count for everyone).
    if (m_sums.IsKept() && !DocumentField(item, period)) {
        for (const int i : FilterMembers()) {
            if (!chosen(i))
                continue;
            const Fract64 v = FieldValue(doc.GetEmployee(i), fieldId, period);
            sum += v.IsNaN() ? Fract64(0) : v;
        }
        return sum;
    }
    const int count = doc.GetEmployeeCount();
    for (int i = 0; i < count; ++i) {
        if (chosen(i))
            sum += DocValue(item, fieldId, doc.GetEmployee(i), period);
    }
    return sum;
}

const std::vector<int>& CDocumentValues::FilterMembers() const
{
    const CCalcDocument& doc = *m_parts.document;
    const int filter = doc.GetGroupFilter();
    if (!m_members || m_members->filter != filter) {
        m_members = Members{filter, {}};
        for (int i = 0; i < doc.GetEmployeeCount(); ++i) {
            if (doc.MatchesGroupFilter(doc.GetEmployee(i), filter) != 0)
                m_members->indexes.push_back(i);
        }
    }
    return m_members->indexes;
}
