#include "ilvanter/ui/CNetProblemDlg.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "ilvanter/CNetProblemState.h"
#include "ilvanter/ui/AssistText.h"

namespace ilvanter {

CNetProblemDlg::CNetProblemDlg(const CNetProblemState& state, QWidget* parent)
    : QDialog(parent)
{
    PrepareAssistDialog(*this);
    auto* icon = new QLabel(this);
    icon->setObjectName("1006");
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    auto* text = new QLabel(AssistText(state.general), this);
    text->setObjectName("1007");
    // Lines as the text breaks them, wrapped only when one is wider than
    // the screen's share of the dialog.
    int widest = 0;
    for (const QString& line : text->text().split('\n'))
        widest = std::max(widest, QFontMetrics(font()).horizontalAdvance(line) + 4);
    text->setWordWrap(true);
    text->setMinimumWidth(
        std::clamp(widest, DialogUnits(*this, 196, 41).width(), DialogUnits(*this, 320, 41).width()));
    auto* ok = new QPushButton(AssistText(CNetProblemState::kOkText), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* details = new QPushButton(AssistText(122), this);
    details->setObjectName("2");
    for (QPushButton* button : {ok, details})
        button->setMinimumWidth(DialogUnits(*this, 50, 14).width());
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(details, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(details);
    buttons->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(text, 0, 1);
    layout->setColumnStretch(1, 1);
    layout->setHorizontalSpacing(DialogUnits(*this, 12, 0).width());
    layout->addLayout(buttons, 1, 0, 1, 2);
}

}  // namespace ilvanter
