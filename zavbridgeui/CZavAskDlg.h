#pragma once
// Dialog 133: does this application use e-transfer?
#include "zavbridgeui/ZavDialog.h"

namespace zav {
class CZavAskState;
}

class CZavAskDlg : public ZavDialog {
public:
    CZavAskDlg(zav::CZavAskState& state, QWidget* parent);

    // Escape and the close box count as "Non" and write nothing.
    void reject() override;

private:
    zav::CZavAskState& m_state;
};
