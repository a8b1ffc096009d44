#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "duzazore/core/CStringRef.h"

class CChunkArchive;
class CStringPoolSaveScope;

// The program-wide pool of the texts stored in value series. Each distinct
// text is stored once and named by a CStringRef; entry 0 is the empty text.
// The pool only grows while the program runs.
//
// Reading a document: the texts of its "SREF" chunk join the live pool, and
// every text reference read afterwards is translated into theirs.
// Saving a document: a CStringPoolSaveScope collects the texts that the
// document's own values use and numbers them for the file, so that texts of
// other open documents never reach it.
class CStringPool {
public:
    // The one pool of the process.
    static CStringPool& Get();

    // Back to a single entry, the empty text (application start and tests).
    // Forgets the texts of the document read last too.
    void Reset();

    // The reference of a text, added at the end when the pool lacks it. The
    // empty text and the one-character text 0x0F give reference 0.
    CStringRef Intern(std::string_view text);

    // The text of a reference; an unknown reference gives the empty text.
    const std::string& Text(CStringRef ref) const;

    // Number of entries, the empty text included.
    size_t Size() const { return m_live.size(); }

    // Chunk "SREF": reading adds the document's texts to the live pool;
    // writing stores the texts of the active save scope, or the whole live pool
    // when no scope is active. A text table that the format cannot hold (more
    // entries than its 16-bit count) puts the archive in error; no file is made
    // from it.
    // Answers false when writing failed that way.
    bool Serialize(CChunkArchive& ar);

    // The live reference of a text index read from the current document;
    // false when the index lies outside the document's texts. Inline
    // for index 0 (no text), which most stored values hold.
    bool TranslateLoaded(uint32_t fileIndex, CStringRef& out)
    {
        out = {};
        return fileIndex == 0 || TranslateText(fileIndex, out);
    }

    // The index under which a reference is written; false when a save scope is
    // active and the reference was not collected into it (or lies beyond what
    // the format can address).
    // Inline for index 0 (no text), which most stored values hold.
    bool SavedIndex(CStringRef ref, uint16_t& out) const
    {
        out = 0;
        return ref.index == 0 || SavedText(ref, out);
    }
    // A writer met a reference that SavedIndex could not give: the active save
    // scope counts as failed.
    void ReportUnsavedText();

    // Largest number of entries (empty text included) one file can hold, and
    // so of distinct texts besides the empty one.
    static constexpr size_t kMaxStoredEntries = 0x7FFF;
    static constexpr size_t kMaxStoredTexts = kMaxStoredEntries - 1;

private:
    // TranslateLoaded of a text index above 0.
    bool TranslateText(uint32_t fileIndex, CStringRef& out);
    // SavedIndex of a reference above 0.
    bool SavedText(CStringRef ref, uint16_t& out) const;
    CStringPool();
    friend class CStringPoolSaveScope;

    // Looks texts up without making a string of each one looked for.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    std::vector<std::string> m_live;
    std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>> m_byText;
    // The live reference of each text of the document being read.
    std::vector<uint32_t> m_loadedToLive;
    CStringPoolSaveScope* m_scope = nullptr;
};

// While alive, the texts written by "SREF" and the references written by
// value series are those of this scope, renumbered from 1 in the order in
// which Use first met them. A document's writer creates one, lets its value
// sets report their texts (CValueSet::CollectListTexts), then writes "SREF"
// and the sets.
class CStringPoolSaveScope {
public:
    explicit CStringPoolSaveScope(CStringPool& pool = CStringPool::Get());
    ~CStringPoolSaveScope();
    CStringPoolSaveScope(const CStringPoolSaveScope&) = delete;
    CStringPoolSaveScope& operator=(const CStringPoolSaveScope&) = delete;

    void Use(CStringRef ref);
    // Whether the file would already hold the text (the empty text always).
    bool Holds(std::string_view text) const;

    // Entries the file will hold, the empty text included, and its texts
    // besides the empty one.
    size_t Count() const { return m_saved.size(); }
    size_t TextCount() const { return m_saved.size() - 1; }
    bool Fits() const { return m_saved.size() <= CStringPool::kMaxStoredEntries; }
    // True when the texts did not fit the format or a value referred to a text
    // that was not collected: the file written under this scope must not be
    // kept.
    bool Failed() const { return m_failed || !Fits(); }

private:
    friend class CStringPool;
    CStringPool& m_pool;
    CStringPoolSaveScope* m_previous;
    bool m_failed = false;
    std::vector<uint32_t> m_saved;                     // file index -> live index
    std::unordered_map<uint32_t, uint32_t> m_toSaved;  // live index -> file index
};
