#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CDataBlock.h"
#include "gralm32/Fract64.h"

class CRubField;
class CStringPoolSaveScope;
class CValueSet;

// The values of one field of one salary item for one owner (employee, group
// or company), period by period (see CDataBlock). The data block is created
// by the first write that stores something, so a series that never got a
// value costs no block and reads as empty everywhere (result code 2).
class CValueSeries {
public:
    CValueSeries() = default;
    CValueSeries(const CValueSeries&) = delete;
    CValueSeries& operator=(const CValueSeries&) = delete;

    // The calls that compute or make stale take the field record whose
    // calculation computes the series (its value object knows it): a
    // document holds hundreds of thousands of series, and a pointer each
    // would make them twice as large.
    static bool HasCalculation(const CRubField* field);

    // Writes (modes of CDataBlock): 1 when a stored value changed, else 0.
    int SetValue(const Fract64& value, int period, int mode);
    int SetText(std::string_view text, int period, int mode);
    // Reads: out is emptied first; the result code of the read rule.
    int GetValue(Fract64& out, int period, int mode) const;
    int GetText(std::string& out, int period, int mode) const;

    // The period counts as computed (state 1) when s > 0, as to be computed
    // (state 0) when s <= 0; s >= 5 leaves a state already above 0 as it is.
    void SetState(int period, int s);
    // 1 when the period's computed value is current or the field has no
    // calculation, else 0.
    int IsUpToDate(const CRubField* field, int period) const;
    // A change of changedField (0: any) makes the period's computed value
    // stale; with a value set, only when the calculation reads that field. A
    // fixed state (2 and above) is kept unless forced. A field without
    // calculation only reacts to changedField 0: its computed value becomes
    // empty (NaN code 2) and counts as computed.
    void Invalidate(CRubField* field, int period, uint32_t changedField, const CValueSet* set, bool force);

    // Computes the period through the field's calculation for the value set
    // (option: the evaluation option of the calculation language; round: to
    // 0.05 allowed; negate: the result changes sign). With skipSourced, a
    // field taken over from an old-version source is only counted as
    // computed (0). A negative result (an input not computed yet) is returned
    // and leaves the state; otherwise the period counts as computed and 1 is
    // returned.
    int Calculate(CRubField* field, int period, CValueSet* set, int option, bool round, bool negate,
                  bool skipSourced);
    // 0 when the period is already computed; otherwise Calculate, or for a
    // field without calculation an empty computed value and text (0).
    int CalculateIfNeeded(CRubField* field, int period, CValueSet* set, int option, bool round, bool negate,
                          bool skipSourced);

    // The period's slot, if any, becomes a new item.
    void ClearPeriod(int period);
    // 1 when a block existed: frees it.
    int DeleteData();
    // Copies the other's entered values and texts, and unless inputsOnly its
    // computed values, texts and states, slot by slot.
    void CopyFrom(const CValueSeries& other, bool inputsOnly);
    // Negates every non-empty value (reading old files whose deductions were
    // stored with the other sign), except for the fields taken over from the
    // old records 139 and 140 of the employee data.
    void NegateAll(const CRubField* field);

    // The last period (0 to 53, at most upTo) with an entered value or
    // text, or -1.
    int GetLastEnteredPeriod(int upTo = CDataBlock::kMaxSlot - 1) const;

    bool HasData() const { return m_block != nullptr; }
    const CDataBlock* GetBlock() const { return m_block.get(); }
    void PrefetchBlock() const
    {
        if (m_block)
            m_block->Prefetch();
    }
    // Whether a slot may hold a text (CDataBlock::MayHoldTexts).
    bool MayHoldTexts() const { return m_block && m_block->MayHoldTexts(); }

    // Reports the texts the series refers to (saving a document).
    void CollectTexts(CStringPoolSaveScope& scope) const;

    // Chunk "1VAL" version 7, and versions 1 to 6 on reading. When keep is
    // false (the field is not in use) the series stores and reads back nothing.
    void Serialize(CChunkArchive& ar, bool keep);
    // Writing a kept series: the bytes Serialize stores, and those bytes in
    // a run of the archive.
    int StoredLength() const;
    void Store(CChunkArchive::Run& run) const;
    // A series without data as Serialize writes it, end header included
    // (its size 0: another chunk follows).
    static const std::vector<uint8_t>& AbsentChunk();
    // Reading: takes four series without data in one step when they come
    // next, each as Serialize writes it; otherwise takes nothing.
    static bool TakeFourAbsent(CChunkArchive& ar);

private:
    CDataBlock& Block();
    void SerializeData(CChunkArchive& ar);
    void SerializeSlots(CChunkArchive& ar);
    // Reading slots 0 to last: at once when they lie in the archive's
    // current piece (false when they do not, nothing read), else value by
    // value.
    bool ReadSlotsAtOnce(CChunkArchive& ar, int16_t last, int version);
    // Slots 0 to last from their stored bytes.
    void DecodeSlots(CChunkArchive& ar, const uint8_t* p, int last, int version);
    // Reading a series without data or with slots, as this version writes
    // it, in one step when it lies in the archive's current block (false,
    // nothing read, otherwise).
    bool ReadAtOnce(CChunkArchive& ar);
    void ReadSlots(CChunkArchive& ar, int16_t stored, int version);
    void ReadOldVersion(CChunkArchive& ar, int version);

    std::unique_ptr<CDataBlock> m_block;
};
