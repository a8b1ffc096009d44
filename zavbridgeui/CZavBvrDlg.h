#pragma once
// Dialog 132: the received BVR files of a channel, fetched through the
// outside product and handed to the calling program to be taken in.
#include "zavbridgeui/CZavFilesDlg.h"

class QCheckBox;

namespace zav {
class CZavBvrState;
}

class CZavBvrDlg : public CZavFilesDlg {
public:
    CZavBvrDlg(zav::CZavBvrState& state, QWidget* parent);

protected:
    void UpdateOwnControls() override;

private:
    zav::CZavBvrState& m_state;
    QPushButton* m_receive;
};
