// Test entry point of the window libraries: windows are drawn offscreen, and
// tests show dialogs modelessly, never through exec().
#include <QApplication>

#include <cstdlib>

#include "testsupport/TestRoot.h"
#include "testsupport/TestRun.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", norvale::testing::ProcessRoot().c_str(), 1);
    QApplication app(argc, argv);
    return norvale::testing::RunTests(argc, argv);
}
