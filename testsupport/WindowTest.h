#pragma once
// What window tests share: pictures of the windows and controls found by
// their id. Header only: its users link Qt Widgets.
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace norvale::testing {

// With NORVALE_SHOTS naming a folder, the window is saved there as a picture,
// to look at it as a user would.
inline void Shot(QWidget& window, const std::string& name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}

// The control of that id in the dialog, when it is a T.
template <class T> T* Control(QWidget& dialog, int id)
{
    return dynamic_cast<T*>(dialog.findChild<QWidget*>(QString::number(id)));
}

}  // namespace norvale::testing
