#pragma once
// Dialog 227 "Filtre" of the definitions editor: the value types and the
// sub-fields an item must have, the name patterns and the sort order.
#include <QDialog>

class CFiltreRubriquesState;
class QLineEdit;

class CFiltreRubriquesDlg : public QDialog {
public:
    CFiltreRubriquesDlg(CFiltreRubriquesState& state, QWidget* parent = nullptr);

    void done(int result) override;

private:
    CFiltreRubriquesState& m_state;
    QLineEdit* m_include;
    QLineEdit* m_exclude;
};
