#pragma once
// What the library's dialogs share: the texts of their template (number
// template x 100000 + control id, 0 the title), controls named by their id,
// the row of command buttons, "Aide" opening the dialog's help topic, and the
// place in the centre of the screen.
#include <QDialog>

#include <initializer_list>
#include <string>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CKestromDialog : public QDialog {
public:
    CKestromDialog(int templateId, QWidget* parent);

    int TemplateId() const { return m_template; }

protected:
    void showEvent(QShowEvent* event) override;

    QString Text(int control) const;
    // Controls carrying their id and their template text.
    QLabel* Label(int control);
    QPushButton* Button(int control);
    QRadioButton* Radio(int control);
    QLineEdit* Edit(int control, const QString& text, bool readOnly);
    // A list of paths (native UTF-8), editable.
    QComboBox* PathCombo(int control, const std::vector<std::string>& paths);
    // The removable media mounted, listed beside their radio button on a row
    // of layout; button and list are offered only when a medium is mounted.
    QComboBox* VolumeRow(QBoxLayout* layout, QRadioButton* radio, int control,
                         const std::vector<std::string>& volumes);
    // The command buttons in a row: OK, Annuler, the extra ones, "Aide" when
    // help is wanted (its topic 0x20000 + helpTemplate).
    QBoxLayout* ButtonRow(std::initializer_list<QPushButton*> extra, int helpTemplate);
    QPushButton* OkButton() const { return m_ok; }

    // Texts as the library keeps them: Windows-1252 texts and UTF-8 paths.
    static QString FromText(const std::string& cp1252);
    static std::string ReadText(const QLineEdit* edit);
    static QString FromPath(const std::string& path);
    static std::string ReadPath(const QString& text);

private:
    int m_template;
    QPushButton* m_ok = nullptr;
};
