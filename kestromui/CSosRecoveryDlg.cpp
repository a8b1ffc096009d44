#include "kestromui/CSosRecoveryDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kestrom/CSosOpenState.h"
#include "kestromui/WindowHelpers.h"

namespace {

constexpr int kFrame = 1049;

}  // namespace

CSosRecoveryDlg::CSosRecoveryDlg(CSosOpenState& state, QWidget* parent)
    : CKestromDialog(CSosOpenState::kTemplate, parent)
    , m_state(state)
{
    QLabel* icon = Label(CSosOpenState::kIcon);
    QLabel* message = Label(CSosOpenState::kMessage);
    message->setText(FromText(state.MessageText()));
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(message, 1);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QString::number(kFrame));
    auto* options = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < CSosOpenState::kOptions; ++k) {
        QRadioButton* radio = Radio(CSosOpenState::kFirstOption + k);
        radio->setText(FromText(state.OptionText(k)));
        radio->setEnabled(state.IsAvailable(k));
        radio->setChecked(k == state.Selection());
        group->addButton(radio, k);
        options->addWidget(radio);
        m_options[size_t(k)] = radio;
    }
    // With no option available none is checked, and OK answers as cancel.
    group->setExclusive(state.Selection() < CSosOpenState::kOptions);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame);
    layout->addLayout(ButtonRow({}, CSosOpenState::kTemplate));
    SetStdIcon(this, CSosOpenState::kIcon, QStyle::SP_MessageBoxWarning);
}

void CSosRecoveryDlg::accept()
{
    for (int k = 0; k < CSosOpenState::kOptions; ++k) {
        if (m_options[size_t(k)]->isChecked())
            m_state.Select(k);
    }
    QDialog::accept();
}
