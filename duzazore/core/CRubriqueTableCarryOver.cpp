// What a value set keeps when the document is carried into a new year.
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/CValueSetHost.h"
#include "duzazore/core/SpecialFields.h"

using namespace rub;

namespace {

// Fund lists of the document.
constexpr int kSicknessList = 0;
constexpr int kLppList = 1;

// The period that stands for the end of the year, for which the reopening
// calculations run (their totals count the whole year), and the read of a
// value as its item reads it (a data item carried from month to month: the
// last value defined up to the period; another: the period's own or the
// year's).
constexpr int kYearEnd = 53;
constexpr int kOwnRead = -2;
// The first period of the new year, into which month-to-month allowances
// and deductions are entered.
constexpr int kJanuary = 0;

// The sex the old set's calculations are evaluated for (empty counts as 1).
int SexOf(const CValueSet& set)
{
    Fract64 value;
    set.GetValue(value, SpecialFieldId(kSpecialSex), kYearEnd, -1);
    return CDataBlock::IsEmpty(value) ? 1 : int32_t(value);
}

// The values only a made salary holds: what the table shows, the day it was
// made, its block, its posting and its payment. The new year starts with no
// salary, so none of them is carried.
bool IsSalaryRecord(int special)
{
    return special == kSpecialSalaryShown || special == kSpecialSalaryDate || special == kSpecialSalaryLock ||
           special == kSpecialPosted || special == kSpecialPaid;
}

// Whether a value was typed for the sub-field k and is in force at the old
// year's last period: for an item carried from month to month the last one
// typed up to that period, else that period's own; the year's when there is
// none. A value computed in the old year (a calculation's, or its copy fixed
// into a salary) is not: the new year computes its own.
bool TypedInForce(const CValueSet& oldSet, const CRubrique& item, int k, bool carries, int lastPeriod)
{
    const CRubValue* value = oldSet.GetRubValue(FieldId(item.GetNumero()));
    if (value == nullptr)
        return false;
    const CValueSeries& series = value->Series(CRubValue::SeriesOfSubField(k));
    const auto typed = [&series](int period) {
        std::string text;
        Fract64 number;
        series.GetText(text, period, CDataBlock::kEnteredOnly);
        series.GetValue(number, period, CDataBlock::kEnteredOnly);
        return !text.empty() || !CDataBlock::IsEmpty(number);
    };
    for (int period = lastPeriod; period >= 0; --period) {
        if (typed(period))
            return true;
        if (!carries)
            break;
    }
    return typed(-1);
}

// An item whose value names a month (the period of the 13th salary) holds an
// arrangement of the year, not a value in force: a 13th paid half in June
// and half in December is 6 for the year and 12 from July. The new year
// takes the year's value and each month's as they were typed.
void CarryArrangement(const CRubrique& item, int k, CValueSet& newSet, const CValueSet& oldSet,
                      int lastPeriod)
{
    const CRubValue* value = oldSet.GetRubValue(FieldId(item.GetNumero()));
    if (value == nullptr)
        return;
    const CValueSeries& series = value->Series(CRubValue::SeriesOfSubField(k));
    const FieldId id = MakeFieldId(item.GetNumero(), k);
    for (int period = -1; period <= lastPeriod; ++period) {
        Fract64 typed;
        series.GetValue(typed, period, CDataBlock::kEnteredOnly);
        if (!CDataBlock::IsEmpty(typed))
            newSet.SetValue(typed, id, period, CDataBlock::kEntered);
    }
}

// Carries the Valeur or the E.Valeur (k) of a data item as it stands in the
// old year's last period, then applies the item's reopening calculation
// (reopenK) when it has one. Only a typed value is carried: a value typed
// for one month of an item not carried from month to month holds for that
// month alone, so only the last month's own value or the year's is in force
// when the year ends. An employee's employer value is taken only when the
// old set computed it for the year; the company's and a group's employer
// values (the employer's rates) are their yearly figures, taken as typed
// like their Valeur.
void CarryDatum(CRubrique& item, int k, int reopenK, CValueSet& newSet, CValueSet& oldSet, bool keepsTyped,
                int lastPeriod)
{
    const FieldId id = MakeFieldId(item.GetNumero(), k);
    const bool employer = k == kEValeur;
    const bool computedForYear = employer && !keepsTyped;
    const int special = item.GetSpecialNumber();
    if (IsSalaryRecord(special))
        return;
    const bool carries =
        (item.GetModes() & kModeReporte) != 0 || special == kSpecialEntryDate || special == kSpecialExitDate;
    if (!computedForYear && carries && (item.GetModes2() & kMode2Mois) != 0) {
        CarryArrangement(item, k, newSet, oldSet, lastPeriod);
        return;
    }
    const bool typed = !computedForYear && TypedInForce(oldSet, item, k, carries, lastPeriod);
    auto found = [computedForYear, typed](int code) {
        return computedForYear ? code == CDataBlock::kResultComputed
                               : typed && code >= CDataBlock::kResultEntered;
    };
    CCalcul* reopen = nullptr;
    if (!item.GetCalcul(MakeFieldId(item.GetNumero(), reopenK), reopen))
        reopen = nullptr;
    Fract64 number;
    std::string text;
    const bool isText = (item.GetModes() & kModeAlpha) != 0 && special != kSpecialTaxTable &&
                        special != kSpecialNationality && special != kSpecialEmployeeClass;

    if (isText) {
        if (found(oldSet.GetText(text, id, lastPeriod, kOwnRead)) && !text.empty()) {
            // An insurance field reads as its fund's name; the new year stores
            // the fund's identifier.
            const CValueSetHost* host = newSet.GetDocument();
            if (k == kValeur && host != nullptr &&
                (special == kSpecialFundLpp || special == kSpecialFundSickness)) {
                const std::string ident =
                    host->GetFundIdent(special == kSpecialFundLpp ? kLppList : kSicknessList, text);
                if (!ident.empty())
                    text = ident;
            }
            newSet.SetText(text, id, -1, CDataBlock::kEntered);
        }
    } else if (found(oldSet.GetValue(number, id, computedForYear ? kYearEnd : lastPeriod, kOwnRead)) &&
               !CDataBlock::IsEmpty(number)) {
        newSet.SetValue(number, id, -1, CDataBlock::kEntered);
    }

    if (reopen == nullptr)
        return;
    // A reopening calculation that fails leaves the carried value alone.
    // The calculation usually reads the value it replaces: the field under
    // computation is the calculation's own.
    const FieldId reopenId = MakeFieldId(item.GetNumero(), reopenK);
    if (reopen->Evaluate(number, text, kYearEnd, &oldSet, nullptr, SexOf(oldSet), reopenId, true) != 0)
        return;
    if (isText) {
        newSet.SetText(text, id, -1, CDataBlock::kEnteredUnlessComputed);
    } else if (employer || !CDataBlock::IsEmpty(number)) {
        newSet.SetValue(number, id, -1, CDataBlock::kEnteredUnlessComputed);
    }
}

// The number of an allowance's or a deduction's sub-field in force when the
// year ends: for an item carried from month to month what the next salary
// would take on, else the last period's own entry; either way the year's
// when there is none.
Fract64 InForceAtYearEnd(const CValueSet& oldSet, const CValueSeries& series, bool carried, int lastPeriod)
{
    Fract64 value;
    if (carried)
        value = oldSet.CarriedEntry(series, lastPeriod);
    else
        series.GetValue(value, lastPeriod, CDataBlock::kEnteredOnly);
    if (CDataBlock::IsEmpty(value))
        series.GetValue(value, -1, CDataBlock::kEnteredOnly);
    return value;
}

}  // namespace

void CRubriqueTable::CarryOverValues(uint32_t scopeMask, CValueSet& newSet, CValueSet& oldSet,
                                     int lastPeriod) const
{
    const bool keepsTyped = (scopeMask & kModeEmployes) == 0;
    for (CRubrique* item = m_head; item != nullptr; item = item->GetNext()) {
        const uint32_t modes = item->GetModes();
        const int16_t genre = item->GetGenre();
        if (genre == kDonnee) {
            if ((modes & scopeMask) == 0)
                continue;
            if (item->IsUsed(kValeur))
                CarryDatum(*item, kValeur, kReouvEmploye, newSet, oldSet, keepsTyped, lastPeriod);
            if (item->IsUsed(kEValeur))
                CarryDatum(*item, kEValeur, kReouvEmployeur, newSet, oldSet, keepsTyped, lastPeriod);
        } else if (genre == kIndemnite || genre == kDeduction) {
            const CRubValue* old = oldSet.GetRubValue(FieldId(item->GetNumero()));
            if (old == nullptr)
                continue;
            const bool carried = (modes & kModeReporte) != 0;
            for (const int k : {kValeur, kDeterminant, kQuantite, kEQuantite, kEValeur}) {
                // The amounts of a salary are its own, those carried from
                // month to month excepted: the new year's first salary takes
                // them on as a month's does after the one before.
                const bool amount = k == kValeur || k == kEValeur;
                if (!item->IsUsed(k) || (amount && !carried))
                    continue;
                const CValueSeries& series = old->Series(CRubValue::SeriesOfSubField(k));
                // A quantity not carried from month to month is the year's.
                const Fract64 value = k == kDeterminant || carried
                                          ? InForceAtYearEnd(oldSet, series, carried, lastPeriod)
                                          : InForceAtYearEnd(oldSet, series, false, -1);
                if (!CDataBlock::IsEmpty(value))
                    newSet.SetValue(value, MakeFieldId(item->GetNumero(), k), amount ? kJanuary : -1,
                                    CDataBlock::kEntered);
            }
        }
    }
}
