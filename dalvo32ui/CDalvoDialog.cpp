#include "dalvo32ui/CDalvoDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/DalvoHelp.h"
#include "kestromui/CMyListCtrl.h"
#include "kestromui/WindowHelpers.h"
#include "platformui/QtText.h"

namespace {

constexpr int kHelp = 1217;
constexpr int kList = 1003;
// Room beside a column's text.
constexpr int kColumnMargin = 14;

// What a column of the entry lists usually holds, for its width.
QString SampleText(int label)
{
    switch (label) {
    case CDalvoDialog::kDateColumn:
        return QStringLiteral("00.00.0000");
    case CDalvoDialog::kDebitColumn:
    case CDalvoDialog::kCreditColumn:
        return QStringLiteral("000000");
    case CDalvoDialog::kPieceColumn:
        return QStringLiteral("S-0000");
    case CDalvoDialog::kLabelColumn:
        return QStringLiteral("Salaires janvier 0000");
    case CDalvoDialog::kAmountColumn:
        return QStringLiteral("000'000.00");
    default:
        return QStringLiteral("0000");
    }
}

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
    Place();
}

void CDalvoDialog::Place()
{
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

CMyListCtrl* CDalvoDialog::EntryList(const std::vector<EntryColumn>& columns)
{
    auto* list = new CMyListCtrl(this);
    list->setObjectName(QString::number(kList));
    // The hidden labels lay the columns out side by side, each as wide as
    // its header or the texts it usually holds.
    int left = 0;
    for (const EntryColumn& column : columns) {
        QLabel* label = Label(column.label);
        label->setParent(list);
        label->hide();
        const QString sample = SampleText(column.label);
        const int width = column.squeezed ? 0
                                          : std::max(fontMetrics().horizontalAdvance(label->text()),
                                                     fontMetrics().horizontalAdvance(sample)) +
                                                kColumnMargin;
        left = list->PlaceColumn(column.label, left, width, column.flags, column.fixed);
    }
    list->installEventFilter(this);
    return list;
}

void CDalvoDialog::FillList(CMyListCtrl* list, const std::vector<dalvo::DisplayRow>& rows)
{
    CMyListState& state = list->State();
    state.RemoveAll(true);
    for (const dalvo::DisplayRow& row : rows)
        state.AddItemKind(row.kind, {row.texts.begin(), row.texts.end()});
    state.EndUpdate();
}

bool CDalvoDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (auto* list = dynamic_cast<CMyListCtrl*>(watched))
            list->StretchColumns();
    }
    return QDialog::eventFilter(watched, event);
}
