#pragma once
// Dialog 223 "Raison de salaire": the company's list of salary reasons (20
// places; an entry is an 8-character identifier, a colon and the text; an
// empty entry is a free place). It edits a copy and hands the list back on
// OK; the first seven reasons cannot be deleted.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CRaisonSalaireState : public platform::DialogState {
public:
    static constexpr int kTemplate = 223;
    static constexpr int kCount = 20;
    static constexpr int kList = 1003;
    static constexpr int kEdit = 260;
    static constexpr int kAdd = 1005;
    static constexpr int kDelete = 1007;
    // The text of an entry starts after the identifier and its colon.
    static constexpr size_t kTextStart = 9;

    explicit CRaisonSalaireState(const std::vector<std::string>& reasons);

    // Fills the list, then adds a new reason at once.
    void Open();
    // The rows: the entries' texts, and each row's entry.
    std::vector<std::string> RowTexts() const;
    const std::vector<int>& RowEntries() const { return m_rows; }
    int SelectedRow() const { return m_row; }
    const std::string& EditText() const { return m_editText; }

    void SelectRow(int row);
    // Typing in the edit: the row shows the text at once.
    void SetEditText(const std::string& text);
    void OnAdd();
    void OnDelete();
    bool IsAddEnabled() const;
    bool IsDeleteEnabled() const { return m_row >= 7; }

    // OK: the list as edited and the row chosen (-1: none).
    void OnOK();
    std::vector<std::string> m_reasons;
    int m_resultRow = -1;

private:
    void StoreEdited();
    void Fill(int entryToSelect);

    std::vector<std::string> m_working;
    std::vector<int> m_rows;
    int m_row = -1;
    int m_editing = -1;
    std::string m_editText;
};
