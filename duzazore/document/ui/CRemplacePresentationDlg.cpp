#include "duzazore/document/ui/CRemplacePresentationDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/QtText.h"

namespace {

using State = CRemplacePresentationState;

QPushButton* Button(QWidget* parent, int id)
{
    auto* button =
        new QPushButton(platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + id))), parent);
    button->setObjectName(QString::number(id));
    return button;
}

}  // namespace

CRemplacePresentationDlg::CRemplacePresentationDlg(CRemplacePresentationState& state, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CRemplacePresentationDlg");
    setWindowTitle(platformui::ToQt(LangString(State::kTemplate * 100000u)));
    auto* question = new QLabel(platformui::ToQt(state.Question()), this);
    question->setObjectName(QString::number(State::kQuestion));
    auto* yes = Button(this, State::kYes);
    auto* no = Button(this, State::kNo);
    auto* compare = Button(this, State::kCompare);
    yes->setDefault(true);
    compare->setAutoDefault(false);
    compare->setEnabled(state.CanCompare());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {yes, no, compare})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this] { done(State::kYes); });
    connect(no, &QPushButton::clicked, this, [this] { done(State::kNo); });
    connect(compare, &QPushButton::clicked, this, [&state] { state.Compare(); });
    CentreOnOwner(this);
}
