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

// The period that stands for the end of the year, and the read of the last
// value defined up to a period.
constexpr int kYearEnd = 53;
constexpr int kLastDefined = -2;

// The sex the old set's calculations are evaluated for (empty counts as 1).
int SexOf(const CValueSet& set)
{
    Fract64 value;
    set.GetValue(value, SpecialFieldId(kSpecialSex), kYearEnd, -1);
    return CDataBlock::IsEmpty(value) ? 1 : int32_t(value);
}

// The number typed last, from the year's end back to the year's own value:
// the one in force when the year ends. The set's read of an item not
// carried from month to month would stop at the year's value and lose what
// was typed for the last months (a rate changed from July). An employee's
// employer value is carried only as computed: none is taken here for it.
bool LastEntered(const CValueSet& oldSet, FieldId id, Fract64& number, bool computedOnly)
{
    return !computedOnly &&
           oldSet.GetValueDirect(number, id, kYearEnd, kLastDefined) == CDataBlock::kResultGlobal &&
           !CDataBlock::IsEmpty(number);
}

// Carries the Valeur or the E.Valeur (k) of a data item, then applies the
// item's reopening calculation (reopenK) when it has one. An employee's
// employer value is taken only when the old set computed it; the company's
// and a group's employer values (the employer's rates) are their yearly
// figures, taken as typed like their Valeur.
void CarryDatum(CRubrique& item, int k, int reopenK, CValueSet& newSet, CValueSet& oldSet, bool keepsTyped)
{
    const FieldId id = MakeFieldId(item.GetNumero(), k);
    const bool employer = k == kEValeur;
    auto found = [employer, keepsTyped](int code) {
        return employer && !keepsTyped ? code == CDataBlock::kResultComputed
                                       : code >= CDataBlock::kResultEntered;
    };
    const int special = item.GetSpecialNumber();
    CCalcul* reopen = nullptr;
    if (!item.GetCalcul(MakeFieldId(item.GetNumero(), reopenK), reopen))
        reopen = nullptr;
    Fract64 number;
    std::string text;
    const bool isText = (item.GetModes() & kModeAlpha) != 0 && special != kSpecialTaxTable &&
                        special != kSpecialNationality && special != kSpecialEmployeeClass;

    if (isText) {
        if (found(oldSet.GetText(text, id, kYearEnd, -2)) && !text.empty()) {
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
    } else if (LastEntered(oldSet, id, number, employer && !keepsTyped) ||
               (found(oldSet.GetValue(number, id, kYearEnd, kLastDefined)) && !CDataBlock::IsEmpty(number))) {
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

}  // namespace

void CRubriqueTable::CarryOverValues(uint32_t scopeMask, CValueSet& newSet, CValueSet& oldSet) const
{
    const bool keepsTyped = (scopeMask & kModeEmployes) == 0;
    for (CRubrique* item = m_head; item != nullptr; item = item->GetNext()) {
        const uint32_t modes = item->GetModes();
        const int16_t genre = item->GetGenre();
        if (genre == kDonnee) {
            if ((modes & scopeMask) == 0)
                continue;
            if (item->IsUsed(kValeur))
                CarryDatum(*item, kValeur, kReouvEmploye, newSet, oldSet, keepsTyped);
            if (item->IsUsed(kEValeur))
                CarryDatum(*item, kEValeur, kReouvEmployeur, newSet, oldSet, keepsTyped);
        } else if (genre == kIndemnite || genre == kDeduction) {
            const CRubValue* old = oldSet.GetRubValue(FieldId(item->GetNumero()));
            if (old == nullptr)
                continue;
            for (const int k : {kDeterminant, kQuantite, kEQuantite}) {
                if (!item->IsUsed(k))
                    continue;
                // The last number entered up to the end of the year; a quantity
                // that is not carried from month to month is the global one.
                const bool lastDefined = k == kDeterminant || (modes & kModeReporte) != 0;
                Fract64 value;
                old->Series(CRubValue::SeriesOfSubField(k)).GetValue(value, lastDefined ? kYearEnd : -1, -2);
                if (!CDataBlock::IsEmpty(value)) {
                    newSet.SetValue(value, MakeFieldId(item->GetNumero(), k), -1, CDataBlock::kEntered);
                }
            }
        }
    }
}
