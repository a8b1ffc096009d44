#pragma once
// Registers the posting library's dialogs with the program's UI service,
// under 0x20000 + their number (the program has dialogs of its own with the
// same small numbers).

namespace platformui {
class QtUi;
}

void InstallDalvoWindows(platformui::QtUi& ui);
