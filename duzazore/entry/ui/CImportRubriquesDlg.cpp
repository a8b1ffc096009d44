#include "duzazore/entry/ui/CImportRubriquesDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/entry/CImportRubriquesState.h"
#include "duzazore/shell/CAppProfile.h"
#include "kestromui/CMyListCtrl.h"
#include "kestromui/DialogPlacement.h"
#include "duzazore/shell/ui/DlgHelpers.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

using S = CImportRubriquesState;
constexpr int t = S::kTemplate;
constexpr int kImportedGroup = 65001;
constexpr int kReplacedGroup = 65002;
constexpr int kImportedLabel = 65003;
constexpr int kUsedLabel = 65004;
// The column labels: mark and number fixed (the number right-aligned), the
// name stretched, with their design widths.
struct ColumnLabel {
    int id;
    int width;
    bool fixed;
    int flags;
};
constexpr ColumnLabel kColumns[] = {{1243, 24, true, 0}, {1240, 44, true, 2}, {1241, 220, false, 0}};

QLabel* NamesBox(QDialog* dialog, QVBoxLayout* layout, int groupId, int id)
{
    auto* group = WithId(new QGroupBox(TemplateText(t, groupId), dialog), groupId);
    auto* inside = new QVBoxLayout(group);
    auto* names = WithId(new QLabel(group), id);
    names->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    names->setMinimumSize(230, 90);
    names->setTextInteractionFlags(Qt::NoTextInteraction);
    inside->addWidget(names);
    layout->addWidget(group);
    return names;
}

}  // namespace

CImportRubriquesDlg::CImportRubriquesDlg(CImportRubriquesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName("CImportRubriquesDlg");
    setWindowTitle(TemplateText(t, 0));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* lists = new QVBoxLayout;
    m_lists[0] = AddList(S::kImportedList, kImportedLabel);
    m_lists[0]->ShowState(m_state.ImportedList());
    lists->addWidget(findChild<QLabel*>(QString::number(kImportedLabel)));
    lists->addWidget(m_lists[0], 2);
    m_lists[1] = AddList(S::kUsedList, kUsedLabel);
    m_lists[1]->ShowState(m_state.UsedList());
    lists->addWidget(findChild<QLabel*>(QString::number(kUsedLabel)));
    lists->addWidget(m_lists[1], 1);
    top->addLayout(lists, 1);
    auto* side = new QVBoxLayout;
    m_importedNames = NamesBox(this, side, kImportedGroup, S::kImportedNames);
    m_replacedNames = NamesBox(this, side, kReplacedGroup, S::kReplacedNames);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top, 1);

    for (int mark = 0; mark < S::kMarks; ++mark) {
        auto* box = WithId(new QCheckBox(this), S::kFirstBox + mark);
        box->setTristate(true);
        connect(box, &QCheckBox::clicked, this, [this, mark] {
            m_state.SelectByMark(S::Mark(mark));
            Refresh();
        });
        m_boxes[size_t(mark)] = box;
        layout->addWidget(box);
    }

    auto* buttons = new QHBoxLayout;
    auto* compare = TemplateButton(this, t, S::kCompare);
    compare->setVisible(m_state.IsCompareShown());
    connect(compare, &QPushButton::clicked, this, [this] { m_state.OnCompare(); });
    buttons->addWidget(compare);
    buttons->addStretch();
    auto* ok = WithId(new QPushButton(TemplateText(t, 1), this), 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = TemplateButton(this, t, 2);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    m_state.Open();
    Refresh();
    MakeResizable(this);
    PlaceDlg(this, CAppProfile::kKey, t);
}

CMyListCtrl* CImportRubriquesDlg::AddList(int id, int labelId)
{
    WithId(new QLabel(TemplateText(t, labelId), this), labelId);
    auto* list = WithId(new CMyListCtrl(this), id);
    list->setMinimumSize(340, 110);
    for (const ColumnLabel& column : kColumns)
        WithId(new QLabel(TemplateText(t, column.id), list), column.id)->hide();
    connect(list, &QTreeWidget::currentItemChanged, this, [this] { Refresh(); });
    connect(list, &QTreeWidget::itemClicked, this, [this] { Refresh(); });
    return list;
}

void CImportRubriquesDlg::Refresh()
{
    m_importedNames->setText(platformui::ToQt(m_state.ImportedNames()));
    m_replacedNames->setText(platformui::ToQt(m_state.ReplacedNames()));
    for (int mark = 0; mark < S::kMarks; ++mark) {
        m_boxes[size_t(mark)]->setText(platformui::ToQt(m_state.BoxCaption(S::Mark(mark))));
        SetTriStateCheck(m_boxes[size_t(mark)], m_state.Selected(S::Mark(mark)),
                         m_state.Total(S::Mark(mark)));
    }
}

void CImportRubriquesDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_columnsDone)
        return;
    m_columnsDone = true;
    for (CMyListCtrl* list : m_lists) {
        int left = CMyListState::kPictureWidth;
        for (const ColumnLabel& column : kColumns)
            left = list->PlaceColumn(column.id, left, column.width, column.flags, column.fixed);
        list->StretchColumns();
    }
}

void CImportRubriquesDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!m_columnsDone)
        return;
    for (CMyListCtrl* list : m_lists)
        list->StretchColumns();
}
