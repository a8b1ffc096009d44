#pragma once
// Registers the payroll program's dialogs with its UI service.
namespace platformui {
class QtUi;
}

void InstallPayrollDialogs(platformui::QtUi& ui);
