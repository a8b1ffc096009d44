#pragma once
// The field chooser (dialog 1650): the category boxes, the list of item
// fields and the filter edit, resizable. The rules are CChoixRubriqueState's.
#include <QDialog>

class CChoixRubriqueState;
class CMyListCtrl;
class CRubriqueCategoryBoxes;
class QLineEdit;

class CChoixRubriqueDlg : public QDialog {
public:
    explicit CChoixRubriqueDlg(CChoixRubriqueState& state, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CChoixRubriqueState& m_state;
    CRubriqueCategoryBoxes* m_categoryBoxes = nullptr;
    CMyListCtrl* m_list = nullptr;
    QLineEdit* m_filter = nullptr;
    bool m_columnsDone = false;
};
