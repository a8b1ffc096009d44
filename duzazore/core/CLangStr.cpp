#include "duzazore/core/CLangStr.h"

#include <array>
#include <cstdint>
#include <utility>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/COldArchive.h"
#include "gralm32/TextFold.h"
#include "platform/StringTable.h"

namespace {

const std::string kNoText;

bool IsMark(const std::string& s)
{
    return s == CLangStr::kEmptyMark;
}

// A text whose eight slots are all empty, as this version writes it, up to
// the tag of its end header: "LSTR" version 3 holding the slots per row (8),
// the slot count (8) and eight empty strings.
constexpr std::array<uint8_t, 24> kEmptyTextBytes = [] {
    std::array<uint8_t, 24> bytes{};
    const auto tag = uint32_t(CChunkArchive::MakeTag("LSTR"));
    for (int i = 0; i < 4; ++i) {
        bytes[size_t(i)] = uint8_t(tag >> (8 * i));
        bytes[size_t(20 + i)] = uint8_t(~tag >> (8 * i));
    }
    bytes[4] = 12;  // the size of the data after the start header
    bytes[6] = 3;   // the version
    bytes[8] = CLangStr::kSlots;
    bytes[10] = CLangStr::kSlots;
    return bytes;
}();

// Holds a text that is not the marker.
bool IsRealText(const std::string& s)
{
    return !s.empty() && !IsMark(s);
}

// Upper case with accents kept (é to É); control codes stay as they are.
std::string UpperCase(std::string s)
{
    for (char& c : s)
        if (const char upper = mminmaj(c))
            c = upper;
    return s;
}

}  // namespace

CLangStr::CLangStr()
    : m_slots(kSlots)
{
}

int CLangStr::Resolve(int language)
{
    if (language < 0)
        language = LangGetCurrent();
    if (language < 0 || language >= kSlots)
        language = 0;
    return language;
}

char CLangStr::SlotLetter(int language)
{
    static const char kLetters[kSlots] = {'F', 'D', 'E', 'I', '4', '5', '6', '7'};
    return kLetters[Resolve(language)];
}

const std::string* CLangStr::Find(int row, int language) const
{
    if (row < 0 || row >= GetRowCount())
        return &kNoText;  // a missing row reads empty
    return &m_slots[size_t(row) * kSlots + size_t(Resolve(language))];
}

std::string& CLangStr::At(int row, int language)
{
    if (row >= GetRowCount())
        SetRowCount(row + 1);
    return m_slots[size_t(row) * kSlots + size_t(Resolve(language))];
}

std::string CLangStr::GetText(int row, int language, bool fallback) const
{
    const std::string* s = Find(row, language);
    if (fallback && s->empty()) {
        s = Find(row, -1);
        for (int l = 0; s->empty() && l < kSlots; ++l)
            s = Find(row, l);
    }
    return IsMark(*s) ? std::string() : *s;
}

void CLangStr::SetText(const std::string& text, int row, int language, bool keepEmpty)
{
    if (row < 0)
        return;  // no such row
    std::string& slot = At(row, language);
    if (text.empty() && !slot.empty() && !keepEmpty)
        slot = kEmptyMark;
    else
        slot = text;
}

void CLangStr::EmptyText(int row, int language)
{
    if (row >= 0 && row < GetRowCount())
        At(row, language).clear();
}

void CLangStr::EmptyRow(int row)
{
    for (int l = 0; l < kSlots; ++l)
        EmptyText(row, l);
}

void CLangStr::KeepCurrentOnly(int row)
{
    const int current = Resolve(-1);
    for (int l = 0; l < kSlots; ++l)
        if (l != current)
            EmptyText(row, l);
}

bool CLangStr::IsEmpty(int row, int language) const
{
    const std::string* s = Find(row, language);
    if (IsMark(*s))
        return true;
    if (!s->empty())
        return false;
    for (int l = 0; l < kSlots; ++l) {
        const std::string& first = *Find(row, l);
        if (!first.empty())
            return IsMark(first);
    }
    return true;
}

bool CLangStr::HasOwnText(int language) const
{
    return IsRealText(*Find(0, language));
}

bool CLangStr::HasTextWithFallback(int language) const
{
    return IsRealText(*Find(0, language)) || IsRealText(*Find(0, 0));
}

bool CLangStr::HasTextInCurrent(int row) const
{
    return !Find(row, -1)->empty();
}

const std::string& CLangStr::GetTextOrFirst(int language) const
{
    const std::string& s = *Find(0, language);
    return s.empty() ? *Find(0, 0) : s;
}

std::string& CLangStr::GetSlot(int language)
{
    return At(0, language);
}

const std::string& CLangStr::GetSlot(int language) const
{
    return *Find(0, language);
}

void CLangStr::LoadStringCurrent(uint32_t id)
{
    SetText(LangString(id), 0, -1, false);
}

void CLangStr::LoadString(uint32_t id, bool upper)
{
    if (GetRowCount() < 1)
        SetRowCount(1);
    const CLangState& state = CLangState::Instance();
    for (int l = 0; l < kSlots; ++l) {
        const CLangState::Module& module = state.GetModule(l);
        std::string text = module ? module->Get(int(id)) : std::string();
        if (upper)
            text = UpperCase(text);
        m_slots[size_t(l)] = std::move(text);
    }
}

bool CLangStr::Contains(const std::string& text) const
{
    for (int l = 0; l < kSlots; ++l)
        if (Find(0, l)->find(text) != std::string::npos)
            return true;
    return false;
}

bool CLangStr::IsEqual(const CLangStr& other) const
{
    for (int l = 0; l < kSlots; ++l)
        if (*Find(0, l) != *other.Find(0, l))
            return false;
    return true;
}

void CLangStr::SetRowCount(int n)
{
    m_slots.resize(size_t(n > 0 ? n : 0) * kSlots);
}

CLangStr CLangStr::GetRow(int row) const
{
    CLangStr result;
    for (int l = 0; l < kSlots; ++l)
        result.SetText(GetText(row, l, false), 0, l, true);
    return result;
}

void CLangStr::SetRow(int row, const CLangStr& source)
{
    for (int l = 0; l < kSlots; ++l)
        SetText(source.GetText(0, l, false), row, l, false);
}

std::string CLangStr::GetDumpText() const
{
    std::string out;
    for (int l = 0; l < kSlots; ++l) {
        const std::string& s = *Find(0, l);
        if (l == 0 || !s.empty()) {
            out += '{';
            out += SlotLetter(l);
            out += ':';
            out += s;
            out += '}';
        }
    }
    return out;
}

void CLangStr::Serialize(CChunkArchive& ar)
{
    // Most texts of an item table have no slot filled: read in one step.
    if (!ar.IsStoring() && ar.TakeKnownChunk(kEmptyTextBytes.data(), int(kEmptyTextBytes.size()))) {
        m_slots.resize(kSlots);
        for (std::string& slot : m_slots)
            slot.clear();
        return;
    }
    ar.BeginChunk("LSTR", 3);
    int32_t perRow = kSlots;
    ar.XferIntAsShortValue(perRow, kSlots);
    if (ar.IsStoring()) {
        ar.XferStringArray(m_slots);
    } else {
        // As many as now when the file lacks them (the reading empties them).
        // Read into the slots' own array, which keeps its memory.
        ar.XferStringArray(m_slots);
        const int version = ar.GetChunkVersion();
        AdoptStored(std::move(m_slots), perRow, version >= 0 && version < 3);
    }
    ar.EndChunk();
}

void CLangStr::SerializeOld(COldArchive& ar, bool singleLanguage)
{
    if (singleLanguage) {
        GetSlot(0) = ar.ReadString();
        return;
    }
    const int perRow = ar.ReadShort();
    // The class library's array: a 16-bit count, or 0xFFFF and a 32-bit one.
    uint32_t count = ar.ReadWord();
    if (count == 0xFFFF)
        count = ar.ReadDWord();
    std::vector<std::string> slots;
    // Every string takes at least one byte: a damaged count ends with the data.
    for (uint32_t i = 0; i < count && !ar.HasError(); ++i)
        slots.push_back(ar.ReadString());
    if (ar.HasError())
        return;  // damaged: the text stays as it was
    AdoptStored(std::move(slots), perRow, true);
}

void CLangStr::AdoptStored(std::vector<std::string> slots, int perRow, bool oldCopies)
{
    if (perRow > 0 && perRow != kSlots) {
        // Rows of another width: each stored row becomes a row of 8 slots,
        // padded with empty slots or cut after the eighth.
        std::vector<std::string> rows;
        const size_t width = size_t(perRow);
        rows.reserve((slots.size() + width - 1) / width * kSlots);
        for (size_t start = 0; start < slots.size(); start += width) {
            for (size_t l = 0; l < size_t(kSlots); ++l) {
                const size_t i = start + l;
                rows.push_back(l < width && i < slots.size() ? std::move(slots[i]) : std::string());
            }
        }
        slots = std::move(rows);
    }
    // A count of 0 or less cannot be widened: the strings are taken as stored,
    // in order. Every row is completed to 8 slots, and a text always keeps at
    // least its first row.
    if (slots.empty())
        slots.resize(kSlots);
    slots.resize((slots.size() + kSlots - 1) / kSlots * kSlots);
    m_slots = std::move(slots);

    if (oldCopies) {
        // Older files kept copies of French in slots 1 to 3 and other data in
        // slots 4 to 7.
        const std::string first = m_slots[0];
        if (!first.empty())
            for (int l = 1; l <= 3; ++l)
                if (m_slots[size_t(l)] == first)
                    m_slots[size_t(l)].clear();
        for (int l = 4; l < kSlots; ++l)
            if (IsRealText(m_slots[size_t(l)]))
                m_slots[size_t(l)].clear();
    }
}
