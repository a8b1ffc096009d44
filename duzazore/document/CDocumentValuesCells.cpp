// The document values of printed cells, the designer and the definition
// dumps.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/CalcKeywords.h"
#include "duzazore/core/CDateAspect.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CPeriode.h"
#include "duzazore/core/CRubField.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CDocumentValues.h"

namespace {

// Month names of the languages whose period titles are not used in print.
constexpr int kMonthNames = 50300;
constexpr int kLastFrenchOrGerman = 1;
// Value types whose cells always show the stored value as it is.
constexpr int kTypeText = 0;
constexpr int kTypeDate = 5;
constexpr int kTypeListOrSpecial = 7;

int32_t IntegerOf(const Fract64& v)
{
    return v.IsNaN() ? 0 : static_cast<int32_t>(v);
}

bool IsDateItem(int special)
{
    return special == rub::kSpecialSelectedPeriod || special == rub::kSpecialCurrentPeriod ||
           special == rub::kSpecialYear || special == rub::kSpecialCumulatedPeriod;
}

// Drops carriage returns, blanks before line ends and empty lines until none
// is left, then the line ends at the end.
void CollapseLines(std::string& text)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (const char* pattern : {"\r\n", " \n", "\n\n"}) {
            for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at)) {
                text.replace(at, 2, "\n");
                changed = true;
            }
        }
    }
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
}

}  // namespace

std::optional<Fract64> CDocumentValues::DocumentField(const CRubrique* item, int period) const
{
    const CCalcDocument& doc = *m_parts.document;
    switch (item != nullptr ? item->GetSpecialNumber() : 0) {
    case rub::kSpecialSelectedPeriod:
        return Fract64(doc.GetCurrentPeriod() + 1);
    case rub::kSpecialCurrentPeriod:
        return Fract64(period + 1);
    case rub::kSpecialSelectedEmployee:
    case rub::kSpecialCurrentEmployee:
        return Fract64(doc.GetCurrentEmployee());
    case rub::kSpecialEmployeeLanguage:
        return Fract64(doc.GetLanguageIndex() >= 0 ? doc.GetLanguageIndex() : LangGetCurrent());
    case rub::kSpecialSoftwareLanguage:
        return Fract64(LangGetCurrent());
    case rub::kSpecialToday:
        return Fract64(doc.GetToday());
    case rub::kSpecialPage:
        return Fract64(doc.GetPrintPage());
    case rub::kSpecialPageCount:
        return Fract64(doc.GetPrintPageCount());
    case rub::kSpecialYear:
        return Fract64(doc.GetYear());
    case rub::kSpecialAlwaysSave:
        return Fract64(doc.GetAlwaysSave() ? 1 : 0);
    case rub::kSpecialPeriodCount:
        return Fract64(doc.GetPeriodCount());
    case rub::kSpecialCumulatedPeriod:
        return Fract64(doc.GetPeriodCumulation(period) + 1);
    default:
        return std::nullopt;
    }
}

Fract64 CDocumentValues::DocValue(const CRubrique* item, rub::FieldId fieldId, const CValueSet* set,
                                  int period) const
{
    if (const std::optional<Fract64> own = DocumentField(item, period))
        return *own;
    const CCalcDocument& doc = *m_parts.document;
    if (set == nullptr || doc.MatchesGroupFilter(set, doc.GetGroupFilter()) == 0)
        return Fract64(0);
    const Fract64 v = FieldValue(set, fieldId, period);
    return v.IsNaN() ? Fract64(0) : v;
}

Fract64 CDocumentValues::GetDocValue(const std::string& ref, const CValueSet* set, int period) const
{
    rub::FieldId fieldId = 0;
    const CRubrique* item = m_parts.items != nullptr ? m_parts.items->FindByRef(ref, fieldId) : nullptr;
    if (item == nullptr)
        return Fract64(0);
    return DocValue(item, fieldId, set, period);
}

std::vector<int32_t> CDocumentValues::EmployeePages() const
{
    const CCalcDocument& doc = *m_parts.document;
    std::vector<int32_t> pages(size_t(std::max(0, doc.GetEmployeeCount())));
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i] = doc.GetEmployeePage(int(i));
    return pages;
}

uint32_t CDocumentValues::MonthBits(int mask) const
{
    return mask == kMaskQuarter ? m_parts.document->GetQuarterMonthMask() : uint32_t(mask);
}

std::vector<int> CDocumentValues::PeriodsOfMask(int mask, bool selectedOnly) const
{
    const CCalcDocument& doc = *m_parts.document;
    const int count = std::min(doc.GetPeriodCount(), CValueSet::kPeriods);
    std::vector<int> periods;
    if (mask == kMaskToDate) {
        for (int i = 0; i <= std::min(doc.GetCurrentPeriod(), count - 1); ++i)
            periods.push_back(i);
        return periods;
    }
    const uint32_t months = MonthBits(mask);
    const uint64_t selected = selectedOnly ? doc.GetSelectedPeriods() : ~uint64_t(0);
    for (int i = 0; i < count; ++i) {
        const CPeriode* periode = doc.GetPeriode(i);
        if (periode != nullptr && (uint32_t(periode->monthBit) & months) != 0 && ((selected >> i) & 1) != 0)
            periods.push_back(i);
    }
    return periods;
}

CSumMemo::Key CDocumentValues::SumKey(const CRubrique* item, rub::FieldId fieldId, int period, int selection,
                                      int mask) const
{
    const CCalcDocument& doc = *m_parts.document;
    CSumMemo::Key key;
    key.item = item;
    key.fieldId = fieldId;
    key.period = period;
    key.selection = selection;
    key.mask = mask;
    // Only the state the sum reads is named, so that one sum answers every
    // page, period selection or current period it does not depend on: a
    // list's totals are worked out once per run, not once per page.
    const bool pages = selection > kAllEmployees && selection <= kThisPage;
    const bool selectedOnly = selection != 0 && mask != 0 && mask != kMaskToDate;
    key.selectedPeriods = selectedOnly ? doc.GetSelectedPeriods() : 0;
    key.currentPeriod = pages || mask == kMaskToDate ? doc.GetCurrentPeriod() : 0;
    key.page = pages ? doc.GetPrintPage() : 0;
    key.groupFilter = doc.GetGroupFilter();
    key.quarterMonths = mask == kMaskQuarter ? doc.GetQuarterMonthMask() : 0;
    return key;
}

Fract64 CDocumentValues::CumulValue(const std::string& ref, const CValueSet* owner, int period, int selection,
                                    int mask, bool negateDeductions) const
{
    rub::FieldId fieldId = 0;
    const CRubrique* item = m_parts.items != nullptr ? m_parts.items->FindByRef(ref, fieldId) : nullptr;
    if (item == nullptr)
        return Fract64(0);
    Fract64 sum;
    // A sum over employees of a stored field is the same for every line of
    // the run's state; the document's own fields and one set's values are not.
    const bool overEmployees = selection >= kAllEmployees && selection <= kThisPage;
    if (overEmployees && m_sums.IsKept() && !DocumentField(item, period)) {
        const CSumMemo::Key key = SumKey(item, fieldId, period, selection, mask);
        const std::optional<Fract64> known = m_sums.Find(key);
        sum = known ? *known
                    : m_sums.Remember(key, SumOverPeriods(item, fieldId, owner, period, selection, mask));
    } else {
        sum = SumOverPeriods(item, fieldId, owner, period, selection, mask);
    }
    if (negateDeductions && item->GetGenre() == rub::kDeduction)
        sum = -sum;
    return sum;
}

Fract64 CDocumentValues::SumOverPeriods(const CRubrique* item, rub::FieldId fieldId, const CValueSet* owner,
                                        int period, int selection, int mask) const
{
    const std::vector<int32_t> pages =
        selection > kAllEmployees && selection <= kThisPage ? EmployeePages() : std::vector<int32_t>();
    if (mask == 0)
        return SumOver(item, fieldId, owner, period, selection, pages);
    Fract64 sum(0);
    for (const int i : PeriodsOfMask(mask, mask != kMaskToDate))
        sum += SumOver(item, fieldId, owner, i, selection, pages);
    return sum;
}

int CDocumentValues::FormatRubriqueValue(std::string& out, const std::string& ref, const CValueSet* owner,
                                         int period, const CDateAspect& aspect, const CellOptions& options,
                                         int selection, int mask, int language) const
{
    out.clear();
    const CCalcDocument& doc = *m_parts.document;
    rub::FieldId fieldId = 0;
    const CRubrique* item = m_parts.items != nullptr ? m_parts.items->FindByRef(ref, fieldId) : nullptr;
    if (item == nullptr)
        return 0;
    if (language < 0)
        language = doc.GetLanguageIndex();
    const int special = item->GetSpecialNumber();
    switch (special) {
    case rub::kSpecialSelectedPeriod:
    case rub::kSpecialCurrentPeriod: {
        const int n = IntegerOf(CumulValue(ref, owner, period, 0, 0, false));
        if (language > kLastFrenchOrGerman) {
            LoadTabbedName(kMonthNames, n, 1, 12, language, out);
        } else {
            const int shown = std::max(n - 1, 0);
            const CPeriode* periode = doc.GetPeriode(shown);
            out = periode != nullptr ? periode->title.GetText(0, language, true) : doc.GetPeriodName(shown);
        }
        return 1;
    }
    case rub::kSpecialSelectedEmployee:
    case rub::kSpecialCurrentEmployee:
    case rub::kSpecialPage:
    case rub::kSpecialPageCount:
    case rub::kSpecialYear:
    case rub::kSpecialEmployeePage:
        out = std::to_string(IntegerOf(CumulValue(ref, owner, period, selection, mask, false)));
        return 1;
    case rub::kSpecialToday:
        selection = 0;
        mask = 0;
        break;
    case rub::kSpecialPrintedGroup:
        out = doc.GetPrintedGroupName();
        return 0;
    case rub::kSpecialAlwaysSave:
        out = doc.GetAlwaysSave() ? "1" : "0";
        return 0;
    case rub::kSpecialPrintFirstDay:
    case rub::kSpecialPrintLastDay: {
        // The quarter's range wins over the year's.
        const int range = aspect.quarterly != 0 ? 1 : aspect.yearly != 0 ? 2 : 0;
        int32_t first = 0;
        int32_t last = 0;
        doc.GetPrintRange(range, first, last);
        out = FormatDateByAspect(special == rub::kSpecialPrintFirstDay ? first : last, aspect, language);
        return 0;
    }
    default: {
        const int type = item->GetValueType(fieldId);
        const bool asStored = type == kTypeText || type == kTypeListOrSpecial || type == kTypeDate;
        if (asStored || (selection == 0 && mask == 0 && !options.cumulate)) {
            if (owner == nullptr)
                return 0;
            return owner->GetDisplayText(out, ref, period, -1, &aspect, options.format, options.range,
                                         language);
        }
        break;
    }
    }
    Fract64 v = CumulValue(ref, owner, period, selection, mask, options.cumulate);
    if (rub::SubFieldOf(fieldId) == rub::kValeur && (item->GetModes2() & rub::kMode2Negatif) != 0)
        v = -v;
    return item->FormatValue(fieldId, out, v, period, &aspect, options.format, options.range, language);
}

bool CDocumentValues::HasNonZeroValue(const CValueSet* set, rub::FieldId fieldId, int period,
                                      bool allEmployees, int mask) const
{
    if (allEmployees) {
        if (!m_sums.IsKept())
            return AnyEmployeeNonZero(fieldId, period, mask);
        const CSumMemo::Key key = SumKey(nullptr, fieldId, period, 0, mask);
        const std::optional<Fract64> known = m_sums.Find(key);
        if (known)
            return !(*known == Fract64(0));
        return !(m_sums.Remember(key, Fract64(AnyEmployeeNonZero(fieldId, period, mask) ? 1 : 0)) ==
                 Fract64(0));
    }
    if (mask != 0) {
        for (const int i : PeriodsOfMask(mask, false)) {
            if (HasNonZeroValue(set, fieldId, i, false, 0))
                return true;
        }
        return false;
    }
    const Fract64 v = FieldValue(set, fieldId, period);
    return !v.IsNaN() && !(v == Fract64(0));
}

bool CDocumentValues::AnyEmployeeNonZero(rub::FieldId fieldId, int period, int mask) const
{
    const CCalcDocument& doc = *m_parts.document;
    const int filter = doc.GetGroupFilter();
    const int count = doc.GetEmployeeCount();
    for (int i = 0; i < count; ++i) {
        const CValueSet* employee = doc.GetEmployee(i);
        if (employee != nullptr && doc.MatchesGroupFilter(employee, filter) != 0 &&
            HasNonZeroValue(employee, fieldId, period, false, mask))
            return true;
    }
    return false;
}

int CDocumentValues::GetObjectKindForRubrique(int& kind, const std::string& ref) const
{
    if (kind == kObjectCondLine || ref.empty() || m_parts.items == nullptr)
        return 0;
    rub::FieldId fieldId = 0;
    const CRubrique* item = m_parts.items->FindByRef(ref, fieldId);
    if (item == nullptr)
        return 0;
    if (IsDateItem(item->GetSpecialNumber())) {
        kind = kObjectDate;
        return 1;
    }
    const int k = rub::SubFieldOf(fieldId);
    const int genre = item->GetGenre();
    const bool amounts = genre == rub::kIndemnite || genre == rub::kDeduction;
    if (amounts && (k == rub::kQuantite || k == rub::kEQuantite)) {
        kind = kObjectCoefficient;
        return 1;
    }
    if (genre == rub::kDonnee || (amounts && k == rub::kDeterminant)) {
        const uint32_t modes = item->GetModes();
        kind = (modes & rub::kModeAlpha) != 0    ? kObjectAlpha
               : (modes & rub::kModeDate) != 0   ? kObjectDate
               : (modes & rub::kModeOuiNon) != 0 ? kObjectYesNo
                                                 : kObjectDeterminant;
        return 1;
    }
    // Amounts and bases are money; a money cell that stays one is no change.
    const bool changed = kind != kObjectMoney;
    kind = kObjectMoney;
    return changed ? 1 : 0;
}

std::string CDocumentValues::GetInsuranceName(int special, int n) const
{
    const CAssuranceList* list = special == rub::kSpecialFundLpp        ? m_parts.lppFunds
                                 : special == rub::kSpecialFundSickness ? m_parts.sicknessFunds
                                                                        : nullptr;
    const CAssurance* fund = list != nullptr ? list->GetAt(n) : nullptr;
    return fund != nullptr ? fund->GetName() : std::string("-");
}

std::string CDocumentValues::GetCalculDumpText(const std::string& title, const CCalcul& calcul) const
{
    if (calcul.IsEmpty())
        return std::string();
    std::string text;
    DecompileCalcText(m_parts.document->GetReasonCodes(), m_parts.items, calcul.GetText(), text);
    CollapseLines(text);
    return title + ": --------------\n" + text;
}

std::string CDocumentValues::GetFieldCalculDumpText(const std::string& title, const CRubField& field) const
{
    return GetCalculDumpText(title, field.calcul);
}
