#include "install/ui/CMainFrame.h"

#include <QFont>
#include <QImageReader>
#include <QPainter>

CMainFrame::CMainFrame(CBackdropState& state, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_state(state)
{
    setObjectName("backdrop");
}

bool CMainFrame::PictureSize(const std::string& path, int& width, int& height)
{
    const QSize size = QImageReader(QString::fromStdString(path)).size();
    if (!size.isValid())
        return false;
    width = size.width();
    height = size.height();
    return true;
}

void CMainFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    if (!m_state.background.empty()) {
        // A picture that cannot be read leaves the area unpainted.
        if (m_backgroundPath != m_state.background) {
            m_backgroundPath = m_state.background;
            m_background = QImage(QString::fromStdString(m_backgroundPath));
        }
        if (!m_background.isNull())
            painter.drawImage(area, m_background);
    } else {
        for (const BackdropBand& band : m_state.Bands(area.height()))
            painter.fillRect(0, band.top, area.width(), band.bottom - band.top,
                             QColor(band.red, band.green, band.blue));
    }
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(CBackdropState::TitleSize(area.width()));
    painter.setFont(font);
    const QRect titleArea(23, 15, 800 - 23, 300 - 15);
    const QString title = QString::fromStdString(m_state.title);
    painter.setPen(Qt::black);
    painter.drawText(titleArea, Qt::TextWordWrap, title);
    painter.setPen(Qt::white);
    painter.drawText(titleArea.translated(-2, -2), Qt::TextWordWrap, title);
    if (!m_state.smallPicture.empty()) {
        if (m_smallPath != m_state.smallPicture) {
            m_smallPath = m_state.smallPicture;
            m_small = QImage(QString::fromStdString(m_smallPath));
        }
        if (!m_small.isNull())
            painter.drawImage(area.right() + 1 - 20 - m_small.width(),
                              area.bottom() + 1 - 20 - m_small.height(), m_small);
    }
}
