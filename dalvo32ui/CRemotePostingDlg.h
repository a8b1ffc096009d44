#pragma once
// How the package of a remote posting leaves this station (261): a
// removable drive, e-mail or another folder.
#include "dalvo32ui/CDalvoDialog.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace dalvo {
class CRemotePostingState;
}

class CRemotePostingDlg : public CDalvoDialog {
public:
    explicit CRemotePostingDlg(dalvo::CRemotePostingState& state, QWidget* parent = nullptr);

private:
    void ApplyMode();
    void Browse();
    void Confirm();

    dalvo::CRemotePostingState& m_state;
    QComboBox* m_drives = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_ok = nullptr;
    QButtonGroup* m_modes = nullptr;
};
