#pragma once
// The installation driver: one installation from the command line to the
// final commands. Until the wizard's windows exist it installs from an
// answer file only; a page it would have to show ends the installation.
#include <memory>
#include <string>
#include <vector>

#include "install/CAnswerFile.h"
#include "install/CDebugLog.h"
#include "install/CInstallContext.h"

class CInstallProgress;
class CUninstallLog;

class CInstallApp {
public:
    CInstallApp(platform::InstallScope scope, CInstallProgress& progress);
    ~CInstallApp();

    // The whole installation; the program's own path and its arguments.
    // 0 when installed, 1 when it stopped (after its message).
    int Run(const std::string& programPath, const std::vector<std::string>& arguments);

    CInstallContext context;

private:
    bool Start(const std::string& programPath, const std::vector<std::string>& arguments);
    bool Checks();
    // The answers standing for the pages; false when one is refused.
    bool AnswerPages();
    bool SetDestinationFolder();
    // 1 when copied; otherwise the installation stops.
    int Copy();
    void Steps();
    void CreateDesktopShortcuts();

    CInstallProgress& m_progress;
    CAnswerFile m_answers;
    CDebugLog m_debug;
    std::unique_ptr<CUninstallLog> m_log;
};
