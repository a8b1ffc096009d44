#pragma once
// Dialog 1647 "Remettre": the names of the model's items that differ from
// their standard names, side by side (standard on the left, current on the
// right), by category; OK ("Remettre") puts back the standard names of the
// rows chosen. For the whole table, "Vider une langue" empties the Italian
// or English names of every item.
#include <array>

#include "kestrom/CMyListState.h"
#include "platform/DialogState.h"

class CRubrique;
class CRubriqueTable;

class CRemettreNomsState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1647;
    static constexpr int kLeft = 1003;
    static constexpr int kRight = 1004;
    static constexpr int kEmptyLanguage = 1025;
    // Boxes 902 "Données", 903 "Indemnités", 904 "Déductions", 905
    // "Bases", 906 "Cotisations employeur".
    static constexpr int kFirstBox = 902;
    static constexpr int kCategories = 5;

    // One item, or every item of the table.
    CRemettreNomsState(CRubrique* item, CRubriqueTable* table);

    CMyListState& Left() { return m_left; }
    CMyListState& Right() { return m_right; }
    bool IsEmptyLanguageShown() const { return m_table != nullptr; }
    // The category box: how many of its rows are chosen, of how many.
    int Selected(int box) const { return m_selected[size_t(box - kFirstBox)]; }
    int Total(int box) const { return m_total[size_t(box - kFirstBox)]; }
    // A click on a box: all its rows chosen, or none when all were.
    void OnBox(int box);

    // OK: the standard names back on the rows chosen.
    void OnOK();
    // "Vider une langue": dialog 250, then the names of the languages
    // checked emptied in every item; the dialog then closes with Cancel.
    void OnEmptyLanguage();
    // Set when a name was restored or emptied.
    bool m_changed = false;

private:
    void FillLists();
    void SetRow(int row, bool chosen);
    void OnPicture(CMyListState& clicked, int row);

    CRubrique* m_item;
    CRubriqueTable* m_table;
    CMyListState m_left;
    CMyListState m_right;
    std::vector<int> m_category;
    std::array<int, kCategories> m_selected{};
    std::array<int, kCategories> m_total{};
    bool m_following = false;
};
