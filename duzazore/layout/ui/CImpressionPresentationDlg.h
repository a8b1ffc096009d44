#pragma once
// Dialog 154 "Impression de la présentation": paper, page size, margins
// and columns, header and footer options, default printing, chained
// presentation, kind, period and the two calculations.
#include <QDialog>

#include <array>

#include "duzazore/layout/CImpressionPresentationState.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CImpressionPresentationDlg : public QDialog {
public:
    static constexpr int kHelp = 9;

    CImpressionPresentationDlg(CImpressionPresentationState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    // The controls show the state's numbers, flags, kind and period.
    void ShowValues();
    void ShowPapers();
    int32_t FlagsShown() const;
    void ReadKindAndPeriod();

    CImpressionPresentationState& m_state;
    QComboBox* m_family;
    QComboBox* m_paper;
    std::array<QLineEdit*, CImpressionPresentationState::kNumbers> m_numbers{};
    std::array<QCheckBox*, CImpressionPresentationState::kFlagBoxes> m_flags{};
    QRadioButton* m_current;
    QRadioButton* m_all;
    QComboBox* m_chained;
    QRadioButton* m_company;
    QRadioButton* m_each;
    QRadioButton* m_list;
    QRadioButton* m_month;
    QRadioButton* m_quarter;
    QRadioButton* m_year;
    QPushButton* m_split;
};
