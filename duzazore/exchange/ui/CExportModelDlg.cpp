/*
 * Edits an export model: fields to choose from on the left, the model's elements on the right, its
 * settings and the current element's properties below. The handlers write each edit to the state
 * as it is made, so accept has nothing to copy. After an edit the Show methods reread the part of
 * the dialog it can affect, and UpdateEnables sets the buttons. Changed is the common follow-up of
 * the actions that alter the elements.
 */
#include "duzazore/exchange/ui/CExportModelDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/ui/CRubriqueCategoryBoxes.h"
#include "duzazore/entry/ui/RubriqueListColumns.h"
#include "duzazore/exchange/CExportModeState.h"
#include "duzazore/exchange/CExportModelState.h"
#include "duzazore/exchange/ui/ExportDialogText.h"
#include "kestromui/CMyListCtrl.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CExportModelState;

// Control 0 isn't asked for here, as the window title comes from the state's Caption().
QString Text(int control)
{
    return ExportText(State::kTemplate, control);
}

}  // namespace

// The Show methods run last because they write to widgets made in all the Build methods.
// ShowCategories and ShowProperties each finish with UpdateEnables.
CExportModelDlg::CExportModelDlg(CExportModelState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName("CExportModelDlg");
    auto* top = new QHBoxLayout;
    top->addWidget(BuildFields(), 3);
    top->addWidget(BuildButtons());
    m_elements = ExportNamed(new CMyListCtrl(this), State::kElements);
    m_elements->ShowState(m_state.Elements());
    m_elements->setMinimumSize(340, 200);
    m_elements->installEventFilter(this);
    AddRubriqueListLabels(m_elements, CCalculState::kTemplate);
    top->addWidget(m_elements, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BuildSettings(), 1);
    bottom->addWidget(BuildProperties(), 1);
    QDialogButtonBox* buttons = ExportOkCancel(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    layout->addWidget(buttons);

    // Another element brings other properties, so the lower right group is read again, except
    // while ShowProperties is itself writing.
    connect(m_elements, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_showing)
            ShowProperties();
    });
    ShowCategories();
    ShowSettings();
    ShowProperties();
}

// Without auto-default, Enter in an edit field or list doesn't press one of these buttons. The id
// becomes the object name by which UpdateEnables finds the button again.
QPushButton* CExportModelDlg::Button(int id, QWidget* parent)
{
    auto* button = ExportNamed(new QPushButton(Text(id), parent), id);
    button->setAutoDefault(false);
    return button;
}

QWidget* CExportModelDlg::BuildFields()
{
    auto* group = new QWidget(this);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    // Neither callback touches the boxes. The state works out the new set of categories, and
    // ShowCategories then shows radios and boxes from it.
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
    m_fields = ExportNamed(new CMyListCtrl(group), State::kFields);
    m_fields->ShowState(m_state.Fields());
    m_fields->setMinimumSize(340, 200);
    m_fields->installEventFilter(this);
    // The category boxes and the list columns are the calculation editor's.
    AddRubriqueListLabels(m_fields, CCalculState::kTemplate);
    // Moving in the field list changes only what the buttons may do; the properties belong to the
    // element list.
    connect(m_fields, &QTreeWidget::currentItemChanged, this, [this] { UpdateEnables(); });
    // A double click does the same as the put button.
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this] {
        m_state.OnPut();
        Changed();
    });
    layout->addWidget(m_fields, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Text(State::kSearch), group));
    m_search = ExportNamed(new QLineEdit(group), State::kSearch);
    // The filter catches the Up and Down keys, so the user can move through the fields without
    // leaving the search text.
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.SetSearchText(platformui::FromQt(text));
        UpdateEnables();
    });
    row->addWidget(m_search, 1);
    layout->addLayout(row);
    return group;
}

// The order of the table is the order on screen.
QWidget* CExportModelDlg::BuildButtons()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->addStretch();
    const std::pair<int, void (State::*)()> actions[] = {{State::kPut, &State::OnPut},
                                                         {State::kRemove, &State::OnRemove},
                                                         {State::kAddCalculation, &State::OnAddCalculation},
                                                         {State::kAddBlock, &State::OnAddBlock},
                                                         {State::kUp, &State::OnUp},
                                                         {State::kDown, &State::OnDown}};
    for (const auto& [id, action] : actions) {
        QPushButton* button = Button(id, column);
        connect(button, &QPushButton::clicked, this, [this, action = action] {
            (m_state.*action)();
            Changed();
        });
        layout->addWidget(button);
        // The gaps part the column into three pairs: put and remove, the two add buttons, up and
        // down.
        if (id == State::kRemove || id == State::kAddBlock)
            layout->addSpacing(12);
    }
    layout->addStretch();
    return column;
}

QWidget* CExportModelDlg::BuildSettings()
{
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(Text(State::kName), box), 0, 0);
    m_name = ExportNamed(new QLineEdit(box), State::kName);
    layout->addWidget(m_name, 0, 1, 1, 2);
    const int formats[] = {State::kFormatLines, State::kFormatColumns, State::kFormatFixed};
    auto* formatGroup = new QButtonGroup(box);
    for (int i = 0; i < 3; ++i) {
        m_formats[size_t(i)] = ExportNamed(new QRadioButton(Text(formats[i]), box), formats[i]);
        formatGroup->addButton(m_formats[size_t(i)]);
        layout->addWidget(m_formats[size_t(i)], 1 + i, 0, 1, 2);
        // The radio buttons stand in the order lines, columns, fixed, but the state numbers them
        // 0, 2 and 1. The second button, i = 1, is kFormatColumns and so sets format 2.
        // ShowSettings holds the reverse mapping, and the two must agree.
        const int format = formats[i] == State::kFormatLines ? 0 : formats[i] == State::kFormatFixed ? 1 : 2;
        // The format decides whether the heading controls show and whether an element has a fixed
        // length and alignment, so both parts are read again.
        connect(m_formats[size_t(i)], &QRadioButton::clicked, this, [this, format] {
            m_state.SetFormat(format);
            ShowSettings();
            ShowProperties();
        });
    }
    m_names = ExportNamed(new QCheckBox(Text(State::kNamesAtStart), box), State::kNamesAtStart);
    m_prefix = ExportNamed(new QCheckBox(Text(State::kNamesWithPrefix), box), State::kNamesWithPrefix);
    m_quotes = ExportNamed(new QCheckBox(Text(State::kQuotes), box), State::kQuotes);
    layout->addWidget(m_names, 4, 0, 1, 2);
    layout->addWidget(m_prefix, 5, 0, 1, 2);
    layout->addWidget(m_quotes, 6, 0, 1, 2);
    // The combo box already uses the plain id as its object name. The label gets the id plus
    // 100000 so that ShowSettings can find it and hide it together with the box.
    layout->addWidget(ExportNamed(new QLabel(Text(State::kSeparator), box), 100000 + State::kSeparator), 7,
                      0);
    m_separator = ExportNamed(new QComboBox(box), State::kSeparator);
    for (const std::string& label : CExportModeState::SeparatorLabels())
        m_separator->addItem(platformui::ToQt(label));
    layout->addWidget(m_separator, 7, 1);
    QPushButton* fileName = Button(State::kFileNameCalc, box);
    layout->addWidget(fileName, 1, 2);
    QPushButton* exportModel = Button(State::kExportModel, box);
    QPushButton* importModel = Button(State::kImportModel, box);
    layout->addWidget(exportModel, 2, 2);
    layout->addWidget(importModel, 3, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(8, 1);

    // Only the caption is refreshed; ShowSettings would set the text again and move the cursor to
    // the end while the user types.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.SetName(platformui::FromQt(text));
        setWindowTitle(platformui::ToQt(m_state.Caption()));
    });
    // ShowSettings is needed here to enable or disable the prefix box, which depends on this one.
    connect(m_names, &QCheckBox::clicked, this, [this](bool on) {
        m_state.m_names = on;
        ShowSettings();
    });
    connect(m_prefix, &QCheckBox::clicked, this, [this](bool on) { m_state.m_namesWithPrefix = on; });
    connect(m_quotes, &QCheckBox::clicked, this, [this](bool on) { m_state.m_quotes = on; });
    // The properties are reread as well, since the separator is set for the whole model but the
    // end separator is shown there.
    connect(m_separator, &QComboBox::activated, this, [this](int index) {
        m_state.SetSeparatorIndex(index);
        ShowProperties();
    });
    connect(fileName, &QPushButton::clicked, this, [this] { m_state.OnFileNameCalc(); });
    connect(exportModel, &QPushButton::clicked, this, [this] { m_state.OnExportModel(); });
    // An import can replace settings and elements alike, so both are shown again. The focus is set
    // last because Changed may move it to the element name.
    connect(importModel, &QPushButton::clicked, this, [this] {
        m_state.OnImportModel();
        ShowSettings();
        Changed();
        m_name->setFocus();
    });
    return box;
}

// Builds the controls for every kind of element at once. ShowProperties then shows those that suit
// the current one.
QWidget* CExportModelDlg::BuildProperties()
{
    m_properties = ExportNamed(new QGroupBox(this), State::kProperties);
    auto* layout = new QGridLayout(m_properties);
    m_blockNameLabel = new QLabel(Text(State::kBlockNameLabel), m_properties);
    m_calcNameLabel = new QLabel(Text(State::kCalcNameLabel), m_properties);
    m_elementName = ExportNamed(new QLineEdit(m_properties), State::kElementName);
    // Both labels share one grid cell and one edit field. ShowProperties decides which of them is
    // visible.
    layout->addWidget(m_blockNameLabel, 0, 0);
    layout->addWidget(m_calcNameLabel, 0, 0);
    layout->addWidget(m_elementName, 0, 1, 1, 2);
    m_kindLabel = new QLabel(Text(State::kBlockKind), m_properties);
    m_kind = ExportNamed(new QComboBox(m_properties), State::kBlockKind);
    for (int i = 0; i < State::kBlockKinds; ++i)
        m_kind->addItem(platformui::ToQt(LangString(unsigned(State::kStrFirstBlockKind + i))));
    layout->addWidget(m_kindLabel, 1, 0);
    layout->addWidget(m_kind, 1, 1, 1, 2);
    m_calculation = Button(State::kCalculation, m_properties);
    layout->addWidget(m_calculation, 2, 2);
    m_lengthLabel = new QLabel(Text(State::kLength), m_properties);
    m_length = ExportNamed(new QLineEdit(m_properties), State::kLength);
    // The length is limited to 0 to 32767, the range of a positive 16-bit number.
    m_length->setValidator(new QIntValidator(0, 32767, m_length));
    m_length->setMaximumWidth(60);
    layout->addWidget(m_lengthLabel, 3, 0);
    layout->addWidget(m_length, 3, 1);
    m_alignmentLabel = new QLabel(Text(State::kAlignment), m_properties);
    m_alignment = ExportNamed(new QComboBox(m_properties), State::kAlignment);
    for (int i = 0; i < State::kAlignments; ++i)
        m_alignment->addItem(platformui::ToQt(LangString(unsigned(State::kStrFirstAlignment + i))));
    layout->addWidget(m_alignmentLabel, 4, 0);
    layout->addWidget(m_alignment, 4, 1, 1, 2);
    m_endLabel = new QLabel(Text(State::kEndSeparator), m_properties);
    m_end = ExportNamed(new QLineEdit(m_properties), State::kEndSeparator);
    m_end->setMaximumWidth(80);
    layout->addWidget(m_endLabel, 5, 0);
    layout->addWidget(m_end, 5, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(6, 1);

    connect(m_elementName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.SetElementName(platformui::FromQt(text)); });
    // Another kind can change which controls apply, so the group is shown again.
    connect(m_kind, &QComboBox::activated, this, [this](int index) {
        m_state.SetBlockKind(index + 1);
        ShowProperties();
    });
    connect(m_calculation, &QPushButton::clicked, this, [this] { m_state.OnCalculation(); });
    // Each keystroke is stored. An emptied field makes toInt() return 0, so the length becomes 0
    // until a digit is typed.
    connect(m_length, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.SetFixedLength(text.toInt()); });
    // Here line and value are the same, with no shift by 1 as for the block kind.
    connect(m_alignment, &QComboBox::activated, this, [this](int index) { m_state.SetAlignment(index); });
    connect(m_end, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.SetEndSeparator(platformui::FromQt(text)); });
    return m_properties;
}

bool CExportModelDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The columns of both lists are set up once, when the field list is first shown. The flag
    // keeps a later show from doing it again, and the event still goes on to its widget.
    if (event->type() == QEvent::Show && watched == m_fields && !m_columnsDone) {
        m_columnsDone = true;
        SetupRubriqueListColumns(m_fields);
        SetupRubriqueListColumns(m_elements);
    }
    // Up passes true and Down false. Returning true swallows the key, so the edit field doesn't
    // act on it too; other keys pass through and type as usual.
    if (event->type() == QEvent::KeyPress && watched == m_search) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            m_state.SelectEndField(key == Qt::Key_Up);
            UpdateEnables();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CExportModelDlg::ShowCategories()
{
    m_categoryBoxes->Show();
    UpdateEnables();
}

// No guard is needed: setChecked, setText and setCurrentIndex don't raise clicked, textEdited or
// activated, the signals these controls are connected to.
void CExportModelDlg::ShowSettings()
{
    setWindowTitle(platformui::ToQt(m_state.Caption()));
    m_name->setText(platformui::ToQt(m_state.Name()));
    // Reverse of the mapping in BuildSettings: format 2 checks the second button and format 1 the
    // third.
    m_formats[0]->setChecked(m_state.Format() == 0);
    m_formats[1]->setChecked(m_state.Format() == 2);
    m_formats[2]->setChecked(m_state.Format() == 1);
    m_names->setChecked(m_state.m_names);
    m_prefix->setChecked(m_state.m_namesWithPrefix);
    m_prefix->setEnabled(m_state.m_names);
    m_quotes->setChecked(m_state.m_quotes);
    m_separator->setCurrentIndex(m_state.SeparatorIndex());
    // Hiding the heading controls leaves their values in the state, so they reappear unchanged
    // when the format changes back. The casts give the mixed widget types one common type for the
    // list.
    const bool heading = m_state.HeadingControlsShown();
    for (QWidget* control : {static_cast<QWidget*>(m_names), static_cast<QWidget*>(m_prefix),
                             static_cast<QWidget*>(m_quotes), static_cast<QWidget*>(m_separator),
                             findChild<QWidget*>(QString::number(100000 + State::kSeparator))})
        control->setVisible(heading);
}

// Fills every control, hidden ones included, so none keeps a value of the element shown before.
// Visibility comes from the state's separate questions about blocks, calculations, fixed format
// and end separator.
void CExportModelDlg::ShowProperties()
{
    m_showing = true;
    m_properties->setTitle(platformui::ToQt(m_state.PropertiesTitle()));
    m_blockNameLabel->setVisible(m_state.BlockControlsShown());
    m_calcNameLabel->setVisible(m_state.CalculationNameShown());
    m_elementName->setVisible(m_state.BlockControlsShown() || m_state.CalculationNameShown());
    m_elementName->setText(platformui::ToQt(m_state.ElementName()));
    m_kindLabel->setVisible(m_state.BlockControlsShown());
    m_kind->setVisible(m_state.BlockControlsShown());
    m_kind->setCurrentIndex(m_state.BlockKind() - 1);
    m_calculation->setVisible(m_state.CalculationButtonShown());
    for (QWidget* control : {static_cast<QWidget*>(m_lengthLabel), static_cast<QWidget*>(m_length),
                             static_cast<QWidget*>(m_alignmentLabel), static_cast<QWidget*>(m_alignment)})
        control->setVisible(m_state.FixedControlsShown());
    m_length->setText(QString::number(m_state.FixedLength()));
    m_alignment->setCurrentIndex(m_state.Alignment());
    m_endLabel->setVisible(m_state.EndSeparatorShown());
    m_end->setVisible(m_state.EndSeparatorShown());
    m_end->setText(platformui::ToQt(m_state.EndSeparator()));
    m_showing = false;
    UpdateEnables();
}

// The add calculation button isn't in the table and stays enabled. An id with no button yet is
// skipped, which matters if a list signal arrives while the dialog is still being built.
void CExportModelDlg::UpdateEnables()
{
    const std::pair<int, bool> enables[] = {{State::kPut, m_state.PutEnabled()},
                                            {State::kRemove, m_state.RemoveEnabled()},
                                            {State::kAddBlock, m_state.AddBlockEnabled()},
                                            {State::kUp, m_state.UpEnabled()},
                                            {State::kDown, m_state.DownEnabled()}};
    for (const auto& [id, enabled] : enables)
        if (auto* button = findChild<QPushButton*>(QString::number(id)))
            button->setEnabled(enabled);
}

// Called after an action on the elements. If the selected element is a block, its name gets the
// focus with the text selected, so typing replaces it at once. For a field the focus stays where
// it was.
void CExportModelDlg::Changed()
{
    ShowProperties();
    if (m_state.Selected() >= 0 && m_state.GetSelection() != CExportModelState::Selection::kField &&
        m_state.BlockControlsShown()) {
        m_elementName->setFocus();
        m_elementName->selectAll();
    }
}

// With the focus in the field list, Enter reaches this method through the default button, and
// returning early keeps the dialog open for the next field. From anywhere else OK closes it.
void CExportModelDlg::accept()
{
    if (m_fields->hasFocus()) {
        // OK in the field list takes the field over.
        m_state.OnPut();
        Changed();
        return;
    }
    QDialog::accept();
}
