#pragma once
// The list of a backup's files (4099): shows a CBackupDetailsState.
#include "kestromui/CKestromDialog.h"

class CBackupDetailsState;

class CBackupDetailsDlg : public CKestromDialog {
public:
    explicit CBackupDetailsDlg(CBackupDetailsState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CBackupDetailsState& m_state;
    QLineEdit* m_folder;
};
