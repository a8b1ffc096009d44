#pragma once
// The posting definitions dialog (162): the posted sub-fields with their
// accounts, the edits of the row chosen with their calculation buttons, the
// posting mode and text, and the way out with the exchange files' folder.
#include <QDialog>

#include "duzazore/exchange/CComptaRubriquesState.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CComptaRubriquesDlg : public QDialog {
public:
    CComptaRubriquesDlg(CComptaRubriquesState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    QLayout* BuildEdits();
    QGroupBox* BuildFiles();
    void FillList();
    void ShowRow();
    void RefreshColumns();
    void UpdateStates();
    void Browse();

    CComptaRubriquesState& m_state;
    QTreeWidget* m_list;
    QLineEdit* m_edits[CComptaRubriquesState::kElements];
    QLineEdit* m_libelle;
    QButtonGroup* m_modes;
    QCheckBox* m_secure;
    QGroupBox* m_files;
    QLineEdit* m_folder;
    QLineEdit* m_number;
};
