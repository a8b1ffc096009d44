#include "duzazore/core/CValueSeries.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "duzazore/core/ByteOrder.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CRubField.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"

namespace {

constexpr int kSlotCount = CDataBlock::kMaxSlot + 1;  // 55: periods -1 to 53

// The item number and sub-field code of a field id, which is what a
// calculation's dependency on a changed field is tested on.
constexpr uint32_t kFieldMask = 0xFFFFF;

// A field whose value is taken over from a field of an older record
// database when an older document was converted.
bool IsTakenOver(const CRubField* field)
{
    return field != nullptr && (field->sourceSet != 0 || field->sourceRow != 0);
}

// Old documents stored deductions with the other sign, except for the fields
// taken over from rows 139 and 140 of the old employee data (set 1; set 250
// marks the same rows).
bool KeepsOldSign(const CRubField* field)
{
    if (field == nullptr)
        return false;
    const bool employeeData = field->sourceSet == 1 || field->sourceSet == 250;
    return employeeData && (field->sourceRow == 139 || field->sourceRow == 140);
}

// Version 1 kept a fixed state for slots without any computed value: they
// count as computed.
void FixVersion1State(CDataBlock::Item& item, int version)
{
    if (version < 2 && item.state > 1 && CDataBlock::IsEmpty(item.computed) && item.computedText.IsEmpty())
        item.state = 1;
}

// The bytes of a chunk header, as the archive writes them.
constexpr void PutHeaderAt(uint8_t* p, uint32_t tag, uint16_t size, uint16_t version)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(tag >> (8 * i));
    p[4] = uint8_t(size);
    p[5] = uint8_t(size >> 8);
    p[6] = uint8_t(version);
    p[7] = uint8_t(version >> 8);
}

void PutHeader(std::vector<uint8_t>& bytes, uint32_t tag, uint16_t size, uint16_t version)
{
    bytes.resize(bytes.size() + CChunkArchive::kHeaderSize);
    PutHeaderAt(bytes.data() + bytes.size() - CChunkArchive::kHeaderSize, tag, size, version);
}

// A series without data as Serialize writes it, end header included: "1VAL"
// version 7 holding "DATA" version 1 with the absent flag 1.
constexpr std::array<uint8_t, 4 * CChunkArchive::kHeaderSize + 1> kAbsent = [] {
    std::array<uint8_t, 4 * CChunkArchive::kHeaderSize + 1> bytes{};
    const auto series = uint32_t(CChunkArchive::MakeTag("1VAL"));
    const auto data = uint32_t(CChunkArchive::MakeTag("DATA"));
    PutHeaderAt(bytes.data(), series, 0, 7);
    PutHeaderAt(bytes.data() + 8, data, 1, 1);
    bytes[16] = 1;
    PutHeaderAt(bytes.data() + 17, ~data, 0, 1);
    PutHeaderAt(bytes.data() + 25, ~series, 0, 7);
    return bytes;
}();

// The length of an absent series up to the tag of its end header.
constexpr int kAbsentUpToEndTag = 29;

// A slot as stored: state (1 byte), computed and entered value (8 bytes each,
// high word first), computed and entered text index (2 bytes each).
constexpr int kSlotSize = 21;

// A series with slots as this version writes it, around its slots: the start
// headers of "1VAL", "DATA" (and its absent flag 0) and "XDAT" (whose size
// is left out) up to the slot count, and the end headers up to the tag of
// the last.
struct FilledFrame {
    static constexpr int kSizeAt = 21;   // the size of "XDAT"
    static constexpr int kCountAt = 25;  // the slot count
    static constexpr int kSlotsAt = 27;
    static constexpr int kTailLength = 20;  // end headers of XDAT and DATA, tag of 1VAL's
    std::vector<uint8_t> head;              // bytes 0 to kCountAt
    std::vector<uint8_t> tail;

    FilledFrame()
    {
        const uint32_t series = uint32_t(CChunkArchive::MakeTag("1VAL"));
        const uint32_t data = uint32_t(CChunkArchive::MakeTag("DATA"));
        const uint32_t slots = uint32_t(CChunkArchive::MakeTag("XDAT"));
        PutHeader(head, series, 0, 7);
        PutHeader(head, data, 1, 1);
        head.push_back(0);
        PutHeader(head, slots, 0, 3);
        PutHeader(tail, ~slots, 0, 3);
        PutHeader(tail, ~data, 0, 1);
        PutHeader(tail, ~series, 0, 7);
        tail.resize(kTailLength);
    }
    // The archive's bytes hold such a series of last slot `last`: its length
    // up to the tag of its end header, or 0.
    int Length(const uint8_t* p, int last) const
    {
        if (last < 0 || last > CDataBlock::kMaxSlot)
            return 0;
        const int slotBytes = (last + 1) * kSlotSize;
        if (LittleEndian16(p + kSizeAt) != 2 + slotBytes)
            return 0;
        if (std::memcmp(p, head.data(), kSizeAt) != 0 ||
            std::memcmp(p + kSizeAt + 2, head.data() + kSizeAt + 2, kCountAt - kSizeAt - 2) != 0)
            return 0;
        return kSlotsAt + slotBytes + kTailLength;
    }
};

}  // namespace

bool CValueSeries::HasCalculation(const CRubField* field)
{
    return field != nullptr && !field->calcul.IsEmpty();
}

CDataBlock& CValueSeries::Block()
{
    if (!m_block)
        m_block = std::make_unique<CDataBlock>();
    return *m_block;
}

int CValueSeries::SetValue(const Fract64& value, int period, int mode)
{
    if (!m_block && CDataBlock::IsEmpty(value))
        return 0;
    if (!Block().Cover(period))
        return 0;
    return m_block->SetValue(period, value, mode);
}

int CValueSeries::SetText(std::string_view text, int period, int mode)
{
    const CStringRef ref = CStringPool::Get().Intern(text);
    if (!m_block && ref.IsEmpty())
        return 0;
    if (!Block().Cover(period))
        return 0;
    return m_block->SetText(period, ref, mode);
}

int CValueSeries::GetValue(Fract64& out, int period, int mode) const
{
    out = Fract64::NaN();
    if (!m_block)
        return CDataBlock::kResultGlobal;
    return m_block->GetValue(out, period, mode);
}

int CValueSeries::GetText(std::string& out, int period, int mode) const
{
    out.clear();
    if (!m_block)
        return CDataBlock::kResultGlobal;
    CStringRef ref;
    const int code = m_block->GetText(ref, period, mode);
    out = CStringPool::Get().Text(ref);
    if (out.size() == 1 && out[0] == '\x0F')
        out.clear();
    return code;
}

void CValueSeries::SetState(int period, int s)
{
    if (!Block().Cover(period))
        return;
    int16_t& state = m_block->Slot(period + 1).state;
    if (s >= 5 && state > 0)
        return;
    state = s > 0 ? 1 : 0;
}

int CValueSeries::IsUpToDate(const CRubField* field, int period) const
{
    if (!HasCalculation(field))
        return 1;
    const int slot = period + 1;
    return m_block && m_block->HasSlot(slot) && m_block->Slot(slot).state != 0 ? 1 : 0;
}

void CValueSeries::Invalidate(CRubField* field, int period, uint32_t changedField, const CValueSet* set,
                              bool force)
{
    if (!m_block)
        return;
    const int slot = period + 1;
    if (!force && m_block->HasSlot(slot) && m_block->Slot(slot).state >= 2)
        return;
    if (!m_block->Cover(period))
        return;
    CDataBlock::Item& item = m_block->Slot(slot);
    if (HasCalculation(field)) {
        if (set != nullptr && !field->calcul.DependsOn(int32_t(changedField), set->GetTable(), kFieldMask)) {
            return;
        }
        item.state = 0;
    } else if (changedField == 0) {
        item.computed = Fract64::NaN(2);
        item.computedText = {};
        item.state = 1;
    }
}

int CValueSeries::Calculate(CRubField* field, int period, CValueSet* set, int option, bool round, bool negate,
                            bool skipSourced)
{
    if (skipSourced && IsTakenOver(field)) {
        SetState(period, 1);
        return 0;
    }
    if (field != nullptr) {
        const int result =
            field->calcul.EvaluateIntoSeries(period, set, this, nullptr, option, round, negate, 0, false);
        if (result < 0)
            return result;
    }
    SetState(period, 1);
    return 1;
}

int CValueSeries::CalculateIfNeeded(CRubField* field, int period, CValueSet* set, int option, bool round,
                                    bool negate, bool skipSourced)
{
    const int slot = period + 1;
    if (m_block && m_block->HasSlot(slot) && m_block->Slot(slot).state != 0)
        return 0;
    if (HasCalculation(field))
        return Calculate(field, period, set, option, round, negate, skipSourced);
    if (m_block && m_block->HasSlot(slot)) {
        m_block->Slot(slot).computed = Fract64::NaN();
        m_block->Slot(slot).computedText = {};
    }
    return 0;
}

void CValueSeries::ClearPeriod(int period)
{
    if (m_block && m_block->HasSlot(period + 1))
        m_block->Slot(period + 1) = CDataBlock::Item();
}

int CValueSeries::DeleteData()
{
    if (!m_block)
        return 0;
    m_block.reset();
    return 1;
}

void CValueSeries::CopyFrom(const CValueSeries& other, bool inputsOnly)
{
    if (!other.m_block || &other == this)
        return;
    const CDataBlock& source = *other.m_block;
    CDataBlock& target = Block();
    if (target.LastSlot() < source.LastSlot())
        target.Resize(source.LastSlot());
    if (source.MayHoldTexts())
        target.NoteTexts();
    for (int slot = 0; slot <= source.LastSlot(); ++slot) {
        const CDataBlock::Item& from = source.Slot(slot);
        CDataBlock::Item& to = target.Slot(slot);
        to.entered = from.entered;
        to.enteredText = from.enteredText;
        if (!inputsOnly) {
            to.computed = from.computed;
            to.computedText = from.computedText;
            to.state = from.state;
        }
    }
}

void CValueSeries::NegateAll(const CRubField* field)
{
    if (!m_block || KeepsOldSign(field))
        return;
    for (int slot = 0; slot <= m_block->LastSlot(); ++slot) {
        CDataBlock::Item& item = m_block->Slot(slot);
        if (!CDataBlock::IsEmpty(item.computed))
            item.computed = -item.computed;
        if (!CDataBlock::IsEmpty(item.entered))
            item.entered = -item.entered;
    }
}

int CValueSeries::GetLastEnteredPeriod(int upTo) const
{
    if (!m_block)
        return -1;
    for (int slot = std::min(m_block->LastSlot(), upTo + 1); slot >= 1; --slot) {
        const CDataBlock::Item& item = m_block->Slot(slot);
        if (!CDataBlock::IsEmpty(item.entered) || !item.enteredText.IsEmpty())
            return slot - 1;
    }
    return -1;
}

void CValueSeries::CollectTexts(CStringPoolSaveScope& scope) const
{
    if (!MayHoldTexts())
        return;
    for (int slot = 0; slot <= m_block->LastSlot(); ++slot) {
        scope.Use(m_block->Slot(slot).computedText);
        scope.Use(m_block->Slot(slot).enteredText);
    }
}

const std::vector<uint8_t>& CValueSeries::AbsentChunk()
{
    static const std::vector<uint8_t> bytes(kAbsent.begin(), kAbsent.end());
    return bytes;
}

bool CValueSeries::TakeFourAbsent(CChunkArchive& ar)
{
    static const std::vector<uint8_t> kRun = [] {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 4; ++i)
            bytes.insert(bytes.end(), AbsentChunk().begin(), AbsentChunk().end());
        return bytes;
    }();
    return ar.TakeKnownChunk(kRun.data(), int(AbsentChunk().size()) * 3 + kAbsentUpToEndTag);
}

void CValueSeries::Serialize(CChunkArchive& ar, bool keep)
{
    // Most series of a document hold nothing, and those that hold values
    // are framed the same way: read in one step.
    if (!ar.IsStoring() && ReadAtOnce(ar)) {
        if (!keep)
            DeleteData();
        return;
    }
    ar.BeginChunk("1VAL", 7);
    if (ar.IsStoring()) {
        if (!keep)
            DeleteData();
        SerializeData(ar);
    } else {
        const int version = ar.GetChunkVersion();
        if (version >= 7) {
            SerializeData(ar);
            if (!keep)
                DeleteData();
        } else if (version >= 1) {
            ReadOldVersion(ar, version);
        }
    }
    ar.EndChunk();
}

int CValueSeries::StoredLength() const
{
    // "1VAL" and "DATA" with its absent flag, and for a block "XDAT" with the
    // last slot's index and the slots.
    constexpr int kHeader = CChunkArchive::kHeaderSize;
    const int frame = 4 * kHeader + 1;
    return m_block ? frame + 2 * kHeader + 2 + (m_block->LastSlot() + 1) * kSlotSize : frame;
}

void CValueSeries::Store(CChunkArchive::Run& run) const
{
    if (!m_block) {
        run.Chunks(kAbsent.data(), int(kAbsent.size()));
        return;
    }
    constexpr int32_t kSeries = CChunkArchive::MakeTag("1VAL");
    constexpr int32_t kData = CChunkArchive::MakeTag("DATA");
    constexpr int32_t kSlots = CChunkArchive::MakeTag("XDAT");
    run.BeginChunk(kSeries, 7);
    run.BeginChunk(kData, 1);
    const int last = m_block->LastSlot();
    run.Byte(last >= 0 ? 0 : 1);
    run.BeginChunk(kSlots, 3);
    run.Word(uint16_t(last));
    const CStringPool& pool = CStringPool::Get();
    bool unsaved = false;
    const CDataBlock::Item* items = &m_block->Slot(0);
    uint8_t* p = run.Bytes((last + 1) * kSlotSize);
    for (int slot = 0; slot <= last; ++slot, p += kSlotSize) {
        const CDataBlock::Item& item = items[slot];
        p[0] = uint8_t(item.state);
        PutLittleEndian32(p + 1, item.computed.High());
        PutLittleEndian32(p + 5, item.computed.Low());
        PutLittleEndian32(p + 9, item.entered.High());
        PutLittleEndian32(p + 13, item.entered.Low());
        uint16_t computedText = 0;
        uint16_t enteredText = 0;
        unsaved |= !pool.SavedIndex(item.computedText, computedText);
        unsaved |= !pool.SavedIndex(item.enteredText, enteredText);
        PutLittleEndian16(p + 17, computedText);
        PutLittleEndian16(p + 19, enteredText);
    }
    if (unsaved)
        CStringPool::Get().ReportUnsavedText();
    run.EndChunk(kSlots, 3);
    run.EndChunk(kData, 1);
    run.EndChunk(kSeries, 7);
}

bool CValueSeries::ReadAtOnce(CChunkArchive& ar)
{
    static const FilledFrame kFrame;
    // The absent flag tells the two forms apart.
    constexpr int kAbsentFlagAt = 16;
    const uint8_t* p = ar.PeekChunks(kAbsentUpToEndTag);
    if (p == nullptr)
        return false;
    if (p[kAbsentFlagAt] == 1) {
        if (std::memcmp(p, AbsentChunk().data(), kAbsentUpToEndTag) != 0)
            return false;
        ar.TakeChunks(kAbsentUpToEndTag);
        m_block.reset();
        return true;
    }
    const int last = int16_t(LittleEndian16(p + FilledFrame::kCountAt));
    const int length = kFrame.Length(p, last);
    if (length == 0 || ar.PeekChunks(length) == nullptr ||
        std::memcmp(p + length - FilledFrame::kTailLength, kFrame.tail.data(), FilledFrame::kTailLength) != 0)
        return false;
    ar.TakeChunks(length);
    m_block = std::make_unique<CDataBlock>();
    m_block->ResizeToFill(last);
    DecodeSlots(ar, p + FilledFrame::kSlotsAt, last, 3);
    return true;
}

void CValueSeries::SerializeData(CChunkArchive& ar)
{
    ar.BeginChunk("DATA", 1);
    // A block without slots is stored as absent, so that the slot count
    // written below is never negative.
    int32_t absent = 0;
    ar.XferIntAsByteValue(absent, m_block && m_block->LastSlot() >= 0 ? 0 : 1);
    if (!ar.IsStoring()) {
        if (ar.Check(absent == 0 || absent == 1) && absent == 0) {
            m_block = std::make_unique<CDataBlock>();
        } else {
            m_block.reset();
        }
    }
    if (m_block)
        SerializeSlots(ar);
    if (!ar.IsStoring() && m_block && m_block->LastSlot() < 0)
        m_block.reset();
    ar.EndChunk();
}

void CValueSeries::SerializeSlots(CChunkArchive& ar)
{
    CStringPool& pool = CStringPool::Get();
    ar.BeginChunk("XDAT", 3);
    if (ar.IsStoring()) {
        int16_t last = 0;
        ar.XferShortValue(last, static_cast<int16_t>(m_block->LastSlot()));
        for (int slot = 0; slot <= last; ++slot) {
            CDataBlock::Item& item = m_block->Slot(slot);
            int16_t state = item.state;
            ar.XferShortAsByte(state);
            ar.XferFract64(item.computed);
            ar.XferFract64(item.entered);
            for (CStringRef ref : {item.computedText, item.enteredText}) {
                uint16_t index = 0;
                // A text the save scope did not collect cannot be written; the
                // scope reports the failed save.
                if (!pool.SavedIndex(ref, index))
                    pool.ReportUnsavedText();
                ar.XferWord(index);
            }
        }
    } else {
        const int version = ar.GetChunkVersion();
        // A missing count reads as -1: no slot.
        int16_t stored = -1;
        ar.XferShortValue(stored, -1);
        if (stored > CDataBlock::kMaxSlot)
            ar.SetUnbounded();
        m_block->Resize(stored);
        if (!ReadSlotsAtOnce(ar, stored, version))
            ReadSlots(ar, stored, version);
    }
    ar.EndChunk();
}

bool CValueSeries::ReadSlotsAtOnce(CChunkArchive& ar, int16_t last, int version)
{
    if (last < 0 || last > CDataBlock::kMaxSlot)
        return false;
    const uint8_t* p = ar.TakeInPiece((last + 1) * kSlotSize);
    if (p == nullptr)
        return false;
    DecodeSlots(ar, p, last, version);
    return true;
}

void CValueSeries::DecodeSlots(CChunkArchive& ar, const uint8_t* p, int last, int version)
{
    CStringPool& pool = CStringPool::Get();
    CDataBlock::Item* items = &m_block->Slot(0);
    for (int i = 0; i <= last; ++i, p += kSlotSize) {
        CDataBlock::Item& item = items[i];
        item.state = int16_t(int8_t(p[0]));
        item.computed = Fract64::FromWords(LittleEndian32(p + 5), LittleEndian32(p + 1));
        item.entered = Fract64::FromWords(LittleEndian32(p + 13), LittleEndian32(p + 9));
        item.computedText = {};
        item.enteredText = {};
        // Most slots hold no text. After a bad index the archive reads nothing
        // more: the entered text then reads as none, as a read value by value
        // would give.
        const uint16_t computedText = LittleEndian16(p + 17);
        const uint16_t enteredText = LittleEndian16(p + 19);
        const bool translated = (computedText | enteredText) == 0 ||
                                (ar.Check(pool.TranslateLoaded(computedText, item.computedText)) &&
                                 ar.Check(pool.TranslateLoaded(enteredText, item.enteredText)));
        if ((computedText | enteredText) != 0)
            m_block->NoteTexts();
        FixVersion1State(item, version);
        if (!translated) {
            // The slots not read are new items, as a block filled value by value has them.
            std::fill(items + i + 1, items + last + 1, CDataBlock::Item());
            break;
        }
    }
}

void CValueSeries::ReadSlots(CChunkArchive& ar, int16_t stored, int version)
{
    CStringPool& pool = CStringPool::Get();
    for (int i = 0; i <= stored && ar.GetError() == CChunkArchive::kErrNone; ++i) {
        CDataBlock::Item& item = m_block->Slot(std::min(i, CDataBlock::kMaxSlot));
        int16_t state = 0;
        ar.XferShortAsByte(state);
        item.state = state;
        ar.XferFract64(item.computed);
        ar.XferFract64(item.entered);
        for (CStringRef* ref : {&item.computedText, &item.enteredText}) {
            uint16_t index = 0;
            ar.XferWord(index);
            ar.Check(pool.TranslateLoaded(index, *ref));
            if (index != 0)
                m_block->NoteTexts();
        }
        FixVersion1State(item, version);
    }
}

void CValueSeries::ReadOldVersion(CChunkArchive& ar, int version)
{
    int16_t values = kSlotCount;
    int16_t texts = kSlotCount;
    int16_t states = kSlotCount;
    if (version >= 2) {
        ar.XferShortAsByte(values);
        texts = values;
        if (version >= 3)
            ar.XferShortAsByte(texts);
        states = std::max(values, texts);
        if (version >= 6)
            ar.XferShortAsByte(states);
    }
    if (!ar.Check(values >= 0 && texts >= 0 && states >= 0))
        return;

    // Elements beyond period 53 have no place in the data model: dropped.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::max<int>(values, states)) * 8);
    auto readFract64s = [&](std::vector<Fract64>& out) {
        int16_t length = 0;
        ar.XferBuffer(buffer.data(), length, values * 8);
        out.clear();
        for (int e = 0; e + 1 <= length / 8; ++e) {
            const uint8_t* p = buffer.data() + e * 8;
            out.push_back(Fract64::FromWords(LittleEndian32(p), LittleEndian32(p + 4)));
        }
    };
    std::vector<Fract64> computed;
    std::vector<Fract64> entered;
    readFract64s(computed);
    readFract64s(entered);
    for (int e = static_cast<int>(computed.size()) - 1; e >= 0; --e) {
        SetValue(computed[static_cast<size_t>(e)], e - 1, CDataBlock::kComputed);
    }
    for (int e = static_cast<int>(entered.size()) - 1; e >= 0; --e) {
        SetValue(entered[static_cast<size_t>(e)], e - 1, CDataBlock::kEntered);
    }

    std::vector<int32_t> stateList;
    if (version != 4) {
        int16_t length = 0;
        ar.XferBuffer(buffer.data(), length, states * 4);
        // Versions before 6 stored states that later versions do not trust.
        if (version >= 6) {
            for (int e = 0; e + 1 <= length / 4; ++e) {
                stateList.push_back(static_cast<int32_t>(LittleEndian32(buffer.data() + e * 4)));
            }
        }
    }

    std::vector<std::string> textPairs(static_cast<size_t>(texts) * 2);
    for (int e = texts - 1; e >= 0; --e) {
        ar.XferString(textPairs[static_cast<size_t>(e) * 2]);
        ar.XferString(textPairs[static_cast<size_t>(e) * 2 + 1]);
    }
    for (int e = texts - 1; e >= 0; --e) {
        SetText(textPairs[static_cast<size_t>(e) * 2], e - 1, CDataBlock::kComputed);
        SetText(textPairs[static_cast<size_t>(e) * 2 + 1], e - 1, CDataBlock::kEntered);
    }

    for (size_t e = 0; e < stateList.size(); ++e) {
        const int s = stateList[e];
        const int slot = static_cast<int>(e);
        if (s == 0 || !m_block || !m_block->HasSlot(slot))
            continue;
        int16_t& state = m_block->Slot(slot).state;
        if (s >= 5 && state > 0)
            continue;
        state = s > 0 ? 1 : 0;
    }
}
