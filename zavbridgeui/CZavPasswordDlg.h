#pragma once
// Dialog 210: the access password is asked; a wrong one keeps it open.
#include "zavbridgeui/ZavDialog.h"

namespace zav {
class CZavPasswordState;
}

class CZavPasswordDlg : public ZavDialog {
public:
    CZavPasswordDlg(zav::CZavPasswordState& state, QWidget* parent);

    void accept() override;

private:
    zav::CZavPasswordState& m_state;
    QLineEdit* m_edit;
};
