#pragma once
// The import of salary items (dialog 1645) without its window: the items
// read from an item file, each marked against the editor's working table by
// identifier ("+" new, ">" newer, "=" equal, "<" older) and selected or not;
// the four boxes that select by mark; the items an item's calculations use;
// the names of the imported item and of the item it replaces; the outside
// compare program on both definitions. Merge takes the selection into the
// working table.
#include <array>
#include <string>

#include "kestrom/CMyListState.h"
#include "platform/DialogState.h"

class CRubrique;
class CRubriqueTable;

class CImportRubriquesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1645;
    static constexpr int kImportedList = 1003;
    static constexpr int kUsedList = 1004;
    static constexpr int kFirstBox = 902;
    static constexpr int kCompare = 1026;
    static constexpr int kImportedNames = 1215;
    static constexpr int kReplacedNames = 1217;
    // The marks, in the order of the boxes 902 to 905.
    enum Mark { kNew, kNewer, kEqual, kOlder, kMarks };
    static constexpr const char* kMarkTexts[kMarks] = {"+", ">", "=", "<"};
    // The names the compare program shows for the two definitions.
    static constexpr const char* kOldName = "___ancienne version___";
    static constexpr const char* kNewName = "___version \xE0 importer___";

    CImportRubriquesState(CRubriqueTable& imported, CRubriqueTable& working);
    ~CImportRubriquesState() override;

    // Given by the caller: the compare program (empty: no "Compare").
    std::string m_compareProgram;

    // Marks every item, fills list 1003 and shows its first row.
    void Open();
    bool IsCompareShown() const { return !m_compareProgram.empty(); }

    // ---- boxes 902 to 905
    int Total(Mark mark) const { return m_total[mark]; }
    int Selected(Mark mark) const { return m_selected[mark]; }
    // The box's text with its mark's total.
    std::string BoxCaption(Mark mark) const;
    // The box clicked: all of the mark selected, or none when all were.
    void SelectByMark(Mark mark);

    // ---- lists: texts mark, number, name; value the item's number; the
    // picture its selection (a click on it toggles it).
    CMyListState& ImportedList() { return m_imported; }
    CMyListState& UsedList() { return m_used; }
    // The names of the imported item of the current row, and of the item of
    // the working table it replaces (empty for a new item).
    const std::string& ImportedNames() const { return m_importedNames; }
    const std::string& ReplacedNames() const { return m_replacedNames; }

    // "Compare": both definitions as text to a private folder, then the
    // compare program on them. False when nothing was started.
    bool OnCompare();
    // The folder of the last comparison (empty before the first).
    const std::string& CompareFolder() const { return m_folder; }

    // The mark of an imported item.
    static Mark MarkOf(const CRubrique& item);
    // Takes the selected imported items into the working table: an item it
    // has (same identifier) takes the definition and keeps its number and
    // place; a new item gets the lowest free number and lands behind the
    // working item of the one before it of its kind in the file (at the head
    // without one). Answers how many items were taken.
    static int Merge(CRubriqueTable& imported, CRubriqueTable& working);

private:
    void CompareAll();
    void FillList(CMyListState& list, int number, int row);
    void ShowItem(int row);
    void OnUsedRow(int row);
    // One item's selection changed: counts, then one level of the items it
    // needs (selected) or of its users (deselected, on a user's change).
    void OnSelectionChanged(CRubrique& item, bool user);
    bool SelectNeeded(CRubrique& item);
    bool DeselectUsers(CRubrique& item);
    void Count(const CRubrique& item, bool selected);
    void RefreshPictures(CMyListState& list);
    std::string NamesOf(const CRubrique* item) const;
    CRubrique* ItemOfRow(CMyListState& list, int row) const;

    CRubriqueTable& m_importedTable;
    CRubriqueTable& m_working;
    CMyListState m_imported;
    CMyListState m_used;
    std::array<int, kMarks> m_total{};
    std::array<int, kMarks> m_selected{};
    int m_row = -1;
    int m_number = 0;
    std::string m_importedNames;
    std::string m_replacedNames;
    std::string m_folder;
};
