#include "zavbridgeui/ZavDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kestromui/DialogPlacement.h"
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

void ZavDialog::KeepPlacement()
{
    m_keepsPlacement = true;
    MakeResizable(this);
}

void ZavDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_keepsPlacement) {
        CenterOnScreen(this);
    } else if (!m_placed) {
        m_placed = true;
        PlaceDlg(this, zav::CZavApp::kProfileKey, m_template);
    }
}

void ZavDialog::done(int result)
{
    if (m_keepsPlacement && m_placed)
        SaveDlgPlacement(this, zav::CZavApp::kProfileKey, m_template);
    QDialog::done(result);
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
