#pragma once
// What the posting library's dialogs share: the texts of their template from
// the library's table (number template x 100000 + control id, 0 the title),
// controls named by their id, "Aide" opening the dialog's help topic, and
// the entry lists with their rows.
#include <QDialog>

#include <initializer_list>
#include <string>
#include <vector>

#include "dalvo32/DisplayRow.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidget;

class CDalvoDialog : public QDialog {
public:
    // The template's number as the library has it (the help context less
    // its base); helpContext is the topic "Aide" opens.
    CDalvoDialog(int templateId, unsigned helpContext, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

    QString Text(int control) const;
    static QString FromText(const std::string& cp1252);
    QLabel* Label(int control);
    QPushButton* Button(int control);
    QPushButton* HelpButton();
    // The row at the bottom: the buttons given on the right, then "Aide".
    QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
    QCheckBox* CheckBox(int control);
    // List 1003 with the template's column labels of the controls given.
    QTreeWidget* EntryList(const std::vector<int>& columns);
    // Shows the rows, headings and messages over the full width, messages
    // in red.
    static void FillList(QTreeWidget* list, const std::vector<dalvo::DisplayRow>& rows);

private:
    int m_template;
    unsigned m_help;
};
