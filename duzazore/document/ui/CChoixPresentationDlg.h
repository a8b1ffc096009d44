#pragma once
// Dialog 138 "Choix de la présentation": the presentations of the document
// in the language of the tab shown, their names, comments and use, and the
// buttons that create, duplicate, delete, import and export them.
#include <QDialog>

#include "duzazore/document/CChoixPresentationState.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

class CChoixPresentationDlg : public QDialog {
public:
    static constexpr int kHelp = 9;

    CChoixPresentationDlg(CChoixPresentationState& state, QWidget* parent = nullptr);

    void accept() override;
    // Keeps the place and size for the next time.
    void done(int result) override;

private:
    CChoixPresentationState::Edits Edits() const;
    // The list with the selection, then the edits and the buttons.
    void ShowList();
    void Show();
    // After a new presentation: its name ready to be typed over.
    void EditName();

    CChoixPresentationState& m_state;
    QTabBar* m_tabs;
    QLineEdit* m_name;
    QListWidget* m_list;
    QPushButton* m_create;
    QPushButton* m_duplicate;
    QPushButton* m_delete;
    QPushButton* m_setup;
    QRadioButton* m_screen;
    QRadioButton* m_printer;
    QCheckBox* m_models;
    QPlainTextEdit* m_comment;
};
