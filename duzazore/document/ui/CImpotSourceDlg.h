#pragma once
// Dialog 146 "Table d'imposition à la source": the document's tariff tables
// by name, and the hours and options of the selected table's canton. It edits
// the tables directly and has only OK.
#include <QDialog>

class CImpotSourceState;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CImpotSourceDlg : public QDialog {
public:
    CImpotSourceDlg(CImpotSourceState& state, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void Refill();
    void ShowSelected();
    void OnSelect(int row);
    void OnHours();
    void OnMonthly(bool monthly);
    void OnOption(int32_t bit, bool on);
    void OnAdd();
    void OnRemove();

    CImpotSourceState& m_state;
    QListWidget* m_list;
    QGroupBox* m_canton;
    QLineEdit* m_hours;
    QPushButton* m_remove;
    bool m_hoursEdited = false;
};
