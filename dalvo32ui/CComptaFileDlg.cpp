#include "dalvo32ui/CComptaFileDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CRemotePostingState.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

using dalvo::CComptaFileState;

namespace {

constexpr int kFileLabel = 1073;
constexpr int kFromLabel = 1074;
constexpr int kToLabel = 1075;
constexpr int kFileFilter = 10001;
constexpr int kPackageFilter = 10003;
constexpr int kRemoteQuestion = 1100;
constexpr int kRemoteBy = 1102;

}  // namespace

CComptaFileDlg::CComptaFileDlg(CComptaFileState& state, QWidget* parent)
    : CDalvoDialog(CComptaFileState::kTemplate - int(dalvo::kDialogHelp), CComptaFileState::kTemplate, parent)
    , m_state(state)
{
    QLabel* text = Label(CComptaFileState::kText);
    text->setText(FromText(state.Text()));
    text->setWordWrap(true);
    text->setMinimumWidth(460);

    m_file = new QLineEdit(QString::fromStdString(state.file), this);
    m_file->setObjectName(QString::number(CComptaFileState::kFile));
    m_file->setMinimumWidth(320);
    QPushButton* browse = Button(CComptaFileState::kBrowse);
    connect(browse, &QPushButton::clicked, this, &CComptaFileDlg::Browse);
    m_from = new QLineEdit(this);
    m_from->setObjectName(QString::number(CComptaFileState::kFrom));
    m_to = new QLineEdit(this);
    m_to->setObjectName(QString::number(CComptaFileState::kTo));
    for (QLineEdit* edit : {m_from, m_to}) {
        edit->setReadOnly(!state.PeriodEditable());
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 28);
    }
    ShowPeriod();
    auto* grid = new QGridLayout;
    QLabel* fileLabel = Label(kFileLabel);
    fileLabel->setBuddy(m_file);
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(m_file, 0, 1);
    grid->addWidget(browse, 0, 2);
    auto* period = new QHBoxLayout;
    period->addWidget(m_from);
    period->addWidget(Label(kToLabel));
    period->addWidget(m_to);
    period->addStretch();
    grid->addWidget(Label(kFromLabel), 1, 0);
    grid->addLayout(period, 1, 1);

    m_provisional = CheckBox(CComptaFileState::kProvisional);
    m_provisional->setChecked(state.provisional);
    m_provisional->setVisible(state.provisional);
    // Remote posting once chosen stays chosen here; a question about a
    // known file does not offer it.
    m_remote = CheckBox(CComptaFileState::kRemote);
    m_remote->setChecked(state.remote);
    m_remote->setEnabled(!state.remote);
    m_remote->setVisible(state.remote || state.message.empty());
    connect(m_remote, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            ChooseRemote();
    });
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_provisional);
    boxes->addWidget(m_remote);
    boxes->addStretch();

    QPushButton* ok = Button(platform::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CComptaFileDlg::Confirm);
    QPushButton* cancel = Button(platform::kCancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* goOn = Button(CComptaFileState::kContinue);
    goOn->setVisible(state.offerContinue);
    connect(goOn, &QPushButton::clicked, this, [this] {
        m_state.continueMissing = true;
        Confirm();
    });
    QHBoxLayout* buttons = ButtonRow({ok, cancel, goOn});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addLayout(boxes);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CComptaFileDlg::ShowPeriod()
{
    m_from->setText(m_state.from > 0 ? FromText(dalvo::DateText(m_state.from)) : QString());
    m_to->setText(m_state.to > 0 ? FromText(dalvo::DateText(m_state.to)) : QString());
}

void CComptaFileDlg::Browse()
{
    platform::FileChoiceRequest request;
    request.filter = dalvo::CDalvoContext::Get().String(Remote() ? kPackageFilter : kFileFilter);
    request.defaultExtension = Remote() ? "cc1" : "cre";
    request.initialFile = m_file->text().toStdString();
    const std::optional<std::string> chosen = platform::ChooseFile(request);
    if (!chosen)
        return;
    m_file->setText(QString::fromStdString(*chosen));
    m_file->setFocus();
    Confirm();
}

bool CComptaFileDlg::Remote() const
{
    return m_remote->isChecked();
}

void CComptaFileDlg::ChooseRemote()
{
    dalvo::CDalvoContext& app = dalvo::CDalvoContext::Get();
    const auto untick = [this] {
        const QSignalBlocker quiet(m_remote);
        m_remote->setChecked(false);
    };
    if (app.Message(kRemoteQuestion, {}, platform::Buttons::YesNo, platform::Icon::Information) !=
        platform::kYes) {
        untick();
        return;
    }
    dalvo::CRemotePostingState way;
    if (!dalvo::CRemotePostingState::Choose(app.String(kRemoteBy), m_state.remoteSettings, way)) {
        untick();
        return;
    }
    platform::FileChoiceRequest request;
    request.filter = app.String(kPackageFilter);
    request.defaultExtension = "cc1";
    request.initialFolder = way.resultPath;
    request.mustExist = true;
    const std::optional<std::string> chosen = platform::ChooseFile(request);
    if (!chosen) {
        untick();
        return;
    }
    m_file->setText(QString::fromStdString(*chosen));
    Confirm();
}

void CComptaFileDlg::Confirm()
{
    m_state.file = m_file->text().toStdString();
    // A period typed that does not read keeps the one shown before.
    for (auto [edit, day] : {std::pair{m_from, &m_state.from}, std::pair{m_to, &m_state.to}}) {
        dalvo::Day typed = 0;
        if (dalvo::ReadDate(platformui::FromQt(edit->text()), typed) == dalvo::kDateOk)
            *day = typed;
    }
    m_state.remote = Remote();
    const bool inPeriod = m_state.Confirm();
    ShowPeriod();
    if (!inPeriod)
        return;
    m_state.provisional = m_provisional->isChecked();
    accept();
}
