#pragma once
// The windows of the exports (the AVS file, the export models) and of the
// salary import, and the clipboard that the export writer hands its text to.
namespace platformui {
class QtUi;
}

void InstallExportWindows(platformui::QtUi& ui);
