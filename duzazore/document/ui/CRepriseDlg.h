#pragma once
// The modeless notice shown while an older file is converted (dialog 201):
// its title and the status line 1072 of the step running.
#include <QDialog>

#include "platform/DialogView.h"

class CRepriseDlgState;
class QLabel;

class CRepriseDlg : public QDialog, public platform::DialogView {
public:
    explicit CRepriseDlg(const CRepriseDlgState& state, QWidget* parent = nullptr);

    void Refresh() override;
    void Pump() override;
    int RunModal(int tickMs, const std::function<int()>& tick) override;

private:
    const CRepriseDlgState& m_state;
    QLabel* m_status;
};
