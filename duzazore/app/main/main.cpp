// The payroll program.
#include <QApplication>

#include <string>
#include <vector>

#include "dalvo32ui/DalvoWindows.h"
#include "duzazore/app/CZavTransferBridge.h"
#include "duzazore/app/StartupRules.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/ProgramWindows.h"
#include "duzazore/document/CDocumentContext.h"
#include "platform/UiService.h"
#include "platformui/QtUi.h"
#include "zavbridgeui/ZavWindows.h"

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    platformui::QtUi ui;
    // Every dialog and window the program asks for by number.
    InstallProgramWindows(ui);
    InstallDalvoWindows(ui);
    InstallZavWindows(ui);
    platform::SetUi(&ui);
    // Documents open their e-transfer channels through the bridge library.
    CZavTransferBridge transfer;
    CTransferBridge::Set(&transfer);
    // The second name of the program starts it in the suite mode.
    CDocumentContext::Get().suiteMode = startup::IsSuiteProgram(argv[0]);
    std::vector<std::string> args(argv + 1, argv + argc);
    int result = 0;
    {
        CDuzazoreApp app;
        if (app.InitInstance(args))
            result = qt.exec();
        app.ExitInstance();
    }
    CTransferBridge::Set(nullptr);
    platform::SetUi(nullptr);
    return result;
}
