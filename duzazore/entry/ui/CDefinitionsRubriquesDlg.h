#pragma once
// Dialog 1630 "Définitions des rubriques": the items of one kind in a list,
// the commands that create, order and delete them, and the tabs with the
// page of the current item. The rules are CDefinitionsRubriquesState's.
#include <QDialog>

#include <vector>

class CDefinitionsRubriquesState;
class CMyListCtrl;
class CRubriquePage;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QVBoxLayout;

class CDefinitionsRubriquesDlg : public QDialog {
public:
    CDefinitionsRubriquesDlg(CDefinitionsRubriquesState& state, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* BuildListSide();
    QWidget* BuildPageSide();
    // Shows the state: buttons, tabs, page, position, reasons.
    void Refresh();
    void Run(void (CDefinitionsRubriquesState::*command)());
    // Tab runs through the list side, the tabs, the page's controls, the
    // reasons, OK and Annuler; Shift+Tab back.
    void ChainTabOrder();

    CDefinitionsRubriquesState& m_state;
    CMyListCtrl* m_list;
    QLineEdit* m_position;
    QTabBar* m_tabs;
    QVBoxLayout* m_pageArea;
    CRubriquePage* m_page = nullptr;
    QLabel* m_notice;
    QComboBox* m_reasons;
    QLabel* m_reasonLabel;
    // The list side's controls in tab order, then the page side's before
    // and after the page.
    std::vector<QWidget*> m_listStops;
    std::vector<QWidget*> m_endStops;
    bool m_refreshing = false;
    bool m_columnsDone = false;
};
