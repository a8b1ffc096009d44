#pragma once
// The usage explorer (dialog 1649): for one salary item and the sub-fields
// ticked, the data-entry tabs that show it, the calculations that refer to
// it and the presentations that print it; for a chosen calculation the
// fields it uses and its text. A search page finds fields by name, a keyword
// lists the calculations using it, and the document's history keeps the
// last items explored. Opened from the definitions editor (mode 2) it also
// edits the chosen calculation.
#include <array>
#include <string>
#include <vector>

#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/DialogState.h"

class CRubrique;
class CRubriqueTable;

class CEspionState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1649;
    // Controls.
    static constexpr int kKeywordCombo = 351;
    static constexpr int kKeywordLabel = 352;
    static constexpr int kFilter = 260;
    static constexpr int kFilterLabel = 350;
    static constexpr int kTabs = 1216;
    static constexpr int kHistoryList = 1005;
    static constexpr int kUsedFieldsList = 1003;
    static constexpr int kSearchList = 1006;
    static constexpr int kFormula = 261;
    static constexpr int kUsedByList = 1004;
    static constexpr int kUsedByLabel = 1215;
    static constexpr int kCalcul = 1025;
    static constexpr int kFirstBox = 901;
    static constexpr int kBoxes = 5;
    // Pages of the tab control; their labels are 1217 + page.
    enum Page { kRecherche, kTrouve, kUtilisees, kFormule, kHistorique, kPages };
    static constexpr int kFirstPageLabel = 1217;
    // Modes: from the document command (its complete-mode flag), or from the
    // definitions editor, which lets the user edit calculations.
    static constexpr int kModeSimplified = 0;
    static constexpr int kModeComplete = 1;
    static constexpr int kModeDefinitions = 2;

    struct Line {
        std::string text;
        rub::FieldId data = 0;
    };

    // history: the caller's (the document keeps one); fieldId 0 for none.
    CEspionState(CDuzazoreDoc* document, CRubriqueTable* table, int mode,
                 CDuzazoreDoc::ExplorerHistory* history, rub::FieldId fieldId);

    // Runs the explorer on the document's items and history, on the field
    // (0: the search page). Mode 2 stores edited calculations in table, whose
    // items then carry a new modification time. True when a calculation was
    // changed.
    static bool Explore(CDuzazoreDoc& document, CRubriqueTable& table, rub::FieldId fieldId, int mode);

    // Puts the field (its low 20 bits) first in the history; it leaves its
    // former place, or the oldest entry drops off the end. 0 adds nothing.
    static void AddToHistory(CDuzazoreDoc::ExplorerHistory& history, rub::FieldId fieldId);

    // The page, history, boxes, used-by list, keywords and search as the
    // dialog opens.
    void Open();
    std::string Caption() const;

    int Mode() const { return m_mode; }
    int Page() const { return m_page; }
    rub::FieldId CurrentField() const { return m_fieldId; }
    int Keyword() const { return m_keyword; }
    bool FormulaFlag() const { return m_formula; }
    // The pages whose tabs are present, in order.
    std::vector<int> Tabs() const;
    // Whether a control is shown on the current page.
    bool Shown(int controlId) const;
    bool CalculEnabled() const { return m_mode == kModeDefinitions && m_formula; }

    // ---- sub-field boxes 901 to 905 (index 0 to 4: sub-fields 1 to 5)
    bool BoxShown(int i) const { return m_boxShown.at(size_t(i)); }
    bool BoxChecked(int i) const { return m_boxChecked.at(size_t(i)); }
    const std::string& BoxLabel(int i) const { return m_boxLabel.at(size_t(i)); }
    void OnBox(int i, bool checked);

    // ---- lists; a selection of -1 is none
    const std::vector<Line>& UsedBy() const { return m_usedBy; }
    int UsedBySelection() const { return m_usedBySelection; }
    const std::vector<Line>& UsedFields() const { return m_usedFields; }
    const std::vector<Line>& Search() const { return m_search; }
    int SearchSelection() const { return m_searchSelection; }
    const std::vector<Line>& History() const { return m_historyLines; }
    int HistorySelection() const { return m_historySelection; }
    // The keywords of the combo: text and string id.
    const std::vector<Line>& Keywords() const { return m_keywords; }
    const std::string& FormulaText() const { return m_formulaText; }
    const std::string& Filter() const { return m_filter; }

    // ---- what the user does
    void SetFilter(const std::string& text);
    void SelectUsedBy(int row);
    void PickSearch(int row);
    void PickUsedField(int row);
    void PickHistory(int row);
    // index into Keywords()
    void ChooseKeyword(int index);
    void ChangePage(int page);
    // "Calcul...": the editor on the selected line's calculation; true when
    // a new text was stored.
    bool OnCalcul();

private:
    CRubrique* CurrentItem() const;
    std::string DisplayName(rub::FieldId fieldId) const;
    void LabelBoxes();
    // The boxes' checks become the sub-field flags; the search and the
    // used-by list follow.
    void ReadBoxes();
    void RunSearch();
    void FillUsedBy();
    void FillTabLines(const CRubrique& item);
    void FillCalculLines(const CRubrique* current);
    void FillPresentationLines(const CRubrique& item);
    void FillUsedFields(const std::string& tokens, rub::FieldId own);
    void FillHistory();
    void Pick(rub::FieldId fieldId);

    CDuzazoreDoc* m_document;
    CRubriqueTable* m_table;
    int m_mode;
    CDuzazoreDoc::ExplorerHistory* m_history;
    rub::FieldId m_fieldId;
    int m_keyword = 0;
    int m_page = kRecherche;
    bool m_formula = false;
    bool m_found = false;
    std::array<bool, kBoxes> m_flags{true, true, true, true, true};
    std::array<bool, kBoxes> m_boxShown{};
    std::array<bool, kBoxes> m_boxChecked{};
    std::array<std::string, kBoxes> m_boxLabel;
    std::vector<Line> m_usedBy;
    int m_usedBySelection = -1;
    std::vector<Line> m_usedFields;
    std::vector<Line> m_search;
    int m_searchSelection = -1;
    std::vector<Line> m_historyLines;
    int m_historySelection = -1;
    std::vector<Line> m_keywords;
    std::string m_formulaText;
    std::string m_filter;
    bool m_changed = false;
};
