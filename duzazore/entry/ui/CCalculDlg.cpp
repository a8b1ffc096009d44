/*
 * Edits a calculation formula in a dialog whose text, selection, search and lists live in a
 * CCalculState; the controls show that state and report to it. Typing, the special keys and the
 * insertion of an operation first copy the text and selection into the state with SetEdit; the
 * state's changes then come back through ShowFormula. While ShowFormula writes, m_showing keeps
 * its own changes from being taken for typing. The state is held by reference and must outlive the
 * dialog.
 */
#include "duzazore/entry/ui/CCalculDlg.h"

#include <QButtonGroup>
#include <functional>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/ui/CRubriqueCategoryBoxes.h"
#include "duzazore/entry/ui/RubriqueListColumns.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/ProgramPicture.h"
#include "kestromui/CMyListCtrl.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/QtText.h"

namespace {

constexpr int t = CCalculState::kTemplate;
constexpr int kHelp = 57670;
constexpr int kOperationGroup = 65001;
constexpr int kVariableGroup = 65002;
constexpr int kDescription = 1054;
constexpr int kSearchLabel = 1215;
constexpr int kStripBitmap = 182;
constexpr int kCellWidth = 16;
constexpr int kCellHeight = 15;

// Combines dialog number and control id into one string id, the dialog number counting in units of
// 100000.
QString Text(int id)
{
    return platformui::ToQt(LangString(unsigned(t) * 100000 + unsigned(id)));
}

// Sets the control id as object name and returns the pointer with its own type, so that it can
// wrap a new expression.
template <class W> W* Named(int id, W* widget)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// The formula field hands Tab, Enter, Up and Down to the dialog first.
class FormulaEdit : public QPlainTextEdit {
public:
    using Handler = std::function<bool(int key, bool ctrl)>;
    // The handler returns true when it has dealt with the key; the editor then does nothing more
    // with it.
    FormulaEdit(QWidget* parent, Handler handler)
        : QPlainTextEdit(parent)
        , m_handler(std::move(handler))
    {
    }

protected:
    // The handler is asked for these keys alone, as && stops at the first false. Other keys, and
    // those the handler declines, get the editor's normal treatment.
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
        const bool handled = (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter ||
                              key == Qt::Key_Up || key == Qt::Key_Down) &&
                             m_handler(key, ctrl);
        if (!handled)
            QPlainTextEdit::keyPressEvent(event);
    }

private:
    Handler m_handler;
};

}  // namespace

CCalculDlg::CCalculDlg(CCalculState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_formula(new FormulaEdit(this, [this](int key, bool ctrl) { return OnFormulaKey(key, ctrl); }))
{
    setObjectName("CCalculDlg");
    // Runs before the caption, the categories and the lists are read from the state.
    m_state.Open();
    setWindowTitle(platformui::ToQt(m_state.Caption()));

    auto* layout = new QVBoxLayout(this);
    m_formula->setObjectName(QString::number(CCalculState::kFormula));
    QFont courier("Courier");
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    m_formula->setFont(courier);
    // Tab must arrive as a key press for OnFormulaKey; otherwise Qt would use it to move the
    // focus.
    m_formula->setTabChangesFocus(false);
    m_formula->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_formula->setMinimumHeight(110);
    // Connected before the first ShowFormula, whose setPlainText also raises this signal;
    // m_showing filters that out.
    connect(m_formula, &QPlainTextEdit::textChanged, this, &CCalculDlg::OnFormulaEdited);
    layout->addWidget(m_formula, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(BuildOperations(), 2);
    groups->addWidget(BuildVariables(), 3);
    layout->addLayout(groups);

    auto* buttons = new QHBoxLayout;
    auto* clear = Named(CCalculState::kClear, new QPushButton(Text(CCalculState::kClear), this));
    // Push buttons in a dialog are auto-default: with the focus on one, Enter would press it.
    // Switching this off here and on the other buttons leaves OK as the one default.
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_state.Clear();
        ShowFormula();
    });
    auto* help = Named(kHelp, new QPushButton(Text(kHelp), this));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(ProgramHelpFile(), 0x20000 + t, 1); });
    auto* ok = Named(1, new QPushButton(Text(1), this));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CCalculDlg::accept);
    auto* cancel = Named(2, new QPushButton(Text(2), this));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &CCalculDlg::reject);
    buttons->addWidget(clear);
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // These calls use controls made by BuildOperations and BuildVariables, such as the search
    // field and both insert buttons, so they cannot move above them.
    ShowFormula();
    ShowOperations();
    ShowCategories();
    MakeResizable(this);
    RestoreDlgPlacement(this, CAppProfile::kKey, t);
    m_formula->setFocus();
}

// Creates the left group: category radios, the operation list, its description and the insert
// button. The list stays empty until ShowOperations fills it.
QWidget* CCalculDlg::BuildOperations()
{
    auto* group = Named(kOperationGroup, new QGroupBox(Text(kOperationGroup), this));
    auto* layout = new QVBoxLayout(group);
    auto* radios = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        // The six radio ids are consecutive, so index and id convert by adding kFirstCategory.
        // Three go in a row: index 4 lands in row 1, column 1.
        const int id = CCalculState::kFirstCategory + i;
        m_categoryRadios[size_t(i)] = Named(id, new QRadioButton(Text(id), group));
        radios->addWidget(m_categoryRadios[size_t(i)], i / 3, i % 3);
        // Listens to clicked, which user action raises; the setChecked calls in ShowOperations do
        // not raise it and so cannot lead back here. The id is captured by value because the loop
        // variable is gone by then.
        connect(m_categoryRadios[size_t(i)], &QRadioButton::clicked, this, [this, id] {
            m_state.SelectCategory(id);
            ShowOperations();
        });
    }
    layout->addLayout(radios);
    m_operations = Named(CCalculState::kOperationList, new QListWidget(group));
    m_operations->setIconSize(QSize(kCellWidth, kCellHeight));
    m_operations->setMinimumHeight(120);
    connect(m_operations, &QListWidget::currentRowChanged, this, [this] {
        ShowDescription();
        UpdateEnables();
    });
    connect(m_operations, &QListWidget::itemDoubleClicked, this, &CCalculDlg::InsertOperation);
    layout->addWidget(m_operations, 1);
    m_description = Named(kDescription, new QLabel(group));
    m_description->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_description->setLineWidth(2);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setMargin(5);
    m_description->setAutoFillBackground(true);
    m_description->setBackgroundRole(QPalette::Button);
    QFont arial("Arial");
    arial.setPixelSize(14);
    m_description->setFont(arial);
    m_description->setMinimumHeight(110);
    m_description->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(m_description);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_insertOperation =
        Named(CCalculState::kInsertOperation, new QPushButton(Text(CCalculState::kInsertOperation), group));
    m_insertOperation->setAutoDefault(false);
    connect(m_insertOperation, &QPushButton::clicked, this, &CCalculDlg::InsertOperation);
    row->addWidget(m_insertOperation);
    layout->addLayout(row);
    return group;
}

QWidget* CCalculDlg::BuildVariables()
{
    auto* group = Named(kVariableGroup, new QGroupBox(Text(kVariableGroup), this));
    auto* layout = new QVBoxLayout(group);
    // Both callbacks change the state first and then redraw all boxes from it, since one click may
    // affect others. What is shown is thus what the state decided.
    m_categoryBoxes = new CRubriqueCategoryBoxes(
        m_state.Categories(),
        [this](int radio) {
            m_state.ApplyPreset(radio);
            ShowCategories();
        },
        [this](int box, bool checked) {
            m_state.OnBoxClicked(box, checked);
            ShowCategories();
        },
        group);
    layout->addWidget(m_categoryBoxes);

    m_list = Named(CCalculState::kItemList, new CMyListCtrl(group));
    // The control shows the state's own list. UpdateEnables and eventFilter read and move the
    // current row there, not in the widget.
    m_list->ShowState(m_state.List());
    m_list->setMinimumSize(340, 120);
    // Installed before the list is first shown, because eventFilter sets up the columns on that
    // event.
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { UpdateEnables(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CCalculDlg::InsertField);
    layout->addWidget(m_list, 1);
    AddRubriqueListLabels(m_list, t);

    auto* row = new QHBoxLayout;
    row->addWidget(Named(kSearchLabel, new QLabel(Text(kSearchLabel), group)));
    m_search = Named(CCalculState::kSearch, new QLineEdit(group));
    m_search->installEventFilter(this);
    // textEdited is raised by typing only, not by setText. The search text that ShowFormula and
    // OnFormulaEdited write into the field is therefore not sent back as a new search.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.SetSearchText(platformui::FromQt(text));
        UpdateEnables();
    });
    row->addWidget(m_search, 1);
    m_insertField =
        Named(CCalculState::kInsertField, new QPushButton(Text(CCalculState::kInsertField), group));
    m_insertField->setAutoDefault(false);
    connect(m_insertField, &QPushButton::clicked, this, &CCalculDlg::InsertField);
    row->addWidget(m_insertField);
    layout->addLayout(row);
    return group;
}

// Called at each show of the list but acts on the first alone. The flag also tells resizeEvent
// that there are columns to stretch.
void CCalculDlg::SetupListColumns()
{
    if (m_columnsDone)
        return;
    m_columnsDone = true;
    SetupRubriqueListColumns(m_list);
}

// Brings the editor and the search field in line with the state, then refreshes the categories and
// buttons.
void CCalculDlg::ShowFormula()
{
    m_showing = true;
    const QString text = platformui::ToQt(m_state.Text());
    // Replaced only when different: setPlainText discards the undo history and moves the cursor
    // even if the text is the same.
    if (m_formula->toPlainText() != text)
        m_formula->setPlainText(text);
    QTextCursor cursor = m_formula->textCursor();
    const int size = int(text.size());
    // The first call places the anchor, the second drags the cursor from it, so the direction of
    // the selection is kept. Both are limited to the text, as Qt refuses positions outside it:
    // with 5 characters, a selection end of 9 becomes 5.
    cursor.setPosition(std::clamp(m_state.SelStart(), 0, size));
    cursor.setPosition(std::clamp(m_state.SelEnd(), 0, size), QTextCursor::KeepAnchor);
    m_formula->setTextCursor(cursor);
    m_formula->ensureCursorVisible();
    const QString search = platformui::ToQt(m_state.SearchText());
    if (m_search->text() != search)
        m_search->setText(search);
    // Reset after the last write to the editor; from here on its changes count as typing.
    m_showing = false;
    ShowCategories();
}

void CCalculDlg::ShowOperations()
{
    for (int i = 0; i < 6; ++i)
        m_categoryRadios[size_t(i)]->setChecked(m_state.Category() == CCalculState::kFirstCategory + i);
    m_operations->clear();
    const QPixmap strip = ProgramPicture(kStripBitmap);
    for (const CCalculState::Operation& operation : m_state.Operations()) {
        auto* item = new QListWidgetItem(platformui::ToQt(operation.text), m_operations);
        // The row carries the operation's slot, because a row number in the filtered list need not
        // equal it.
        item->setData(Qt::UserRole, operation.slot);
        // The strip holds 16-pixel cells side by side: icon 3 is copied from x = 48. A negative
        // icon or a missing picture leaves the row with text alone.
        if (operation.icon >= 0 && !strip.isNull())
            item->setIcon(QIcon(strip.copy(operation.icon * kCellWidth, 0, kCellWidth, kCellHeight)));
    }
    ShowDescription();
    UpdateEnables();
}

// Looks the description up by the slot stored in the current row; without a current row the panel
// is emptied.
void CCalculDlg::ShowDescription()
{
    QListWidgetItem* item = m_operations->currentItem();
    m_description->setText(item ? platformui::ToQt(m_state.Description(item->data(Qt::UserRole).toInt()))
                                : QString());
}

void CCalculDlg::ShowCategories()
{
    m_categoryBoxes->Show();
    UpdateEnables();
}

// Each insert button needs a current row in its list. The field list reports a negative row when
// it has none.
void CCalculDlg::UpdateEnables()
{
    m_insertOperation->setEnabled(m_operations->currentItem() != nullptr);
    m_insertField->setEnabled(m_state.List().GetCurrentItem() >= 0);
}

void CCalculDlg::OnFormulaEdited()
{
    // The change comes from ShowFormula itself. Passing it on would overwrite the state's
    // selection before it has been applied to the editor.
    if (m_showing)
        return;
    const QTextCursor cursor = m_formula->textCursor();
    // Anchor and position are passed separately, so a selection made backwards stays
    // distinguishable from one made forwards.
    m_state.SetEdit(platformui::FromQt(m_formula->toPlainText()), cursor.anchor(), cursor.position());
    // SetEdit may have changed the search text, so it is copied to the field, and only if
    // different, to leave that field's cursor alone.
    const QString search = platformui::ToQt(m_state.SearchText());
    if (m_search->text() != search)
        m_search->setText(search);
    ShowCategories();
}

// Translates a key for the state and carries out its answer. True means the key is used up; false
// lets the editor handle it.
bool CCalculDlg::OnFormulaKey(int key, bool ctrl)
{
    const QTextCursor cursor = m_formula->textCursor();
    // Moving the cursor raises no textChanged, so the state's selection may be out of date and has
    // to be refreshed before it judges the key.
    m_state.SetEdit(platformui::FromQt(m_formula->toPlainText()), cursor.anchor(), cursor.position());
    using K = CCalculState::EditKey;
    // Return and the keypad's Enter both fall through to kEnter.
    const K editKey = key == Qt::Key_Tab    ? K::kTab
                      : key == Qt::Key_Up   ? K::kUp
                      : key == Qt::Key_Down ? K::kDown
                                            : K::kEnter;
    switch (m_state.OnKey(editKey, ctrl)) {
    case CCalculState::Key::kDefault:
        return false;
    case CCalculState::Key::kOk:
        accept();
        return true;
    case CCalculState::Key::kListLast:
    case CCalculState::Key::kListFirst:
        m_list->setFocus();
        UpdateEnables();
        return true;
    case CCalculState::Key::kHandled:
        ShowFormula();
        return true;
    }
    return false;
}

void CCalculDlg::InsertOperation()
{
    QListWidgetItem* item = m_operations->currentItem();
    if (!item)
        return;
    // As with the keys, the cursor may have moved since the last edit; without this the operation
    // could go in at the old place.
    const QTextCursor cursor = m_formula->textCursor();
    m_state.SetEdit(platformui::FromQt(m_formula->toPlainText()), cursor.anchor(), cursor.position());
    m_state.InsertOperation(item->data(Qt::UserRole).toInt());
    // Shows the new text and selection, then gives the formula the focus so that typing can
    // continue there.
    ShowFormula();
    m_formula->setFocus();
}

void CCalculDlg::InsertField()
{
    // Nothing was inserted, so the formula and the focus stay as they are.
    if (!m_state.InsertField())
        return;
    ShowFormula();
    m_formula->setFocus();
}

// Watches the field list and the search field. Returning true keeps the key from them, and so from
// the dialog.
bool CCalculDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == m_list)
        SetupListColumns();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Must be caught here: an Enter the list leaves unused would travel on to the dialog and
        // press OK.
        if (watched == m_list && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter in the list inserts the field; the dialog stays open.
            InsertField();
            return true;
        }
        if (watched == m_search && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            CMyListState& list = m_state.List();
            // Up enters the list at its end and Down at its start: with 8 rows, row 7 or row 0. An
            // empty list gets the focus without a selection.
            if (list.GetCount() > 0)
                list.SelectItem(key->key() == Qt::Key_Up ? list.GetCount() - 1 : 0);
            m_list->setFocus();
            UpdateEnables();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A resize can arrive before the list is first shown, when there are no columns yet.
void CCalculDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_columnsDone)
        m_list->StretchColumns();
}

// Overrides the plain closing: OK and the formula keys come through here, and only kAccepted
// closes the dialog. The state is told whether the list has the focus, as OK may then insert a
// field instead. After kInserted and kRefused the dialog stays open with the state's text and
// selection shown.
void CCalculDlg::accept()
{
    switch (m_state.OnOK(m_list->hasFocus())) {
    case CCalculState::OkResult::kInserted:
        ShowFormula();
        m_formula->setFocus();
        return;
    case CCalculState::OkResult::kAccepted:
        QDialog::accept();
        return;
    case CCalculState::OkResult::kRefused:
        ShowFormula();
        m_formula->setFocus();
        return;
    }
}

// Acceptance and cancelling both pass through here, so the window placement is saved in either
// case.
void CCalculDlg::done(int result)
{
    SaveDlgPlacement(this, CAppProfile::kKey, t);
    QDialog::done(result);
}
