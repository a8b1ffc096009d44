#pragma once
// The installation driver: one installation from the command line to the
// final commands. Pages and dialogs are reached through the UI service by
// template number; with an answer file the pages it answers are passed
// without being shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "install/CAnswerFile.h"
#include "install/CDebugLog.h"
#include "install/CInstallContext.h"
#include "install/CPageSequence.h"
#include "install/pages/CBackdropState.h"
#include "install/pages/CProgressState.h"

class CInstallPageState;
class CUninstallLog;

class CInstallApp {
public:
    explicit CInstallApp(platform::InstallScope scope);
    ~CInstallApp();

    // The whole installation; the program's own path and its arguments.
    // 0 when installed, 1 when it stopped (after its message, if any).
    int Run(const std::string& programPath, const std::vector<std::string>& arguments);

    CInstallContext context;
    CProgressState progress;
    // The backdrop's title, colours and small picture; with windows,
    // showBackdrop shows it and picks its background among the pictures of
    // the script (names in the folder given).
    CBackdropState backdrop;
    std::function<void(CBackdropState& state, const std::vector<std::string>& backgrounds,
                       const std::string& folder)>
        showBackdrop;

    // Called with the installation's language letter once it is known
    // (first the command line's or French, then the one chosen): the
    // windows' own texts follow it.
    std::function<void(char language)> languageChosen;

    // The page runners: 1 (next), 2 (cancel) or 117 (back).
    int RunPersonalizePage();
    int RunFolderPage();
    int RunDocumentsPage();
    int RunUpdatePage();
    int RunPreviousInstallPage();
    int RunAgreementPage();
    void RunSuccessPage();
    void RunLastPage();

    // The network installation's copy of the set: 1 when done, 0 when
    // space is lacking, 3 when a file could not be copied (after messages).
    int CopySetupSet(const std::vector<std::string>& files);
    // The copied script without its [NETINSTALL] line; false when it could
    // not be read or replaced (the copy then stays as it was).
    bool RewriteNetworkScript();

private:
    bool Install(const std::string& programPath, const std::vector<std::string>& arguments);
    void RemoveMadeFolders();
    // The answer file's line that a page refused, and why; a line it lacks.
    void RefuseAnswer(const std::string& line, int reason, const std::vector<std::string>& args = {});
    void MissingAnswer(const std::string& key);
    // The page's window; without a display, after a reported refusal, Cancel.
    int ShowPage(int templateId, CInstallPageState& page);
    bool Start(const std::string& programPath, const std::vector<std::string>& arguments);
    // The language dialog when the command line named none; false on Cancel.
    bool ChooseLanguage();
    bool Checks();
    void ShowBackdrop();
    bool RightsAllowed();
    bool SetDestinationFolder();
    void BuildPageSequence();
    // The pages until the end of the sequence; false when one was cancelled.
    bool RunPages();
    int RunPage(int kind);
    // 1 when copied, 3 when the user goes back to the pages, else the
    // installation ends.
    int Copy();
    int CopyNetwork();
    // The failed copy's question: 3 (back to the pages) on Yes, else 2.
    int AskRetry();
    void Steps();
    void FinalSteps();
    bool InstallNetwork();
    void CreateDesktopShortcuts();
    void LaunchAtEnd();
    std::string Caption() const;
    bool Network() const;

    CAnswerFile m_answers;
    bool m_answerReported = false;  // a refused or missing answer was reported
    CDebugLog m_debug;
    std::unique_ptr<CUninstallLog> m_log;
    CPageSequence m_pages;
    char m_language = 0;  // from the command line; 0 when it named none
    bool m_personalize = false;
    int m_desktopIcon = 0;
    int m_autoLaunch = 0;
};

// A file of the setup set relative to its root (the source folder, or the
// folder above its "32" sub-folder); a path outside it stays whole.
std::string MakeRelativePath(const std::string& path, const std::string& sourceFolder);
