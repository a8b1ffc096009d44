#pragma once
// Registers the library's windows with the program's UI service: the
// progress windows 201 to 205, the save prompt 271, and the dialogs of
// the backups and restores.

namespace platformui {
class QtUi;
}

void InstallKestromWindows(platformui::QtUi& ui);
