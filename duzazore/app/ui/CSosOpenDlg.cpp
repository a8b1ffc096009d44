#include "duzazore/app/ui/CSosOpenDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/app/CSosOpenMruState.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/shell/HelpTopics.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CSosOpenMruState;
constexpr int kHelpButton = 9;
constexpr int kHelpText = 57670;

QString Text(unsigned number)
{
    return platformui::ToQt(LangString(number));
}

}  // namespace

CSosOpenDlg::CSosOpenDlg(CSosOpenMruState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(new QListWidget(this))
    , m_ok(new QPushButton(Text(platform::kOk), this))
{
    setWindowTitle(Text(State::kTemplate * 100000));
    m_list->setObjectName(QString::number(State::kList));
    for (const std::string& line : state.Lines(LangString(State::kTemplate * 100000 + State::kAnyFileLabel)))
        m_list->addItem(platformui::ToQt(line));
    m_list->setMinimumSize(420, 160);
    m_ok->setObjectName(QString::number(platform::kOk));
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    auto* cancel = new QPushButton(Text(platform::kCancel), this);
    cancel->setObjectName(QString::number(platform::kCancel));
    auto* help = new QPushButton(Text(kHelpText), this);
    help->setObjectName(QString::number(kHelpButton));
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { m_ok->setEnabled(m_state.OkEnabled(row)); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelp(ProgramHelpFile(), 0x20000 + State::kTemplate, 1); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
}

void CSosOpenDlg::accept()
{
    if (m_state.Choose(m_list->currentRow()))
        QDialog::accept();
}
