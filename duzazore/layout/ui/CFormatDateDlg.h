#pragma once
// Dialog 155 "Format de la date": part combos and separator edits in a
// row, the period mode and the example date.
#include <QDialog>

#include <array>

#include "duzazore/layout/CFormatDateState.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;

class CFormatDateDlg : public QDialog {
public:
    CFormatDateDlg(CFormatDateState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void OnChange();

    CFormatDateState& m_state;
    std::array<QComboBox*, 3> m_parts{};
    std::array<QLineEdit*, 2> m_separators{};
    QButtonGroup* m_modes;
    QLabel* m_example;
};
