#pragma once
// The exchange dialogs' tests find controls by their id and save each
// window as a picture when SALAIRES_GRAB names a folder.
#include <QString>
#include <QWidget>

#include <cstdlib>

namespace exchangeui {

inline void Grab(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("SALAIRES_GRAB"))
        window.grab().save(QString("%1/%2.png").arg(folder).arg(name));
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

}  // namespace exchangeui
