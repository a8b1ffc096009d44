#pragma once
// The description of a problem sent with a backup (4205): shows a
// CProblemDescState.
#include "kestromui/CKestromDialog.h"

class CProblemDescState;
class QPlainTextEdit;

class CProblemDescDlg : public CKestromDialog {
public:
    explicit CProblemDescDlg(CProblemDescState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CProblemDescState& m_state;
    QPlainTextEdit* m_description;
};
