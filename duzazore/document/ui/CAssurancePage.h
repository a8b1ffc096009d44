#pragma once
// A page of the "Assurances" sheet: the funds of one list ("Maladie / APG",
// dialog 126, or "LPP", dialog 167, with its age brackets), the values of
// the fund shown for men and women, and creating, renaming and deleting
// funds. The rules are CAssuranceEditor's.
#include <QWidget>

class CAssuranceEditor;
class QComboBox;
class QListWidget;

class CAssurancePage : public QWidget {
public:
    // The page of template 126 or 167.
    CAssurancePage(CAssuranceEditor& editor, int templateId, QWidget* parent = nullptr);

    // Typed values not yet stored go into the fund.
    void StorePending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Text(int control) const;
    // The funds by name, the one selected current.
    void FillCombo();
    void ShowFund();
    void OnFund(int index);
    void OnBracket(int row);
    void OnAmounts(bool annual);
    void OnCreate();
    void OnRename();
    void OnDelete();

    CAssuranceEditor& m_editor;
    int m_template;
    QComboBox* m_funds;
    QListWidget* m_brackets = nullptr;
    bool m_changed = false;
};
