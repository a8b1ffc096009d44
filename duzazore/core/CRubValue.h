#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "duzazore/core/CValueSeries.h"
#include "duzazore/core/RubriqueDefs.h"
#include "gralm32/Fract64.h"

class CChunkArchive;
class CRubrique;
class CStringPoolSaveScope;
class CValueSet;

// The values of one salary item for one owner (employee, group or company):
// nine value series, one per field of the item.
//
//   series 0 Valeur, 1 Déterminant, 2 Quantité, 3 E.Valeur, 4 E.Quantité,
//   5 to 8 the conditions of codes 6 to 9.
//
// An item of kind Donnée has no quantities: series 2 and 4 are bound to its
// Valeur and E.Valeur records, and an item whose values differ between women
// and men keeps the second Valeur in series 2 and the second E.Valeur in
// series 4.
class CRubValue {
public:
    static constexpr int kSeriesCount = 9;

    // Counts the object in the item.
    explicit CRubValue(CRubrique* item);
    // Lets the item go.
    ~CRubValue();
    CRubValue(const CRubValue&) = delete;
    CRubValue& operator=(const CRubValue&) = delete;

    // Moves the values to another item (the same number in a new table).
    void Rebind(CRubrique* item);
    // Drops the item without touching it (it may have been deleted with its
    // table); the series keep their data.
    void Forget();
    CRubrique* GetRubrique() const { return m_item; }

    // The series of sub-field code k (1 to 9), or -1.
    static int SeriesOfSubField(int k)
    {
        switch (k) {
        case rub::kValeur:
            return 0;
        case rub::kDeterminant:
            return 1;
        case rub::kQuantite:
            return 2;
        case rub::kEValeur:
            return 3;
        case rub::kEQuantite:
            return 4;
        case rub::kCache:
        case rub::kImprime:
        case rub::kNom:
        case rub::kObligatoire:
            return k - 1;
        default:
            return -1;
        }
    }
    // Writing numbers only (see MayHoldTexts).
    CValueSeries& Series(int index) { return m_series[static_cast<size_t>(index)]; }
    const CValueSeries& Series(int index) const { return m_series[static_cast<size_t>(index)]; }
    // The field record whose calculation computes series `index` (null
    // without an item).
    CRubField* FieldOf(int index) const;

    // Reads a field of this item with the item's read mode (a normal or
    // carrying read becomes the mode that suits the item's kind and
    // sub-field); code 1 and an empty value for a sub-field the item does not
    // use, -1 for a code that holds no number. With negate, the Valeur of a
    // "Négatif" allowance is given with the other sign.
    int GetValue(Fract64& out, rub::FieldId fieldId, int period, int mode, bool negate) const;
    // The period whose entry a carrying read of sub-field k (1 to 5) for
    // the period takes: the period's own, or for a field that holds from
    // month to month the last one before it; -1 when the read takes the
    // year's value or nothing.
    int EnteredPeriodRead(int k, int period) const;
    // Whether an entry of sub-field k (1 to 5) holds for the months after
    // it that have none of their own.
    bool CarriesEntries(int k) const;
    // The stored text of a field (codes 1 to 9).
    int GetText(std::string& out, rub::FieldId fieldId, int period, int mode) const;
    // Writes a field: 1 when a stored value changed.
    int SetValue(const Fract64& value, rub::FieldId fieldId, int period, int mode);
    // 0 as well when the field id names another item.
    int SetText(std::string_view text, rub::FieldId fieldId, int period, int mode);

    // Copies the nine series (CValueSeries::CopyFrom).
    void CopyFrom(const CRubValue& other, bool inputsOnly);
    // A change of changedField makes the period's computed values stale: the
    // five sub-fields unless the item is "Fixée", the conditions always. With
    // the value set, only the calculations that read the changed field.
    void InvalidatePeriod(int period, rub::FieldId changedField, const CValueSet* set = nullptr);
    // Makes stale the sub-fields a model update reaches
    // (CRubrique::IsReachedByUpdate).
    void InvalidateUpdated(int period);
    // Computes the stale sub-fields of the period when the item's kind is in
    // kindMask (bit CValueSet::kCalcSkipSourced: fields taken over from an
    // older document only count as computed), with the evaluation option
    // (the sex); partial computes only what a model update reaches. Answers a
    // CalcOutcome (a failure: an input not computed yet).
    int Calculate(int period, int kindMask, CValueSet* set, int option, bool partial);
    enum CalcOutcome : int {
        kOutcomeFailedAfterEvaluating = -2,  // some evaluations failed, others succeeded
        kOutcomeFailed = -1,                 // an evaluation failed, none succeeded
        kOutcomeNothing = 0,                 // nothing was evaluated
        kOutcomeEvaluated = 1,
    };
    static bool OutcomeFailed(int outcome) { return outcome < 0; }
    static bool OutcomeEvaluated(int outcome)
    {
        return outcome == kOutcomeEvaluated || outcome == kOutcomeFailedAfterEvaluating;
    }
    // The name of an outcome for logs and test failures ("evaluated (1)").
    static std::string CalcOutcomeName(int outcome);
    // Takes the entered or global values that the other set (the company or
    // the group) holds for the item into this object's computed values of the
    // period.
    void TakeOver(const CValueSet& from, int period);
    // Clears every series of the period when the item's kind is in kindMask.
    void ClearSalaryPeriod(int period, int kindMask);
    // 1 when the series of sub-field 1 to 5 had data: frees it.
    int DeleteFieldData(rub::FieldId fieldId);
    // -1 when the id names another item or no sub-field 1 to 5, else the
    // series' IsUpToDate.
    int IsUpToDate(rub::FieldId fieldId, int period) const;

    // Whether a series holds a value block.
    bool HoldsData() const;
    // Whether a series may hold a text: once a write may have stored one, the
    // object says so for good. Saving a document looks for texts only in
    // these objects, so every write that can store a text goes through the
    // object (a caller that writes into a series itself writes numbers).
    bool MayHoldTexts() const { return m_texts; }
    void CollectTexts(CStringPoolSaveScope& scope) const;

    // Asks the memory for the object, or for the blocks of the series a file
    // holds, ahead of writing it (CDataBlock::Prefetch).
    void Prefetch() const { PrefetchBytes(this, sizeof(CRubValue)); }
    void PrefetchStoredBlocks() const
    {
        for (int i = 0; i < kStoredSeries; ++i)
            m_series[size_t(i)].PrefetchBlock();
    }

    // Chunk "FVAL" version 7 (and older versions on reading).
    void Serialize(CChunkArchive& ar, bool notCompany);

private:
    // The mode a read of a number of sub-field k, or of a text, is made in:
    // a normal or carrying read becomes the mode that suits the item.
    int NumberReadMode(int k, int mode) const;
    int TextReadMode(int mode) const;
    // The series a file holds: Valeur to E.Quantité.
    static constexpr int kStoredSeries = 5;
    // Whether the item uses the series (one it does not use is stored empty).
    bool IsSeriesStored(int index) const;
    // Writing the whole chunk at once where it fits in the archive's block.
    bool StoreAtOnce(CChunkArchive& ar);
    bool IsOtherItem(rub::FieldId fieldId) const;
    // After a write into the series that may have stored a text.
    void NoteTextsOf(const CValueSeries& series) { m_texts = m_texts || series.MayHoldTexts(); }

    CRubrique* m_item;
    bool m_texts = false;
    std::array<CValueSeries, kSeriesCount> m_series;
};
