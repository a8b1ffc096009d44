#include "duzazore/entry/ui/CChoixRubriqueDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/entry/CChoixRubriqueState.h"
#include "duzazore/entry/ui/CRubriqueCategoryBoxes.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/ProgramPicture.h"
#include "kestromui/CMyListCtrl.h"
#include "kestromui/DialogPlacement.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

constexpr int t = CChoixRubriqueState::kTemplate;
constexpr int kHelp = 57670;
constexpr int kStripBitmap = 182;
constexpr int kCellWidth = 16;
constexpr int kCellHeight = 15;
// The column labels: index, number, prefix (fixed, right-aligned) and name
// (stretched), with their design widths.
struct ColumnLabel {
    int id;
    int width;
    bool fixed;
};
constexpr ColumnLabel kColumns[] = {{1255, 26, true}, {1240, 44, true}, {1250, 84, true}, {1241, 150, false}};
constexpr int kRightAligned = 2;

}  // namespace

CChoixRubriqueDlg::CChoixRubriqueDlg(CChoixRubriqueState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName("CChoixRubriqueDlg");
    setWindowTitle(TemplateText(t, 0));
    auto* layout = new QVBoxLayout(this);
    m_categoryBoxes = new CRubriqueCategoryBoxes(
        m_state.Categories(),
        [this](int radio) {
            m_state.ApplyPreset(radio);
            m_categoryBoxes->Show();
        },
        [this](int box, bool checked) {
            m_state.OnBoxClicked(box, checked);
            m_categoryBoxes->Show();
        },
        this);
    layout->addWidget(m_categoryBoxes);

    m_list = WithId(new CMyListCtrl(this), CChoixRubriqueState::kList);
    m_list->ShowState(m_state.List());
    m_list->setMinimumSize(460, 200);
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(m_list, 1);
    for (const ColumnLabel& column : kColumns)
        WithId(new QLabel(TemplateText(t, column.id), m_list), column.id)->hide();

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(WithId(new QLabel(TemplateText(t, CChoixRubriqueState::kFilterLabel), this),
                                CChoixRubriqueState::kFilterLabel));
    m_filter = WithId(new QLineEdit(this), CChoixRubriqueState::kFilter);
    m_filter->installEventFilter(this);
    connect(m_filter, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.SetFilterText(platformui::FromQt(text)); });
    filterRow->addWidget(m_filter, 1);
    layout->addLayout(filterRow);

    auto* buttons = new QHBoxLayout;
    auto* help = TemplateButton(this, t, kHelp);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(ProgramHelpFile(), 0x20000 + t, 1); });
    auto* ok = WithId(new QPushButton(TemplateText(t, 1), this), 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = TemplateButton(this, t, 2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    m_state.Open();
    m_categoryBoxes->Show();
    MakeResizable(this);
    PlaceDlg(this, CAppProfile::kKey, t);
    m_filter->setFocus();
}

void CChoixRubriqueDlg::SetupListColumns()
{
    if (m_columnsDone)
        return;
    m_columnsDone = true;
    m_list->AddBitmapColumn(ProgramPictureFolder(), kStripBitmap, kCellWidth, kCellHeight);
    int left = kCellWidth + 4;
    for (const ColumnLabel& column : kColumns) {
        auto* label = m_list->findChild<QLabel*>(QString::number(column.id));
        label->setGeometry(left, 0, column.width, 10);
        left += column.width;
        m_list->AddColumn(column.id, m_list, column.fixed ? kRightAligned : 0, column.fixed);
    }
    m_list->StretchColumns();
}

bool CChoixRubriqueDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == m_list)
        SetupListColumns();
    if (event->type() == QEvent::KeyPress && watched == m_filter) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            m_state.OnFilterKey(key == Qt::Key_Up);
            m_list->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CChoixRubriqueDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_columnsDone)
        m_list->StretchColumns();
}

void CChoixRubriqueDlg::done(int result)
{
    SaveDlgPlacement(this, CAppProfile::kKey, t);
    QDialog::done(result);
}
