#include "install/ui/CAgreementPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "install/pages/CAgreementPageState.h"

namespace {

constexpr int kYes = 134;

}  // namespace

CAgreementPage::CAgreementPage(CAgreementPageState& state, QWidget* parent)
    : CInstallPage(state, CAgreementPageState::kTemplate, kAllButtons, parent, kYes)
{
    Body()->addWidget(Label(110));
    auto* text = new QPlainTextEdit(QString::fromStdString(state.Text()).trimmed(), this);
    text->setObjectName("101");
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = text->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    text->setPalette(colours);
    Body()->addWidget(text, 1);
    // Without a confirmation text the box is left out and the edit takes its place.
    auto* box = new QCheckBox(QString::fromStdString(state.confirmation), this);
    box->setObjectName("1009");
    box->setVisible(state.HasConfirmation());
    Body()->addWidget(box);
    Body()->addWidget(Label(111));
    Body()->addSpacing(6);
    NextButton()->setEnabled(state.YesEnabled(false));
    connect(box, &QCheckBox::toggled, this,
            [this, &state](bool ticked) { NextButton()->setEnabled(state.YesEnabled(ticked)); });
    Finish();
}
