#pragma once
// The employee data form (dialog 228): the tabs, a grid of rows built at run
// time over the visible slots, the configuration panel and the period view;
// the rules are CDataSheet's, this window only shows them and passes on what
// the user does. Grid controls carry their ids (260 value fields, 349 lists,
// 901 check boxes) as objectName and their slot and position as properties.
#include <QDialog>
#include <QSize>

#include <array>
#include <string>
#include <utility>
#include <vector>

class CDataSheet;
class CParEdit;
class CParTextEdit;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabBar;
class QToolButton;

class CDataSheetDlg : public QDialog {
public:
    CDataSheetDlg(CDataSheet& state, QWidget* parent = nullptr);
    // Hides the form while it is still whole: the focus leaving a field
    // then neither reaches a form half taken down nor stores the field.
    ~CDataSheetDlg() override;

    void accept() override;
    void reject() override;
    // Shows the state again: mode, tabs, rows and values.
    void Refresh();

    // Remembers the form's place and size.
    void done(int result) override;

protected:
    // The first showing: where the form was last, else centred on its owner,
    // and tall enough for the rows of its page as far as the screen allows.
    void showEvent(QShowEvent* event) override;
    // A form its rows widen stays inside the screen.
    void resizeEvent(QResizeEvent* event) override;
    // Up and Down scroll by a row (lists and two-line fields keep them);
    // Alt+letter goes to the row whose label carries the letter.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab run past the visible rows by scrolling.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The wheel scrolls the rows as their scroll bar does.
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Slot {
        std::array<QWidget*, 20> cells{};
        QToolButton* link = nullptr;
        // The text of position 7 on one line, or on two lines reaching over
        // the next slot; cells[7] is the one the slot's row uses.
        CParEdit* textLine = nullptr;
        CParTextEdit* textBox = nullptr;
        // The row's note, on the right of its text field.
        QLabel* note = nullptr;
    };

    void BuildPanel(QGridLayout* top);
    void BuildGrid();
    void CreateSlot(int slot);
    QWidget* CreateCell(int slot, int position);
    CParTextEdit* CreateTextBox(int slot);
    // Puts the two-line field of a slot over one or two grid rows.
    void PlaceTextBox(int slot, int lines);
    void ShowMode();
    // The width the labels of the tab need, up to a third of the screen.
    int WidestLabel() const;
    // The width of the widest quantity unit.
    int UnitWidth() const;
    void ShowTabs();
    void ShowConfiguration();
    void ShowHeaders();
    void ShowSlot(int slot);
    void ShowValueCell(int slot, int row, int position);
    // A text field that takes one of a few codes offers them: a list under
    // the field as the clerk types, and the arrow at its end shows them all.
    void OfferChoices(CParEdit& edit, const std::vector<std::pair<std::string, std::string>>& choices);
    void ShowNote(int slot, int row);
    void ShowTextBox(int slot, int row);
    void FitSlots();
    // The height of a row of the grid.
    int RowPitch() const;
    // Grows the form until its page's rows need no scrolling, at most to the
    // height of the screen's work area.
    void FitPage();
    // True when the focus left the field for Annuler.
    bool LeftForCancel() const;
    // Stores the field being typed in; false when the value was refused.
    bool CommitDirty();
    void AfterEntry();
    // Types what the clerk typed on while the postal chooser showed into the
    // field that has the focus.
    void TypeAhead();
    void OnTabChanged(int index);
    void OnConfigTabChanged(int index);
    void OnToggleMode();
    // Once the configuration is left, gives the form back the size it had
    // before it: the panel shown meanwhile leaves no growth behind.
    void RestoreSizeAfterConfiguring();
    void FocusCell(int slot, int position);
    // The first (or last) field of a slot taking the focus by Tab; false
    // when the slot has none.
    bool FocusInSlot(int slot, bool first);
    // The first (or last) such field of the visible rows.
    void FocusEdgeField(bool first);
    // Scrolls the rows; the focused field follows its row, or goes to the
    // first or last field when its row left the window.
    void ScrollKeepingFocus(int position);
    // Page Up and Page Down: a page, or at the end the first or last field.
    void ScrollPage(int step);
    // Scrolls a row into view and focuses its first (or last) field.
    void ShowRow(int row, int scroll, bool first);
    // The row of the focused grid field, -1 outside the grid.
    int FocusedRow() const;
    // Alt+letter: true when a row carries the letter and has the focus now.
    bool GoToMnemonic(QKeyEvent* event);
    // The month view of a row's item, its first box focused.
    void OpenPeriodView(int row);
    // Ctrl+M: the month view of the focused row; true when the key was it.
    bool GoToPeriodView(QKeyEvent* event);

    CDataSheet& m_state;
    bool m_refreshing = false;
    // The rows' room changed while they were shown again.
    bool m_refitPending = false;
    // Placed at its first showing.
    bool m_placed = false;
    // The form's size when Configurer... was pressed; invalid otherwise.
    QSize m_sizeBeforeConfiguring;
    QWidget* m_dirty = nullptr;

    QTabBar* m_tabs = nullptr;
    // What a paid month's salary says above its rows.
    QLabel* m_paidNotice = nullptr;
    QGroupBox* m_panel = nullptr;
    QTabBar* m_configTabs = nullptr;
    QLineEdit* m_title = nullptr;
    std::array<QPushButton*, 4> m_tabButtons{};
    std::array<QPushButton*, 3> m_calcButtons{};
    QCheckBox* m_totalsOption = nullptr;
    QCheckBox* m_newItemsOption = nullptr;
    QGroupBox* m_items = nullptr;
    QComboBox* m_kind = nullptr;
    QWidget* m_gridArea = nullptr;
    QGridLayout* m_grid = nullptr;
    QScrollBar* m_scroll = nullptr;
    std::array<QLabel*, 20> m_headers{};
    std::array<QComboBox*, 20> m_columnChoices{};
    std::array<QLineEdit*, 20> m_totals{};
    QLabel* m_totalLabel = nullptr;
    std::array<Slot, 50> m_slots;
    int m_createdSlots = 0;
    int m_labelWidth = 160;
    QPushButton* m_configure = nullptr;
    QPushButton* m_memorise = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
