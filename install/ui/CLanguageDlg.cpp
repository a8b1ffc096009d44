#include "install/ui/CLanguageDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "install/pages/CLanguageState.h"

namespace {

QString Qt8(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

CLanguageDlg::CLanguageDlg(CLanguageState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName(QString::number(CLanguageState::kTemplate));
    setWindowTitle(Qt8(state.caption));
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* prompt = new QLabel(Qt8(state.prompt), this);
    prompt->setObjectName("124");
    prompt->setWordWrap(true);
    m_list = new QComboBox(this);
    m_list->setObjectName("137");
    for (const std::string& name : state.names)
        m_list->addItem(Qt8(name));
    m_list->setCurrentIndex(state.selected);
    auto* ok = new QPushButton(Qt8(state.okText), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(Qt8(state.cancelText), this);
    cancel->setObjectName("2");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* texts = new QVBoxLayout;
    texts->addWidget(prompt);
    texts->addWidget(m_list);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

void CLanguageDlg::accept()
{
    if (m_list->count() == 0)
        return;  // nothing to choose: the dialog stays
    m_state.selected = m_list->currentIndex();
    m_state.Ok();
    QDialog::accept();
}

void CLanguageDlg::reject()
{
    m_state.Cancel();
    QDialog::reject();
}
