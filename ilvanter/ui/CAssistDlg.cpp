#include "ilvanter/ui/CAssistDlg.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "ilvanter/CAboutState.h"
#include "ilvanter/CAssistState.h"
#include "ilvanter/CAssistTexts.h"
#include "ilvanter/ui/AssistText.h"
#include "ilvanter/ui/CHtmlStatic.h"
#include "platform/HelpBook.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace ilvanter {

namespace {

    constexpr int kAccept = 1003;
    constexpr int kCancel = 2;
    constexpr int kLabel = 1007;
    constexpr int kList = 1008;
    constexpr int kAbout = 101;

    // The text broken at blanks into lines no wider than width (a push button
    // does not wrap its text itself); its own line breaks stay.
    QString Wrapped(const QString& text, const QFontMetrics& metrics, int width)
    {
        QStringList lines;
        for (const QString& paragraph : text.split('\n')) {
            QString line;
            for (const QString& word : paragraph.split(' ')) {
                const QString longer = line.isEmpty() ? word : line + ' ' + word;
                if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                    lines << line;
                    line = word;
                } else {
                    line = longer;
                }
            }
            lines << line;
        }
        return lines.join('\n');
    }

}  // namespace

CAssistDlg::CAssistDlg(CAssistState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    PrepareAssistDialog(*this);
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    Build();
    SizeFromConfiguration();
    m_countdown = new QTimer(this);
    connect(m_countdown, &QTimer::timeout, this, [this] { CountdownTick(isActiveWindow()); });
    m_countdown->start(CAssistState::kTickMs);
}

void CAssistDlg::Build()
{
    m_text = new CHtmlStatic(this);
    m_text->setMinimumSize(DialogUnits(*this, 374, 176));
    m_text->SetText(m_state.welcomeText);

    const QSize buttonSize = DialogUnits(*this, 222, 30);
    m_accept = new QPushButton(
        Wrapped(platformui::ToQt(m_state.AcceptText()), QFontMetrics(font()), buttonSize.width() - 16), this);
    m_accept->setObjectName(QString::number(kAccept));
    m_cancel = new QPushButton(AssistText(119), this);
    m_cancel->setObjectName(QString::number(kCancel));
    for (QPushButton* button : {m_accept, m_cancel}) {
        // Both as wide as the template's, and as high as the text needs.
        button->setFixedSize(buttonSize.width(),
                             std::max(buttonSize.height(), m_accept->sizeHint().height()));
        button->setAutoDefault(false);
    }
    connect(m_accept, &QPushButton::clicked, this, &CAssistDlg::OnAccept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_label = new QLabel(platformui::ToQt(m_state.ListLabel()), this);
    m_label->setObjectName(QString::number(kLabel));
    m_label->setWordWrap(true);
    m_label->setMinimumWidth(DialogUnits(*this, 133, 24).width());
    m_list = new QComboBox(this);
    m_list->setObjectName(QString::number(kList));
    m_list->setMinimumWidth(DialogUnits(*this, 90, 12).width());
    for (const ProgramItem& item : m_state.items)
        m_list->addItem(platformui::ToQt(item.text), item.slot);
    m_list->setCurrentIndex(m_state.selected);
    connect(m_list, &QComboBox::currentIndexChanged, this, &CAssistDlg::OnChosen);
    OnChosen(m_state.selected);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_accept);
    buttons->addSpacing(DialogUnits(*this, 0, 6).height());
    buttons->addWidget(m_cancel);
    auto* bottom = new QHBoxLayout;
    if (m_state.ShowsList()) {
        auto* choice = new QVBoxLayout;
        choice->addWidget(m_label);
        choice->addWidget(m_list, 0, Qt::AlignLeft);
        choice->addStretch();
        bottom->addLayout(buttons);
        bottom->addSpacing(DialogUnits(*this, 9, 0).width());
        bottom->addLayout(choice, 1);
    } else {
        // One program: nothing to choose, the buttons stand in the middle.
        m_label->hide();
        m_list->hide();
        bottom->addStretch();
        bottom->addLayout(buttons);
        bottom->addStretch();
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(bottom);

    // F1: the assistance chapter of the help book beside the programs.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setObjectName(QStringLiteral("F1"));
    connect(help, &QShortcut::activated, this, [] {
        const bool german = AssistTexts().Language() == 'D';
        platform::OpenHelpPage(platform::HelpBookPage(platform::ProgramFolder(), german, "book_assist.htm"));
    });

    auto* about = new QAction(AssistText(kAbout), this);
    connect(about, &QAction::triggered, this, &CAssistDlg::ShowAbout);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(about);
}

// The configuration may give the outer size; the text takes what it adds,
// and the screen bounds it.
void CAssistDlg::SizeFromConfiguration()
{
    QSize size = sizeHint();
    if (m_state.Config().windowWidth > 0)
        size.setWidth(m_state.Config().windowWidth);
    if (m_state.Config().windowHeight > 0)
        size.setHeight(m_state.Config().windowHeight);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size.expandedTo(minimumSizeHint()));
}

void CAssistDlg::CountdownTick(bool foreground)
{
    if (m_state.Tick(foreground))
        reject();
}

void CAssistDlg::OnChosen(int index)
{
    m_state.selected = index;
    m_accept->setEnabled(index >= 0);
}

void CAssistDlg::OnAccept()
{
    if (m_state.Accept())
        accept();
}

void CAssistDlg::ShowAbout()
{
    CAboutState about;
    platform::Ui().RunDialog(CAboutState::kTemplate, about);
}

}  // namespace ilvanter
