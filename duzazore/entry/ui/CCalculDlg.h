#pragma once
// The calculation editor (dialog 139): the formula field with its keyboard
// aids, the operation lists by category with their description, and the
// list of salary-item fields with its categories and search field. The
// rules are CCalculState's.
#include <QDialog>

#include <array>

class CCalculState;
class CRubriqueCategoryBoxes;
class CMyListCtrl;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CCalculDlg : public QDialog {
public:
    CCalculDlg(CCalculState& state, QWidget* parent = nullptr);

    void accept() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* BuildOperations();
    QWidget* BuildVariables();
    void SetupListColumns();
    // The formula, its selection and the item list's side from the state.
    void ShowFormula();
    void ShowOperations();
    void ShowDescription();
    void ShowCategories();
    void UpdateEnables();
    void OnFormulaEdited();
    bool OnFormulaKey(int key, bool ctrl);
    void InsertOperation();
    void InsertField();

    CCalculState& m_state;
    QPlainTextEdit* m_formula;
    QListWidget* m_operations = nullptr;
    QLabel* m_description = nullptr;
    QPushButton* m_insertOperation = nullptr;
    std::array<QRadioButton*, 6> m_categoryRadios{};
    CRubriqueCategoryBoxes* m_categoryBoxes = nullptr;
    CMyListCtrl* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_insertField = nullptr;
    bool m_showing = false;
    bool m_columnsDone = false;
};
