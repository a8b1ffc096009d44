#include "ilvanter/ui/CDownloadDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "ilvanter/CDownloadState.h"
#include "ilvanter/ui/AssistText.h"

namespace ilvanter {

namespace {

    constexpr int kText = 1006;
    constexpr int kProgress = 1004;

}  // namespace

CDownloadDlg::CDownloadDlg(CDownloadState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    PrepareAssistDialog(*this);
    auto* text = new QLabel(AssistText(137), this);
    text->setObjectName(QString::number(kText));
    text->setWordWrap(true);
    text->setMinimumSize(DialogUnits(*this, 184, 25));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* cancel = new QPushButton(AssistText(119), this);
    cancel->setObjectName("2");
    cancel->setMinimumWidth(DialogUnits(*this, 50, 14).width());
    connect(cancel, &QPushButton::clicked, this, &CDownloadDlg::reject);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QString::number(kProgress));
    m_progress->setRange(0, state.RangeMax());
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setMinimumWidth(DialogUnits(*this, 248, 14).width());
    auto* layout = new QGridLayout(this);
    layout->addWidget(text, 0, 0);
    layout->addWidget(cancel, 0, 1, Qt::AlignTop | Qt::AlignRight);
    layout->addWidget(m_progress, 1, 0, 1, 2);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CDownloadDlg::Step);
    m_timer->start(CDownloadState::kTickMs);
}

void CDownloadDlg::Step()
{
    const CDownloadState::Outcome outcome = m_state.Tick();
    m_progress->setValue(std::min(m_state.Position(), m_progress->maximum()));
    if (outcome == CDownloadState::Outcome::Complete) {
        m_timer->stop();
        QDialog::accept();
    } else if (outcome != CDownloadState::Outcome::Running) {
        m_timer->stop();
        QDialog::reject();
    }
}

void CDownloadDlg::reject()
{
    m_timer->stop();
    m_state.Cancel();
    QDialog::reject();
}

}  // namespace ilvanter
