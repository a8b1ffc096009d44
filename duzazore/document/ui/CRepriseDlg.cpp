#include "duzazore/document/ui/CRepriseDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CRepriseDlgState.h"
#include "platformui/ModalTicks.h"
#include "platformui/QtText.h"

CRepriseDlg::CRepriseDlg(const CRepriseDlgState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_status(new QLabel(this))
{
    setObjectName("CRepriseDlg");
    setWindowTitle(platformui::ToQt(LangString(CRepriseDlgState::kTemplate * 100000)));
    auto* layout = new QVBoxLayout(this);
    m_status->setObjectName(QString::number(CRepriseDlgState::kStatus));
    m_status->setMinimumWidth(360);
    m_status->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_status);
    Refresh();
}

void CRepriseDlg::Refresh()
{
    m_status->setText(platformui::ToQt(m_state.m_status));
}

void CRepriseDlg::Pump()
{
    QCoreApplication::processEvents();
}

int CRepriseDlg::RunModal(int tickMs, const std::function<int()>& tick)
{
    return platformui::RunModalTicks(*this, tickMs, tick);
}
