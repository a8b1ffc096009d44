#pragma once
// Installs every window of the payroll program in the UI service: the shared
// library's dialogs and progress windows, the payroll dialogs, the program's
// own and the viewers installed by callback. The program and its tests call
// it; duzazore/app/ProgramTemplates.h lists what it installs.
namespace platformui {
class QtUi;
}

void InstallProgramWindows(platformui::QtUi& ui);
