#include "kestromui/CWaitDlg.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "kestrom/CWaitState.h"
#include "kestromui/CWaitBar.h"
#include "kestromui/WindowHelpers.h"
#include "platformui/ModalTicks.h"
#include "platformui/QtText.h"

namespace {

constexpr int kIconSize = 64;
constexpr int kFrames = CWaitState::kLastIconFrame - CWaitState::kFirstIconFrame + 1;

// One of the twelve frames of the waiting icon: a wheel of spokes whose
// bright spoke turns one step a frame.
QPixmap IconFrame(int frame)
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kIconSize / 2.0, kIconSize / 2.0);
    const int lit = (frame - CWaitState::kFirstIconFrame) % kFrames;
    for (int i = 0; i < kFrames; ++i) {
        const int age = (lit - i + kFrames) % kFrames;
        painter.setPen(QPen(QColor(0, 90, 170, 255 - age * 18), 5, Qt::SolidLine, Qt::RoundCap));
        const double angle = i * 2 * M_PI / kFrames;
        painter.drawLine(QPointF(12 * std::sin(angle), -12 * std::cos(angle)),
                         QPointF(27 * std::sin(angle), -27 * std::cos(angle)));
    }
    return pixmap;
}

}  // namespace

CWaitDlg::CWaitDlg(CWaitState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    const int t = state.TemplateId();
    setObjectName("CWaitDlg");
    // Only the file-opening window has a title; the others are a bare panel.
    if (t == 203)
        setWindowTitle(platformui::ToQt(state.ControlText(0)));
    else
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 12);

    QVBoxLayout* texts = layout;
    if (t == CWaitState::kTimerTemplate) {
        auto* row = new QHBoxLayout;
        m_icon = new QLabel(frame);
        m_icon->setObjectName("128");
        m_icon->setFixedSize(kIconSize, kIconSize);
        row->addWidget(m_icon, 0, Qt::AlignTop);
        texts = new QVBoxLayout;
        row->addLayout(texts, 1);
        layout->addLayout(row);
    }
    m_operation = AddLabel(1131, t == 201 ? 3 : 2);
    texts->addWidget(m_operation);
    if (t == 203) {
        m_secondLine = AddLabel(201, 2);
        m_secondLine->hide();  // the template keeps it hidden
        texts->addWidget(m_secondLine);
    }
    if (t == CWaitState::kCountTemplate) {
        m_steps = AddLabel(101, 1);
        texts->addWidget(m_steps);
    } else {
        m_count = AddLabel(102, 1);
        if (t != 203 && t != CWaitState::kTimerTemplate) {
            m_bar = new CWaitBar(state, frame);
            texts->addWidget(m_bar);
        }
        texts->addWidget(m_count);
        if (t == 203) {
            m_bar = new CWaitBar(state, frame);
            texts->addWidget(m_bar);
        }
    }
    m_cancel = new QPushButton(platformui::ToQt(state.ControlText(2)), frame);
    m_cancel->setObjectName("2");
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &CWaitDlg::reject);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    setMinimumWidth(380);
    Refresh();
}

QLabel* CWaitDlg::AddLabel(int control, int lines)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::number(control));
    label->setWordWrap(true);
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * lines);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void CWaitDlg::Refresh()
{
    m_operation->setText(platformui::ToQt(m_state.ControlText(1131)));
    if (m_secondLine)
        m_secondLine->setText(platformui::ToQt(m_state.ControlText(201)));
    if (m_count)
        m_count->setText(platformui::ToQt(m_state.ControlText(102)));
    if (m_steps)
        m_steps->setText(platformui::ToQt(m_state.ControlText(101)));
    if (m_icon && m_state.IconShown())
        m_icon->setPixmap(IconFrame(m_state.IconShown()));
    m_cancel->setVisible(m_state.CancelShown());
    m_cancel->setEnabled(m_state.CancelEnabled());
    if (m_bar)
        m_bar->update();
}

void CWaitDlg::Pump()
{
    QCoreApplication::processEvents();
}

int CWaitDlg::RunModal(int tickMs, const std::function<int()>& tick)
{
    return platformui::RunModalTicks(*this, tickMs, tick);
}

void CWaitDlg::reject()
{
    m_state.OnCancel();
}

void CWaitDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    adjustSize();
    CenterOnScreen(this);
}
