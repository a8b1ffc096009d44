#pragma once
// Dialog 131: no contract can send the payment file just written. Its path
// is on the clipboard; either button may mark it first.
#include "zavbridgeui/ZavDialog.h"

namespace zav {
class CZavNoContractState;
}

class CZavNoContractDlg : public ZavDialog {
public:
    CZavNoContractDlg(zav::CZavNoContractState& state, QWidget* parent);

    // Escape and the close box act as "Fermer".
    void reject() override { End(1); }

private:
    void End(int answer);

    zav::CZavNoContractState& m_state;
    QCheckBox* m_mark;
};
