#include "install/ui/CInstallPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "install/CInstallMessages.h"
#include "install/pages/CInstallPageState.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr int kPictureWidth = 143;
constexpr int kPictureHeight = 288;
constexpr int kDefaultCaption = 40000;  // "Installation Norvale"
constexpr int kCommonTexts = 100000;    // the texts of the shared buttons

}  // namespace

CInstallPage::CInstallPage(CInstallPageState& state, int templateId, int buttons, QWidget* parent,
                           int nextControl)
    : QDialog(parent)
    , m_state(state)
    , m_template(templateId)
{
    setObjectName(QString::number(templateId));
    auto* picture = new QLabel(this);
    picture->setObjectName("118");
    picture->setFixedSize(kPictureWidth, kPictureHeight);
    picture->setPixmap(QPixmap(PicturePath(state.picture)));
    m_body = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(m_body, 1);

    auto* separator = new QFrame(this);
    separator->setObjectName("119");
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* row = new QHBoxLayout;
    row->addStretch();
    if (buttons & kWithBack) {
        m_back = Button(CInstallPageState::kBack);
        connect(m_back, &QPushButton::clicked, this, [this] {
            TakeValues();
            done(CInstallPageState::kBack);
        });
        row->addWidget(m_back);
    }
    m_next = Button(nextControl);
    m_next->setDefault(true);
    m_next->setAutoDefault(true);
    connect(m_next, &QPushButton::clicked, this, [this] { OnNext(); });
    row->addWidget(m_next);
    if (buttons & kWithCancel) {
        m_cancel = Button(CInstallPageState::kCancel);
        connect(m_cancel, &QPushButton::clicked, this, [this] { Cancel(); });
        row->addSpacing(8);
        row->addWidget(m_cancel);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(separator);
    layout->addLayout(row);
    setMinimumSize(560, 400);
}

QString CInstallPage::Text(int control) const
{
    return Text(m_state.messages, m_template * 100000 + control);
}

QString CInstallPage::Text(const CInstallMessages& messages, int number)
{
    return QString::fromStdString(messages.Text(number));
}

QString CInstallPage::PicturePath(int number)
{
    const int resource = number == 0 ? 103 : number == 2 ? 151 : 143;
    return QString::fromStdString(platform::ProgramFolder() + "/resources/install/page-" +
                                  std::to_string(resource) + ".png");
}

void CInstallPage::Finish()
{
    for (int i = 0; i < 5; ++i) {
        if (m_state.slotTexts[static_cast<size_t>(i)].empty())
            continue;
        if (auto* label = findChild<QLabel*>(QString::number(105 + i)))
            label->setText(QString::fromStdString(m_state.slotTexts[static_cast<size_t>(i)]));
    }
    setWindowTitle(m_state.caption.empty() ? Text(m_state.messages, kDefaultCaption)
                                           : QString::fromStdString(m_state.caption));
    if (m_back && m_state.firstPage)
        m_back->setEnabled(false);
}

void CInstallPage::OnNext()
{
    TakeValues();
    done(CInstallPageState::kNext);
}

void CInstallPage::OnEscape()
{
    Cancel();
}

void CInstallPage::Cancel()
{
    if (m_state.AskQuit())
        done(CInstallPageState::kCancel);
}

void CInstallPage::reject()
{
    OnEscape();
}

QLabel* CInstallPage::Label(int control)
{
    auto* label = new QLabel(Text(control), this);
    label->setObjectName(QString::number(control));
    label->setWordWrap(true);
    return label;
}

QPushButton* CInstallPage::Button(int control)
{
    // The buttons every page has take the common text unless the page names its own.
    QString text = Text(control);
    if (text.isEmpty())
        text = Text(m_state.messages, kCommonTexts + control);
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::number(control));
    return button;
}
