#pragma once
// Dialog 211: a new access password typed twice; OK only while both agree.
#include "zavbridgeui/ZavDialog.h"

namespace zav {
class CZavNewPasswordState;
}

class CZavNewPasswordDlg : public ZavDialog {
public:
    CZavNewPasswordDlg(zav::CZavNewPasswordState& state, QWidget* parent);

private:
    void Changed();

    zav::CZavNewPasswordState& m_state;
    QLineEdit* m_first;
    QLineEdit* m_second;
    QPushButton* m_ok;
};
