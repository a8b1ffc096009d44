#pragma once
// The undo dialog (186): the series from the first chosen to the last one
// posted, listed as given or as handed over, before they are taken back out
// of the accounting.
#include "dalvo32ui/CDalvoDialog.h"

class QCheckBox;
class QLineEdit;
class QTabBar;

namespace dalvo {
class CUndoEntriesState;
}

class CUndoEntriesDlg : public CDalvoDialog {
public:
    explicit CUndoEntriesDlg(dalvo::CUndoEntriesState& state, QWidget* parent = nullptr);

private:
    void ReadFirst();
    void Fill();

    dalvo::CUndoEntriesState& m_state;
    QLineEdit* m_first = nullptr;
    QCheckBox* m_byDate = nullptr;
    QTabBar* m_tabs = nullptr;
    CMyListCtrl* m_list = nullptr;
};
