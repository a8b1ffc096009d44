#pragma once
// Registers the dialogs of the program's own commands with its UI service.
namespace platformui {
class QtUi;
}

void InstallProgramDialogs(platformui::QtUi& ui);
