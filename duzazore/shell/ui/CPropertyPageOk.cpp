#include "duzazore/shell/ui/CPropertyPageOk.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

CPropertyPageOk::CPropertyPageOk(int templateId, int captionId, QWidget* parent)
    : QWidget(parent)
    , m_templateId(templateId)
    , m_captionId(captionId)
{
    setObjectName(QString::number(templateId));
    setFocusPolicy(Qt::StrongFocus);
}

bool CPropertyPageOk::Leave()
{
    // Taking the focus ends the edit of the field typed in (its
    // editingFinished runs) before the page's data is judged.
    QWidget* focused = focusWidget();
    if (focused && focused != this && isAncestorOf(focused)) {
        setFocus(Qt::OtherFocusReason);
        // In a window that is not active the focus does not move: the
        // field is told it lost it all the same.
        if (focused->hasFocus() || QApplication::focusWidget() != this) {
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QApplication::sendEvent(focused, &out);
        }
    }
    return OnKillActive();
}

void CPropertyPageOk::SelectAllOnFocus(QWidget* edit)
{
    edit->installEventFilter(this);
}

bool CPropertyPageOk::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    return QWidget::eventFilter(watched, event);
}
