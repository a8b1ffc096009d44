#include "ilvanter/ui/CAboutDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ilvanter/CAboutState.h"
#include "ilvanter/ui/AssistText.h"

namespace ilvanter {

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    PrepareAssistDialog(*this);
    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_LargeIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(side, side));
    auto* version = new QLabel(AssistText(CAboutState::kVersionText), this);
    version->setObjectName(QString::number(CAboutState::kVersionText % 10000));
    auto* maker = new QLabel(AssistText(CAboutState::kMakerText), this);
    maker->setObjectName(QString::number(CAboutState::kMakerText % 10000));
    auto* ok = new QPushButton(AssistText(CAboutState::kOkText), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(DialogUnits(*this, 12, 0).width());
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(maker, 1, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
}

}  // namespace ilvanter
