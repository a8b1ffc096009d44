#pragma once
// Dialog 132 "Choix pour la grille": the two steps, the unit and the
// magnetic grid.
#include <QDialog>

#include <array>
#include <string>

#include "duzazore/layout/CGrilleState.h"

class QCheckBox;
class QLineEdit;

class CGrilleDlg : public QDialog {
public:
    CGrilleDlg(CGrilleState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    std::array<std::string, 2> Texts() const;
    void ShowSteps();

    CGrilleState& m_state;
    QLineEdit* m_x;
    QLineEdit* m_y;
    QCheckBox* m_millimetres;
    QCheckBox* m_magnetic;
};
