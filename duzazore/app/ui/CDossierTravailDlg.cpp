#include "duzazore/app/ui/CDossierTravailDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/app/CDossierTravailState.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/shell/HelpTopics.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CDossierTravailState;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

QPushButton* Button(QDialog* dialog, int id, const QString& text)
{
    auto* button = new QPushButton(text, dialog);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CDossierTravailDlg::CDossierTravailDlg(CDossierTravailState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_working(new QLineEdit(QString::fromStdString(state.m_workingFolder), this))
    , m_backup(new QLineEdit(QString::fromStdString(state.m_backupFolder), this))
{
    setWindowTitle(Text(0));
    m_working->setObjectName(QString::number(State::kWorkingEdit));
    m_backup->setObjectName(QString::number(State::kBackupEdit));
    m_working->setMinimumWidth(360);
    auto* grid = new QGridLayout;
    int row = 0;
    for (auto [edit, browse] :
         {std::pair{m_working, State::kBrowseWorking}, {m_backup, State::kBrowseBackup}}) {
        const int field = edit == m_working ? State::kWorkingEdit : State::kBackupEdit;
        grid->addWidget(new QLabel(Text(field), this), row++, 0, 1, 2);
        grid->addWidget(edit, row, 0);
        QPushButton* button = Button(this, browse, Text(browse));
        connect(button, &QPushButton::clicked, this, [this, browse = browse] { Browse(browse); });
        grid->addWidget(button, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    QPushButton* help = Button(this, State::kHelp, Text(State::kHelp));
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelp(ProgramHelpFile(), 0x20000 + State::kTemplate, 1); });
    buttons->addWidget(help);
    buttons->addStretch();
    QPushButton* ok = Button(this, platform::kOk, platformui::ToQt(LangString(platform::kOk)));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = Button(this, platform::kCancel, platformui::ToQt(LangString(platform::kCancel)));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

void CDossierTravailDlg::Browse(int button)
{
    QLineEdit* edit = button == State::kBrowseWorking ? m_working : m_backup;
    (button == State::kBrowseWorking ? m_state.m_workingFolder : m_state.m_backupFolder) =
        edit->text().toStdString();
    if (m_state.Browse(button))
        edit->setText(QString::fromStdString(button == State::kBrowseWorking ? m_state.m_workingFolder
                                                                             : m_state.m_backupFolder));
}

void CDossierTravailDlg::accept()
{
    m_state.m_workingFolder = m_working->text().toStdString();
    m_state.m_backupFolder = m_backup->text().toStdString();
    QDialog::accept();
}
