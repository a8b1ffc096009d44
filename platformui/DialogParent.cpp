#include "platformui/DialogParent.h"

#include <QApplication>

namespace platformui {

QWidget* DialogParent()
{
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr)
        return nullptr;
    active = active->window();
    return active->windowType() == Qt::SplashScreen ? nullptr : active;
}

}  // namespace platformui
