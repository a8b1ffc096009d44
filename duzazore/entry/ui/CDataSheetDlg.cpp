/*
 * Shows a CDataSheet as a form: a tab bar, a grid of entry rows with a scroll bar, and a panel for
 * configuring the tabs. The grid has a limited set of slots, rows of widgets that are filled with
 * whichever data row the state assigns them, so scrolling changes contents and not widgets. A
 * field being typed in is remembered in m_dirty; scrolling, changing tabs and OK first store it
 * through CommitDirty, then change the state, then call Refresh. Refresh fills the widgets from
 * the state with m_refreshing set, which tells the signal handlers to ignore changes that the user
 * did not make.
 */
#include "duzazore/entry/ui/CDataSheetDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/CParEdit.h"
#include "duzazore/shell/ui/CParTextEdit.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/QtText.h"
#include "platformui/WindowHelp.h"

namespace {

constexpr unsigned kStrEnteredMark = 40214;   // "* : valeur saisie..."
constexpr unsigned kStrMonthViewTip = 47500;  // "Vue par mois... (Ctrl+M)"
// The notice of a paid salary is named after its text: "Salaire payé : ..."
constexpr int kPaidNoticeText = 47370;
constexpr int kTemplate = CDataSheet::kTemplate;
constexpr int kHeaderRow = 0;
// The header takes grid row 0 and slot n takes row n + 1, so the last possible slot lies in row
// kMaxSlots and the totals come right below it.
constexpr int kTotalsRow = CDataSheet::kMaxSlots + 1;
constexpr int kValueWidth = 92;
// Grid column of each position: link, number, check box, label, then the
// value columns; texts and lists start at position 3 and may reach over the
// further columns up to an empty last one.
constexpr int kColumnOf[CDataSheet::kPositions] = {1, 3,  2,  4,  5,  6,  7,  4,  4,  8,
                                                   9, 10, 11, 12, 13, 14, 15, 16, 17, -1};
// One past column 17, the highest in the table: this is the empty column that takes up the spare
// width when texts are shown.
constexpr int kLastColumn = 18;
// Columns 4 to 18, so 18 - 4 + 1 = 15 columns for a text, a list or a note.
constexpr int kSpanColumns = kLastColumn - kColumnOf[3] + 1;
// The widest text or list: a hundred characters.
constexpr int kMaxTextChars = 100;

QString Text(unsigned id)
{
    return platformui::ToQt(LangString(id));
}

// The text id is the template number followed by the control number in five digits, so control
// 1643 ends in 01643. Control 0 gives the window's default caption.
QString DialogText(int control)
{
    return Text(unsigned(kTemplate) * 100000u + unsigned(control));
}

// Positions with a column header: 3, 4, 6 and 9 to 18. Position 5 is the unit's label, 7 the text
// and 8 the list.
bool IsValuePosition(int position)
{
    return position == 3 || position == 4 || position == 6 || (position >= 9 && position < 19);
}

// The typed text as stored: the lines of a two-line field end with CR LF.
QString FieldText(const QWidget* field)
{
    if (auto* box = qobject_cast<const QPlainTextEdit*>(field))
        return box->toPlainText().replace('\n', "\r\n");
    // The cast is unchecked, so a field that is not a plain text edit must be a line edit. m_dirty
    // holds only these two kinds.
    return static_cast<const QLineEdit*>(field)->text();
}

// Check boxes and lists are left as they are, so FocusCell can call this for whatever cell it has
// focused.
void SelectAllOf(QWidget* field)
{
    if (auto* box = qobject_cast<QPlainTextEdit*>(field))
        box->selectAll();
    else if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

// A text or list field is as wide as its characters need.
int TextFieldWidth(const CDataSheet::Row& row)
{
    // Ten characters give 22 + 6 * 10 = 82 pixels; from a hundred characters on the width stays at
    // 622.
    return 22 + 6 * std::min(row.Width(), kMaxTextChars);
}

// A field of a few short codes, room for its arrow and for a longer text an
// older file holds.
constexpr int kChoiceFieldWidth = 140;

// A widget without the property reads as 0, which is also a real slot. Code that starts from any
// focused widget therefore tests the property with isValid() first.
int SlotOf(const QObject* cell)
{
    return cell->property("slot").toInt();
}

int PositionOf(const QObject* cell)
{
    return cell->property("position").toInt();
}

// The object name is the control's number, and the text is set only for buttons and labels; for
// other types it is ignored.
template <class T> T* Named(QWidget* parent, int id, const QString& text = {})
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::number(id));
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel>)
        widget->setText(text);
    return widget;
}

}  // namespace

// Builds the widgets from top to bottom and leaves filling them to the Refresh at the end.
// BuildGrid needs m_gridArea and m_grid, and the focus policies can only be set once all the
// buttons exist, so the order of the blocks matters.
CDataSheetDlg::CDataSheetDlg(CDataSheet& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName("CDataSheetDlg");
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    m_tabs = Named<QTabBar>(this, 1216);
    m_tabs->setExpanding(false);
    connect(m_tabs, &QTabBar::currentChanged, this, &CDataSheetDlg::OnTabChanged);
    layout->addWidget(m_tabs);
    m_paidNotice = new QLabel(platformui::ToQt(m_state.PaidNotice()), this);
    m_paidNotice->setObjectName(QString::number(kPaidNoticeText));
    m_paidNotice->setWordWrap(true);
    layout->addWidget(m_paidNotice);
    auto* top = new QGridLayout;
    BuildPanel(top);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    m_gridArea = new QWidget(this);
    m_gridArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_grid = new QGridLayout(m_gridArea);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setVerticalSpacing(3);
    m_grid->setColumnStretch(kColumnOf[1], 1);
    m_grid->setRowStretch(kTotalsRow + 1, 1);
    middle->addWidget(m_gridArea, 1);
    // The rows follow the room they have: the configuration panel gone
    // after Annuler gives it back to them, no scrolling over empty space.
    m_gridArea->installEventFilter(this);
    m_scroll = Named<QScrollBar>(this, 1235);
    m_scroll->setOrientation(Qt::Vertical);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        // Refresh sets the bar's value too, and m_refreshing keeps that from scrolling a second
        // time. A refused entry stops the scroll before the rows change under the field.
        if (m_refreshing || !CommitDirty())
            return;
        m_state.ScrollTo(value);
        Refresh();
    });
    middle->addWidget(m_scroll);
    layout->addLayout(middle, 1);
    BuildGrid();

    auto* buttons = new QHBoxLayout;
    m_configure = Named<QPushButton>(this, 1643, DialogText(1643));
    m_memorise = Named<QPushButton>(this, 1644, DialogText(1644));
    connect(m_configure, &QPushButton::clicked, this, &CDataSheetDlg::OnToggleMode);
    connect(m_memorise, &QPushButton::clicked, this, &CDataSheetDlg::OnToggleMode);
    buttons->addWidget(m_configure);
    buttons->addWidget(m_memorise);
    buttons->addStretch();
    m_ok = Named<QPushButton>(this, 1, DialogText(1));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CDataSheetDlg::accept);
    m_cancel = Named<QPushButton>(this, 1248, DialogText(1248));
    connect(m_cancel, &QPushButton::clicked, this, &CDataSheetDlg::reject);
    auto* help = Named<QPushButton>(this, 1253, DialogText(1253));
    // The topic is asked for when help is opened, not when the dialog is built, so it fits the
    // state at that moment.
    const auto showHelp = [this] { ShowHelp(ProgramHelpFile(), uint32_t(m_state.GetHelpTopic()), 1); };
    connect(help, &QPushButton::clicked, this, showHelp);
    platformui::SetWindowHelp(this, showHelp);
    for (QPushButton* b : {m_ok, m_cancel, help}) {
        // Push buttons in a dialog are autoDefault from the start, and one that had the focus
        // after a click would take Enter away from OK.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Tab runs over the boxes only: a blank typed on after a Tab ("Rue du
    // Rhône") never presses a button. Enter is OK, Escape Annuler, F1 Aide.
    for (QPushButton* b : {m_configure, m_memorise, m_ok, m_cancel, help})
        b->setFocusPolicy(Qt::ClickFocus);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_ok->setDefault(true);
    layout->addLayout(buttons);

    // The tabs from the keyboard.
    const std::pair<QKeySequence, int> steps[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                                  {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                                  {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto& [keys, step] : steps) {
        // Each shortcut needs its own copy of the step, because the loop's binding is gone by the
        // time the keys are pressed.
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step = step] {
            // The tab bar is hidden while configuring and in the month view, so its keys do
            // nothing there either.
            if (m_state.InConfiguration() || m_state.InPeriodView() || !CommitDirty())
                return;
            // The state receives the present tab and the direction. The dialog does no range check
            // of its own at the first or last tab.
            m_state.SelectTab(m_state.GetTabIndex(), step);
            Refresh();
            FocusEdgeField(true);
        });
    }
    for (const auto& [key, step] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                [this, step = step] { ScrollPage(step); });
    }
    resize(860, 560);
    Refresh();
}

// Builds the two group boxes above the grid: the configuration panel, and below it the frame with
// the choice of kind. Their controls pass a change to the state at once and then call Refresh, so
// the panel shows what the state accepted.
void CDataSheetDlg::BuildPanel(QGridLayout* top)
{
    m_panel = Named<QGroupBox>(this, 1219);
    m_panel->setTitle(DialogText(1219));
    auto* panel = new QGridLayout(m_panel);
    m_configTabs = Named<QTabBar>(m_panel, 1236);
    m_configTabs->setExpanding(false);
    m_configTabs->setMinimumHeight(fontMetrics().height() + 14);
    connect(m_configTabs, &QTabBar::currentChanged, this, &CDataSheetDlg::OnConfigTabChanged);
    panel->addWidget(m_configTabs, 0, 0, 1, 8);
    m_title = Named<QLineEdit>(m_panel, 261);
    // Each typed character goes to the state, and the tab then shows the title as the state holds
    // it. A full Refresh is not needed for this.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.SetTabTitle(platformui::FromQt(text));
        m_configTabs->setTabText(m_state.GetConfigIndex(),
                                 platformui::ToQt(m_state.GetCurrentTab()->GetTitle()));
    });
    panel->addWidget(m_title, 1, 0);
    const int ids[] = {1025, 1026, 1027, 1028};
    const char* labels[] = {"<<", ">>", "+", "-"};
    for (int i = 0; i < 4; ++i) {
        m_tabButtons[size_t(i)] = Named<QPushButton>(m_panel, ids[i], labels[i]);
        m_tabButtons[size_t(i)]->setFixedWidth(32);
        panel->addWidget(m_tabButtons[size_t(i)], 1, 1 + i);
    }
    connect(m_tabButtons[0], &QPushButton::clicked, this, [this] { m_state.MoveTab(-1), Refresh(); });
    connect(m_tabButtons[1], &QPushButton::clicked, this, [this] { m_state.MoveTab(1), Refresh(); });
    connect(m_tabButtons[2], &QPushButton::clicked, this, [this] {
        m_state.AddTab();
        Refresh();
        m_title->setFocus();
        m_title->selectAll();
    });
    connect(m_tabButtons[3], &QPushButton::clicked, this, [this] { m_state.DeleteTab(), Refresh(); });
    // The tab's title, condition and opening calculations.
    for (int i = 0; i < 3; ++i) {
        m_calcButtons[size_t(i)] = Named<QPushButton>(m_panel, 1645 + i, DialogText(1645 + i));
        panel->addWidget(m_calcButtons[size_t(i)], 1, 5 + i);
        const auto which = CDataSheet::TabCalcul(i);
        connect(m_calcButtons[size_t(i)], &QPushButton::clicked, this, [this, which] {
            m_state.EditTabCalcul(which);
            Refresh();
        });
    }
    m_totalsOption = Named<QCheckBox>(m_panel, 903, DialogText(903));
    m_newItemsOption = Named<QCheckBox>(m_panel, 904, DialogText(904));
    // clicked comes from the user only. ShowConfiguration calls setChecked on these boxes, and
    // with toggled instead this would call Refresh from inside Refresh.
    connect(m_totalsOption, &QCheckBox::clicked, this, [this](bool on) {
        m_state.SetTabOption(CEmplTab::kOptionTotals, on);
        Refresh();
    });
    connect(m_newItemsOption, &QCheckBox::clicked, this, [this](bool on) {
        m_state.SetTabOption(CEmplTab::kOptionNewItemsHere, on);
        Refresh();
    });
    panel->addWidget(m_totalsOption, 2, 0, 1, 4);
    panel->addWidget(m_newItemsOption, 2, 4, 1, 4);
    top->addWidget(m_panel, 0, 0);

    m_items = Named<QGroupBox>(this, 1220);
    auto* items = new QHBoxLayout(m_items);
    m_kind = Named<QComboBox>(m_items, 350);
    m_kind->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_kind->setMinimumContentsLength(24);
    // activated is sent only for the user's own choice, so refilling the list does not come back
    // here. The entry's data holds the kind's code, which need not equal its index.
    connect(m_kind, &QComboBox::activated, this, [this](int index) {
        m_state.SetKindCode(m_kind->itemData(index).toInt());
        Refresh();
    });
    items->addWidget(m_kind);
    items->addStretch();
    top->addWidget(m_items, 1, 0);
}

// Creates what is there once per column: a header label and a column choice in the same grid cell,
// of which ShowHeaders shows the one that fits the mode, and a read-only total below. The rows
// between them are made later by CreateSlot.
void CDataSheetDlg::BuildGrid()
{
    const int headerIds[] = {3, 4, 6, 9};
    const int staticIds[] = {1072, 1073, 1074, 1075};
    for (int p = 3; p < 19; ++p) {
        if (!IsValuePosition(p))
            continue;
        int id = 0;
        // Positions 3, 4, 6 and 9 take the controls 1072 to 1075. The others are numbered from
        // their position, so 10 becomes 1110.
        for (int i = 0; i < 4; ++i)
            id = headerIds[i] == p ? staticIds[i] : id;
        m_headers[size_t(p)] = Named<QLabel>(m_gridArea, id != 0 ? id : 1100 + p);
        m_headers[size_t(p)]->setAlignment(Qt::AlignCenter);
        m_grid->addWidget(m_headers[size_t(p)], kHeaderRow, kColumnOf[p]);
        // The choices run on from position 9: 9 is control 354, 10 is 355 and 18 is 363.
        const int comboId = p == 3 ? 351 : p == 4 ? 352 : p == 6 ? 353 : 354 + (p - 9);
        auto* combo = Named<QComboBox>(m_gridArea, comboId);
        combo->setProperty("position", p);
        combo->setMaximumWidth(kValueWidth + 20);
        connect(combo, &QComboBox::activated, this, [this, combo, p](int index) {
            m_state.SetColumnChoice(p, combo->itemData(index).toInt());
            Refresh();
        });
        m_columnChoices[size_t(p)] = combo;
        m_grid->addWidget(combo, kHeaderRow, kColumnOf[p]);
        // Positions 3 and 4 have no total, so their entries in m_totals stay null and ShowHeaders
        // has to test for that.
        if (p == 3 || p == 4)
            continue;
        const int totalId = p == 6 ? 11 : p == 9 ? 15 : 1300 + p;
        auto* total = Named<QLineEdit>(m_gridArea, totalId);
        total->setReadOnly(true);
        total->setAlignment(Qt::AlignRight);
        total->setFixedWidth(kValueWidth);
        m_totals[size_t(p)] = total;
        m_grid->addWidget(total, kTotalsRow, kColumnOf[p]);
    }
    // Labels keep room for the cumulation lines' texts.
    m_labelWidth = 160;
    // Both cumulation texts are measured with a four-digit number in place of %1. The wider one
    // counts, but the column gets no less than 160 pixels.
    for (int id : {1217, 1218})
        m_labelWidth =
            std::max(m_labelWidth, fontMetrics().horizontalAdvance(DialogText(id).replace("%1", "0000")));
    m_grid->setColumnMinimumWidth(kColumnOf[1], m_labelWidth);
    m_totalLabel = Named<QLabel>(m_gridArea, 1232, DialogText(1232));
    m_grid->addWidget(m_totalLabel, kTotalsRow, kColumnOf[1], Qt::AlignRight);
}

// Creates the widgets of one grid row, hidden, for ShowSlot to fill. They outlive any one data
// row, so their handlers keep the slot number and ask RowOfSlot for the row when something
// happens.
void CDataSheetDlg::CreateSlot(int slot)
{
    Slot& s = m_slots[size_t(slot)];
    s.link = new QToolButton(m_gridArea);
    s.link->setObjectName("link");
    s.link->setText("...");
    s.link->setToolTip(Text(kStrMonthViewTip));
    s.link->setProperty("slot", slot);
    // Tab goes from box to box: the month view is a click away, or Ctrl+M.
    s.link->setFocusPolicy(Qt::NoFocus);
    // The row is looked up at the click: after scrolling, the same button belongs to another item.
    connect(s.link, &QToolButton::clicked, this, [this, slot] { OpenPeriodView(m_state.RowOfSlot(slot)); });
    m_grid->addWidget(s.link, slot + 1, 0);
    for (int p = 0; p < 19; ++p) {
        QWidget* cell = CreateCell(slot, p);
        cell->setProperty("slot", slot);
        cell->setProperty("position", p);
        cell->installEventFilter(this);  // Alt+letter before the field types it
        cell->hide();
        s.cells[size_t(p)] = cell;
        // cells[7] changes between this line edit and the two-line box from row to row, so
        // textLine keeps the line edit within reach.
        if (p == 7)
            s.textLine = static_cast<CParEdit*>(cell);
        if (p == 7 || p == 8)
            m_grid->addWidget(cell, slot + 1, kColumnOf[p], 1, kSpanColumns, Qt::AlignLeft);
        else
            m_grid->addWidget(cell, slot + 1, kColumnOf[p]);
    }
    // PlaceTextBox measures textLine, so the box can only be placed after the loop has set it. The
    // box has no "lines" property yet, which reads as 0, so this first call does place it.
    s.textBox = CreateTextBox(slot);
    PlaceTextBox(slot, 2);
    s.note = new QLabel(m_gridArea);
    s.note->setObjectName("note");
    // The note lies over the text field's cells, so clicks on it have to pass through to the field
    // below.
    s.note->setAttribute(Qt::WA_TransparentForMouseEvents);
    s.note->hide();
    m_grid->addWidget(s.note, slot + 1, kColumnOf[7], 1, kSpanColumns, Qt::AlignLeft);
}

// Makes the two-line variant of position 7. It carries the same slot and position properties as a
// cell, because CommitDirty, FocusedRow and the event filter know a field by these alone.
CParTextEdit* CDataSheetDlg::CreateTextBox(int slot)
{
    auto* box = new CParTextEdit(kEditLongText, m_gridArea);
    box->setObjectName("260");
    box->setProperty("slot", slot);
    box->setProperty("position", 7);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    box->installEventFilter(this);  // Alt+letter, and the text stored when the focus leaves
    box->hide();
    // Unlike a line edit's textEdited, textChanged also comes when the text is set from code.
    // Without the test, ShowTextBox would mark every box it fills as typed in.
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
        if (!m_refreshing)
            m_dirty = box;
    });
    return box;
}

void CDataSheetDlg::PlaceTextBox(int slot, int lines)
{
    Slot& s = m_slots[size_t(slot)];
    if (s.textBox->property("lines").toInt() == lines)
        return;
    s.textBox->setProperty("lines", lines);
    const int line = s.textLine->sizeHint().height();
    s.textBox->setFixedHeight(lines * line + (lines - 1) * m_grid->verticalSpacing());
    // The row span is fixed when a widget is added to the grid, so the box is taken out and added
    // again to change it.
    m_grid->removeWidget(s.textBox);
    m_grid->addWidget(s.textBox, slot + 1, kColumnOf[7], lines, kSpanColumns, Qt::AlignLeft | Qt::AlignTop);
}

// Makes the widget for a position: labels for 0, 1 and 5, a check box for 2, a list for 8, and a
// CParEdit for the rest. ShowSlot and ShowValueCell cast the cells to these types without a check,
// so a change here has to be made there too.
QWidget* CDataSheetDlg::CreateCell(int slot, int position)
{
    switch (position) {
    case 0: {
        auto* number = new QLabel(m_gridArea);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setMinimumWidth(32);
        return number;
    }
    case 1:
    case 5: {
        auto* label = new QLabel(m_gridArea);
        // The text's own width is ignored, so a long label cannot push the columns apart. Refresh
        // sets the column widths from WidestLabel and UnitWidth.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (position == 1)
            label->setMinimumWidth(160);
        return label;
    }
    case 2: {
        auto* box = Named<QCheckBox>(m_gridArea, 901);
        box->setTristate(true);
        // By the time clicked arrives the box has already moved to its next state by itself.
        // ToggleCheck decides the real one, and Refresh puts that on the box.
        connect(box, &QCheckBox::clicked, this, [this, slot] {
            const int row = m_state.RowOfSlot(slot);
            if (row < 0 || !CommitDirty())
                return;
            m_state.ToggleCheck(row, (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0);
            Refresh();
        });
        return box;
    }
    case 8: {
        auto* list = Named<QComboBox>(m_gridArea, 349);
        connect(list, &QComboBox::activated, this, [this, list, slot](int index) {
            const int row = m_state.RowOfSlot(slot);
            if (row < 0 || m_refreshing || !CommitDirty())
                return;
            m_state.ChooseListEntry(row, list->itemData(index).toInt());
            Refresh();
        });
        return list;
    }
    default: {
        auto* edit = new CParEdit(-1, m_gridArea);
        edit->setObjectName("260");
        if (position != 7) {
            edit->setAlignment(Qt::AlignRight);
            edit->setFixedWidth(kValueWidth);
        }
        // textEdited comes from typing only, so the setText in ShowValueCell does not mark the
        // field as dirty.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { m_dirty = edit; });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            // The form going behind another window (the postal chooser, a
            // message) leaves the field as it is: typed on, it is not read
            // half typed ("7" of an AVS number refused, then typed over).
            if (focusWidget() == edit && !edit->hasFocus())
                return;
            // editingFinished comes for Enter and again when the focus leaves. Once the value is
            // stored m_dirty is null, so the second signal does nothing, and neither does leaving
            // a field that was not changed.
            if (m_dirty == edit && !m_refreshing && !LeftForCancel() && CommitDirty())
                AfterEntry();
        });
        return edit;
    }
    }
}

// A field left for Annuler is not read: the form is being cancelled, and a
// refused value would keep it open.
bool CDataSheetDlg::LeftForCancel() const
{
    // A click gives Annuler the focus before the field it left is told, so the button is already
    // the focus widget when the field's handler asks.
    return QApplication::focusWidget() == m_cancel;
}

// Stores the text of the field being typed in. True means that nothing stands in the way of going
// on, also when there was nothing to store; false means that the value was refused, and callers
// must then leave rows, tab and mode unchanged.
bool CDataSheetDlg::CommitDirty()
{
    QWidget* field = m_dirty;
    if (field == nullptr)
        return true;
    // Cleared before the value is handed over: if CommitText brings up a message, the focus change
    // that causes finds nothing left to store and does not come in here again.
    m_dirty = nullptr;
    const int row = m_state.RowOfSlot(SlotOf(field));
    // The slot no longer shows a data row, so there is nothing to store the text in and the caller
    // may go on.
    if (row < 0)
        return true;
    if (m_state.CommitText(row, PositionOf(field), platformui::FromQt(FieldText(field))))
        return true;
    // A refused value keeps its field until it is corrected or cancelled.
    m_dirty = field;
    // The focus may be on its way to another widget right now, so it is brought back once that is
    // finished. With the field as context, the timer's call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, field, [field] {
        field->setFocus();
        SelectAllOf(field);
    });
    return false;
}

// Shows the form again after a stored entry and puts the focus back where the user had gone. The
// place is noted as slot and position before Refresh, since Refresh can hide the focused widget or
// replace the one in cells[7].
void CDataSheetDlg::AfterEntry()
{
    QWidget* focused = QApplication::focusWidget();
    const bool inGrid =
        focused != nullptr && focused->parent() == m_gridArea && focused->property("slot").isValid();
    const int slot = inGrid ? SlotOf(focused) : -1;
    const int position = inGrid ? PositionOf(focused) : -1;
    // Keys typed on into the next field before the form showed its values
    // again stay there, not selected to be typed over.
    const bool typedOn = inGrid && focused == m_dirty;
    Refresh();
    if (inGrid && typedOn)
        focused->setFocus();
    else if (inGrid)
        FocusCell(slot, position);
    TypeAhead();
}

// Passes the keys that the state collected to the field that now has the focus, one key event for
// each character, so that they go through the field's own input handling.
void CDataSheetDlg::TypeAhead()
{
    const QString text = platformui::ToQt(m_state.TakeTypedAhead());
    QWidget* field = focusWidget();
    if (field == nullptr)
        return;
    // Posted: they come after the field has taken the focus (and selected
    // its text), before the keys the clerk typed after them.
    for (const QChar c : text)
        QCoreApplication::postEvent(
            field, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c)));
}

// Focuses a cell with its contents selected, so that typing replaces the value. A hidden cell is
// passed over and the focus stays where it was.
void CDataSheetDlg::FocusCell(int slot, int position)
{
    QWidget* cell = m_slots[size_t(slot)].cells[size_t(position)];
    if (cell == nullptr || !cell->isVisible())
        return;
    cell->setFocus();
    SelectAllOf(cell);
}

// Focuses the first or last field of a slot that Tab can reach and tells whether there was one.
// Positions 0 and 1 are labels, so the search starts at 2; read-only fields drop out because
// ShowValueCell takes their focus policy away.
bool CDataSheetDlg::FocusInSlot(int slot, bool first)
{
    for (int i = 2; i < 19; ++i) {
        // Backwards, 20 - i turns 2 to 18 into 18 to 2.
        const int position = first ? i : 20 - i;
        QWidget* cell = m_slots[size_t(slot)].cells[size_t(position)];
        if (cell != nullptr && cell->isVisible() && cell->isEnabled() &&
            (cell->focusPolicy() & Qt::TabFocus)) {
            FocusCell(slot, position);
            return true;
        }
    }
    return false;
}

// Goes through the visible slots from the top, or from the bottom when first is false, until one
// has a field to enter. If none has, the focus does not move.
void CDataSheetDlg::FocusEdgeField(bool first)
{
    // Fewer slots may have been created than the state counts as visible, and the cells of the
    // missing ones are null.
    const int shown = std::min(m_createdSlots, m_state.GetVisibleSlots());
    for (int i = 0; i < shown; ++i) {
        if (FocusInSlot(first ? i : shown - 1 - i, first))
            return;
    }
}

// Scrolls while the focus stays with its data row and not with its place on the screen. Row 12 at
// scroll 10 is in slot 2; after scrolling to 11 the focus moves to slot 1 in the same column. With
// the focus outside the grid, only the rows move.
void CDataSheetDlg::ScrollKeepingFocus(int position)
{
    QWidget* focused = QApplication::focusWidget();
    const int row = FocusedRow();
    m_state.ScrollTo(position);
    Refresh();
    if (row < 0)
        return;
    const int slot = row - m_state.GetScroll();
    // A slot in range can show a cumulation line in place of its row, so RowOfSlot has to confirm
    // it. The last visible slot is left out, and a row there is handled like one that has gone out
    // of sight below.
    if (slot >= 0 && slot < m_state.GetVisibleSlots() - 1 && m_state.RowOfSlot(slot) == row)
        FocusCell(slot, PositionOf(focused));
    else
        FocusEdgeField(slot < 0 || (slot == 0 && m_state.RowOfSlot(0) != row));
}

// Moves by as many rows as are visible. When the rows are already at that end, the focus goes to
// the very first or last field instead, so the key still has an effect.
void CDataSheetDlg::ScrollPage(int step)
{
    if (!CommitDirty())
        return;
    const int edge = step < 0 ? 0 : m_state.GetScrollMax();
    if (m_state.GetScroll() == edge) {
        FocusEdgeField(step < 0);
        return;
    }
    // The sum can lie outside the range, as in 3 - 10 = -7, and goes to ScrollTo as it is.
    ScrollKeepingFocus(m_state.GetScroll() + step * m_state.GetVisibleSlots());
}

// The data row of the field with the focus, or -1 when the focus is outside the grid. The tabs,
// buttons and the panel's fields are not children of m_gridArea, and the slot property sets the
// cells apart from the headers and totals.
int CDataSheetDlg::FocusedRow() const
{
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused->parent() != m_gridArea || !focused->property("slot").isValid())
        return -1;
    return m_state.RowOfSlot(SlotOf(focused));
}

// Scrolls to a given position and focuses the first or last field of a row. The slot is worked out
// from the scroll the state ended on, which may differ from the one asked for.
void CDataSheetDlg::ShowRow(int row, int scroll, bool first)
{
    if (!CommitDirty())
        return;
    m_state.ScrollTo(scroll);
    Refresh();
    const int slot = row - m_state.GetScroll();
    if (slot >= 0 && slot < m_createdSlots)
        FocusInSlot(slot, first);
}

// Row may be -1, as FocusedRow returns it when no entry field has the focus; nothing opens then.
// The entry is stored before the view changes, because its slot will stand for another row
// afterwards.
void CDataSheetDlg::OpenPeriodView(int row)
{
    if (row < 0 || !m_state.HasPeriodLink(row) || !CommitDirty())
        return;
    m_state.OpenPeriodView(row);
    Refresh();
    FocusEdgeField(true);
}

// Takes Ctrl+M and reports the key as used even where no month view can open, so that it does not
// travel on to the field.
bool CDataSheetDlg::GoToPeriodView(QKeyEvent* event)
{
    if (event->key() != Qt::Key_M || event->modifiers() != Qt::ControlModifier)
        return false;
    if (!m_state.InConfiguration() && !m_state.InPeriodView())
        OpenPeriodView(FocusedRow());
    return true;
}

// Receives the keys that the focused widget left over, and Up and Down directly from eventFilter
// for one-line fields. A refused entry stops the scrolling, but the arrow still counts as used.
void CDataSheetDlg::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (GoToPeriodView(event))
        return;
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && event->modifiers() == Qt::NoModifier) {
        if (CommitDirty())
            ScrollKeepingFocus(m_state.GetScroll() + (key == Qt::Key_Down ? 1 : -1));
        return;
    }
    if (GoToMnemonic(event))
        return;
    QDialog::keyPressEvent(event);
}

// Alt with a letter jumps to the row the state names for it. Key codes run on like the letters, so
// Alt+C gives 'A' + 2 = 'C'. When no row answers, false lets the key go on to its usual handling.
bool CDataSheetDlg::GoToMnemonic(QKeyEvent* event)
{
    const int key = event->key();
    if (event->modifiers() != Qt::AltModifier || key < Qt::Key_A || key > Qt::Key_Z)
        return false;
    const int target = m_state.MnemonicRow(char('A' + (key - Qt::Key_A)), FocusedRow());
    if (target < 0)
        return false;
    ShowRow(target, m_state.ScrollForRow(target), true);
    return true;
}

// Watches the grid area for changes of size, and the cells for three things: the two-line box
// losing the focus, a text field gaining it, and keys that must act before the field types them.
bool CDataSheetDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gridArea) {
        // Resized while the rows are shown again: fitted once they are.
        if (event->type() == QEvent::Resize && m_refreshing)
            m_refitPending = true;
        else if (event->type() == QEvent::Resize)
            FitSlots();
        return QDialog::eventFilter(watched, event);
    }
    // Only the two-line box needs the focus test below, since a line edit reports the end of an
    // entry through editingFinished.
    auto* box = dynamic_cast<CParTextEdit*>(watched);
    if (event->type() == QEvent::FocusOut && box != nullptr && m_dirty == box && !m_refreshing &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        if (!LeftForCancel() && CommitDirty())
            AfterEntry();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn && PositionOf(watched) == 7 && !m_refreshing) {
        // The address placeholder gives way to the stored text, which is
        // empty while the placeholder shows.
        auto* field = static_cast<QWidget*>(watched);
        // An italic font is the sign of the placeholder: ShowValueCell and ShowTextBox set it for
        // cell style 1. Both the font and the text have to be reset, or the next entry would be
        // taken for a placeholder.
        if (field->font().italic()) {
            // Clearing the two-line box would send textChanged and mark it as typed in although
            // the user has typed nothing.
            const QSignalBlocker quiet(field);
            if (box != nullptr)
                box->clear();
            else
                static_cast<QLineEdit*>(field)->clear();
            QFont font = field->font();
            font.setItalic(false);
            field->setFont(font);
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (GoToMnemonic(key) || GoToPeriodView(key))
        return true;
    // In a one-line field the arrows scroll the rows instead of stepping the
    // value; lists and two-line fields keep them.
    const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    if (arrow && dynamic_cast<CParEdit*>(watched) != nullptr) {
        keyPressEvent(key);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Makes Tab run on through rows that are not on the screen. Inside the visible rows Qt moves the
// focus; at their edge the state names the next row to enter, which is scrolled into view. With
// rows 0 to 9 shown and the focus in the last field of row 9, a next entry row of 10 gives slot
// 10, which is out of view, so the form scrolls.
bool CDataSheetDlg::focusNextPrevChild(bool next)
{
    const int row = FocusedRow();
    QWidget* focused = QApplication::focusWidget();
    if (row < 0)
        return QDialog::focusNextPrevChild(next);
    // Only past the last (or before the first) field of the visible rows.
    QWidget* following = next ? focused->nextInFocusChain() : focused->previousInFocusChain();
    // Looks ahead for the widget Qt would choose. The focus chain is a ring, so the search ends at
    // the focused widget at the latest.
    while (following != focused &&
           !(following->isVisible() && following->isEnabled() && (following->focusPolicy() & Qt::TabFocus)))
        following = next ? following->nextInFocusChain() : following->previousInFocusChain();
    const bool inGrid = following->parent() == m_gridArea && following->property("slot").isValid();
    const int followingRow = inGrid ? m_state.RowOfSlot(SlotOf(following)) : -1;
    // The next field is in the same row or further on in the direction of travel, so no scrolling
    // is needed. A row on the other side means that the chain has wrapped around.
    if (followingRow >= 0 && (next ? followingRow >= row : followingRow <= row))
        return QDialog::focusNextPrevChild(next);
    const int target = m_state.NextEntryRow(row, next ? 1 : -1);
    const int targetSlot = target - m_state.GetScroll();
    const bool shown =
        targetSlot >= 0 && targetSlot < m_state.GetVisibleSlots() && m_state.RowOfSlot(targetSlot) == target;
    if (target < 0 || shown)
        return QDialog::focusNextPrevChild(next);
    // Going forward, the target becomes the last row in view and its first field is focused; going
    // back, it is scrolled to by ScrollForRow and entered from its last field.
    ShowRow(target, next ? m_state.ScrollForLastRow(target) : m_state.ScrollForRow(target), next);
    return true;
}

CDataSheetDlg::~CDataSheetDlg()
{
    // Hiding takes the focus from the current field, which would store its text. The flag prevents
    // that, and hiding here, before the base destructors do it, means that the handlers still find
    // the members alive.
    m_refreshing = true;
    hide();
}

// A refused value or a false from OnOK keeps the form open. Refresh then shows whatever the state
// changed in trying.
void CDataSheetDlg::accept()
{
    if (!CommitDirty())
        return;
    if (m_state.OnOK()) {
        QDialog::accept();
        return;
    }
    Refresh();
}

// The text being typed is dropped without being read. A false from OnCancel means that the form
// stays open, as when only the configuration is left, so it is shown again and gets back its
// earlier size.
void CDataSheetDlg::reject()
{
    m_dirty = nullptr;
    if (m_state.OnCancel()) {
        QDialog::reject();
        return;
    }
    Refresh();
    RestoreSizeAfterConfiguring();
}

// When the entry is refused, the bar has already moved to the clicked tab. Refresh sets it back to
// the state's tab, and the text typed so far survives, because fields equal to m_dirty are not
// filled again.
void CDataSheetDlg::OnTabChanged(int index)
{
    if (m_refreshing)
        return;
    const bool changed = CommitDirty();
    if (changed)
        m_state.SelectTab(index);
    Refresh();
    if (changed)
        FocusEdgeField(true);
}

void CDataSheetDlg::OnConfigTabChanged(int index)
{
    if (m_refreshing || !CommitDirty())
        return;
    m_state.SelectConfigTab(index);
    Refresh();
    m_title->setFocus();
    m_title->selectAll();
}

// Serves both buttons, since ShowMode shows only one of them at a time. The mode tells whether the
// click means to start configuring or to keep the result.
void CDataSheetDlg::OnToggleMode()
{
    if (!CommitDirty())
        return;
    if (m_state.InConfiguration()) {
        m_state.Memorise();
    } else {
        // Taken before the panel appears, because the panel can make the window grow.
        m_sizeBeforeConfiguring = size();
        m_state.EnterConfiguration();
    }
    Refresh();
    RestoreSizeAfterConfiguring();
}

// Does nothing while the configuration is still open or when no size was noted, so it can be
// called after any change of mode.
void CDataSheetDlg::RestoreSizeAfterConfiguring()
{
    if (m_state.InConfiguration() || !m_sizeBeforeConfiguring.isValid())
        return;
    // The layout still counts the panel in its minimum size until it is worked out again, and
    // would keep the window from shrinking.
    layout()->invalidate();
    layout()->activate();
    resize(m_sizeBeforeConfiguring);
    // An invalid size marks it as used, so a size the user chooses later is not overridden.
    m_sizeBeforeConfiguring = QSize();
}

// Placement happens at the first show only; m_placed keeps a form that was hidden and shown again
// where the user put it. FitPage follows PlaceDlg because it enlarges the size that PlaceDlg has
// set.
void CDataSheetDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    PlaceDlg(this, CAppProfile::kKey, kTemplate);
    FitPage();
    // The form opens on its first box: what is typed at once is kept.
    if (!m_state.InConfiguration())
        FocusEdgeField(true);
}

// Enlarges the window, but does not shrink it, so that the page's rows fit as far as the screen
// allows. With 20 rows, a totals line and a pitch of 30, (20 + 2 + 1) * 30 = 690 pixels are
// wanted; if the grid has 400, the window grows by 290.
void CDataSheetDlg::FitPage()
{
    // The grid's height is only right once pending layout changes have been applied.
    layout()->activate();
    const int totals = m_state.ShowsTotals() ? 1 : 0;
    const int wanted = (int(m_state.GetRows().size()) + 2 + totals) * RowPitch();
    const int missing = wanted - m_gridArea->height();
    if (missing <= 0)
        return;
    // The title bar and borders count towards the screen's height but not in height(), so they are
    // taken off first.
    const int frame = frameGeometry().height() - height();
    const int most = screen()->availableGeometry().height() - frame;
    if (height() >= most)
        return;
    resize(width(), std::min(height() + missing, most));
    KeepInsideWorkArea(this);
}

void CDataSheetDlg::wheelEvent(QWheelEvent* event)
{
    // The wheel acts on the bar from anywhere on the form. Its valueChanged handler then stores
    // the entry and scrolls, as for a drag of the bar.
    if (m_scroll->isVisible())
        QApplication::sendEvent(m_scroll, event);
    else
        QDialog::wheelEvent(event);
}

void CDataSheetDlg::done(int result)
{
    // OK and Annuler both end here, so the placement is kept in either case. It is saved before
    // the base class hides the window.
    SaveDlgPlacement(this, CAppProfile::kKey, kTemplate);
    QDialog::done(result);
}

void CDataSheetDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Before the first placement the window has no final position, so there is nothing to move
    // into the work area yet.
    if (m_placed && isVisible())
        KeepInsideWorkArea(this);
    FitSlots();
}

// The height reckoned for one row, 30 pixels with a font 17 high. FitPage and FitSlots both use
// it, so the window's growth and the number of rows follow the same measure.
int CDataSheetDlg::RowPitch() const
{
    return fontMetrics().height() + 13;
}

// Fits the number of slots to the grid's height. With 400 pixels, a pitch of 30 and totals, 400 -
// 60 - 30 = 310 leaves room for 10 rows. A grid that is too low still gets one slot.
void CDataSheetDlg::FitSlots()
{
    const int pitch = RowPitch();
    const int room = m_gridArea->height() - 2 * pitch - (m_state.ShowsTotals() ? pitch : 0);
    const int count = std::clamp(room / pitch, 1, CDataSheet::kMaxSlots);
    // Nothing is shown again when the count stays the same and its slots exist. This also ends the
    // circle in which Refresh changes the layout and the new layout asks for a refit.
    if (count == m_state.GetVisibleSlots() && count <= m_createdSlots)
        return;
    m_state.SetVisibleSlots(count);
    Refresh();
}

// Brings every part of the form into line with the state. Handlers call it after changing the
// state rather than setting widgets themselves. The field in m_dirty keeps its typed text.
void CDataSheetDlg::Refresh()
{
    m_refreshing = true;
    const QString caption = platformui::ToQt(m_state.GetCaption());
    setWindowTitle(caption.isEmpty() ? DialogText(0) : caption);
    ShowMode();
    ShowTabs();
    ShowConfiguration();
    ShowHeaders();
    // Texts keep the labels at their width and leave the room to their right.
    m_grid->setColumnStretch(kColumnOf[1], m_state.HasTextRows() ? 0 : 1);
    m_grid->setColumnMinimumWidth(kColumnOf[1], WidestLabel());
    m_grid->setColumnStretch(kLastColumn, m_state.HasTextRows() ? 1 : 0);
    // The quantity's unit ("heures") stands whole beside its box.
    m_grid->setColumnMinimumWidth(kColumnOf[5], m_state.ShowsPosition(5) ? UnitWidth() : 0);
    // Slots are created when first needed and kept. If the window shrinks, ShowSlot hides the
    // surplus ones.
    while (m_createdSlots < m_state.GetVisibleSlots())
        CreateSlot(m_createdSlots++);
    for (int slot = 0; slot < m_createdSlots; ++slot)
        ShowSlot(slot);
    const int max = m_state.GetScrollMax();
    // The range comes before the value, since a scroll bar cuts a value down to the range it has
    // at the time.
    m_scroll->setRange(0, max);
    m_scroll->setPageStep(m_state.GetVisibleSlots());
    m_scroll->setValue(m_state.GetScroll());
    m_scroll->setVisible(max > 0);
    // Done while m_refreshing is still set, so that a resize of the grid caused here is only noted
    // in m_refitPending.
    layout()->activate();
    m_refreshing = false;
    // The flag is cleared before FitSlots runs, because FitSlots can call Refresh, which may need
    // to set it anew.
    if (std::exchange(m_refitPending, false))
        FitSlots();
}

// The widest of the three unit texts and 4 pixels of air, so that the column does not change with
// the units in view.
int CDataSheetDlg::UnitWidth() const
{
    int widest = 0;
    for (unsigned id : {192u, 193u, 194u})
        widest = std::max(widest, fontMetrics().horizontalAdvance(Text(id)));
    return widest + 4;
}

// Measures all the rows of the page, not only those in view, so the column keeps its width while
// scrolling. On a screen 1920 pixels wide the limit is 640, unless the cumulation texts alone need
// more; the loop stops once the limit is reached.
int CDataSheetDlg::WidestLabel() const
{
    // A label that would take more than a third of the screen is cut.
    const int most = std::max(m_labelWidth, screen()->availableGeometry().width() / 3);
    int widest = m_labelWidth;
    for (int row = 0; row < int(m_state.GetRows().size()) && widest < most; ++row)
        widest =
            std::max(widest, fontMetrics().horizontalAdvance(platformui::ToQt(m_state.LabelText(row))) + 8);
    return std::min(widest, most);
}

// Shows the parts that belong to the mode: entry, configuration or month view. The group box
// m_items serves the last two, with the kinds to choose from in one and the item's title in the
// other.
void CDataSheetDlg::ShowMode()
{
    const bool configuring = m_state.InConfiguration();
    const bool periodView = m_state.InPeriodView();
    m_tabs->setVisible(!configuring && !periodView);
    m_paidNotice->setVisible(!configuring && !m_paidNotice->text().isEmpty());
    m_panel->setVisible(configuring);
    m_items->setVisible(configuring || periodView);
    // The month view shows one item: no kind to choose.
    if (!configuring)
        m_kind->hide();
    m_items->setTitle(periodView ? platformui::ToQt(m_state.PeriodViewTitle()) : DialogText(1220));
    m_configure->setVisible(!configuring && !periodView && m_state.CanConfigure());
    m_memorise->setVisible(configuring);
    m_ok->setVisible(!configuring);
    m_ok->setEnabled(m_state.m_okEnabled);
    const bool totals = m_state.ShowsTotals();
    m_totalLabel->setVisible(totals);
}

// Existing tabs are renamed, and only the difference in number is added or removed at the end.
// Adding, removing and selecting tabs can send currentChanged, so this must run with m_refreshing
// set.
void CDataSheetDlg::ShowTabs()
{
    const auto& tabs = m_state.GetShownTabs();
    while (m_tabs->count() > int(tabs.size()))
        m_tabs->removeTab(m_tabs->count() - 1);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const QString title = platformui::ToQt(tabs[i]->GetTitle());
        if (int(i) < m_tabs->count())
            m_tabs->setTabText(int(i), title);
        else
            m_tabs->addTab(title);
    }
    m_tabs->setCurrentIndex(m_state.GetTabIndex());
}

void CDataSheetDlg::ShowConfiguration()
{
    if (!m_state.InConfiguration())
        return;
    const auto tabs = m_state.GetConfigTabs();
    while (m_configTabs->count() > int(tabs.size()))
        m_configTabs->removeTab(m_configTabs->count() - 1);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const QString title = platformui::ToQt(tabs[i]->GetTitle());
        if (int(i) < m_configTabs->count())
            m_configTabs->setTabText(int(i), title);
        else
            m_configTabs->addTab(title);
    }
    m_configTabs->setCurrentIndex(m_state.GetConfigIndex());
    // Setting the same text again would move the cursor to the end while the user is typing in the
    // middle of the title.
    if (m_title->text() != platformui::ToQt(m_state.ConfigTitleText()))
        m_title->setText(platformui::ToQt(m_state.ConfigTitleText()));
    m_title->setEnabled(m_state.CanEditTitle());
    m_tabButtons[0]->setEnabled(m_state.CanMoveUp());
    m_tabButtons[1]->setEnabled(m_state.CanMoveDown());
    m_tabButtons[3]->setEnabled(m_state.CanDelete());
    m_calcButtons[0]->setVisible(m_state.m_makerMode);
    m_calcButtons[1]->setVisible(!m_state.m_groupsUse);
    m_calcButtons[2]->setVisible(!m_state.m_groupsUse);
    const CEmplTab* tab = m_state.GetCurrentTab();
    // On a protected tab the options and the kind can be seen but not changed.
    const bool own = !m_state.IsProtectedTab();
    m_totalsOption->setChecked(tab != nullptr && (tab->GetOptions() & CEmplTab::kOptionTotals) != 0);
    m_newItemsOption->setChecked(tab != nullptr && (tab->GetOptions() & CEmplTab::kOptionNewItemsHere) != 0);
    m_newItemsOption->setVisible(m_state.m_newItemsOption);
    m_totalsOption->setEnabled(own);
    m_newItemsOption->setEnabled(own);
    m_kind->clear();
    for (const auto& [text, code] : m_state.KindEntries()) {
        m_kind->addItem(platformui::ToQt(text), code);
        if (code == m_state.GetKindCode())
            m_kind->setCurrentIndex(m_kind->count() - 1);
    }
    // With fewer than two kinds there is nothing to choose.
    m_kind->setVisible(m_kind->count() >= 2);
    m_kind->setEnabled(own);
}

// Shows either the header texts or, while configuring, the column choices that share their cells,
// and fills the totals. Positions 5, 7 and 8 have no header and are skipped.
void CDataSheetDlg::ShowHeaders()
{
    const bool configuring = m_state.InConfiguration();
    const bool totals = m_state.ShowsTotals();
    const int kind = m_state.GetKindCode();
    for (int p = 3; p < 19; ++p) {
        if (m_headers[size_t(p)] == nullptr)
            continue;
        const QString header = platformui::ToQt(m_state.HeaderText(p));
        m_headers[size_t(p)]->setText(header);
        m_headers[size_t(p)]->setVisible(!configuring && !header.isEmpty() && m_state.ShowsPosition(p));
        QComboBox* combo = m_columnChoices[size_t(p)];
        // Positions 3 and 4 can be chosen for the four kinds listed here only, the other columns
        // for every kind.
        const bool offered =
            configuring &&
            ((p != 3 && p != 4) || kind == CDataSheet::kIndemnites || kind == CDataSheet::kDeductions ||
             kind == CDataSheet::kDetIndemnites || kind == CDataSheet::kDetDeductions);
        // From position 11 on, a choice appears only when the column before it is set to something
        // other than 0xF0000: position 12 waits for 11. The columns are thus offered one after the
        // other.
        combo->setVisible(offered && (p <= 10 || m_state.GetColumnRef(p - 1) != 0xF0000));
        if (offered) {
            combo->clear();
            for (const auto& [text, data] : m_state.ColumnChoices(p)) {
                combo->addItem(platformui::ToQt(text), data);
                if (data == m_state.GetColumnRef(p) ||
                    (data == 0xF0000 && combo->currentIndex() < 0 && m_state.GetColumnRef(p) == 0xF0000))
                    combo->setCurrentIndex(combo->count() - 1);
            }
            combo->setEnabled(!m_state.IsProtectedTab());
        }
        if (QLineEdit* total = m_totals[size_t(p)]) {
            const QString text = platformui::ToQt(m_state.TotalText(p));
            total->setText(text);
            total->setVisible(totals && !header.isEmpty());
        }
    }
}

// Fills a slot with what the state puts there: a data row, a cumulation line when there is no row
// but a text for one, or nothing. The widgets were last used for some other row, so each branch
// also has to hide what does not apply.
void CDataSheetDlg::ShowSlot(int slot)
{
    Slot& s = m_slots[size_t(slot)];
    const bool visible = slot < m_state.GetVisibleSlots();
    const int row = visible ? m_state.RowOfSlot(slot) : -1;
    const QString cumulation = visible ? platformui::ToQt(m_state.CumulationText(slot)) : QString();
    s.link->setVisible(row >= 0 && m_state.HasPeriodLink(row));
    const bool twoLines = row >= 0 && (m_state.GetRows()[size_t(row)].flags & CDataSheet::kRowTwoLines) != 0;
    (twoLines ? static_cast<QWidget*>(s.textLine) : s.textBox)->hide();
    ShowNote(slot, row);
    // From here on the rest of the code finds the right field for this row in cells[7], while the
    // other one has just been hidden.
    s.cells[7] = twoLines ? static_cast<QWidget*>(s.textBox) : s.textLine;
    for (int p = 0; p < 19; ++p) {
        QWidget* cell = s.cells[size_t(p)];
        if (!visible || (row < 0 && cumulation.isEmpty())) {
            cell->hide();
            continue;
        }
        if (row < 0) {
            // A cumulation line: its text and the sums of the value columns.
            if (p == 1) {
                static_cast<QLabel*>(cell)->setText(cumulation);
                cell->show();
            } else if (IsValuePosition(p) && p > 5) {
                // Of the positions that pass the test, 6 and 9 to 18, each has a line edit, so the
                // cast holds. Read-only is undone by ShowValueCell when the slot gets a data row
                // again.
                auto* edit = static_cast<QLineEdit*>(cell);
                edit->setText(platformui::ToQt(m_state.SlotCellText(slot, p)));
                edit->setReadOnly(true);
                edit->setVisible(!edit->text().isEmpty());
            } else {
                cell->hide();
            }
            continue;
        }
        const CDataSheet::Row& r = m_state.GetRows()[size_t(row)];
        switch (p) {
        case 0:
        case 1:
            // While configuring, the check box names the item.
            static_cast<QLabel*>(cell)->setText(
                platformui::ToQt(p == 0 ? m_state.NumberText(row) : m_state.LabelText(row)));
            cell->setVisible(!m_state.InConfiguration() && r.Has(p));
            break;
        case 2: {
            auto* box = static_cast<QCheckBox*>(cell);
            const bool shows = m_state.ShowsCheck(row);
            box->setVisible(shows);
            if (shows) {
                const int state = m_state.CheckState(row);
                // 1 is checked and 0 unchecked; other values show as partly checked.
                box->setCheckState(state == 1   ? Qt::Checked
                                   : state == 0 ? Qt::Unchecked
                                                : Qt::PartiallyChecked);
                box->setText(m_state.InConfiguration() ? platformui::ToQt(m_state.CheckText(row))
                                                       : QString());
                // While configuring, the box chooses the item itself, so it does not depend on
                // whether the row can be edited.
                box->setEnabled(m_state.InConfiguration() || m_state.IsEditable(row, 2));
            }
            break;
        }
        case 5:
            static_cast<QLabel*>(cell)->setText(platformui::ToQt(m_state.UnitText(row)));
            cell->setVisible(r.Has(5));
            break;
        case 7:
            if (twoLines)
                ShowTextBox(slot, row);
            else
                ShowValueCell(slot, row, p);
            break;
        case 8: {
            auto* list = static_cast<QComboBox*>(cell);
            list->setVisible(r.Has(8));
            if (!r.Has(8))
                break;
            list->setFixedWidth(TextFieldWidth(r));
            list->clear();
            for (const auto& [text, data] : m_state.ListEntries(row))
                list->addItem(platformui::ToQt(text), data);
            list->setCurrentIndex(m_state.ListSelection(row));
            list->setEnabled(m_state.IsEditable(row, 8));
            break;
        }
        default:
            ShowValueCell(slot, row, p);
        }
    }
}

// Puts the row's note to the right of its text field. A field for ten characters is 82 pixels
// wide, so the text is indented by 82 + 8 = 90; beside a field with choices it is 140 + 8 = 148.
void CDataSheetDlg::ShowNote(int slot, int row)
{
    QLabel* note = m_slots[size_t(slot)].note;
    const QString text = row >= 0 ? platformui::ToQt(m_state.NoteText(row)) : QString();
    note->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    // The note shares the text field's cells and starts after the field.
    constexpr int kGap = 8;
    const bool offers = !m_state.TextChoices(row).empty();
    note->setIndent((offers ? kChoiceFieldWidth : TextFieldWidth(m_state.GetRows()[size_t(row)])) + kGap);
    note->setText(text);
}

// Sets up a line edit for the item now in its slot: whether it can be edited, its choices, its
// type of input, text and font. All of it is set each time, since the previous item may have
// differed in any of these.
void CDataSheetDlg::ShowValueCell(int slot, int row, int position)
{
    auto* edit = static_cast<CParEdit*>(m_slots[size_t(slot)].cells[size_t(position)]);
    const CDataSheet::Row& r = m_state.GetRows()[size_t(row)];
    if (!r.Has(position) || position == 19) {
        edit->hide();
        return;
    }
    const bool editable = m_state.IsEditable(row, position);
    edit->setReadOnly(!editable);
    // Without a focus policy the field is passed over by Tab and by FocusInSlot.
    edit->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    // A field that keeps nothing typed looks it: on the window's colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, palette().color(editable ? QPalette::Base : QPalette::Window));
    edit->setPalette(colours);
    const std::vector<CDataSheet::TextChoice> choices =
        position == 7 && editable ? m_state.TextChoices(row) : std::vector<CDataSheet::TextChoice>();
    OfferChoices(*edit, choices);
    if (position == 7) {
        edit->setFixedWidth(choices.empty() ? TextFieldWidth(r) : kChoiceFieldWidth);
        // A length of 0 means that the item sets none, and 100 is used.
        edit->SetType(6, r.item->GetEditLength() == 0 ? 100 : r.item->GetEditLength());
    } else {
        constexpr int kValueTypeHours = 6;
        const uint32_t modes = r.item->GetModes();
        // A whole number is typed as an amount: a decimal point typed is
        // kept for the reading to refuse with its message, not dropped to
        // make 8.33 into 833.
        int type = kEditAmount;
        // The order decides when more than one applies: date comes before month, month before
        // hours, and an amount is what remains.
        if ((modes & rub::kModeDate) != 0)
            type = kEditDate;
        else if ((r.item->GetModes2() & rub::kMode2Mois) != 0)
            type = kEditMonth;
        else if (r.item->GetValueType(m_state.FieldAt(row, position)) == kValueTypeHours)
            type = kEditDuration;
        edit->SetType(type);
    }
    // A field with typed text not yet stored keeps it; the state's value would overwrite what the
    // user is entering.
    if (m_dirty != edit)
        edit->setText(platformui::ToQt(m_state.CellText(row, position)));
    // The star before a value says that it was entered, not computed.
    edit->setToolTip(edit->text().startsWith("* ") ? platformui::ToQt(LangString(kStrEnteredMark))
                                                   : QString());
    QFont font = edit->font();
    const int style = m_state.CellFontStyle(row, position);
    font.setItalic(style == 1);
    font.setUnderline(style == 2);
    edit->setFont(font);
    edit->show();
}

// Gives a text field a list of codes with their meanings, opened by typing or by an arrow at its
// right end. The completer and the arrow are found again by their object name, and the model is
// filled anew because the slot may now show another item.
void CDataSheetDlg::OfferChoices(CParEdit& edit,
                                 const std::vector<std::pair<std::string, std::string>>& choices)
{
    constexpr int kCodeRole = Qt::UserRole;
    auto* completer = edit.findChild<QCompleter*>("choices");
    auto* open = edit.findChild<QAction*>("choices");
    if (completer == nullptr && choices.empty())
        return;
    if (completer == nullptr) {
        completer = new QCompleter(new QStandardItemModel(&edit), &edit);
        completer->setObjectName("choices");
        // Typing is compared with the code, and the chosen code is what activated delivers, while
        // the list shows the line with its meaning.
        completer->setCompletionRole(kCodeRole);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
                [this, &edit](const QString& code) {
                    edit.setText(code);
                    // setText does not send textEdited, so the field has to be marked by hand or
                    // CommitDirty would not see the choice.
                    m_dirty = &edit;
                    if (!m_refreshing && CommitDirty())
                        AfterEntry();
                });
        open = edit.addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        open->setObjectName("choices");
        connect(open, &QAction::triggered, completer, [completer, &edit] {
            edit.setFocus();
            // An empty prefix matches every code, so the arrow lists all the choices whatever the
            // field holds.
            completer->setCompletionPrefix(QString());
            completer->complete();
        });
    }
    auto* model = static_cast<QStandardItemModel*>(completer->model());
    model->clear();
    // The list is as wide as its lines, within reason: a long meaning is
    // cut and shown whole when pointed at.
    constexpr int kMaxListWidth = 640;
    int width = 0;
    for (const auto& [code, line] : choices) {
        auto* item = new QStandardItem(platformui::ToQt(line));
        item->setData(platformui::ToQt(code), kCodeRole);
        item->setToolTip(item->text());
        model->appendRow(item);
        width = std::max(width, completer->popup()->fontMetrics().horizontalAdvance(item->text()));
    }
    // Two scroll bar widths are added for the bar and the margins: lines of 300 pixels with a bar
    // of 16 give 332, and more than 640 is cut.
    completer->popup()->setMinimumWidth(
        std::min(width + 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent), kMaxListWidth));
    edit.setCompleter(choices.empty() ? nullptr : completer);
    open->setVisible(!choices.empty());
}

// The counterpart of ShowValueCell for an item with two lines. ShowSlot calls it after setting
// cells[7] to the box.
void CDataSheetDlg::ShowTextBox(int slot, int row)
{
    CParTextEdit* box = m_slots[size_t(slot)].textBox;
    const CDataSheet::Row& r = m_state.GetRows()[size_t(row)];
    // The field covers the item's own row below it when that row is shown.
    PlaceTextBox(slot, m_state.RowOfSlot(slot + 1) == row + 1 ? 2 : 1);
    const bool editable = m_state.IsEditable(row, 7);
    box->setReadOnly(!editable);
    box->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    const int length = r.item->GetEditLength();
    box->SetType(kEditLongText, length == 0 ? 100 : length, true);
    box->setFixedWidth(TextFieldWidth(r));
    if (m_dirty != box) {
        // The reverse of FieldText: the box works with plain line feeds, and the comparison below
        // would find a difference every time if CR LF stayed in.
        const QString text = platformui::ToQt(m_state.CellText(row, 7)).replace("\r\n", "\n");
        // setPlainText puts the cursor back at the start and empties the undo history, so an
        // unchanged text is left alone.
        if (box->toPlainText() != text)
            box->setPlainText(text);
    }
    QFont font = box->font();
    font.setItalic(m_state.CellFontStyle(row, 7) == 1);
    box->setFont(font);
    box->show();
}
