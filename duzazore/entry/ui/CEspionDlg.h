#pragma once
// The usage explorer (dialog 1649): the sub-field boxes, the list of what
// uses the item, the tabs of its pages (search, found, used fields, formula,
// history) and, from the definitions editor, "Calcul...". The rules are
// CEspionState's.
#include <QDialog>

#include <array>

class CEspionState;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

class CEspionDlg : public QDialog {
public:
    CEspionDlg(CEspionState& state, QWidget* parent = nullptr);

    void done(int result) override;

private:
    QListWidget* NewList(int id);
    // Every control from the state.
    void Refresh();
    void OnTab(int index);

    CEspionState& m_state;
    std::array<QCheckBox*, 5> m_boxes{};
    QLabel* m_usedByLabel;
    QListWidget* m_usedBy;
    QTabBar* m_tabs;
    QLabel* m_filterLabel;
    QLineEdit* m_filter;
    QLabel* m_keywordLabel;
    QComboBox* m_keyword;
    QListWidget* m_search;
    QListWidget* m_usedFields;
    QPlainTextEdit* m_formula;
    QListWidget* m_history;
    QPushButton* m_calcul;
    bool m_showing = false;
};
