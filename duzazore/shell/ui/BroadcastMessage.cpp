#include "duzazore/shell/ui/BroadcastMessage.h"

#include <QPointer>
#include <QWidget>

#include "duzazore/shell/ui/CPrivateMessageTarget.h"

int BroadcastMessage(QWidget* root, int message, intptr_t wParam, intptr_t lParam)
{
    // A handler may close windows: those destroyed meanwhile are skipped.
    QList<QPointer<QWidget>> windows;
    for (QWidget* child : root->findChildren<QWidget*>())
        windows.append(child);
    int told = 0;
    for (const QPointer<QWidget>& window : windows) {
        if (auto* target = dynamic_cast<CPrivateMessageTarget*>(window.data())) {
            target->OnPrivateMessage(message, wParam, lParam);
            ++told;
        }
    }
    return told;
}
