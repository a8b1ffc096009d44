#pragma once
// The picture of a command on the program's bars: the desktop theme's icon
// where the freedesktop names have one for it, else the program's own.
#include <QIcon>

QIcon CommandIcon(int id);
