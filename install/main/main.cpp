// The installer: installs from an answer file; started as "uninstall" or
// with /UNINSTALL it removes the installation its log names.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "install/CInstallApp.h"
#include "install/CInstallCommandLine.h"
#include "install/CInstallMessages.h"
#include "install/CInstallProgress.h"
#include "install/InstallPaths.h"
#include "install/UninstallCommand.h"
#include "platform/SpecialFolders.h"

namespace {

// Progress goes nowhere until the installer has its windows.
struct NoProgress : CInstallProgress {
    void SetStatus(int) override { }
    void SetFile(const std::string&, int) override { }
    void SetFolder(const std::string&) override { }
    void SetPercent(int) override { }
};

// The program's own file, whatever it was started as.
std::string OwnPath(const char* argv0)
{
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    return n > 0 ? path.substr(0, static_cast<size_t>(n)) : std::string(argv0);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool root = geteuid() == 0;
    const platform::InstallScope scope =
        root ? platform::InstallScope::SystemWide : platform::InstallScope::PerUser;
    if (root)
        umask(022);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string self = OwnPath(argv[0]);
    const CInstallCommandLine line = CInstallCommandLine::Parse(arguments);
    if (line.uninstall || FileNamePart(self) == "uninstall") {
        CInstallMessages messages;
        messages.Load(line.language ? line.language : 'F');
        const std::string log =
            line.uninstallLog.empty() ? FolderPart(self) + "/INSTALL.LOG" : line.uninstallLog;
        return UninstallFromLog(log, scope, messages);
    }
    NoProgress progress;
    CInstallApp app(scope, progress);
    return app.Run(self, arguments);
}
