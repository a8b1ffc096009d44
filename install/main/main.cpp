// The installer: runs one installation; started as "uninstall" or with
// /UNINSTALL it removes the installation its log names.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "install/CInstallApp.h"
#include "install/CInstallCommandLine.h"
#include "install/CInstallMessages.h"
#include "install/InstallPaths.h"
#include "install/TerminalUi.h"
#include "install/UninstallCommand.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

#ifdef NORVALE_INSTALLER_WINDOWS
#include <QApplication>

#include "install/ui/CMainFrame.h"
#include "install/ui/InstallerWindows.h"
#include "platformui/QtTranslations.h"
#include "platformui/QtUi.h"
#endif

namespace {

// "Sans terminal ni écran, personne ne peut confirmer ... %1 /YES"
constexpr int kConfirmOnCommandLine = 41106;

// The program's own file, whatever it was started as.
std::string OwnPath(const char* argv0)
{
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    return n > 0 ? path.substr(0, static_cast<size_t>(n)) : std::string(argv0);
}

#ifdef NORVALE_INSTALLER_WINDOWS
// Windows when there is a display to show them on.
bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    const bool root = geteuid() == 0;
    const platform::InstallScope scope =
        root ? platform::InstallScope::SystemWide : platform::InstallScope::PerUser;
    if (root)
        umask(022);
    platform::SetMachineScope(scope);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string self = OwnPath(argv[0]);
    const CInstallCommandLine line = CInstallCommandLine::Parse(arguments);
#ifdef NORVALE_INSTALLER_WINDOWS
    std::unique_ptr<QApplication> qt;
    std::unique_ptr<platformui::QtUi> ui;
    if (HasDisplay()) {
        qt = std::make_unique<QApplication>(argc, argv);
        ui = std::make_unique<platformui::QtUi>();
        platform::SetUi(ui.get());
    }
#endif
    int result = 0;
    std::unique_ptr<TerminalUi> terminal;
    if (line.uninstall || FileNamePart(self) == "uninstall") {
        const std::string log =
            line.uninstallLog.empty() ? FolderPart(self) + "/INSTALL.LOG" : line.uninstallLog;
        // The removal speaks the installation's language unless told another.
        const char logged = LogLanguage(log);
        const char language = line.language ? line.language : logged ? logged : 'F';
        // Without a display the question is asked on the terminal, when
        // there is one.
        if (!platform::InstalledUi() && isatty(STDIN_FILENO)) {
            terminal = std::make_unique<TerminalUi>(language, stdin, stderr);
            platform::SetUi(terminal.get());
        }
#ifdef NORVALE_INSTALLER_WINDOWS
        if (ui)
            platformui::LoadQtTranslations(language);
#endif
        CInstallMessages messages;
        messages.Load(language);
        if (!platform::InstalledUi() && !line.confirmed) {
            // Nobody to ask: say how to confirm on the command line.
            messages.Show(kConfirmOnCommandLine, {self + (line.uninstall ? " /UNINSTALL " + log : "")});
            result = 1;
        } else {
            result = UninstallFromLog(log, scope, messages, line.confirmed);
        }
    } else {
        CInstallApp app(scope);
#ifdef NORVALE_INSTALLER_WINDOWS
        std::unique_ptr<CMainFrame> frame;
        if (ui) {
            InstallInstallerWindows(*ui, app.context.messages);
            app.languageChosen = [](char letter) { platformui::LoadQtTranslations(letter); };
            app.showBackdrop = [&frame](CBackdropState& state, const std::vector<std::string>& backgrounds,
                                        const std::string& folder) {
                frame = std::make_unique<CMainFrame>(state);
                frame->showMaximized();
                QApplication::processEvents();
                state.ChooseBackground(backgrounds, folder, frame->width(), frame->height(),
                                       CMainFrame::PictureSize);
                frame->update();
            };
        }
#endif
        result = app.Run(self, arguments);
    }
    platform::SetUi(nullptr);
    return result;
}
