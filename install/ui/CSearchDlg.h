#pragma once
// The search window (template 119): the folder being searched.
#include <QDialog>

#include "platform/DialogView.h"

class CSearchState;
class QLabel;

class CSearchDlg : public QDialog, public platform::DialogView {
public:
    CSearchDlg(CSearchState& state, const QString& caption, const QString& text, QWidget* parent = nullptr);

    void Refresh() override;
    void Pump() override;
    int RunModal(int tickMs, const std::function<int()>& tick) override;
    void reject() override { }

private:
    CSearchState& m_state;
    QLabel* m_folder;
};
