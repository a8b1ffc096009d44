/*
 * Asks one question with three possible answers and closes with the id of the button pressed as
 * the dialog's result. The state is only read while the dialog is built, so nothing is written
 * back to it.
 */
#include "duzazore/exchange/ui/CImportQuestionDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/exchange/CImportQuestionState.h"
#include "duzazore/exchange/ui/ExportDialogText.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CImportQuestionState;

}  // namespace

CImportQuestionDlg::CImportQuestionDlg(CImportQuestionState& state, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CImportQuestionDlg");
    setWindowTitle(ExportText(State::kTemplate, 0));
    auto* question = ExportNamed(new QLabel(platformui::ToQt(state.m_question), this), State::kQuestion);
    auto* create =
        ExportNamed(new QLabel(ExportText(State::kTemplate, State::kCreate), this), State::kCreate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The casts give the three ids one common type, which the braced list needs.
    for (const int answer : {int(platform::kOk), State::kYesToAll, int(platform::kCancel)}) {
        auto* button = ExportNamed(new QPushButton(ExportText(State::kTemplate, answer), this), answer);
        button->setDefault(answer == platform::kOk);
        // done takes the button's id because accept and reject could tell only two answers apart.
        // The id is captured by value, since the loop variable is gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addSpacing(fontMetrics().lineSpacing() / 2);
    layout->addWidget(create);
    layout->addLayout(buttons);
}
