#include "kestromui/CLinkStatic.h"

#include <QMouseEvent>

#include "kestrom/Hyperlink.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

CLinkStatic::CLinkStatic(QWidget* parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    Restyle();
}

void CLinkStatic::Prepare()
{
    if (m_address.empty())
        m_address = platformui::FromQt(text());
    if (text().isEmpty())
        setText(platformui::ToQt(m_address));
    Refit();
}

void CLinkStatic::SetURL(const std::string& address)
{
    m_address = address;
    Refit();
}

void CLinkStatic::SetColours(const QColor& normal, const QColor& visited)
{
    m_normal = normal;
    m_visitedColour = visited;
    Restyle();
}

void CLinkStatic::SetVisited(bool visited)
{
    m_visited = visited;
    Restyle();
}

void CLinkStatic::SetUnderline(bool underline)
{
    m_underline = underline;
    Restyle();
}

void CLinkStatic::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    Refit();
}

int CLinkStatic::GotoURL(const std::string& address)
{
    return OpenHyperlink(address);
}

QColor CLinkStatic::TextColour() const
{
    return m_visited ? m_visitedColour : m_normal;
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const int result = GotoURL(m_address);
    if (result > 32)
        SetVisited(true);
    else
        platform::MessageBox(HyperlinkErrorText(result), platform::Buttons::Ok, platform::Icon::Warning);
}

void CLinkStatic::Restyle()
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, TextColour());
    setPalette(colours);
    QFont underlined = font();
    underlined.setUnderline(m_underline);
    setFont(underlined);
}

void CLinkStatic::Refit()
{
    if (!m_autoSize)
        return;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    adjustSize();
}
