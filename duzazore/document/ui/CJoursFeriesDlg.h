#pragma once
// Dialog 224 "Jours fériés de l'année": the list of the year's holidays by
// day and the fields of the one selected.
#include <QDialog>

class CJoursFeriesState;
class QCheckBox;
class QLineEdit;
class QListWidget;

class CJoursFeriesDlg : public QDialog {
public:
    CJoursFeriesDlg(CJoursFeriesState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    std::string NameEdit() const;
    // The list in order of day, the holiday shown selected.
    void Refill();
    void ShowCurrent();
    void OnSelect(int row);
    void OnName(const QString& text);
    void OnDate();
    void OnAdd();
    void OnRemove();

    CJoursFeriesState& m_state;
    QListWidget* m_list;
    QLineEdit* m_name;
    QLineEdit* m_date;
    QCheckBox* m_paid;
};
