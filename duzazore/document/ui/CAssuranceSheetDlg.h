#pragma once
// The "Assurances" sheet: the pages "Maladie / APG" and "LPP"; OK is
// disabled on a document that may not be changed.
#include <QDialog>

class CAssurancePage;
class CAssuranceSheetState;

class CAssuranceSheetDlg : public QDialog {
public:
    CAssuranceSheetDlg(CAssuranceSheetState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CAssurancePage* m_sickness;
    CAssurancePage* m_lpp;
};
