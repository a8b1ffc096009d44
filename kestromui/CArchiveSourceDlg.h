#pragma once
// The restore's source dialog (4097): shows a CRestoreSourceState.
#include "kestromui/CKestromDialog.h"

class CRestoreSourceState;

class CArchiveSourceDlg : public CKestromDialog {
public:
    explicit CArchiveSourceDlg(CRestoreSourceState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void Choose(int kind);
    void Browse();

    CRestoreSourceState& m_state;
    QComboBox* m_archives;
    QComboBox* m_volumes;
};
