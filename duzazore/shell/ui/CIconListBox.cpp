#include "duzazore/shell/ui/CIconListBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "platformui/QtText.h"

namespace {

constexpr int kDataRole = Qt::UserRole;

// Draws the rows: the pictures on the window colour, the text right of them
// in the selection colours when selected.
class IconRowDelegate : public QStyledItemDelegate {
public:
    explicit IconRowDelegate(CIconListBox* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), CIconListBox::kRowHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const uint32_t data = index.data(kDataRole).toUInt();
        const QRect row = option.rect;
        const int pictureRight = row.left() + m_list->Pictures() * CIconListBox::kPictureWidth + 5;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& colours = option.palette;
        painter->save();
        painter->fillRect(QRect(QPoint(row.left(), row.top()), QPoint(pictureRight, row.bottom())),
                          colours.base());
        painter->fillRect(QRect(QPoint(pictureRight, row.top()), row.bottomRight()),
                          selected ? colours.highlight() : colours.base());
        for (int i = 0; i < m_list->Pictures(); ++i) {
            const CIconListBox::Picture picture = m_list->RowPicture(data, i);
            if (!picture.strip.isNull())
                painter->drawPixmap(row.left() + 4 + CIconListBox::kPictureWidth * i, row.top(),
                                    picture.strip, CIconListBox::kCellWidth * picture.cell, 0,
                                    CIconListBox::kCellWidth, CIconListBox::kRowHeight);
        }
        QFont font("Arial");
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(selected ? colours.highlightedText().color() : colours.text().color());
        const QRect text(row.left() + m_list->TextLeft(), row.top(), row.right() - m_list->TextLeft(),
                         row.height());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          platformui::ToQt(m_list->RowText(data)));
        painter->restore();
    }

private:
    CIconListBox* m_list;
};

}  // namespace

CIconListBox::CIconListBox(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new IconRowDelegate(this));
    setUniformItemSizes(true);
}

void CIconListBox::SetCallbacks(TextCallback text, PictureCallback picture, CompareCallback compare)
{
    m_text = std::move(text);
    m_picture = std::move(picture);
    m_compare = std::move(compare);
}

int CIconListBox::AddRow(uint32_t data)
{
    int at = count();
    if (m_sorted) {
        at = 0;
        while (at < count() && Compare(RowData(at), data) <= 0)
            ++at;
    }
    auto* item = new QListWidgetItem;
    item->setData(kDataRole, data);
    insertItem(at, item);
    return at;
}

uint32_t CIconListBox::RowData(int row) const
{
    const QListWidgetItem* found = item(row);
    return found ? found->data(kDataRole).toUInt() : 0;
}

std::string CIconListBox::RowText(uint32_t data) const
{
    return m_text ? m_text(uint16_t(data >> 16), uint16_t(data)) : std::string();
}

CIconListBox::Picture CIconListBox::RowPicture(uint32_t data, int index) const
{
    return m_picture ? m_picture(uint16_t(data >> 16), uint16_t(data), index) : Picture{};
}

int CIconListBox::Compare(uint32_t first, uint32_t second) const
{
    if (m_compare)
        return m_compare(first, second);
    const std::string a = RowText(first);
    const std::string b = RowText(second);
    // Byte by byte as unsigned characters, as std::string compares.
    return a < b ? -1 : (b < a ? 1 : 0);
}
