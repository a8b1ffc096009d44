#include "kestromui/CAskIfSaveDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kestrom/CAskIfSaveState.h"
#include "kestrom/CKestromApp.h"
#include "kestromui/WindowHelpers.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

CAskIfSaveDlg::CAskIfSaveDlg(const CAskIfSaveState& state, QWidget* parent)
    : QDialog(parent)
{
    constexpr int t = CAskIfSaveState::kTemplate;
    setObjectName("CAskIfSaveDlg");
    setWindowTitle(platformui::ToQt(state.Title()));

    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(CAskIfSaveState::kIcon));
    auto* text = new QLabel(platformui::ToQt(state.Text()), this);
    text->setObjectName(QString::number(CAskIfSaveState::kText));
    // The template's width was made for the question with "%1": a longer file
    // name widens the text and the dialog with it.
    const int templateWidth =
        text->fontMetrics().horizontalAdvance(platformui::ToQt(KestromString(t * 100000 + 201)));
    text->setMinimumWidth(state.TextWidth(templateWidth));

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int id : {CAskIfSaveState::kAlways, int(platform::kYes), int(platform::kNo), int(platform::kCancel)})
        AddButton(buttons, id);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    SetStdIcon(this, CAskIfSaveState::kIcon, QStyle::SP_MessageBoxWarning);
    FindControl(this, CAskIfSaveState::kAlways)->hide();
    static_cast<QPushButton*>(FindControl(this, platform::kYes))->setDefault(true);
}

void CAskIfSaveDlg::AddButton(QBoxLayout* row, int id)
{
    auto* button =
        new QPushButton(platformui::ToQt(KestromString(CAskIfSaveState::kTemplate * 100000 + id)), this);
    button->setObjectName(QString::number(id));
    connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
    row->addWidget(button);
}

void CAskIfSaveDlg::reject()
{
    done(platform::kCancel);
}

void CAskIfSaveDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QApplication::beep();
    adjustSize();
    CenterOnScreen(this);
}
