#pragma once
// Dialog 129: whether the document uses e-transfer, the contracts serving BVR
// reception and payment files, and the contracts folder. Resizable, its place
// kept. Closing (also Escape) is left to the caller, which stores the state.
#include "zavbridgeui/ZavDialog.h"

class QComboBox;
class QTreeWidget;

namespace zav {
class CZavContractsState;
}

class CZavContractsDlg : public ZavDialog {
public:
    CZavContractsDlg(zav::CZavContractsState& state, QWidget* parent);

private:
    QTreeWidget* ContractList(int id);
    QWidget* FolderGroup();
    void FillFolders();
    void FillLists();
    void UpdateControls();
    // Runs a state action, then shows the state again.
    template <class Action> void Act(Action action)
    {
        action();
        FillFolders();
        FillLists();
    }

    zav::CZavContractsState& m_state;
    QTreeWidget* m_lists[2];
    QComboBox* m_folders = nullptr;
    bool m_filling = false;
};
