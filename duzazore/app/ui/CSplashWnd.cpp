#include "duzazore/app/ui/CSplashWnd.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platformui/QtText.h"

namespace {

constexpr unsigned kStrTitle = 10;       // "Tobrin Rozizuze 7"
constexpr unsigned kStrVersion = 40005;  // "Version"

}  // namespace

CSplashWnd::CSplashWnd()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(429, 283);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.width() / 2 - 214, area.height() / 2 - 141);
    }
    m_timer = startTimer(100);
}

void CSplashWnd::Tick()
{
    if (m_ticks-- == 0)
        Dismiss();
}

void CSplashWnd::Dismiss()
{
    if (m_timer != 0)
        killTimer(m_timer);
    m_timer = 0;
    close();
}

void CSplashWnd::timerEvent(QTimerEvent*)
{
    Tick();
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x1f, 0x4e, 0x79));
    painter.setPen(Qt::white);
    QFont title("Arial", 22, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(0, 60, width(), 60), Qt::AlignCenter, platformui::ToQt(LangString(kStrTitle)));
    QFont font("Arial");
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    const QString version = QString::asprintf(" %d.%d.%03d", CDuzazoreDoc::kFormatMajor,
                                              CDuzazoreDoc::kFormatMinor, CDuzazoreDoc::kFormatBuild);
    painter.drawText(QRect(280, 144, 140, 26), Qt::TextWordWrap,
                     platformui::ToQt(LangString(kStrVersion)) + version);
}
