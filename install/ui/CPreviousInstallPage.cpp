#include "install/ui/CPreviousInstallPage.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "install/pages/CPreviousInstallPageState.h"

namespace {

QLabel* Value(const std::string& text, int id, QWidget* parent)
{
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setObjectName(QString::number(id));
    label->setWordWrap(true);
    label->setIndent(16);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QRadioButton* Radio(const QString& text, int id, bool on, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::number(id));
    radio->setChecked(on);
    return radio;
}

}  // namespace

CPreviousInstallPage::CPreviousInstallPage(CPreviousInstallPageState& state, QWidget* parent)
    : CInstallPage(state, CPreviousInstallPageState::kTemplate, kAllButtons, parent)
{
    using State = CPreviousInstallPageState;
    Body()->addWidget(Label(110));
    Body()->addWidget(Value(state.product, 124, this));
    Body()->addWidget(Label(111));
    Body()->addWidget(Value(state.folder, 125, this));
    Body()->addSpacing(12);
    Body()->addWidget(Label(112));
    auto* update = Radio(Text(120), 120, state.choice == State::kUpdate, this);
    auto* elsewhere = Radio(Text(121), 121, state.choice == State::kElsewhere, this);
    Body()->addWidget(update);
    Body()->addWidget(elsewhere);
    Body()->addSpacing(12);
    auto* warning = Label(129);
    warning->setText(QString::fromStdString(state.warning));
    warning->setVisible(state.WarningShown());
    Body()->addWidget(warning);
    Body()->addStretch();
    const auto choose = [&state, warning](int choice) {
        state.choice = choice;
        warning->setVisible(state.WarningShown());
    };
    connect(update, &QRadioButton::clicked, this, [choose] { choose(State::kUpdate); });
    connect(elsewhere, &QRadioButton::clicked, this, [choose] { choose(State::kElsewhere); });
    Finish();
}
