#include "duzazore/app/ui/CModelChoiceDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "duzazore/app/CModelChoiceState.h"
#include "duzazore/core/CLangState.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CModelChoiceState;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

}  // namespace

CModelChoiceDlg::CModelChoiceDlg(CModelChoiceState& state, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(State::kPrompt), this));
    auto* group = new QButtonGroup(this);
    const QString texts[] = {QString::fromStdString(state.m_first), QString::fromStdString(state.m_second),
                             Text(State::kNoModel)};
    for (int choice = State::kStandard; choice <= State::kNone; ++choice) {
        auto* radio = new QRadioButton(texts[choice], this);
        radio->setObjectName(QString::number(State::kFirstModel + choice));
        group->addButton(radio, choice);
        layout->addWidget(radio);
    }
    group->button(State::kAlternative)->setVisible(state.SecondShown());
    QAbstractButton* checked = group->button(state.m_checked);
    checked->setChecked(true);
    checked->setFocus();
    connect(group, &QButtonGroup::idClicked, this, [&state](int id) { state.m_checked = id; });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Text(platform::kOk), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(platform::kOk));
    QPushButton* cancel = buttons->addButton(Text(platform::kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(platform::kCancel));
    layout->addSpacing(8);
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}
