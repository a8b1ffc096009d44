#include "duzazore/app/ui/CAboutDlg.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/app/CAboutState.h"
#include "duzazore/core/CLangState.h"
#include "kestromui/CLinkStatic.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CAboutState;

QLabel* Field(QWidget* parent, int id, const std::string& text)
{
    auto* label = new QLabel(platformui::ToQt(text), parent);
    label->setObjectName(QString::number(id));
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(CAboutState& state, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(platformui::ToQt(LangString(unsigned(State::kTemplate * 100000))));
    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(State::kIcon));
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    icon->setFrameStyle(QFrame::Panel | QFrame::Raised);
    icon->setLineWidth(3);
    icon->setMargin(8);

    auto* frame = new QFrame(this);
    frame->setObjectName(QString::number(State::kFrame));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* texts = new QVBoxLayout(frame);
    QLabel* product = Field(frame, State::kProduct, state.ProductName());
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    texts->addWidget(product);
    texts->addWidget(Field(frame, State::kVersion, state.VersionText()));
    texts->addWidget(Field(frame, State::kCompatible, state.CompatibleText()));
    auto* link = new CLinkStatic(frame);
    link->setObjectName(QString::number(State::kLink));
    link->SetURL(state.WebSite());
    link->Prepare();
    texts->addWidget(link);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(frame, 1);
    auto* ok = new QPushButton(
        platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + platform::kOk))), this);
    ok->setObjectName(QString::number(platform::kOk));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
