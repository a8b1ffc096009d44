#pragma once
// Registers the library's windows with the program's UI service: the
// progress windows 201 to 205 and the save prompt 271.

namespace platformui {
class QtUi;
}

void InstallKestromWindows(platformui::QtUi& ui);
