#pragma once
// Dialog 152 "Aspect du rectangle": the four border combos, the radius, the
// colour buttons with their samples, the two flags, and an example cell
// drawn with the aspect after every change.
#include <QDialog>

#include <array>

#include "duzazore/layout/CAspectRectangleState.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CAspectRectangleDlg : public QDialog {
public:
    CAspectRectangleDlg(CAspectRectangleState& state, QWidget* parent = nullptr);

private:
    QWidget* BorderGrid();
    QWidget* ColorRow();
    // Shows the state in the controls and draws the example again.
    void Show();

    CAspectRectangleState& m_state;
    std::array<QComboBox*, 4> m_borders{};
    QCheckBox* m_allSame;
    QLineEdit* m_radius;
    std::array<QWidget*, 3> m_samples{};
    QWidget* m_example;
    bool m_showing = false;
};
