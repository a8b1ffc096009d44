#include "duzazore/document/ui/CRecalcDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CRecalcDlgState.h"
#include "platformui/ModalTicks.h"
#include "platformui/QtText.h"

namespace {

constexpr int kWaitText = 200;
constexpr int kSaveReminder = 301;

}  // namespace

CRecalcDlg::CRecalcDlg(const CRecalcDlgState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_name(new QLabel(this))
{
    constexpr int t = CRecalcDlgState::kTemplate;
    setObjectName("CRecalcDlg");
    setWindowTitle(platformui::ToQt(LangString(t * 100000)));
    auto* layout = new QVBoxLayout(this);
    auto* wait = new QLabel(platformui::ToQt(LangString(t * 100000 + kWaitText)), this);
    layout->addWidget(wait);
    m_name->setObjectName(QString::number(CRecalcDlgState::kName));
    m_name->setMinimumWidth(320);
    layout->addWidget(m_name);
    auto* reminder = new QLabel(platformui::ToQt(LangString(t * 100000 + kSaveReminder)), this);
    reminder->setObjectName(QString::number(kSaveReminder));
    layout->addWidget(reminder);
    Refresh();
}

void CRecalcDlg::Refresh()
{
    m_name->setText(platformui::ToQt(m_state.m_name));
}

void CRecalcDlg::Pump()
{
    QCoreApplication::processEvents();
}

int CRecalcDlg::RunModal(int tickMs, const std::function<int()>& tick)
{
    return platformui::RunModalTicks(*this, tickMs, tick);
}
