#pragma once
// One user-definable tab of the employee data form: a multilingual title, an
// identifier by which salary items name the tabs they appear in, the kind of
// items it lists, 20 column positions, options, and the calculations that
// decide whether it is shown and what message greets the user opening it.
//
// Tabs form singly linked lists owned through their head; the document keeps
// one list per use of the form. All tabs of a list share one title
// calculation, which lives as long as some tab still points to it.
#include <cstdint>
#include <memory>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CLangStr.h"

class CChunkArchive;
class CValueSet;

class CEmplTab {
public:
    static constexpr int kColumns = 20;
    // Sub-fields of a column reference (sub-field << 16 | item number).
    static constexpr int32_t kColumnValeur = 0x10000;
    static constexpr int32_t kColumnDeterminant = 0x20000;
    static constexpr int32_t kColumnQuantite = 0x30000;
    static constexpr int32_t kColumnSpecial = 0xE0000;
    static constexpr int32_t kColumnUnused = 0xF0000;
    // Options.
    static constexpr int32_t kOptionMultiLine = 1;
    static constexpr int32_t kOptionTotals = 2;
    static constexpr int32_t kOptionNewItemsHere = 4;
    // Separates a model tab's help number from its title text.
    static constexpr char kHelpSeparator = '\xA6';

    // A new random identifier, number -1, options 3, the default columns.
    CEmplTab();
    // Deletes the rest of the chain with it.
    ~CEmplTab();
    CEmplTab(const CEmplTab&) = delete;
    CEmplTab& operator=(const CEmplTab&) = delete;

    CEmplTab* GetNext() const { return m_next.get(); }
    // These are called on a list's head, which may be null.
    static int CountList(const CEmplTab* head);
    static CEmplTab* FindById(CEmplTab* head, const std::string& id);
    // The n-th visible tab (from 0), n set to its position among the visible
    // tabs; past the end null, or with lastWhenPast the last visible tab.
    static CEmplTab* FindVisible(CEmplTab* head, int& n, bool lastWhenPast);
    // Visible tabs before the one with that identifier (all when none has it).
    static int CountVisibleBefore(const CEmplTab* head, const std::string& id);

    // With model: this tab becomes a model tab and keeps its number,
    // identifier and user calculations; without: those are copied too. Both
    // copy help number, kind, options, title, columns, the condition and
    // opening calculations and the title calculation.
    void CopyFrom(const CEmplTab& source, bool model);
    // Kind, options, title calculation and the 20 columns.
    void CopyLayoutFrom(const CEmplTab& source);

    // A text holding 0xA6 after its first character gives the help number
    // (the digits after it) and is cut there; then it becomes the title in
    // the current language.
    void SetTitle(const std::string& text);
    std::string GetTitle() const;
    const CLangStr& GetTitleText() const { return m_title; }
    // The title in every language at once (a model tab's).
    void SetTitleText(const CLangStr& title) { m_title = title; }

    int32_t GetNumber() const { return m_number; }
    void SetNumber(int32_t number) { m_number = number; }
    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    int32_t GetRubKind() const { return m_rubKind; }
    void SetRubKind(int32_t kind) { m_rubKind = kind; }
    int32_t GetOptions() const { return m_options; }
    // options = bits | (options & ~mask); the bits are taken as given.
    void SetOptions(int32_t mask, int32_t bits) { m_options = bits | (m_options & ~mask); }
    bool IsModelTab() const { return m_model != 0; }
    // The help number of a model tab, 0 for the user's own tabs.
    int32_t GetHelpId() const { return m_model != 0 ? m_helpId : 0; }
    bool IsVisible() const { return m_visible != 0; }

    void SetColumn(int position, int32_t ref, const std::string& itemRef);
    int32_t GetColumnRef(int position) const;
    std::string GetColumnRubId(int position) const;

    CCalcul* GetTitleCalcul() const { return m_titleCalc.get(); }
    // The calculation the user edits: for a model tab outside the maker mode
    // a private copy (filled from the model's on first use) that overrides
    // the model's, else the tab's own.
    CCalcul& GetConditionCalcul(bool makerMode);
    CCalcul& GetOpeningCalcul(bool makerMode);

    // Evaluates the display condition and sets the visible flag: 1 shown and
    // was visible, 2 shown and was hidden, -2 hidden and was visible, -1
    // hidden and was hidden. No condition: 1, the flag unchanged. A failed
    // or undefined result shows the tab.
    int EvalCondition(CValueSet* set, int period, bool clearMessage);
    // Shows the opening text in an information box unless it is empty or
    // the text already shown last; returns the evaluation's status (1
    // without an opening calculation).
    int EvalOpening(CValueSet* set, int period, int changedField);

    // Chunk "TAB1" in both directions; false when reading found no chunk.
    bool Serialize(CChunkArchive& ar);

private:
    friend CEmplTab* CreateEmplTab(int minimum, std::unique_ptr<CEmplTab>& head, CEmplTab* after);
    friend void DeleteEmplTab(std::unique_ptr<CEmplTab>& head, CEmplTab* tab);
    friend void MoveEmplTabUp(std::unique_ptr<CEmplTab>& head, CEmplTab* tab);
    friend void MergeModelEmplTabs(std::unique_ptr<CEmplTab>& head, const CEmplTab* modelHead,
                                   std::string& collectedIds);
    friend void SerializeEmplTabs(std::unique_ptr<CEmplTab>& head, CChunkArchive& ar);

    // The model's calculation, or the user's override of a model tab.
    CCalcul& ActiveCalcul(CCalcul& model, CCalcul& user) const;
    // The calculation the user edits (see GetConditionCalcul).
    CCalcul& EditedCalcul(CCalcul& model, CCalcul& user, bool makerMode) const;
    // The link that owns the tab (the head or a tab's next), null when the
    // tab is not in the list.
    static std::unique_ptr<CEmplTab>* LinkOf(std::unique_ptr<CEmplTab>& head, const CEmplTab* tab);
    void CopyTitleCalcul(const CEmplTab& source);
    void SerializeColumns(CChunkArchive& ar, int version);

    std::unique_ptr<CEmplTab> m_next;
    CLangStr m_title;
    std::string m_id;
    int32_t m_number = -1;
    int32_t m_rubKind = 0;
    int32_t m_options = kOptionMultiLine | kOptionTotals;
    std::shared_ptr<CCalcul> m_titleCalc;
    CCalcul m_condition;
    CCalcul m_userCondition;
    CCalcul m_opening;
    CCalcul m_userOpening;
    int32_t m_columns[kColumns];
    std::string m_columnIds[kColumns];
    int32_t m_model = 0;
    int32_t m_helpId = 0;
    int32_t m_visible = 1;      // not stored
    std::string m_lastMessage;  // not stored
};

// A new tab numbered 1 + the highest of minimum and every number of the list.
// In an empty list it becomes the head with a new empty title calculation;
// otherwise it shares the head's and is linked after `after` (after the last
// tab when `after` is null). Returns the tab.
CEmplTab* CreateEmplTab(int minimum, std::unique_ptr<CEmplTab>& head, CEmplTab* after);
// Unlinks and deletes the tab; the shared title calculation stays with the list.
void DeleteEmplTab(std::unique_ptr<CEmplTab>& head, CEmplTab* tab);
// Swaps the tab with the one before it (nothing for the head).
void MoveEmplTabUp(std::unique_ptr<CEmplTab>& head, CEmplTab* tab);
// Swaps the tab with the one after it (nothing for the last).
void MoveEmplTabDown(std::unique_ptr<CEmplTab>& head, CEmplTab* tab);
// Chunk "TABS": the count, the title calculation when there are tabs, one
// "TAB1" per tab. Reading replaces the list; a count the chunk does not hold
// is damage (an archive error).
void SerializeEmplTabs(std::unique_ptr<CEmplTab>& head, CChunkArchive& ar);
// Updates the document's list from the model's, matching tabs by identifier:
// model tabs are updated or created in the model's order, the user's own
// tabs stay and lose their model flag. Appends "|" + identifier of every
// model tab to collectedIds.
void MergeModelEmplTabs(std::unique_ptr<CEmplTab>& head, const CEmplTab* modelHead,
                        std::string& collectedIds);
