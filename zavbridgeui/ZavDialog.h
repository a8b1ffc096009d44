#pragma once
// What the bridge's dialogs share: the texts of their template from the
// bridge's table (number template x 100000 + control id, 0 the title) and
// controls named by their id.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ZavDialog : public QDialog {
public:
    ZavDialog(int templateId, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

    QString Text(int control) const;
    // A label of the template's text numbered by its control id.
    QLabel* Label(int control);
    QPushButton* Button(int control);
    QCheckBox* CheckBox(int control);
    QLineEdit* PasswordEdit(int control);

private:
    int m_template;
};
