#pragma once
// The export mode dialog (1658): heading, quotes and field separator.
#include <QDialog>

class CExportModeState;
class QCheckBox;
class QComboBox;

class CExportModeDlg : public QDialog {
public:
    CExportModeDlg(CExportModeState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void UpdatePrefix();

    CExportModeState& m_state;
    QCheckBox* m_names;
    QCheckBox* m_prefix;
    QCheckBox* m_quotes;
    QComboBox* m_separator;
};
