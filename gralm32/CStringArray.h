#pragma once
// The texts of a string-array field. Its stored block: a short element count,
// one offset per element (from the block's start; -1 for an element without
// text), then the texts, NUL-terminated, in element order right behind the
// offset table.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CStringArray {
public:
    static constexpr int kMaxElements = 200;

    CStringArray() = default;
    // Reads a stored block of size bytes; false when it is not sound: a count
    // outside 0..200, an offset table or a text outside the block, texts not
    // in element order or not terminated.
    bool Parse(const uint8_t* block, size_t size);
    // The block in its stored form.
    std::string Serialize() const;
    // Bytes of the stored block: 2 without elements, else up to the end of the
    // last text, or 2 + 2 x count when no element has a text.
    size_t UsedSize() const;

    int Count() const { return int(m_elements.size()); }
    // Element i's text; nullptr when it holds none (or i is beyond the end).
    const std::string* Text(int i) const;
    // A new element without text at i; the later ones move up.
    void InsertSlot(int i);
    // Sets element i's text, creating the elements up to i when needed.
    void SetText(int i, const std::string& text);
    // Element i holds no text any more.
    void Clear(int i);
    // Clear, then drop the elements without text at the end.
    void ClearAndTrim(int i);
    // Removes element i; the later ones move down.
    void Remove(int i);

private:
    std::vector<std::optional<std::string>> m_elements;
};
