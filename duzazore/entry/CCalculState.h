#pragma once
// The calculation editor (dialog 139): the formula as text in the current
// language, the operation lists by category with their descriptions, the
// list of salary-item fields narrowed by categories and by the word being
// typed, the keyboard aids of the formula field, and OK, which compiles and
// checks the formula before handing back its tokens.
//
// The formula is held as the field shows it: Windows-1252 with LF line ends,
// positions counted in characters. The compiler gets the line ends the
// decompiler wrote, and its error position is mapped back.
#include <string>
#include <vector>

#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/entry/CRubriqueFieldList.h"
#include "platform/DialogState.h"

class CCalcDocument;
class CRubriqueTable;

class CCalculState : public platform::DialogState {
public:
    static constexpr int kTemplate = 139;
    static constexpr int kFormula = 260;
    static constexpr int kSearch = 261;
    static constexpr int kOperationList = 1053;
    static constexpr int kItemList = 1003;
    static constexpr int kInsertOperation = 1028;
    static constexpr int kInsertField = 1027;
    static constexpr int kClear = 10;
    static constexpr int kFirstCategory = 400;
    static constexpr int kLastCategory = 405;
    static constexpr int kOperationSlots = 20;

    struct Operation {
        int slot;
        std::string text;  // without its code letter
        int icon;          // -1 for none
    };
    enum class EditKey { kTab, kEnter, kUp, kDown };
    enum class Key { kHandled, kListLast, kListFirst, kOk, kDefault };
    enum class OkResult { kInserted, kAccepted, kRefused };

    // document may be null: the table alone is then used.
    CCalculState(CCalcDocument* document, CRubriqueTable* table);

    // Runs the editor on a calculation: true after OK, tokens then holding
    // the new ones; untouched otherwise. title is the name of what the
    // calculation computes (none: the plain caption); contextFieldId the
    // field whose calculation it is (0 for none).
    static bool Edit(CCalcDocument* document, CRubriqueTable* table, const std::string& title,
                     std::string& tokens, rub::FieldId contextFieldId = 0);

    // Set by the caller before the dialog opens; m_tokens holds the new
    // tokens after OK and is untouched otherwise.
    std::string m_tokens;
    std::string m_title;
    rub::FieldId m_contextFieldId = 0;

    // The formula from the tokens, operation category 400, every category
    // box checked and then the contextual list.
    void Open();
    std::string Caption() const;

    // ---- operation list
    void SelectCategory(int radio);
    int Category() const { return m_category; }
    const std::vector<Operation>& Operations() const { return m_operations; }
    std::string Description(int slot) const;
    // Replaces the selection with the operation; the caret after its first
    // "(" when it has one past its first character.
    void InsertOperation(int slot);

    // ---- item list
    CRubriqueCategories& Categories() { return m_fields.Categories(); }
    CMyListState& List() { return m_fields.List(); }
    void ApplyPreset(int radio);
    void OnBoxClicked(int boxId, bool checked);
    // Edit 261 changed: the folded text becomes the filter.
    void SetSearchText(const std::string& text);
    const std::string& SearchText() const { return m_search; }
    rub::FieldId SelectedFieldId() const { return m_fields.SelectedFieldId(); }
    // Replaces the selection, or the word being completed, with the display
    // name of the selected field; false without one.
    bool InsertField();

    // ---- formula field
    // The user changed the formula: completion follows what was typed.
    void SetEdit(const std::string& text, int selStart, int selEnd);
    const std::string& Text() const { return m_text; }
    int SelStart() const { return m_selStart; }
    int SelEnd() const { return m_selEnd; }
    bool Completing() const { return m_completing; }
    // Tab, Enter, Up and Down of the formula field: what the field does.
    Key OnKey(EditKey key, bool ctrl);
    void Clear() { SetEdit(std::string(), 0, 0); }

    OkResult OnOK(bool listHasFocus);

private:
    void Replace(const std::string& text);
    std::string ToSource() const;
    int EditPosition(const std::string& source, int position) const;

    CCalcDocument* m_document;
    CRubriqueTable* m_table;
    CRubriqueFieldList m_fields;
    std::string m_search;

    int m_category = kFirstCategory;
    std::vector<Operation> m_operations;

    std::string m_text;
    std::string m_remembered;
    int m_selStart = 0;
    int m_selEnd = 0;
    bool m_completing = false;
    int m_completionStart = 0;
    int m_completionEnd = 0;
    // The line end of the decompiled text: CR LF unless it wrote LF alone.
    std::string m_lineEnd = "\r\n";
};
