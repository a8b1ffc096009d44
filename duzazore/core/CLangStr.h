#pragma once
// A text of the document kept in up to eight languages side by side.
//
// The text is held in rows of 8 language slots (0 French, 1 German, 2 English,
// 3 Italian, 4 to 7 reserved); most texts have one row, tables that keep one
// text per entry have many. Reads fall back to another language when a slot
// was never filled; the marker "#_" tells a slot the user emptied on purpose,
// which then reads as empty and stops the fall-back.
//
// Language arguments: -1 (or any negative value) is the program's current
// language (CLangState), 8 or more reads slot 0. Texts are Windows-1252.
#include <cstdint>
#include <string>
#include <vector>

class CChunkArchive;
class COldArchive;

class CLangStr {
public:
    static constexpr int kSlots = 8;
    // A slot emptied by the user: reads as empty, no fall-back.
    static constexpr const char* kEmptyMark = "#_";

    CLangStr();  // one row of 8 empty slots
    CLangStr(const CLangStr& other) = default;
    CLangStr(CLangStr&& other) noexcept = default;
    CLangStr& operator=(const CLangStr& other) = default;
    CLangStr& operator=(CLangStr&& other) noexcept = default;
    ~CLangStr() = default;

    // The slot's text; with fallback an empty slot gives the current
    // language's slot of the row, then the row's first non-empty slot. The
    // marker always reads as empty. A row that does not exist reads empty.
    std::string GetText(int row = 0, int language = -1, bool fallback = true) const;

    // Stores the text. An empty text over a slot holding text becomes the
    // marker unless keepEmpty. Writing a row beyond the last adds rows; a
    // negative row is ignored.
    void SetText(const std::string& text, int row = 0, int language = -1, bool keepEmpty = false);

    // True emptying, no marker.
    void EmptyText(int row = 0, int language = -1);
    void EmptyRow(int row = 0);
    // Empties the 7 slots of the row other than the current language's.
    void KeepCurrentOnly(int row = 0);

    // The slot holds the marker, or it is empty and the row's first non-empty
    // slot is missing or the marker.
    bool IsEmpty(int row = 0, int language = -1) const;
    // Slot (0, language) holds a text other than the marker.
    bool HasOwnText(int language = -1) const;
    // Slot (0, language), else slot (0, 0), holds a text other than the marker.
    bool HasTextWithFallback(int language = -1) const;
    // The current language's slot of the row is not empty (the marker counts).
    bool HasTextInCurrent(int row = 0) const;

    // Stored text of slot (0, language) when not empty, else of slot (0, 0);
    // the marker is not translated.
    const std::string& GetTextOrFirst(int language = -1) const;
    // The stored slot (0, language) itself, for in-place use.
    std::string& GetSlot(int language = -1);
    const std::string& GetSlot(int language = -1) const;

    // The string of that number from the active string table, stored into the
    // current language's slot of row 0 (SetText, keepEmpty false).
    void LoadStringCurrent(uint32_t id);
    // Fills the 8 slots of row 0 from each language's table (upper-cased when
    // asked); languages without a table get an empty slot.
    void LoadString(uint32_t id, bool upper = false);

    // Some slot of row 0 contains the text (case-sensitive).
    bool Contains(const std::string& text) const;
    // The 8 slots of row 0 are byte-wise equal to the other's.
    bool IsEqual(const CLangStr& other) const;
    void Copy(const CLangStr& other) { *this = other; }

    int GetRowCount() const { return int(m_slots.size() / kSlots); }
    // Resizes to n rows of 8 slots (n below 0 counts as 0).
    void SetRowCount(int n);
    // A one-row text holding that row (slots taken without fall-back).
    CLangStr GetRow(int row) const;
    // Stores row 0 of the source into the row; a slot the source lacks becomes
    // the marker where the row had text.
    void SetRow(int row, const CLangStr& source);

    // "{F:text}" for slot 0 and then for each non-empty other slot, by letter.
    std::string GetDumpText() const;

    // Chunk "LSTR" (both directions). Rows of older files are widened to 8
    // slots, and version 2 copies of slot 0 are cleaned up.
    void Serialize(CChunkArchive& ar);

    // Reads the form of older documents: one string into slot (0, 0) with
    // singleLanguage, else the slots-per-row count and the string array
    // (widened and cleaned up like an old chunk). Never written any more.
    void SerializeOld(COldArchive& ar, bool singleLanguage);

    // The letter of a language slot: F, D, E, I, then '4' to '7'.
    static char SlotLetter(int language);

    // All slots, row after row (element row * 8 + language).
    const std::vector<std::string>& Slots() const { return m_slots; }

private:
    static int Resolve(int language);
    // Never null: a row that does not exist gives an empty text.
    const std::string* Find(int row, int language) const;
    std::string& At(int row, int language);  // row >= 0; grows the rows when needed
    // Shared by the readers of every stored form.
    void AdoptStored(std::vector<std::string> slots, int perRow, bool oldCopies);

    std::vector<std::string> m_slots;
};
