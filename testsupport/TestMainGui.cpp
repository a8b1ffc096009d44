// Test entry point of the window libraries: windows are drawn offscreen, and
// tests show dialogs modelessly, never through exec().
#include <QApplication>

#include <cstdlib>
#include <string>

#include "testsupport/TestRoot.h"
#include "testsupport/TestRun.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", norvale::testing::ProcessRoot().c_str(), 1);
    // Qt keeps its own settings (the file chooser's history and last folder)
    // there: private to the run, so that parallel tests do not share them and
    // the user's own stay untouched.
    setenv("XDG_CONFIG_HOME", (norvale::testing::ProcessRoot() + "/qt-config").c_str(), 1);
    QApplication app(argc, argv);
    return norvale::testing::RunTests(argc, argv);
}
