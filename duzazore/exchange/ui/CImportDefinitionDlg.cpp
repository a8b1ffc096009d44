/*
 * Lets the user build the column list of an import definition from a list of fields and a list of
 * keys, and set the separator, the first line and the rename option. The state object holds the
 * data and the widgets only mirror it. A button passes the selected row to the state, which
 * changes its lists and returns the column row to select, and Refill then redraws all three lists.
 * Column changes reach the state at once, while the options are copied to it when saving or on OK.
 */
#include "duzazore/exchange/ui/CImportDefinitionDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "duzazore/exchange/CImportDefinitionState.h"
#include "duzazore/exchange/ui/ExportDialogText.h"
#include "platformui/QtText.h"

namespace {

using State = CImportDefinitionState;

QString Text(int control)
{
    return ExportText(State::kTemplate, control);
}

// An entry "number\tname" in two columns: the number right below the tab
// stop, the name after it.
void Fill(QTreeWidget* list, const std::vector<State::Entry>& entries)
{
    list->clear();
    for (const State::Entry& entry : entries) {
        const size_t tab = entry.text.find('\t');
        auto* item = new QTreeWidgetItem(list);
        // Without a tab the whole text goes to the name column and the number column stays empty.
        // The case needs its own branch, since substr with npos would put the full text in both
        // columns.
        if (tab == std::string::npos) {
            item->setText(1, platformui::ToQt(entry.text));
        } else {
            // "12\tNom" has its tab at 2, so column 0 gets "12" and column 1 gets "Nom".
            item->setText(0, platformui::ToQt(entry.text.substr(0, tab)));
            item->setText(1, platformui::ToQt(entry.text.substr(tab + 1)));
        }
    }
}

}  // namespace

// The id becomes the object name. Any change of selection calls UpdateButtons, which looks up
// buttons the constructor makes only after the lists, so nothing may be selected in a list before
// those buttons exist.
QTreeWidget* CImportDefinitionDlg::List(int id)
{
    auto* list = ExportNamed(new QTreeWidget(this), id);
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setColumnWidth(0, fontMetrics().horizontalAdvance("0000") + 8);
    list->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    list->setMinimumHeight(fontMetrics().lineSpacing() * 8);
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    return list;
}

// One id gives both the text and the object name. UpdateButtons finds the buttons by that name, so
// a button made without it would not be found.
QPushButton* CImportDefinitionDlg::Button(int id)
{
    return ExportNamed(new QPushButton(Text(id), this), id);
}

CImportDefinitionDlg::CImportDefinitionDlg(CImportDefinitionState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_fields(List(State::kFields))
    , m_keys(List(State::kKeys))
    , m_columns(List(State::kColumns))
    , m_separator(ExportNamed(new QComboBox(this), State::kSeparator))
    , m_firstLine(ExportNamed(new QLineEdit(this), State::kFirstLine))
    , m_rename(ExportNamed(new QCheckBox(Text(State::kRename), this), State::kRename))
{
    setObjectName("CImportDefinitionDlg");
    setWindowTitle(Text(0));
    auto* dataItems = ExportNamed(new QCheckBox(Text(State::kDataItems), this), State::kDataItems);
    dataItems->setChecked(m_state.DataItemsShown());

    QPushButton* putField = Button(State::kPutField);
    QPushButton* putKey = Button(State::kPutKey);
    QPushButton* ignore = Button(State::kIgnore);
    QPushButton* remove = Button(State::kRemove);
    QPushButton* up = Button(State::kUp);
    QPushButton* down = Button(State::kDown);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Text(State::kFields), this), 0, 0);
    grid->addWidget(m_fields, 1, 0);
    grid->addWidget(dataItems, 2, 0);
    grid->addWidget(new QLabel(Text(State::kKeys), this), 3, 0);
    grid->addWidget(m_keys, 4, 0);
    auto* upper = new QVBoxLayout;
    upper->addStretch();
    for (QPushButton* button : {putField, ignore, remove})
        upper->addWidget(button);
    upper->addStretch();
    grid->addLayout(upper, 1, 1);
    auto* lower = new QVBoxLayout;
    lower->addWidget(putKey);
    lower->addStretch();
    for (QPushButton* button : {up, down})
        lower->addWidget(button);
    grid->addLayout(lower, 4, 1);
    grid->addWidget(new QLabel(Text(State::kColumns), this), 0, 2);
    // Starts at row 1 and spans four rows, so the columns stand beside both lists on the left and
    // the check box between them.
    grid->addWidget(m_columns, 1, 2, 4, 1);

    // The state stores the index in this combo, not the character, so the order of the entries is
    // part of the stored value: "Tab" is 0 and "\\" is 3.
    for (const char* separator : {"Tab", " ;", " ,", "\\"})
        m_separator->addItem(separator);
    m_separator->setCurrentIndex(m_state.m_separator);
    m_firstLine->setText(QString::number(m_state.m_firstLine));
    m_firstLine->setValidator(new QIntValidator(0, 9999, m_firstLine));
    m_firstLine->setFixedWidth(fontMetrics().horizontalAdvance("00000") + 12);
    m_rename->setChecked(m_state.m_rename);
    auto* options = new QGridLayout;
    options->addWidget(new QLabel(Text(State::kSeparator), this), 0, 0);
    options->addWidget(m_separator, 0, 1, Qt::AlignLeft);
    options->addWidget(new QLabel(Text(State::kFirstLine), this), 1, 0);
    options->addWidget(m_firstLine, 1, 1, Qt::AlignLeft);
    options->addWidget(m_rename, 2, 0, 1, 2);
    options->setColumnStretch(2, 1);
    QPushButton* save = Button(State::kSave);
    QPushButton* open = Button(State::kOpen);
    options->addWidget(save, 0, 3);
    options->addWidget(open, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(options);
    layout->addWidget(ExportOkCancel(*this));

    // Row is read before Refill clears the lists, so the selected column stays selected when the
    // fields on offer change.
    connect(dataItems, &QCheckBox::toggled, this, [this](bool on) {
        m_state.ShowDataItems(on);
        Refill(Row(m_columns));
    });
    connect(putField, &QPushButton::clicked, this, [this] { Refill(m_state.PutField(Row(m_fields))); });
    connect(putKey, &QPushButton::clicked, this, [this] { Refill(m_state.PutKey(Row(m_keys))); });
    // A double click goes through the button's click(), which does nothing while the button is
    // disabled, so both ways obey UpdateButtons.
    connect(m_fields, &QTreeWidget::itemDoubleClicked, putField, &QPushButton::click);
    connect(m_keys, &QTreeWidget::itemDoubleClicked, putKey, &QPushButton::click);
    connect(ignore, &QPushButton::clicked, this, [this] { Refill(m_state.Ignore()); });
    connect(remove, &QPushButton::clicked, this, [this] { Refill(m_state.Remove(Row(m_columns))); });
    connect(up, &QPushButton::clicked, this, [this] { Refill(m_state.MoveUp(Row(m_columns))); });
    connect(down, &QPushButton::clicked, this, [this] { Refill(m_state.MoveDown(Row(m_columns))); });
    // The separator and first line live in the widgets until now, so they are copied to the state
    // before it saves.
    connect(save, &QPushButton::clicked, this, [this] {
        m_state.m_separator = m_separator->currentIndex();
        m_state.m_firstLine = m_firstLine->text().toInt();
        m_state.SaveImportDefinition();
    });
    // Loading changes the state only. The widgets are set from it again, and no column is selected
    // because an old row number may mean nothing in the new list.
    connect(open, &QPushButton::clicked, this, [this] {
        m_state.LoadImportDefinition();
        m_separator->setCurrentIndex(m_state.m_separator);
        m_firstLine->setText(QString::number(m_state.m_firstLine));
        Refill(-1);
    });
    // The first fill comes last, when the buttons that UpdateButtons looks up exist.
    Refill(-1);
}

// An item can be current without being selected, so both are checked. Returns -1 when nothing is
// selected.
int CImportDefinitionDlg::Row(QTreeWidget* list) const
{
    QTreeWidgetItem* item = list->currentItem();
    return item != nullptr && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

void CImportDefinitionDlg::Refill(int columnRow)
{
    Fill(m_fields, m_state.Fields());
    Fill(m_keys, m_state.Keys());
    Fill(m_columns, m_state.Columns());
    // A row of -1 or past the end gives a null item, and the list is then left without a
    // selection.
    if (QTreeWidgetItem* item = m_columns->topLevelItem(columnRow))
        m_columns->setCurrentItem(item);
    UpdateButtons();
}

// Up, down and remove need a selected column, and each put button needs a row in its own list. Up
// and down are enabled on the first and last rows too. The ignore button takes no row and stays
// enabled.
void CImportDefinitionDlg::UpdateButtons()
{
    const bool column = Row(m_columns) >= 0;
    for (const int id : {State::kUp, State::kDown, State::kRemove})
        findChild<QPushButton*>(QString::number(id))->setEnabled(column);
    findChild<QPushButton*>(QString::number(State::kPutField))->setEnabled(Row(m_fields) >= 0);
    findChild<QPushButton*>(QString::number(State::kPutKey))->setEnabled(Row(m_keys) >= 0);
}

void CImportDefinitionDlg::accept()
{
    m_state.m_separator = m_separator->currentIndex();
    // An empty box reads as 0, which is also the validator's lowest value.
    m_state.m_firstLine = m_firstLine->text().toInt();
    m_state.m_rename = m_rename->isChecked();
    QDialog::accept();
}
