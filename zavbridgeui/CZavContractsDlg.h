#pragma once
// Dialog 129: whether the document uses e-transfer, the contracts serving BVR
// reception and payment files, and the contracts folder. Resizable, its place
// kept. Closing (also Escape) is left to the caller, which stores the state.
#include "zavbridgeui/ZavDialog.h"

class QComboBox;
class ZavCheckList;

namespace zav {
class CZavContractsState;
}

class CZavContractsDlg : public ZavDialog {
public:
    CZavContractsDlg(zav::CZavContractsState& state, QWidget* parent);
    ~CZavContractsDlg() override;

private:
    ZavCheckList* ContractList(int id);
    // A row of the list clicked or selected; column -1: its box clicked.
    void OnRow(int list, int row, int column);
    QWidget* FolderGroup();
    void FillFolders();
    // While the product rewrites its contract file, the BVR list shows a
    // waiting row.
    void ShowWaitingRow();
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
    ZavCheckList* m_lists[2];
    QComboBox* m_folders = nullptr;
    bool m_filling = false;
};
