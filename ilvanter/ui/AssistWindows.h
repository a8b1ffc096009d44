#pragma once
// Registers the program's dialogs with its UI service: the main dialog 102,
// the download 129, the Internet problem 131 and the About box 100.

namespace platformui {
class QtUi;
}

namespace ilvanter {

void InstallAssistWindows(platformui::QtUi& ui);

}  // namespace ilvanter
