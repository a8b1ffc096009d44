#include "dalvo32ui/CDalvoDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/DalvoHelp.h"
#include "kestromui/WindowHelpers.h"
#include "platformui/QtText.h"

namespace {

constexpr int kHelp = 1217;
constexpr int kList = 1003;
constexpr int kLabelColumn = 1222;
constexpr int kAmountColumn = 1223;

}  // namespace

CDalvoDialog::CDalvoDialog(int templateId, unsigned helpContext, QWidget* parent)
    : QDialog(parent)
    , m_template(templateId)
    , m_help(helpContext)
{
    setObjectName(QString::number(templateId));
    setWindowTitle(Text(0));
}

void CDalvoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnScreen(this);
}

QString CDalvoDialog::Text(int control) const
{
    return FromText(dalvo::CDalvoContext::Get().String(m_template * 100000 + control));
}

QString CDalvoDialog::FromText(const std::string& cp1252)
{
    return platformui::ToQt(cp1252);
}

QLabel* CDalvoDialog::Label(int control)
{
    auto* label = new QLabel(Text(control), this);
    label->setObjectName(QString::number(control));
    return label;
}

QPushButton* CDalvoDialog::Button(int control)
{
    auto* button = new QPushButton(Text(control), this);
    button->setObjectName(QString::number(control));
    button->setAutoDefault(false);
    return button;
}

QPushButton* CDalvoDialog::HelpButton()
{
    QPushButton* help = Button(kHelp);
    connect(help, &QPushButton::clicked, this, [this] { dalvo::ShowHelp(m_help); });
    return help;
}

QHBoxLayout* CDalvoDialog::ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addWidget(HelpButton());
    return row;
}

QCheckBox* CDalvoDialog::CheckBox(int control)
{
    auto* box = new QCheckBox(Text(control), this);
    box->setObjectName(QString::number(control));
    return box;
}

QTreeWidget* CDalvoDialog::EntryList(const std::vector<int>& columns)
{
    auto* list = new QTreeWidget(this);
    list->setObjectName(QString::number(kList));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setColumnCount(int(columns.size()));
    QStringList labels;
    for (int c : columns)
        labels << Text(c);
    list->setHeaderLabels(labels);
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    for (int i = 0; i < int(columns.size()); ++i) {
        header->setSectionResizeMode(i, columns[size_t(i)] == kLabelColumn ? QHeaderView::Stretch
                                                                           : QHeaderView::ResizeToContents);
        if (columns[size_t(i)] == kAmountColumn)
            list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    return list;
}

void CDalvoDialog::FillList(QTreeWidget* list, const std::vector<dalvo::DisplayRow>& rows)
{
    list->setUpdatesEnabled(false);
    list->clear();
    const int columns = list->columnCount();
    int amount = -1;
    for (int i = 0; i < columns; ++i) {
        if (list->headerItem()->textAlignment(i) & Qt::AlignRight)
            amount = i;
    }
    for (const dalvo::DisplayRow& row : rows) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, FromText(row.texts[0]));
        if (row.kind >= 0) {
            for (int i = 1; i < columns && i < dalvo::kDisplayColumns; ++i)
                item->setText(i, FromText(row.texts[size_t(i)]));
            if (amount >= 0)
                item->setTextAlignment(amount, Qt::AlignRight | Qt::AlignVCenter);
        } else {
            item->setFirstColumnSpanned(true);
            if (row.kind == dalvo::kErrorRow)
                item->setForeground(0, Qt::red);
        }
    }
    list->setUpdatesEnabled(true);
}
