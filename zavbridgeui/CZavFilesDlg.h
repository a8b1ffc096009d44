#pragma once
// What the windows of dialogs 130 (payment files) and 132 (BVR files)
// share: the list of files with their ticks, the selected file's note, the
// main action row and the lower part of file and folder actions, shown on
// demand. The state is opened before the window shows it.
#include <vector>

#include "zavbridgeui/ZavDialog.h"

class QBoxLayout;
class QComboBox;
class QGroupBox;
class ZavCheckList;
struct ZavColumn;

namespace zav {
class CZavFileListState;
}

class CZavFilesDlg : public ZavDialog {
public:
    // Escape and the close box act as "Fermer".
    void reject() override;
    bool LowerPartShown() const;

protected:
    // "Aide" opens the help topic when the outside product has its help.
    CZavFilesDlg(int templateId, zav::CZavFileListState& state, const std::vector<ZavColumn>& columns,
                 const char* helpTopic, QWidget* parent);

    // Lays the window out: the main action buttons, and the controls the
    // lower part adds, go where the dialog puts them.
    void Build(const QList<QWidget*>& actions, const QList<QWidget*>& lowerExtra);
    void FillRows();
    // The dialog's own controls follow the state.
    virtual void UpdateOwnControls() { }
    // Runs a state action, then shows the state again.
    template <class State> void Act(State& state, void (State::*action)())
    {
        (state.*action)();
        FillRows();
    }

private:
    // A row of the list clicked or selected; column -1: its box clicked.
    void OnRow(int row, int column);
    QWidget* BuildLowerPart(const QList<QWidget*>& extra);
    void ShowLowerPart(bool show);
    void FillFolders();
    void UpdateControls();

    zav::CZavFileListState& m_state;
    const char* m_helpTopic;
    ZavCheckList* m_list;
    QGroupBox* m_info;
    QLabel* m_infoText;
    QComboBox* m_folders;
    QPushButton* m_more;
    QWidget* m_lower = nullptr;
    bool m_filling = false;
};
