// The payroll program.
#include <QApplication>

#include <string>
#include <vector>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/ProgramDialogs.h"
#include "duzazore/app/ui/PayrollDialogs.h"
#include "kestromui/KestromWindows.h"
#include "platform/UiService.h"
#include "platformui/QtUi.h"

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    platformui::QtUi ui;
    // The save question, waits and the payroll dialogs asked for by number.
    InstallKestromWindows(ui);
    InstallPayrollDialogs(ui);
    InstallProgramDialogs(ui);
    platform::SetUi(&ui);
    std::vector<std::string> args(argv + 1, argv + argc);
    int result = 0;
    {
        CDuzazoreApp app;
        if (app.InitInstance(args))
            result = qt.exec();
        app.ExitInstance();
    }
    platform::SetUi(nullptr);
    return result;
}
