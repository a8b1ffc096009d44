#pragma once
// Dialog 130: the payment files of a channel, sent through the outside
// product at a priority.
#include "zavbridgeui/CZavFilesDlg.h"

namespace zav {
class CZavPaymentsState;
}

class CZavPaymentsDlg : public CZavFilesDlg {
public:
    CZavPaymentsDlg(zav::CZavPaymentsState& state, QWidget* parent);

protected:
    void UpdateOwnControls() override;

private:
    zav::CZavPaymentsState& m_state;
    QComboBox* m_priority;
};
