#include "kestromui/CKestromDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "kestrom/CKestromApp.h"
#include "kestrom/HelpDriver.h"
#include "kestromui/WindowHelpers.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

constexpr int kHelp = 1000;
constexpr unsigned kHelpBase = 0x20000;

}  // namespace

CKestromDialog::CKestromDialog(int templateId, QWidget* parent)
    : QDialog(parent)
    , m_template(templateId)
{
    setObjectName(QString::number(templateId));
    setWindowTitle(Text(0));
}

void CKestromDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    adjustSize();
    CenterOnScreen(this);
}

QString CKestromDialog::Text(int control) const
{
    return platformui::ToQt(KestromString(m_template * 100000 + control));
}

QLabel* CKestromDialog::Label(int control)
{
    auto* label = new QLabel(Text(control), this);
    label->setObjectName(QString::number(control));
    return label;
}

QPushButton* CKestromDialog::Button(int control)
{
    auto* button = new QPushButton(Text(control), this);
    button->setObjectName(QString::number(control));
    button->setAutoDefault(false);
    return button;
}

QRadioButton* CKestromDialog::Radio(int control)
{
    auto* radio = new QRadioButton(Text(control), this);
    radio->setObjectName(QString::number(control));
    return radio;
}

QLineEdit* CKestromDialog::Edit(int control, const QString& text, bool readOnly)
{
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(QString::number(control));
    edit->setReadOnly(readOnly);
    return edit;
}

QComboBox* CKestromDialog::PathCombo(int control, const std::vector<std::string>& paths)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::number(control));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(40);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const std::string& path : paths)
        combo->addItem(FromPath(path));
    return combo;
}

QComboBox* CKestromDialog::VolumeRow(QBoxLayout* layout, QRadioButton* radio, int control,
                                     const std::vector<std::string>& volumes)
{
    QComboBox* combo = PathCombo(control, volumes);
    combo->setEditable(false);
    auto* row = new QHBoxLayout;
    row->addWidget(radio);
    row->addWidget(combo, 1);
    layout->addLayout(row);
    radio->setEnabled(!volumes.empty());
    combo->setEnabled(!volumes.empty());
    return combo;
}

QBoxLayout* CKestromDialog::ButtonRow(std::initializer_list<QPushButton*> extra, int helpTemplate)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_ok = Button(platform::kOk);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = Button(platform::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_ok);
    row->addWidget(cancel);
    for (QPushButton* button : extra)
        row->addWidget(button);
    if (helpTemplate > 0) {
        QPushButton* help = Button(kHelp);
        connect(help, &QPushButton::clicked, this,
                [helpTemplate] { HelpRequest(kHelpBase + helpTemplate, 0); });
        row->addWidget(help);
    }
    return row;
}

QString CKestromDialog::FromText(const std::string& cp1252)
{
    return platformui::ToQt(cp1252);
}

std::string CKestromDialog::ReadText(const QLineEdit* edit)
{
    return platformui::FromQt(edit->text());
}

QString CKestromDialog::FromPath(const std::string& path)
{
    return QString::fromStdString(path);
}

std::string CKestromDialog::ReadPath(const QString& text)
{
    return text.toStdString();
}
