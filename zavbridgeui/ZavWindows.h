#pragma once
// Registers the bridge's dialogs with the program's UI service, under
// 0x30000 + their number (the program has dialogs of its own under the
// small numbers).

namespace platformui {
class QtUi;
}

void InstallZavWindows(platformui::QtUi& ui);
