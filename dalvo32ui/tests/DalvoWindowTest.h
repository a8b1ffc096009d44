#pragma once
// What the posting library's window tests share: pictures of the windows,
// controls found by id, and days by date.
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "dalvo32/DayNumbers.h"
#include "kestromui/WindowHelpers.h"

namespace dalvowindows {

// With NORVALE_SHOTS naming a folder, the window is saved there as a picture,
// to look at it as a user would.
inline void Shot(QWidget& window, const std::string& name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return qobject_cast<T*>(FindControl(&dialog, id));
}

inline dalvo::Day D(int d, int m, int y)
{
    dalvo::Day out = 0;
    dalvo::DayFromDate(y, m, d, out);
    return out;
}

}  // namespace dalvowindows
