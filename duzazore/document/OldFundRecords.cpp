#include "duzazore/document/OldFundRecords.h"

#include <memory>
#include <optional>
#include <string>

#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/OldRecordWalk.h"

namespace {

using Pair = CAssurance::Pair;

// A number of the record; empty when the field is absent or not a number.
std::optional<Fract64> Number(const CDatabase& db, const CRecord& record, int16_t field, int index = 0)
{
    switch (db.GetFieldType(field)) {
    case FIELDSHORT: {
        int16_t v = 0;
        if (record.GetFieldPtr(field, index, &v) == kGralmOk)
            return Fract64(int64_t{v});
        break;
    }
    case FIELDLONG: {
        int32_t v = 0;
        if (record.GetFieldPtr(field, index, &v) == kGralmOk)
            return Fract64(int64_t{v});
        break;
    }
    case FIELDLONGLONG: {
        Fract64 v;
        if (record.GetFieldPtr(field, index, &v) == kGralmOk)
            return v;
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

// The pair's men's and women's values from two fields; an absent field
// leaves its value, unless a fall-back field is given.
void SetPair(CAssurance& fund, Pair pair, const CDatabase& db, const CRecord& record, int16_t men,
             int16_t women, int index = 0, int16_t menElse = -1, int16_t womenElse = -1)
{
    std::optional<Fract64> m = Number(db, record, men, index);
    std::optional<Fract64> w = Number(db, record, women, index);
    if (!m && menElse >= 0)
        m = Number(db, record, menElse);
    if (!w && womenElse >= 0)
        w = Number(db, record, womenElse);
    if (m)
        fund.SetValue(pair, CAssurance::kMan, *m);
    if (w)
        fund.SetValue(pair, CAssurance::kWoman, *w);
}

std::optional<Fract64> Sum(const CDatabase& db, const CRecord& record, int16_t a, int16_t b)
{
    const std::optional<Fract64> x = Number(db, record, a);
    const std::optional<Fract64> y = Number(db, record, b);
    if (!x && !y)
        return std::nullopt;
    return x.value_or(Fract64(0)) + y.value_or(Fract64(0));
}

void TakeSickness(CAssurance& fund, const CDatabase& db, const CRecord& r)
{
    SetPair(fund, CAssurance::kStartAge, db, r, 6, 3);
    SetPair(fund, CAssurance::kRate, db, r, 7, 4);
    SetPair(fund, CAssurance::kEmployerRate, db, r, 13, 11);
    SetPair(fund, CAssurance::kFixed, db, r, 8, 5);
    SetPair(fund, CAssurance::kEmployerFixed, db, r, 14, 12);
    SetPair(fund, CAssurance::kFractionation, db, r, 10, 9);
    SetPair(fund, CAssurance::kMaximum, db, r, 16, 15);
}

void TakeLpp(CAssurance& fund, const CDatabase& db, const CRecord& r)
{
    SetPair(fund, CAssurance::kDeduction, db, r, 20, 21);
    if (const auto men = Sum(db, r, 28, 20))
        fund.SetValue(CAssurance::kMaximum, CAssurance::kMan, *men);
    if (const auto women = Sum(db, r, 29, 21))
        fund.SetValue(CAssurance::kMaximum, CAssurance::kWoman, *women);
    SetPair(fund, CAssurance::kEntryThreshold, db, r, 33, 34, 0, 20, 21);
    SetPair(fund, CAssurance::kMinCoordinated, db, r, 26, 27);
    SetPair(fund, CAssurance::kMaxAge, db, r, 39, 40);
    const Fract64 correction = Number(db, r, 32).value_or(Fract64(0));
    for (int j = 0; j < CAssurance::kMaxBrackets; ++j) {
        CAssurance* bracket = fund.GetBracket(j);
        if (bracket == nullptr)
            break;
        bracket->SetCorrection(correction);
        SetPair(*bracket, CAssurance::kStartAge, db, r, 35, 36, j);
        SetPair(*bracket, CAssurance::kRate, db, r, 37, 38, j, 22, 23);
        SetPair(*bracket, CAssurance::kEmployerRate, db, r, 41, 42, j, 24, 25);
    }
    if (const auto step = Number(db, r, 31))
        fund.SetStep(*step);
}

void TakeRecord(const CDatabase& db, const CRecord& r, CAssuranceList& sickness, CAssuranceList& lpp)
{
    const char* kind = nullptr;
    const char* name = nullptr;
    if (r.GetFieldPtr(1, &kind) != kGralmOk || kind == nullptr || r.GetFieldPtr(2, &name) != kGralmOk ||
        name == nullptr)
        return;
    const std::string k = kind;
    const bool isSickness = k == "@@ASSURANCE";
    if (!isSickness && k != "@@ASSLPP")
        return;
    CAssuranceList& list = isSickness ? sickness : lpp;
    CAssurance* fund = list.FindByName(name);
    if (fund == nullptr) {
        fund = list.Append(std::make_unique<CAssurance>());
        fund->SetName(name);
    }
    if (const auto number = Number(db, r, 0))
        fund->SetOldNumber(int32_t(number->Int()));
    if (isSickness)
        TakeSickness(*fund, db, r);
    else
        TakeLpp(*fund, db, r);
}

}  // namespace

void TakeOverOldFunds(CDatabase& db, CAssuranceList& sickness, CAssuranceList& lpp)
{
    CAccess all(&db, 1);
    ForEachOldRecord(db, all, [&](const CRecord& record) { TakeRecord(db, record, sickness, lpp); });
}
