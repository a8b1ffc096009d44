#pragma once
// The window that shows what a recalculation changed in a salary: the
// caption line, the rows (number, name, before, after; the important ones in
// bold) and "Copier", which puts the rows on the clipboard.
#include <QDialog>

#include "duzazore/document/CSalaryChangeReport.h"

class QTreeWidget;

class CSalaryChangeDlg : public QDialog {
public:
    static constexpr unsigned kTemplate = CSalaryChangeReport::kTemplate;
    // Control ids of the window; the column headers are texts only.
    enum Control {
        kCaption = 1215,
        kList = 1003,
        kCopy = 1025,
        kOk = 1,
        kHelp = 57670,
        kNumHeader = 1240,
        kNameHeader = 1241,
        kBeforeHeader = 1251,
        kAfterHeader = 1252
    };

    explicit CSalaryChangeDlg(const CSalaryChangeReport::Changes& changes, QWidget* parent = nullptr);

    // Makes the report show its changes in this window, modally.
    static void Install();
    // Keeps the place and size for the next report.
    void done(int result) override;

private:
    void OnCopy();

    std::vector<CSalaryChangeReport::Row> m_rows;
    QTreeWidget* m_list;
};
