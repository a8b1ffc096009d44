#pragma once
// The encrypted archive's slot for a file (4204): shows a CSafeSlotState.
#include "kestromui/CKestromDialog.h"

class CSafeSlotState;
class QLabel;
class QListWidget;

class CSafeSlotDlg : public CKestromDialog {
public:
    explicit CSafeSlotDlg(CSafeSlotState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void ShowWarning();

    CSafeSlotState& m_state;
    QListWidget* m_slots;
    QLabel* m_warning;
};
