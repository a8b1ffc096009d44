#pragma once
// The grouping criteria (185): the rules as rows, edited in the editors
// below the columns; OK writes them to the engine, "OK, Visualise..." too
// and asks for the viewer.
#include <vector>

#include "dalvo32ui/CDalvoDialog.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace dalvo {
class CGroupingState;
struct GroupingRow;
}  // namespace dalvo

class CGroupingDlg : public CDalvoDialog {
public:
    explicit CGroupingDlg(dalvo::CGroupingState& state, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* Editor(int control);
    dalvo::GroupingRow Edited() const;
    void ShowRows();
    void LoadCurrent();
    void WriteBack();
    void UpdateButtons();
    // Each column starts over its editor and is as wide.
    void AlignColumns();
    void Finish(int answer);

    dalvo::CGroupingState& m_state;
    QTreeWidget* m_list = nullptr;
    QComboBox* m_period = nullptr;
    QLineEdit* m_debit = nullptr;
    QLineEdit* m_credit = nullptr;
    QLineEdit* m_pieceColumn = nullptr;
    QLineEdit* m_labelPattern = nullptr;
    QLineEdit* m_piece = nullptr;
    QLineEdit* m_label = nullptr;
    std::vector<QWidget*> m_columnEditors;
    bool m_loading = false;
};
