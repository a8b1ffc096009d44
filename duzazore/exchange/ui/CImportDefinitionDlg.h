#pragma once
// The salary import definition dialog (1616): the fields and keys offered on
// the left, the file's columns on the right, the buttons between them.
#include <QDialog>

class CImportDefinitionState;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CImportDefinitionDlg : public QDialog {
public:
    CImportDefinitionDlg(CImportDefinitionState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    QTreeWidget* List(int id);
    QPushButton* Button(int id);
    // The three lists from the state, the column row selected.
    void Refill(int columnRow);
    void UpdateButtons();
    int Row(QTreeWidget* list) const;

    CImportDefinitionState& m_state;
    QTreeWidget* m_fields;
    QTreeWidget* m_keys;
    QTreeWidget* m_columns;
    QComboBox* m_separator;
    QLineEdit* m_firstLine;
    QCheckBox* m_rename;
};
