#pragma once
// The installer's windows, registered with the UI service by template
// number: the nine pages, the language choice, and the progress and search
// windows.
class CInstallMessages;

namespace platformui {
class QtUi;
}

// messages: the installer's texts (the search window takes its own from them).
void InstallInstallerWindows(platformui::QtUi& ui, const CInstallMessages& messages);
