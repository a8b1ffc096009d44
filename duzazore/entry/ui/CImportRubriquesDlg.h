#pragma once
// Dialog 1645 "Importation de rubriques": the items of an item file with
// their marks and selection, the items the current one uses, the names of
// the imported item and of the item it replaces, the boxes that select by
// mark, and "Compare" for the maker. The rules are CImportRubriquesState's.
#include <QDialog>

#include <array>

class CImportRubriquesState;
class CMyListCtrl;
class QCheckBox;
class QLabel;

class CImportRubriquesDlg : public QDialog {
public:
    explicit CImportRubriquesDlg(CImportRubriquesState& state, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CMyListCtrl* AddList(int id, int labelId);
    // The names and the boxes as the state stands.
    void Refresh();

    CImportRubriquesState& m_state;
    std::array<CMyListCtrl*, 2> m_lists{};
    std::array<QCheckBox*, 4> m_boxes{};
    QLabel* m_importedNames = nullptr;
    QLabel* m_replacedNames = nullptr;
    bool m_columnsDone = false;
};
