#include "dalvo32ui/CGroupingDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dalvo32/CGroupingState.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

using dalvo::CGroupingState;

namespace {

constexpr int kHiddenPiece = 263;
constexpr int kCriteria = 1073;
constexpr int kToUse = 1074;
constexpr int kPeriodChoices = 1075;  // "jour", "semaine", "mois" in one text

}  // namespace

CGroupingDlg::CGroupingDlg(CGroupingState& state, QWidget* parent)
    : CDalvoDialog(CGroupingState::kTemplate - int(dalvo::kDialogHelp), CGroupingState::kTemplate, parent)
    , m_state(state)
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QString::number(CGroupingState::kList));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    QStringList headers;
    for (int label : {kDateColumn, kDebitColumn, kCreditColumn, kPieceColumn, kLabelColumn})
        headers << Text(label);
    m_list->setHeaderLabels(headers);
    // AlignColumns gives each column its editor's width.
    m_list->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->header()->setStretchLastSection(true);
    m_list->setMinimumSize(560, 200);

    m_period = new QComboBox(this);
    m_period->setObjectName(QString::number(CGroupingState::kPeriod));
    m_period->setEditable(true);
    m_period->setInsertPolicy(QComboBox::NoInsert);
    m_period->addItems(Text(kPeriodChoices).split('|'));
    m_debit = Editor(CGroupingState::kDebit);
    m_credit = Editor(CGroupingState::kCredit);
    m_pieceColumn = Editor(kHiddenPiece);
    m_labelPattern = Editor(CGroupingState::kLabelPattern);
    m_piece = Editor(CGroupingState::kPiece);
    m_label = Editor(CGroupingState::kLabel);
    m_columnEditors = {m_period, m_debit, m_credit, m_pieceColumn, m_labelPattern};
    auto* editors = new QHBoxLayout;
    editors->setSpacing(0);
    const int stretch[] = {4, 2, 2, 1, 4};
    for (size_t i = 0; i < m_columnEditors.size(); ++i)
        editors->addWidget(m_columnEditors[i], stretch[i]);
    // The hidden editor keeps its column's place.
    QSizePolicy keep = m_pieceColumn->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_pieceColumn->setSizePolicy(keep);
    m_pieceColumn->hide();
    auto* toUse = new QHBoxLayout;
    QLabel* toUseLabel = Label(kToUse);
    toUseLabel->setBuddy(m_piece);
    toUse->addWidget(toUseLabel);
    toUse->addWidget(m_piece, 1);
    toUse->addWidget(m_label, 3);

    auto* group = new QGroupBox(Text(kCriteria), this);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(m_list, 1);
    inGroup->addLayout(editors);
    inGroup->addLayout(toUse);

    auto* side = new QVBoxLayout;
    for (int id : {CGroupingState::kAdd, CGroupingState::kDuplicate, CGroupingState::kDelete,
                   CGroupingState::kUp, CGroupingState::kDown}) {
        QPushButton* button = Button(id);
        side->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, id] {
            WriteBack();
            switch (id) {
            case CGroupingState::kAdd:
                m_state.Add();
                break;
            case CGroupingState::kDuplicate:
                m_state.Duplicate(Edited());
                break;
            case CGroupingState::kDelete:
                m_state.Delete();
                break;
            case CGroupingState::kUp:
                m_state.MoveUp();
                break;
            default:
                m_state.MoveDown();
                break;
            }
            ShowRows();
            if (id == CGroupingState::kAdd || id == CGroupingState::kDuplicate)
                m_debit->setFocus();
        });
    }
    QPushButton* period = Button(CGroupingState::kDefinePeriod);
    connect(period, &QPushButton::clicked, this, [this] {
        WriteBack();
        m_state.DefinePeriod();
        LoadCurrent();
    });
    side->addSpacing(12);
    side->addWidget(period);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(group, 1);
    middle->addLayout(side);

    QPushButton* view = Button(CGroupingState::kOkView);
    connect(view, &QPushButton::clicked, this, [this] { Finish(CGroupingState::kViewAnswer); });
    QPushButton* ok = Button(platform::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Finish(QDialog::Accepted); });
    QPushButton* cancel = Button(platform::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(view);
    QPushButton* sort = Button(CGroupingState::kDefineSort);
    connect(sort, &QPushButton::clicked, this, [this] { m_state.DefineSort(); });
    buttons->addWidget(sort);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(HelpButton());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    for (QLineEdit* edit : {m_debit, m_credit, m_pieceColumn, m_labelPattern, m_piece, m_label})
        connect(edit, &QLineEdit::textChanged, this, &CGroupingDlg::WriteBack);
    connect(m_period, &QComboBox::editTextChanged, this, &CGroupingDlg::WriteBack);
    connect(m_period, &QComboBox::activated, this, [this](int choice) {
        m_state.ChoosePeriod(choice);
        // The choice's word gives way to the period it made, once the
        // combo box has finished with its selection.
        QMetaObject::invokeMethod(
            this, [this] { LoadCurrent(); }, Qt::QueuedConnection);
    });
    connect(m_period->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (m_state.current < 0)
            return;
        m_state.rows[size_t(m_state.current)].period =
            CGroupingState::Normalised(platformui::FromQt(m_period->currentText()));
        LoadCurrent();
    });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        m_state.current = m_list->indexOfTopLevelItem(item);
        LoadCurrent();
        QWidget* editors[] = {m_period, m_debit, m_credit, m_piece, m_label};
        if (column >= 0 && column < 5) {
            editors[column]->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(editors[column]))
                edit->selectAll();
        }
    });
    ShowRows();
}

QLineEdit* CGroupingDlg::Editor(int control)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(control));
    return edit;
}

dalvo::GroupingRow CGroupingDlg::Edited() const
{
    const auto text = [](const QLineEdit* e) { return platformui::FromQt(e->text()); };
    return {CGroupingState::Normalised(platformui::FromQt(m_period->currentText())), text(m_debit),
            text(m_credit), text(m_piece), text(m_labelPattern) + " > " + text(m_label)};
}

void CGroupingDlg::ShowRows()
{
    m_list->clear();
    for (const dalvo::GroupingRow& row : m_state.rows) {
        auto* item = new QTreeWidgetItem(m_list);
        const std::string texts[] = {row.period, row.debit, row.credit, row.piece, row.label};
        for (int i = 0; i < 5; ++i)
            item->setText(i, FromText(texts[i]));
    }
    LoadCurrent();
}

void CGroupingDlg::LoadCurrent()
{
    if (m_state.current < 0 || m_state.current >= int(m_state.rows.size()))
        return;
    m_loading = true;
    const dalvo::GroupingRow& row = m_state.rows[size_t(m_state.current)];
    m_state.rows[size_t(m_state.current)].period = CGroupingState::Normalised(row.period);
    m_period->setCurrentIndex(-1);
    m_period->setEditText(FromText(row.period));
    m_debit->setText(FromText(row.debit));
    m_credit->setText(FromText(row.credit));
    m_piece->setText(FromText(row.piece));
    const std::array<std::string, 2> label = CGroupingState::SplitLabel(row.label);
    m_labelPattern->setText(FromText(label[0]));
    m_label->setText(FromText(label[1]));
    QTreeWidgetItem* item = m_list->topLevelItem(m_state.current);
    item->setText(0, FromText(row.period));
    m_list->setCurrentItem(item);
    m_loading = false;
    UpdateButtons();
}

void CGroupingDlg::WriteBack()
{
    if (m_loading || m_state.current < 0 || m_state.current >= int(m_state.rows.size()))
        return;
    const auto text = [](const QLineEdit* e) { return platformui::FromQt(e->text()); };
    dalvo::GroupingRow& row = m_state.rows[size_t(m_state.current)];
    row = {platformui::FromQt(m_period->currentText()), text(m_debit), text(m_credit), text(m_piece),
           text(m_labelPattern) + " > " + text(m_label)};
    QTreeWidgetItem* item = m_list->topLevelItem(m_state.current);
    const std::string texts[] = {row.period, row.debit, row.credit, row.piece, row.label};
    for (int i = 0; i < 5; ++i)
        item->setText(i, FromText(texts[i]));
}

void CGroupingDlg::UpdateButtons()
{
    const auto enable = [this](int id, bool on) {
        findChild<QPushButton*>(QString::number(id))->setEnabled(on);
    };
    enable(CGroupingState::kUp, m_state.CanMoveUp());
    enable(CGroupingState::kDown, m_state.CanMoveDown());
    enable(CGroupingState::kAdd, m_state.CanAdd());
    enable(CGroupingState::kDuplicate, m_state.CanAdd());
    enable(CGroupingState::kDelete, m_state.CanDelete());
}

void CGroupingDlg::AlignColumns()
{
    QHeaderView* header = m_list->header();
    const int origin = m_list->viewport()->mapTo(this, QPoint(0, 0)).x();
    int left = 0;
    for (size_t i = 0; i + 1 < m_columnEditors.size(); ++i) {
        QWidget* editor = m_columnEditors[i];
        const int right = editor->mapTo(this, QPoint(0, 0)).x() - origin + editor->width();
        header->resizeSection(int(i), right - left);
        left = right;
    }
}

void CGroupingDlg::showEvent(QShowEvent* event)
{
    CDalvoDialog::showEvent(event);
    AlignColumns();
}

void CGroupingDlg::resizeEvent(QResizeEvent* event)
{
    CDalvoDialog::resizeEvent(event);
    AlignColumns();
}

void CGroupingDlg::Finish(int answer)
{
    WriteBack();
    m_state.Store();
    done(answer);
}
