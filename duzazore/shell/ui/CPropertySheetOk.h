#pragma once
// A property sheet with OK and Cancel only (no Apply), which can open with
// its OK button disabled so that only Cancel closes it. A page is left only
// when it agrees; OK asks the current page, then tells every page. Its Help
// button (and F1) shows the help of the page in front.
#include <QDialog>

#include <vector>

class CPropertyPageOk;
class QPushButton;
class QTabWidget;

class CPropertySheetOk : public QDialog {
public:
    CPropertySheetOk(int captionId, QWidget* parent = nullptr);

    void AddPage(CPropertyPageOk* page);
    // Sets the OK button as the sheet opens (what DoModal does before it runs).
    void Prepare(bool okEnabled);
    int DoModal(bool okEnabled);
    CPropertyPageOk* ActivePage() const;
    QPushButton* OkButton() const { return m_ok; }
    static constexpr int kHelpButton = 9;
    static constexpr int kHelpText = 57670;

    void accept() override;
    // The help of the active page's template.
    void OnHelp();

private:
    void OnTabChanged(int index);

    QTabWidget* m_tabs;
    QPushButton* m_ok;
    std::vector<CPropertyPageOk*> m_pages;
    int m_shown = 0;
};
