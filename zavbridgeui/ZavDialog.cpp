#include "zavbridgeui/ZavDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kestromui/WindowHelpers.h"
#include "platform/StringTable.h"
#include "platformui/QtText.h"
#include "zavbridge/CZavApp.h"

ZavDialog::ZavDialog(int templateId, QWidget* parent)
    : QDialog(parent)
    , m_template(templateId)
{
    setObjectName(QString::number(templateId));
    setWindowTitle(Text(0));
}

void ZavDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnScreen(this);
}

QString ZavDialog::Text(int control) const
{
    return platformui::ToQt(zav::ZavString(m_template * 100000 + control));
}

QLabel* ZavDialog::Label(int control)
{
    auto* label = new QLabel(Text(control), this);
    label->setObjectName(QString::number(control));
    return label;
}

QPushButton* ZavDialog::Button(int control)
{
    auto* button = new QPushButton(Text(control), this);
    button->setObjectName(QString::number(control));
    return button;
}

QCheckBox* ZavDialog::CheckBox(int control)
{
    auto* box = new QCheckBox(Text(control), this);
    box->setObjectName(QString::number(control));
    return box;
}

QLineEdit* ZavDialog::PasswordEdit(int control)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(control));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}
