#pragma once
// The grouping period of one rule (182): days and start date, with the
// start's weekday and the note on 30-day months.
#include "dalvo32ui/CDalvoDialog.h"

class QLabel;
class QLineEdit;

namespace dalvo {
class CGroupPeriodState;
}

class CGroupPeriodDlg : public CDalvoDialog {
public:
    explicit CGroupPeriodDlg(dalvo::CGroupPeriodState& state, QWidget* parent = nullptr);

private:
    void Refresh();

    dalvo::CGroupPeriodState& m_state;
    QLineEdit* m_days = nullptr;
    QLineEdit* m_start = nullptr;
    QLabel* m_weekday = nullptr;
    QLabel* m_note = nullptr;
};
