// The values of an older document's database records handed to the value
// sets, each field to the sub-fields that take it over.
#include <cmath>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/OldRows.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmStatus.h"

using rub::FieldId;

namespace {

constexpr int kSetOldEmployee = 0;
constexpr int kSetNoValue1 = 31;
constexpr int kSetNoValue2 = 77;
constexpr int kSetFirstBit = 250;  // 250 to 252: one bit of a 16-bit field of set 1
constexpr int kSetEmployeeRow0 = 255;
constexpr uint32_t kFirstCountry = 400;  // the country names, one string each
constexpr int kSpecialCountry = 28;
constexpr int kSpecialUnknownCountry = -2;

// Where a source reads in the record: field, element and the bit mask of the
// 16-bit fields read bit by bit (0: the whole value).
struct OldField {
    int16_t field = 0;
    int index = 0;
    int mask = 0;
};

// The source in the record's addressing; false when the record does not hold
// that set.
bool Locate(int set, int row, bool salaryRecord, OldField& at)
{
    if (set >= kSetFirstBit && set <= kSetFirstBit + 2) {
        at.mask = 1 << (set - kSetFirstBit);
        set = oldrows::kSetEmployee;
    } else if (set == kSetEmployeeRow0) {
        set = kSetOldEmployee;
        row = 0;
    }
    if (salaryRecord && set > 8) {
        at.field = int16_t(set);
        at.index = row;
        return true;
    }
    if (set != (salaryRecord ? oldrows::kSetEmployee : kSetOldEmployee))
        return false;
    at.field = int16_t(oldrows::OldRowToField(row));
    at.index = row >= 200 && row < 300 ? (row < 250 ? row - 200 : row < 280 ? row - 250 : row - 280) : 0;
    return true;
}

// The number of the country's name among the string resources, -1 when none.
int CountryIndex(const std::string& text)
{
    for (uint32_t i = 0;; ++i) {
        const std::string name = LangString(kFirstCountry + i);
        if (name.empty())
            return -1;
        if (name == text)
            return int(i);
    }
}

}  // namespace

void CRubriqueTable::ApplyOldValues(bool fromModelMode, const CDatabase& db, const CRecord& record,
                                    CValueSet& values, bool salaryRecord, int period, int calcMode,
                                    const OldFundLookup& fundOf)
{
    const auto isSpecial = [this](FieldId id, int n) { return GetSpecialField(n) == id; };
    for (CRubrique* item = m_head; item; item = item->GetNext()) {
        if (item->IsLeftAloneByTakeOver(fromModelMode))
            continue;
        for (int k = rub::kValeur; k <= rub::kEValeur; ++k) {
            int set = 0;
            int row = 0;
            item->GetGralmSource(k, set, row);
            if (set == 0 && row == 0)
                continue;
            const FieldId id = rub::MakeFieldId(item->GetNumero(), k);
            if (set == kSetNoValue1 || set == kSetNoValue2) {
                values.SetValue(Fract64(0), rub::MakeFieldId(item->GetNumero(), rub::kValeur), period, -1);
                continue;
            }
            OldField at;
            if (!Locate(set, row, salaryRecord, at))
                continue;
            int f = calcMode;
            if (calcMode == 1)
                f = item->HasCalcul(id) ? 1 : 0;
            if ((f == 1 && item->GetGenre() == rub::kDonnee) || isSpecial(id, 36) || isSpecial(id, 37) ||
                isSpecial(id, 38))
                f = 0;
            const int mode = -f;
            switch (db.GetFieldType(at.field)) {
            case FIELDUNDEFINED:
                if (calcMode >= 1 && period >= 0)
                    values.SetValue(Fract64(0), id, period, mode);
                break;
            case FIELDSTRING: {
                const char* text = nullptr;
                if (record.GetFieldPtr(at.field, at.index, &text) != kGralmOk || !text)
                    break;
                if (!salaryRecord && at.field == 12) {
                    const int country = CountryIndex(text);
                    values.SetValue(Fract64(country >= 0 ? country : kSpecialUnknownCountry),
                                    rub::SpecialFieldId(kSpecialCountry), period, mode);
                    if (country >= 0)
                        break;
                }
                values.SetText(text, id, period, mode);
                break;
            }
            case FIELDSHORT: {
                int16_t v = 0;
                if (record.GetFieldPtr(at.field, at.index, &v) != kGralmOk)
                    break;
                if (at.mask != 0)
                    v = (v & at.mask) ? 1 : 0;
                if (isSpecial(id, 16) || isSpecial(id, 17)) {
                    const std::string fund = fundOf ? fundOf(isSpecial(id, 16) ? 16 : 17, v) : std::string();
                    if (!fund.empty())
                        values.SetText(fund, id, period, mode);
                    break;
                }
                Fract64 number(int64_t{v});
                if (salaryRecord && at.field == 42)
                    number = Fract64(1 - int64_t{v});
                if (!salaryRecord && at.field == 9 && v > 1)
                    number = Fract64(1);
                if ((k == rub::kQuantite || k == rub::kEQuantite) && item->GetUniteQuantite(k) >= 0 &&
                    item->GetUniteQuantite(k) <= 1)
                    number = number / Fract64(60);
                if (isSpecial(id, 13))
                    number = number + Fract64(300);
                if (isSpecial(id, 27))
                    number = number - Fract64(1);
                values.SetValue(number, id, period, mode);
                break;
            }
            case FIELDLONG: {
                int32_t v = 0;
                if (record.GetFieldPtr(at.field, at.index, &v) != kGralmOk)
                    break;
                if (v == 0 && (item->GetModes() & rub::kModeDate))
                    break;
                values.SetValue(Fract64(int64_t{v}), id, period, mode);
                break;
            }
            case FIELDLONGLONG: {
                Fract64 v;
                if (record.GetFieldPtr(at.field, at.index, &v) != kGralmOk)
                    break;
                if (v == Fract64(0)) {
                    Fract64 held;
                    values.GetValueDirect(held, id, period, 0);
                    if (held.IsNaN() || held == Fract64(0))
                        break;
                }
                int write = mode;
                if (salaryRecord) {
                    if (at.field == 133)
                        v = -v;
                    else if (at.field == 61 || at.field == 64 || at.field == 161 || at.field == 164)
                        v = v / Fract64(100);
                    else if (at.field == 111)
                        values.SetValueByRef(Fract64(1), "QYQL52FT2", period, mode);
                    else if (at.field == 103)
                        values.SetValueByRef(Fract64(1), "D2C4AHHN2", period, mode);
                    else if (at.field == 16 && period >= 0)
                        write = -1;
                }
                values.SetValue(v, id, period, write);
                break;
            }
            case FIELDDOUBLE: {
                double v = 0;
                if (record.GetFieldPtr(at.field, at.index, &v) != kGralmOk || !std::isfinite(v) ||
                    std::fabs(v) > 1e15)
                    break;
                values.SetValue(Fract64(int64_t(v)), id, period, mode);
                break;
            }
            default:
                break;
            }
        }
    }
}
