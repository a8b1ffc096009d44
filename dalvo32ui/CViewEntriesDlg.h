#pragma once
// The viewer of the entries (181): a range of series and dates, as given or
// as handed over, sorted by date on request; their export to a text file,
// and "&Groupements..." back to the grouping criteria.
#include "dalvo32ui/CDalvoDialog.h"

class QLineEdit;
class QTabBar;

namespace dalvo {
class CViewEntriesState;
}

class CViewEntriesDlg : public CDalvoDialog {
public:
    explicit CViewEntriesDlg(dalvo::CViewEntriesState& state, QWidget* parent = nullptr);

protected:
    // Keeps the place and size for the next time.
    void done(int result) override;
    // The place and size of the last time, else centred on the owner.
    void Place() override;

private:
    QLineEdit* FilterEdit(int control, const QString& text);
    // A spin button for the edit; its steps read the filter.
    QWidget* Spin(QLineEdit* edit, int mode, int minimum, int maximum);
    // Reads the four edits, shows what was kept, and refills when the
    // filter changed.
    void ReadFilter();
    void Fill();
    void Export();

    dalvo::CViewEntriesState& m_state;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_last = nullptr;
    QLineEdit* m_firstDate = nullptr;
    QLineEdit* m_lastDate = nullptr;
    QCheckBox* m_byDate = nullptr;
    QTabBar* m_tabs = nullptr;
    CMyListCtrl* m_list = nullptr;
    dalvo::DisplayFilter m_filled;
    bool m_everFilled = false;
};
