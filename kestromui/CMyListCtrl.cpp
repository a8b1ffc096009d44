#include "kestromui/CMyListCtrl.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>

#include "kestromui/WindowHelpers.h"
#include "platformui/QtText.h"

namespace {

constexpr int kRightAligned = 2;
constexpr int kDefaultRowHeight = 10;
constexpr size_t kMaxIcons = 1000;
constexpr int kRedHeading = -2;

// A row of a kind below 0: its first text over the full width.
void ShowHeading(QTreeWidgetItem* item, const CMyListObject& row)
{
    item->setFirstColumnSpanned(true);
    item->setText(0, platformui::ToQt(row.m_texts[0]));
    if (row.m_kind == kRedHeading)
        item->setForeground(0, Qt::red);
}

}  // namespace

CMyListCtrl::CMyListCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(1);
    m_state->SetChangeHandler([this] { Refresh(); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_refreshing && item)
            m_state->OnItemChanged(indexOfTopLevelItem(item), 0);
    });
}

CMyListCtrl::~CMyListCtrl()
{
    m_state->SetChangeHandler(nullptr);
}

void CMyListCtrl::ShowState(CMyListState& state)
{
    m_own.SetChangeHandler(nullptr);
    m_state = &state;
    m_state->SetChangeHandler([this] { Refresh(); });
    Refresh();
}

bool CMyListCtrl::AddStateIconColumn()
{
    return m_state->AddPictureColumn();
}

bool CMyListCtrl::AddIconColumn(const std::string& folder, const std::vector<int>& iconIds)
{
    m_icons.clear();
    for (size_t i = 0; i < iconIds.size() && i < kMaxIcons; ++i)
        m_icons.emplace_back(Picture(folder, iconIds[i]));
    return m_state->AddPictureColumn();
}

bool CMyListCtrl::AddBitmapColumn(const std::string& folder, int bitmapId, int cellWidth, int cellHeight)
{
    m_strip = Picture(folder, bitmapId);
    m_cell = QSize(cellWidth, cellHeight);
    return m_state->AddPictureColumn();
}

QPixmap CMyListCtrl::Picture(const std::string& folder, int id)
{
    return QPixmap(QString::fromStdString(folder + "/" + std::to_string(id) + ".png"));
}

bool CMyListCtrl::AddColumn(int labelId, QWidget* owner, int flags, bool fixed)
{
    auto* label = qobject_cast<QLabel*>(FindControl(owner, labelId));
    if (!label)
        return false;
    const int left = label->mapToGlobal(QPoint(0, 0)).x();
    return m_state->AddColumn(platformui::FromQt(label->text()), left, label->width(), flags, fixed);
}

int CMyListCtrl::PlaceColumn(int labelId, int left, int width, int flags, bool fixed)
{
    if (auto* label = qobject_cast<QLabel*>(FindControl(this, labelId)))
        label->setGeometry(left, 0, width, 10);
    AddColumn(labelId, this, flags, fixed);
    return left + width;
}

void CMyListCtrl::StretchColumns()
{
    m_state->StretchColumns(width());
}

void CMyListCtrl::SetScrollPartner(CMyListCtrl* partner)
{
    m_partner = partner;
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_partner || m_following)
            return;
        m_partner->m_following = true;
        m_partner->ScrollToTopRow(TopRow());
        m_partner->m_following = false;
    });
}

int CMyListCtrl::TopRow() const
{
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CMyListCtrl::RowHeight() const
{
    return topLevelItemCount() > 0 ? visualItemRect(topLevelItem(0)).height() : kDefaultRowHeight;
}

void CMyListCtrl::ScrollToTopRow(int row)
{
    // By rows or by pixels: the partner's own rows make the distance.
    verticalScrollBar()->setValue(
        verticalScrollMode() == QAbstractItemView::ScrollPerItem ? row : row * RowHeight());
}

void CMyListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    m_state->OnClick(index.isValid() ? index.row() : -1, header()->logicalIndexAt(at.x()));
}

void CMyListCtrl::Refresh()
{
    m_refreshing = true;
    const auto& columns = m_state->Columns();
    setColumnCount(int(columns.size()));
    QStringList headers;
    for (const auto& column : columns)
        headers << platformui::ToQt(column.header);
    setHeaderLabels(headers);
    for (int c = 0; c < int(columns.size()); ++c) {
        setColumnWidth(c, columns[c].width);
        // A right-aligned column's header stands over its texts.
        if (columns[c].flags & kRightAligned)
            headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    clear();
    for (int r = 0; r < m_state->GetCount(); ++r) {
        const CMyListObject& row = *m_state->Row(r);
        auto* item = new QTreeWidgetItem(this);
        if (row.m_kind < 0) {
            ShowHeading(item, row);
            continue;
        }
        for (int c = 0; c < int(columns.size()); ++c) {
            const int text = m_state->TextOfColumn(c);
            if (text < 0) {
                if (const QIcon picture = StatePicture(row.m_state); !picture.isNull())
                    item->setIcon(c, picture);
                continue;
            }
            item->setText(c, platformui::ToQt(row.m_texts[text]));
            if (columns[c].flags & kRightAligned)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            if (row.m_bold) {
                QFont bold = font();
                bold.setBold(true);
                item->setFont(c, bold);
            }
        }
    }
    const int current = m_state->GetCurrentItem();
    if (current >= 0) {
        setCurrentItem(topLevelItem(current));
        if (current + 1 < topLevelItemCount())
            scrollToItem(topLevelItem(current + 1));
        scrollToItem(topLevelItem(current));
    }
    m_refreshing = false;
}

QIcon CMyListCtrl::StatePicture(int state) const
{
    if (!m_icons.empty())
        return state >= 0 && state < int(m_icons.size()) ? m_icons[size_t(state)] : QIcon();
    if (!m_strip.isNull()) {
        const bool inside =
            state >= 0 && m_cell.width() > 0 && (state + 1) * m_cell.width() <= m_strip.width();
        return inside ? QIcon(m_strip.copy(state * m_cell.width(), 0, m_cell.width(), m_cell.height()))
                      : QIcon();
    }
    // The check-box column draws its two pictures itself.
    return state == 0 || state == 1 ? CheckPicture(state == 1) : QIcon();
}

QIcon CMyListCtrl::CheckPicture(bool checked) const
{
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionButton option;
    option.rect = picture.rect();
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    return QIcon(picture);
}
