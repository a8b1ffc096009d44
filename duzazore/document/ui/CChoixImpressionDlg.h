#pragma once
// Dialog 149 "Choix de la présentation pour imprimer": the presentations
// for the printer, for whom, the periods and the language of the job.
#include <QDialog>

#include "duzazore/document/CChoixImpressionState.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QListWidget;

class CChoixImpressionDlg : public QDialog {
public:
    static constexpr int kHelp = 9;

    CChoixImpressionDlg(CChoixImpressionState& state, QWidget* parent = nullptr);

    // OK without a selected presentation keeps the dialog open.
    void accept() override;
    // Keeps the place and size for the next time.
    void done(int result) override;

private:
    // The controls show the state again.
    void Show();
    void ShowList();

    CChoixImpressionState& m_state;
    QListWidget* m_list;
    QCheckBox* m_models;
    QComboBox* m_forWhom;
    QComboBox* m_employee;
    QComboBox* m_firstPeriod;
    QComboBox* m_lastPeriod;
    QCheckBox* m_eachMonth;
    QComboBox* m_language;
    QPlainTextEdit* m_comment;
};
