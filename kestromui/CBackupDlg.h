#pragma once
// The backup dialog (4096): shows a CBackupDlgState, which holds its rules.
#include "kestromui/CKestromDialog.h"

class CBackupDlgState;
class QCheckBox;

class CBackupDlg : public CKestromDialog {
public:
    explicit CBackupDlg(CBackupDlgState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void Choose(int kind);
    void Browse();
    void ShowDetails();
    void ShowKept();

    CBackupDlgState& m_state;
    QComboBox* m_destinations;
    QComboBox* m_volumes;
    QCheckBox* m_keep;
    QLineEdit* m_kept;
    QLineEdit* m_comment;
    QLineEdit* m_date;
};
