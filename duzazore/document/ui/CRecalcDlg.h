#pragma once
// The modeless notice "Refait" (dialog 141): a waiting text, the employee
// being recomputed and a reminder to save.
#include <QDialog>

#include "platform/DialogView.h"

class CRecalcDlgState;
class QLabel;

class CRecalcDlg : public QDialog, public platform::DialogView {
public:
    explicit CRecalcDlg(const CRecalcDlgState& state, QWidget* parent = nullptr);

    void Refresh() override;
    void Pump() override;
    int RunModal(int tickMs, const std::function<int()>& tick) override;

private:
    const CRecalcDlgState& m_state;
    QLabel* m_name;
};
