#pragma once
// The AVS export dialog (1620): employer number, name, address, postal code
// and town, default ventilation code and personnel category.
#include <QDialog>

class CAvsExportState;
class QComboBox;
class QLabel;
class QLineEdit;

class CAvsExportDlg : public QDialog {
public:
    CAvsExportDlg(CAvsExportState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    QLineEdit* Edit(int id, const std::string& text, int width);

    CAvsExportState& m_state;
    QComboBox* m_category;
    QLabel* m_description;
};
