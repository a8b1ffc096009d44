/*
 * Reads, writes, invalidates and stores the values one salary item has for one owner. A field id
 * is first reduced to its sub-field code, the code picks one of the series, and the item's kind
 * and modes decide in which mode that series is read. The item is counted while the object is
 * bound to it, so it has to outlive the object unless Forget or Rebind is called first. Writes
 * that may bring in a text also update m_texts, which CollectTexts relies on. Serialize tries a
 * short path for empty or storable objects before the general one, which also converts older chunk
 * versions.
 */
#include "duzazore/core/CRubValue.h"

#include <cstring>
#include <vector>

#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/SpecialFields.h"

namespace {

using namespace rub;

// The item whose Valeur an old version stored with a meaning that later
// versions dropped.
constexpr const char* kDroppedValeurIdent = "VGOXNKNP";

// Unit code of a quantity given in percent.
constexpr int16_t kUnitPercent = 2;

// A calculation that begins with the comment keyword immediately followed by
// '#' asks for the normal read mode.
bool AsksNormalRead(const CRubrique& item, int k)
{
    const CRubField* field = item.GetField(k);
    if (field == nullptr)
        return false;
    const std::string& text = field->calcul.GetText();
    // The size test comes first because three bytes are read. The casts matter where char is
    // signed: a byte above 0x7F would turn negative and could not equal an unsigned code.
    return text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0x02 &&
           static_cast<unsigned char>(text[1]) == kKwComment && text[2] == '#';
}

// The values of an item that has none, as this program writes them, up to
// the tag of the end header: "FVAL" version 7 holding five absent series.
std::vector<uint8_t> EmptyValueBytes()
{
    const uint32_t tag = uint32_t(CChunkArchive::MakeTag("FVAL"));
    std::vector<uint8_t> bytes;
    // Writes the low byte first whatever the machine's byte order, so the result can be compared
    // with archive bytes: 7 << 16 gives 00 00 07 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    };
    put32(tag);
    put32(7u << 16);  // size 0, version 7
    for (int i = 0; i < 5; ++i) {
        const std::vector<uint8_t>& series = CValueSeries::AbsentChunk();
        bytes.insert(bytes.end(), series.begin(), series.end());
    }
    // The end header carries the complement of the start tag.
    put32(~tag);
    return bytes;
}

}  // namespace

CRubValue::CRubValue(CRubrique* item)
    : m_item(item)
{
    if (m_item != nullptr)
        m_item->AddValueRef();
}

CRubValue::~CRubValue()
{
    if (m_item != nullptr)
        m_item->ReleaseValueRef();
}

void CRubValue::Rebind(CRubrique* item)
{
    // The old item is released before the new one is counted, so rebinding to the same item ends
    // with an unchanged count. Null just detaches the object.
    if (m_item != nullptr)
        m_item->ReleaseValueRef();
    m_item = item;
    if (m_item != nullptr)
        m_item->AddValueRef();
}

void CRubValue::Forget()
{
    // The count is deliberately left alone. With the pointer null, the destructor and a later
    // Rebind skip the release too, so a deleted item is not touched.
    m_item = nullptr;
}

// Goes from series index to field record, the reverse of SeriesOfSubField, except that series 2
// and 4 of a data item lead to Valeur and E.Valeur. Its second values are thus computed by the
// same calculations as the first. Index 5 gives kCache and the following indexes the codes after
// it; the index is not range-checked.
CRubField* CRubValue::FieldOf(int index) const
{
    if (m_item == nullptr)
        return nullptr;
    const bool donnee = m_item->GetGenre() == kDonnee;
    switch (index) {
    case 0:
        return m_item->GetField(kValeur);
    case 1:
        return m_item->GetField(kDeterminant);
    case 2:
        return m_item->GetField(donnee ? kValeur : kQuantite);
    case 3:
        return m_item->GetField(kEValeur);
    case 4:
        return m_item->GetField(donnee ? kEValeur : kEQuantite);
    default:
        return m_item->GetField(kCache + index - 5);
    }
}

bool CRubValue::IsOtherItem(FieldId fieldId) const
{
    // Number 0 means no particular item and is accepted as this one. Without an item, any other
    // number counts as foreign.
    const uint16_t number = NumberOf(fieldId);
    return number != 0 && (m_item == nullptr || number != m_item->GetNumero());
}

int CRubValue::NumberReadMode(int k, int mode) const
{
    // The item is used without a null test, so callers check it beforehand.
    const uint32_t modes = m_item->GetModes();
    // The entry and exit dates typed for a month (a second season) hold for
    // the months after it; the employee's data still edit the year's dates.
    const int special = m_item->GetSpecialNumber();
    const bool carries =
        (modes & kModeReporte) != 0 || special == kSpecialEntryDate || special == kSpecialExitDate;

    // Only normal and carrying requests are adapted to the item; a positive mode is an explicit
    // choice and skips this block.
    if (mode <= 0) {
        if (AsksNormalRead(*m_item, k)) {
            mode = 0;
        } else {
            switch (m_item->GetGenre()) {
            case kDonnee:
                if (!carries)
                    mode = 0;
                break;
            case kIndemnite:
            case kDeduction:
                if (k == kValeur || k == kEValeur)
                    mode = CDataBlock::kNoGlobalOverride;
                break;
            case kBase:
                if (k == kValeur || k == kEValeur)
                    mode = 0;
                break;
            default:
                break;
            }
            if (k == kDeterminant)
                mode = 0;
            // A quantity carries only as a percentage of a carrying item. With kModeReporte set, a
            // Quantité in percent keeps the carrying request, while one in hours is read in mode
            // 0.
            if ((k == kQuantite || k == kEQuantite) &&
                !(m_item->GetUniteQuantite(k) == kUnitPercent && carries))
                mode = 0;
        }
    }
    // Comes last so that it also overrides the normal read a calculation asked for. Modes from 10
    // upwards are left as they are.
    if ((modes & kModeGlobalOnly) != 0 && mode < 10)
        mode = CDataBlock::kGlobalOnly;
    return mode;
}

int CRubValue::TextReadMode(int mode) const
{
    // Unlike numbers, texts get no exception for the entry and exit dates, and global-only
    // replaces every mode, including those from 10 upwards.
    const uint32_t modes = m_item->GetModes();
    if (mode < 0 && (modes & kModeReporte) == 0)
        mode = 0;
    if ((modes & kModeGlobalOnly) != 0)
        mode = CDataBlock::kGlobalOnly;
    return mode;
}

bool CRubValue::CarriesEntries(int k) const
{
    if (m_item == nullptr)
        return false;
    // Asks the read-mode rules themselves what becomes of a carrying request, so this answer
    // cannot drift from what GetValue and GetText do.
    const bool text = m_item->GetGenre() == kDonnee && (m_item->GetModes() & kModeAlpha) != 0;
    return (text ? TextReadMode(CDataBlock::kCarryForward) : NumberReadMode(k, CDataBlock::kCarryForward)) <
           0;
}

int CRubValue::EnteredPeriodRead(int k, int period) const
{
    const int index = SeriesOfSubField(k);
    if (m_item == nullptr || index < 0 || k < kValeur || k > kEValeur || !m_item->IsUsed(k) || period < 0 ||
        (m_item->GetModes() & kModeGlobalOnly) != 0)
        return -1;
    // If the last entry up to month 7 is in month 5, the answer is 5 for a sub-field that carries
    // and -1 for one that does not. An entry in month 7 itself is returned in both cases.
    const int last = m_series[static_cast<size_t>(index)].GetLastEnteredPeriod(period);
    // A read that does not carry takes the month's own entry only.
    return last == period || (last >= 0 && CarriesEntries(k)) ? last : -1;
}

int CRubValue::GetValue(Fract64& out, FieldId fieldId, int period, int mode, bool negate) const
{
    // Set before any return, so that every early exit hands back an empty value instead of the
    // caller's old one.
    out = Fract64::NaN();
    if (m_item == nullptr)
        return CDataBlock::kResultComputed;
    const int k = SubFieldOf(fieldId);
    mode = NumberReadMode(k, mode);

    int code;
    // The second value of a women/men item lies in the series a data item has no quantities for: 2
    // for Valeur, 4 for E.Valeur. Other sub-fields have no second value.
    if ((uint32_t(fieldId) & kSecondSex) != 0) {
        int first;
        int fallback;
        if (k == kValeur) {
            first = 2;
            fallback = 0;
        } else if (k == kEValeur) {
            first = 4;
            fallback = 3;
        } else {
            return CDataBlock::kResultInvalid;
        }
        code = m_series[static_cast<size_t>(first)].GetValue(out, period, mode);
        if (CDataBlock::IsEmpty(out)) {
            // With no second value, the first one serves for both sexes. It was not entered for
            // this sex, so an entered result is reported as computed.
            code = m_series[static_cast<size_t>(fallback)].GetValue(out, period, mode);
            if (code == CDataBlock::kResultEntered)
                code = CDataBlock::kResultComputed;
        }
    } else if (k >= kValeur && k <= kEValeur) {
        if (!m_item->IsUsed(k))
            return CDataBlock::kResultComputed;
        code = m_series[static_cast<size_t>(SeriesOfSubField(k))].GetValue(out, period, mode);
    } else if (k == kCache || k == kImprime) {
        code = m_series[static_cast<size_t>(SeriesOfSubField(k))].GetValue(out, period, mode);
    } else {
        return CDataBlock::kResultInvalid;
    }

    // The sign is turned only on the way out; the series keeps the stored sign. An entry of 100 is
    // returned as -100, and an empty value stays empty.
    if (negate && k == kValeur && m_item->GetGenre() == kIndemnite &&
        (m_item->GetModes2() & kMode2Negatif) != 0 && !CDataBlock::IsEmpty(out)) {
        out = -out;
    }
    return code;
}

int CRubValue::GetText(std::string& out, FieldId fieldId, int period, int mode) const
{
    out.clear();
    if (m_item == nullptr)
        return CDataBlock::kResultComputed;
    // Must follow the null test, since TextReadMode uses the item.
    mode = TextReadMode(mode);
    const int k = SubFieldOf(fieldId);
    const int index = SeriesOfSubField(k);
    if (index < 0)
        return CDataBlock::kResultInvalid;
    // Only sub-fields 1 to 5 can be unused by the item; the condition codes go straight to their
    // series.
    if (k <= kEValeur && !m_item->IsUsed(k))
        return CDataBlock::kResultComputed;
    return m_series[static_cast<size_t>(index)].GetText(out, period, mode);
}

int CRubValue::SetValue(const Fract64& value, FieldId fieldId, int period, int mode)
{
    // The item number in the id is not compared here, unlike in SetText, so the caller has to pick
    // the right object. Condition codes are refused with 0.
    const int k = SubFieldOf(fieldId);
    int index = -1;
    if ((uint32_t(fieldId) & kSecondSex) != 0 && k == kValeur) {
        index = 2;
    } else if ((uint32_t(fieldId) & kSecondSex) != 0 && k == kEValeur) {
        index = 4;
    } else if (k >= kValeur && k <= kEValeur) {
        index = SeriesOfSubField(k);
    }
    if (index < 0)
        return 0;
    return m_series[static_cast<size_t>(index)].SetValue(value, period, mode);
}

int CRubValue::SetText(std::string_view text, FieldId fieldId, int period, int mode)
{
    if (IsOtherItem(fieldId))
        return 0;
    const int k = SubFieldOf(fieldId);
    if (k < kValeur || k > kEValeur)
        return 0;
    CValueSeries& series = m_series[static_cast<size_t>(SeriesOfSubField(k))];
    const int changed = series.SetText(text, period, mode);
    // Has to follow the write, because it reads the series' state afterwards. Skipping it would
    // let CollectTexts pass over the new text.
    NoteTextsOf(series);
    return changed;
}

void CRubValue::CopyFrom(const CRubValue& other, bool inputsOnly)
{
    for (size_t i = 0; i < m_series.size(); ++i) {
        m_series[i].CopyFrom(other.m_series[i], inputsOnly);
        // The flag is only ever raised: copying from an object without texts does not lower it.
        NoteTextsOf(m_series[i]);
    }
}

void CRubValue::InvalidatePeriod(int period, FieldId changedField, const CValueSet* set)
{
    const bool fixed = m_item != nullptr && (m_item->GetModes() & kModeFixee) != 0;
    // A series without data has nothing to make stale: its record is not
    // looked up.
    for (size_t i = 0; i < m_series.size(); ++i) {
        // The last argument is false only for series 0 to 4 of a "Fixée" item; the conditions,
        // from index 5, always get true.
        if (m_series[i].HasData())
            m_series[i].Invalidate(FieldOf(int(i)), period, uint32_t(changedField), set, i >= 5 || !fixed);
    }
}

void CRubValue::InvalidateUpdated(int period)
{
    if (m_item == nullptr)
        return;
    for (int k = kValeur; k <= kEValeur; ++k) {
        if (m_item->IsReachedByUpdate(k)) {
            // FieldOf expects a series index, not the sub-field code k. No single field is behind
            // a model update, hence changed field 0 and no value set, and "Fixée" does not hold it
            // back.
            const int index = SeriesOfSubField(k);
            m_series[static_cast<size_t>(index)].Invalidate(FieldOf(index), period, 0, nullptr, true);
        }
    }
}

void CRubValue::ClearSalaryPeriod(int period, int kindMask)
{
    // Kinds are bits, so one mask can name several of them.
    if (m_item == nullptr || (m_item->GetGenre() & kindMask) == 0)
        return;
    for (CValueSeries& s : m_series)
        s.ClearPeriod(period);
}

int CRubValue::DeleteFieldData(FieldId fieldId)
{
    const int k = SubFieldOf(fieldId);
    if (k < kValeur || k > kEValeur)
        return 0;
    return m_series[static_cast<size_t>(SeriesOfSubField(k))].DeleteData();
}

int CRubValue::IsUpToDate(FieldId fieldId, int period) const
{
    const int k = SubFieldOf(fieldId);
    if (IsOtherItem(fieldId) || k < kValeur || k > kEValeur)
        return -1;
    const int index = SeriesOfSubField(k);
    return m_series[static_cast<size_t>(index)].IsUpToDate(FieldOf(index), period);
}

bool CRubValue::HoldsData() const
{
    for (const CValueSeries& s : m_series) {
        if (s.HasData())
            return true;
    }
    return false;
}

void CRubValue::CollectTexts(CStringPoolSaveScope& scope) const
{
    // The flag is never lowered, so while it is false no noted series has held a text and the
    // search can be skipped.
    if (!m_texts)
        return;
    for (const CValueSeries& s : m_series)
        s.CollectTexts(scope);
}

bool CRubValue::IsSeriesStored(int index) const
{
    // Without an item the modes are 0, so no series counts as stored and none is kept when saving.
    const uint32_t modes = m_item != nullptr ? m_item->GetModes() : 0;
    const bool sexes = (modes & kModeFemmeHomme) != 0;
    switch (index) {
    case 0:
        return (modes & kModeValeurUsed) != 0;
    case 1:
        return (modes & kModeDetermUsed) != 0;
    case 2:
        // For a women/men item this series holds the second Valeur, so it is stored even when the
        // item uses no quantity. The same holds for series 4 below.
        return (modes & kModeQuantUsed) != 0 || sexes;
    case 3:
        return (modes & kModeEValeurUsed) != 0;
    default:
        return (modes & kModeEQuantUsed) != 0 || sexes;
    }
}

bool CRubValue::StoreAtOnce(CChunkArchive& ar)
{
    // The series the item does not use are dropped, as Serialize drops them.
    int length = 2 * CChunkArchive::kHeaderSize;
    for (int i = 0; i < kStoredSeries; ++i) {
        CValueSeries& series = m_series[size_t(i)];
        // Dropping comes before measuring, so the length counts the series in its empty form. The
        // data are gone even when the run is then refused.
        if (series.HasData() && !IsSeriesStored(i))
            series.DeleteData();
        length += series.StoredLength();
    }
    CChunkArchive::Run run;
    // On refusal the caller writes the chunk through the general path instead.
    if (!ar.BeginRun(length, run))
        return false;
    constexpr int32_t kTag = CChunkArchive::MakeTag("FVAL");
    // Version 7 also stands in EmptyValueBytes and in Serialize; the three have to change
    // together, or the short paths and the general one would disagree.
    run.BeginChunk(kTag, 7);
    for (int i = 0; i < kStoredSeries; ++i)
        m_series[size_t(i)].Store(run);
    run.EndChunk(kTag, 7);
    ar.EndRun(run);
    return true;
}

void CRubValue::Serialize(CChunkArchive& ar, bool notCompany)
{
    // Most value objects of a document hold nothing: read in one step. The
    // current version converts nothing.
    static const std::vector<uint8_t> kEmpty = EmptyValueBytes();
    // The first series' absent flag (after the start headers of "FVAL",
    // "1VAL" and "DATA") tells most filled objects at a glance.
    constexpr size_t kFirstAbsentFlag = 24;
    const uint8_t* next = ar.IsStoring() ? nullptr : ar.PeekChunks(int(kEmpty.size()));
    // The single-byte test spares most filled objects the full comparison.
    if (next != nullptr && next[kFirstAbsentFlag] == 1 &&
        std::memcmp(next, kEmpty.data(), kEmpty.size()) == 0) {
        ar.TakeChunks(int(kEmpty.size()));
        // The object may hold data from before the load, so an empty chunk has to clear the stored
        // series as well.
        for (int i = 0; i <= 4; ++i)
            m_series[size_t(i)].DeleteData();
        return;
    }
    if (ar.IsStoring() && StoreAtOnce(ar))
        return;
    ar.BeginChunk("FVAL", 7);
    const int version = ar.GetChunkVersion();
    const bool loading = !ar.IsStoring();
    const uint32_t modes = m_item != nullptr ? m_item->GetModes() : 0;
    const int16_t genre = m_item != nullptr ? m_item->GetGenre() : 0;
    const bool keepValeur = IsSeriesStored(0);

    m_series[0].Serialize(ar, keepValeur);
    // Before version 5 the Valeur of a "Négatif" allowance was stored with the opposite sign, so
    // it is turned once on loading.
    if (loading && version < 5 && genre == kIndemnite && m_item != nullptr &&
        (m_item->GetModes2() & kMode2Negatif) != 0) {
        m_series[0].NegateAll(FieldOf(0));
    }
    // The four series after the first nearly always hold nothing.
    if (loading && CValueSeries::TakeFourAbsent(ar)) {
        for (int i = 1; i <= 4; ++i)
            m_series[size_t(i)].DeleteData();
    } else {
        for (int i = 1; i < kStoredSeries; ++i)
            m_series[size_t(i)].Serialize(ar, IsSeriesStored(i));
    }

    if (loading) {
        // Chunks before version 2 hold a second Valeur series after the others, and it replaces
        // the first.
        if (version < 2) {
            m_series[0].DeleteData();
            m_series[0].Serialize(ar, keepValeur);
        }
        // Older chunks also hold condition series. They are read in file order to move the archive
        // past them, though not kept: a version 3 chunk has one, a version 2 chunk three.
        if (version < 4)
            m_series[5].Serialize(ar, false);
        if (version < 3) {
            m_series[6].Serialize(ar, false);
            m_series[7].Serialize(ar, false);
        }
        // Before version 6, data items kept values for owners outside their scope.
        if (version < 6 && notCompany && genre == kDonnee && (modes & kModeEmployes) == 0) {
            for (int i = 0; i <= 4; ++i) {
                for (int p = -1; p <= 53; ++p)
                    m_series[static_cast<size_t>(i)].ClearPeriod(p);
            }
        }
        if (version < 7 && m_item != nullptr && m_item->GetIdent() == kDroppedValeurIdent) {
            for (int p = -1; p <= 53; ++p)
                m_series[0].ClearPeriod(p);
        }
        // Loading bypasses SetText, so texts that came from the file are noted here.
        for (const CValueSeries& series : m_series)
            NoteTextsOf(series);
    }
    ar.EndChunk();
}
