#pragma once
// The recovery open (4100): the message, the five ways to get the document
// back with the date of the file each would use (those without their files
// disabled) and the choice; shows a CSosOpenState.
#include <array>

#include "kestromui/CKestromDialog.h"

class CSosOpenState;
class QRadioButton;

class CSosRecoveryDlg : public CKestromDialog {
public:
    explicit CSosRecoveryDlg(CSosOpenState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CSosOpenState& m_state;
    std::array<QRadioButton*, 5> m_options{};
};
