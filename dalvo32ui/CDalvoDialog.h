#pragma once
// What the posting library's dialogs share: the texts of their template from
// the library's table (number template x 100000 + control id, 0 the title),
// controls named by their id, "Aide" opening the dialog's help topic, and
// the entry lists with their rows.
#include <QDialog>

#include <initializer_list>
#include <string>
#include <vector>

#include "dalvo32/DisplayRow.h"

class CMyListCtrl;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

class CDalvoDialog : public QDialog {
public:
    // The column labels of the entry lists.
    static constexpr int kDateColumn = 1218;
    static constexpr int kDebitColumn = 1219;
    static constexpr int kCreditColumn = 1220;
    static constexpr int kPieceColumn = 1221;
    static constexpr int kLabelColumn = 1222;
    static constexpr int kAmountColumn = 1223;
    static constexpr int kRefColumn = 1224;
    static constexpr int kVatColumn = 1225;
    static constexpr int kCurrencyColumn = 1226;
    static constexpr int kAnalyticColumn = 1227;
    static constexpr int kPeriodColumn = 1228;
    static constexpr int kRightAligned = 2;

    // The template's number as the library has it (the help context less
    // its base); helpContext is the topic "Aide" opens.
    CDalvoDialog(int templateId, unsigned helpContext, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    // Where the dialog shows: centred on the screen.
    virtual void Place();

    QString Text(int control) const;
    static QString FromText(const std::string& cp1252);
    QLabel* Label(int control);
    QPushButton* Button(int control);
    QPushButton* HelpButton();
    // The row at the bottom: the buttons given on the right, then "Aide".
    QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
    QCheckBox* CheckBox(int control);
    // A column of an entry list: its label control, the list's flags (2
    // right-aligned), whether it keeps its width, and whether it is
    // squeezed to nothing (no row has such a text).
    struct EntryColumn {
        int label;
        int flags = 0;
        bool fixed = true;
        bool squeezed = false;
    };
    // List 1003 with a column for each of the template's labels given; the
    // columns that are not fixed share the list's width.
    CMyListCtrl* EntryList(const std::vector<EntryColumn>& columns);
    // Shows the rows with their kinds: headings and messages over the full
    // width, messages in red. No row is current afterwards.
    static void FillList(CMyListCtrl* list, const std::vector<dalvo::DisplayRow>& rows);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_template;
    unsigned m_help;
};
