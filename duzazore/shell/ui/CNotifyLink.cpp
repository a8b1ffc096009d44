#include "duzazore/shell/ui/CNotifyLink.h"

#include <QMouseEvent>
#include <QTimer>

CNotifyLink::CNotifyLink(QWidget* parent)
    : CLinkStatic(parent)
{
    SetUnderline(false);
}

void CNotifyLink::SetLinkText(const std::string& text)
{
    SetURL(text);
}

void CNotifyLink::SetNotify(std::function<void(int)> notify, int param)
{
    m_notify = std::move(notify);
    m_param = param;
}

void CNotifyLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || !m_notify)
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_notify)
            m_notify(m_param);
    });
}
