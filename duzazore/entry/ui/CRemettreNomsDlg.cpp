#include "duzazore/entry/ui/CRemettreNomsDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CRemettreNomsState.h"
#include "duzazore/shell/ui/DlgHelpers.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "kestromui/CMyListCtrl.h"
#include "platformui/QtText.h"

namespace {

using S = CRemettreNomsState;
constexpr int t = S::kTemplate;
constexpr int kRightAligned = 4;

QString Text(int id)
{
    return platformui::ToQt(LangString(unsigned(t) * 100000 + unsigned(id)));
}

}  // namespace

CRemettreNomsDlg::CRemettreNomsDlg(CRemettreNomsState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_left(new CMyListCtrl(this))
    , m_right(new CMyListCtrl(this))
{
    setObjectName("CRemettreNomsDlg");
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    for (auto [list, id] : {std::pair{m_left, S::kLeft}, std::pair{m_right, S::kRight}}) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(Text(id), this));
        list->setObjectName(QString::number(id));
        list->setMinimumSize(320, 260);
        list->ShowState(id == S::kLeft ? state.Left() : state.Right());
        for (int label : {1240, 1241}) {
            auto* hidden = new QLabel(Text(label), list);
            hidden->setObjectName(QString::number(label));
            hidden->hide();
        }
        column->addWidget(list, 1);
        lists->addLayout(column);
    }
    m_left->SetScrollPartner(m_right);
    m_right->SetScrollPartner(m_left);
    layout->addLayout(lists, 1);
    auto* boxes = new QHBoxLayout;
    for (int box = S::kFirstBox; box < S::kFirstBox + S::kCategories; ++box) {
        auto* check = new QCheckBox(Text(box), this);
        check->setObjectName(QString::number(box));
        check->setTristate(true);
        connect(check, &QCheckBox::clicked, this, [this, box] {
            m_state.OnBox(box);
            RefreshBoxes();
        });
        boxes->addWidget(check);
    }
    layout->addLayout(boxes);
    for (CMyListCtrl* list : {m_left, m_right})
        connect(list, &QTreeWidget::itemClicked, this, [this] { RefreshBoxes(); });
    QHBoxLayout* buttons = OkCancelRow(this, t);
    if (state.IsEmptyLanguageShown()) {
        auto* empty = new QPushButton(Text(S::kEmptyLanguage), this);
        empty->setObjectName(QString::number(S::kEmptyLanguage));
        empty->setAutoDefault(false);
        connect(empty, &QPushButton::clicked, this, [this] {
            m_state.OnEmptyLanguage();
            reject();
        });
        buttons->insertWidget(0, empty);
    }
    layout->addLayout(buttons);
    RefreshBoxes();
}

void CRemettreNomsDlg::RefreshBoxes()
{
    for (int box = S::kFirstBox; box < S::kFirstBox + S::kCategories; ++box)
        SetTriStateCheck(findChild<QCheckBox*>(QString::number(box)), m_state.Selected(box),
                         m_state.Total(box));
}

void CRemettreNomsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_columnsDone)
        return;
    m_columnsDone = true;
    for (CMyListCtrl* list : {m_left, m_right}) {
        int left = CMyListState::kPictureWidth;
        for (auto [label, width, fixed] : {std::tuple{1240, 50, true}, std::tuple{1241, 200, false}})
            left = list->PlaceColumn(label, left, width, fixed ? kRightAligned : 0, fixed);
        list->StretchColumns();
    }
}

void CRemettreNomsDlg::accept()
{
    m_state.OnOK();
    QDialog::accept();
}
