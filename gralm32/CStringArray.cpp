/*
 * Turns the stored block of a string array into a list of optional texts and back, and edits that
 * list in between. Parse replaces the whole list, or leaves it empty on failure; Serialize lays
 * the texts out afresh, so edits need not patch offsets. An element without text keeps its place
 * and differs from one with an empty text.
 */
#include "gralm32/CStringArray.h"

#include <cstring>

namespace {

constexpr uint16_t kNoText = 0xFFFF;

uint16_t WordAt(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void PutWord(std::string& out, uint16_t w)
{
    out.push_back(char(w & 0xFF));
    out.push_back(char(w >> 8));
}

}  // namespace

bool CStringArray::Parse(const uint8_t* block, size_t size)
{
    m_elements.clear();
    if (size < 2)
        return false;
    const int16_t count = int16_t(WordAt(block));
    if (count < 0 || count > kMaxElements || size < 2 + 2 * size_t(count))
        return false;
    // The first byte a text may use: behind the offset table, then behind the last terminator, so
    // texts cannot overlap or go backwards.
    size_t previousEnd = 2 + 2 * size_t(count);
    for (int i = 0; i < count; ++i) {
        const uint16_t offset = WordAt(block + 2 + 2 * i);
        if (offset == kNoText) {
            m_elements.emplace_back();
            continue;
        }
        if (offset < previousEnd || offset >= size) {
            m_elements.clear();
            return false;
        }
        const void* end = std::memchr(block + offset, 0, size - offset);
        if (!end) {
            m_elements.clear();
            return false;
        }
        const size_t length = static_cast<const uint8_t*>(end) - (block + offset);
        m_elements.emplace_back(std::string(reinterpret_cast<const char*>(block + offset), length));
        previousEnd = offset + length + 1;
    }
    return true;
}

std::string CStringArray::Serialize() const
{
    std::string out;
    PutWord(out, uint16_t(m_elements.size()));
    // For "ab", no text and "c" the offsets are 8, -1 and 11, and the block ends at 13.
    size_t offset = 2 + 2 * m_elements.size();
    for (const auto& e : m_elements) {
        PutWord(out, e ? uint16_t(offset) : kNoText);
        if (e)
            offset += e->size() + 1;
    }
    for (const auto& e : m_elements) {
        if (e) {
            out += *e;
            out.push_back('\0');
        }
    }
    return out;
}

size_t CStringArray::UsedSize() const
{
    return Serialize().size();
}

const std::string* CStringArray::Text(int i) const
{
    if (i < 0 || i >= Count() || !m_elements[size_t(i)])
        return nullptr;
    // Points into the list, so it holds only until the list changes.
    return &*m_elements[size_t(i)];
}

void CStringArray::InsertSlot(int i)
{
    if (i < 0 || i > Count())
        return;
    m_elements.insert(m_elements.begin() + i, std::nullopt);
}

void CStringArray::SetText(int i, const std::string& text)
{
    if (i < 0)
        return;
    if (i >= Count())
        m_elements.resize(size_t(i) + 1);
    m_elements[size_t(i)] = text;
}

void CStringArray::Clear(int i)
{
    if (i >= 0 && i < Count())
        m_elements[size_t(i)].reset();
}

void CStringArray::ClearAndTrim(int i)
{
    Clear(i);
    // Runs even when i is out of range, and also drops elements emptied earlier: clearing 2 in
    // "a", no text, "b" leaves one element.
    while (!m_elements.empty() && !m_elements.back())
        m_elements.pop_back();
}

void CStringArray::Remove(int i)
{
    if (i >= 0 && i < Count())
        m_elements.erase(m_elements.begin() + i);
}
