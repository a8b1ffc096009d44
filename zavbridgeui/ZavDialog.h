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

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // A resizable window, at least as large as its layout wants now, opening
    // where it was last (kept in the library's profile by template).
    void KeepPlacement();

    QString Text(int control) const;
    // A label of the template's text numbered by its control id.
    QLabel* Label(int control);
    QPushButton* Button(int control);
    QCheckBox* CheckBox(int control);
    QLineEdit* PasswordEdit(int control);

private:
    int m_template;
    bool m_keepsPlacement = false;
    bool m_placed = false;
};
