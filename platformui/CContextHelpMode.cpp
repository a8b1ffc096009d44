#include "platformui/CContextHelpMode.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

namespace {

constexpr const char* kCommandProperty = "helpCommand";

// The command of what was clicked, 0 when it is none.
int CommandAt(QObject* watched, const QMouseEvent& click)
{
    QAction* action = nullptr;
    if (auto* button = qobject_cast<QToolButton*>(watched))
        action = button->defaultAction();
    else if (auto* menu = qobject_cast<QMenu*>(watched))
        action = menu->actionAt(click.position().toPoint());
    if (action == nullptr)
        return watched->property(kCommandProperty).toInt();
    return action->objectName().toInt();
}

}  // namespace

void CContextHelpMode::SetCommand(QWidget* button, int command)
{
    button->setProperty(kCommandProperty, command);
}

void CContextHelpMode::Begin()
{
    if (m_active)
        return;
    m_active = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
}

void CContextHelpMode::End()
{
    m_active = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool CContextHelpMode::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        End();
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // A menu title opens its menu: the entry clicked next is the one asked for.
    if (qobject_cast<QMenuBar*>(watched))
        return false;
    const int command = CommandAt(watched, *static_cast<QMouseEvent*>(event));
    End();
    if (auto* menu = qobject_cast<QMenu*>(watched))
        menu->close();
    if (onHelp)
        onHelp(command, static_cast<QWidget*>(watched));
    return true;
}
