#include "install/CInstallApp.h"

#include <unistd.h>

#include "install/CInstallAbort.h"
#include "install/CInstallCommandLine.h"
#include "install/CInstallProgress.h"
#include "install/CSplitArray.h"
#include "install/CUninstallLog.h"
#include "install/InstallPaths.h"
#include "install/ScriptSections.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

CInstallApp::CInstallApp(platform::InstallScope scope, CInstallProgress& progress)
    : context(scope)
    , m_progress(progress)
{
}

CInstallApp::~CInstallApp() = default;

int CInstallApp::Run(const std::string& programPath, const std::vector<std::string>& arguments)
{
    int result = 1;
    try {
        if (Start(programPath, arguments) && Checks() && AnswerPages() && Copy() == 1) {
            Steps();
            result = 0;
        }
    } catch (const CInstallAbort&) {
        result = 1;
    }
    m_log.reset();  // writes its closing records
    m_debug.WriteAll(context.debugLines);
    return result;
}

bool CInstallApp::Start(const std::string& programPath, const std::vector<std::string>& arguments)
{
    const CInstallCommandLine line = CInstallCommandLine::Parse(arguments);
    context.messages.Load(line.language ? line.language : 'F');
    if (line.debug && m_debug.OpenNew(platform::PrivateTempFolder()))
        context.messages.ShowText("Debug messages are written\nto " + m_debug.Path(), platform::Buttons::Ok,
                                  platform::Icon::Information);
    if (line.answerFile.empty()) {
        context.messages.ShowText("Ce programme d'installation a besoin d'un fichier de réponses (.ANS).");
        return false;
    }
    if (!m_answers.Read(line.answerFile, context.messages))
        return false;
    context.answerMode = true;
    context.srcPath = AddBackslash(FolderPart(programPath));
    if (context.LoadScript() != 0)
        return false;
    context.debugLines.push_back("Source Path = \"" + context.srcPath + "\"\n");
    return true;
}

bool CInstallApp::Checks()
{
    if (!context.ReadRegistrySection() && !context.errorText.starts_with("@")) {
        context.messages.ShowText(context.errorText);
        return false;
    }
    if (context.script.Flag(kAdmin) && geteuid() != 0) {
        context.messages.Show(41034);
        return false;
    }
    return context.WaitForRunningPrograms() && SetDestinationFolder() && context.CheckRequirements() &&
           context.AskInitText() == platform::kYes && (!context.script.patch || context.PatchCheck());
}

bool CInstallApp::SetDestinationFolder()
{
    std::string folder = context.script.Value(kDefaultDir);
    context.ExpandVariables(folder);
    context.dstPath = folder;
    context.FindPreviousInstallation();
    context.debugLines.push_back("Destination Path = \"" + context.dstPath + "\"\n");
    context.SetTargetRoot(context.dstPath);
    return true;
}

bool CInstallApp::AnswerPages()
{
    if (context.updateMode && !context.UpdateQuestion())
        return false;
    if (m_answers.name)
        context.user1 = *m_answers.name;
    if (m_answers.company)
        context.user2 = *m_answers.company;
    if (!context.updateMode) {
        if (m_answers.dstpath)
            context.dstPath = SlashPath(*m_answers.dstpath);
        if (!context.CheckInstallFolder(context.dstPath))
            return false;
        if (m_answers.docpath && !m_answers.docpath->empty())
            context.wrkPath = AddBackslash(SlashPath(*m_answers.docpath));
    }
    return true;
}

int CInstallApp::Copy()
{
    for (;;) {
        const int result = context.CopyFiles(m_progress, m_log);
        if (result == 1 || result == 2)
            return result;
        // Nothing after the copy may run without its files: a lack of space
        // gets the same choice as a failed copy.
        if (context.messages.Show(41009, {}, platform::Buttons::YesNo, platform::Icon::Error, 1) !=
            platform::kYes)
            return result;
    }
}

void CInstallApp::Steps()
{
    context.CreateFiles(m_progress);
    context.InstallFonts();
    m_progress.SetStatus(40022);
    context.debugLines.push_back("Make Group: \n");
    for (std::string line : context.script.List(kDeleteOldItems)) {
        context.ExpandVariables(line);
        context.DeleteMenuItem(line);
    }
    for (std::string line : context.script.List(kIcons)) {
        context.ExpandVariables(line);
        context.CreateMenuItem(line, m_log.get());
    }
    if (m_log)
        context.WriteUninstallInfo(*m_log);
    context.RegisterExtensions(m_log.get());
    context.WriteRegistry();
    context.RunPrograms();
    if (m_log)
        context.LogUninstallServices(*m_log);
    context.SetPublicAccess();
    CreateDesktopShortcuts();
    context.RunFinalCommands();
}

void CInstallApp::CreateDesktopShortcuts()
{
    const bool wanted =
        m_answers.desktopicon ? *m_answers.desktopicon != 0 : !context.script.Value(kDesktopIconOn).empty();
    const std::string desktop = platform::DesktopFolder();
    if (!wanted || context.scope != platform::InstallScope::PerUser || desktop.empty())
        return;
    const std::vector<std::string>& lines = context.script.List(kDesktopIcon);
    for (size_t i = 1; i + 2 < lines.size(); i += 3) {
        std::string target = lines[i + 1];
        std::string args = lines[i + 2];
        context.ExpandVariables(target);
        context.ExpandVariables(args);
        const CSplitArray split(args == "$" ? std::string() : args, " ");
        std::vector<std::string> argv;
        for (int k = 0; k < split.GetSize(); ++k)
            argv.push_back(split.GetAt(k));
        context.CreateShortcut(SlashPath(target), argv, desktop + "/" + lines[i], std::string(),
                               std::string(), m_log.get());
    }
}
