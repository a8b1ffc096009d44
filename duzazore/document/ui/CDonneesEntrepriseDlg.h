#pragma once
// Dialog 180 "Données de l'entreprise": the company's notes in a multi-line
// edit.
#include <QDialog>

class CDonneesEntrepriseState;
class QPlainTextEdit;

class CDonneesEntrepriseDlg : public QDialog {
public:
    CDonneesEntrepriseDlg(CDonneesEntrepriseState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CDonneesEntrepriseState& m_state;
    QPlainTextEdit* m_text;
};
