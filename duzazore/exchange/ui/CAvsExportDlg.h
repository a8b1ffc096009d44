#pragma once
// The AVS export dialog (1620): employer number, name, address, postal code
// and town, default ventilation code and personnel category, with what the
// code is and where the file puts the AVS number. The texts are shown and
// read whole: the file's widths are checked when OK is pressed.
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
    // An edit width characters wide; a code or number holds no more, a text
    // may be longer.
    QLineEdit* Edit(int id, const std::string& text, int width, bool limited = true);

    CAvsExportState& m_state;
    QComboBox* m_category;
    QLabel* m_description;
};
