// The system steps of CInstallContext: the opening question, programs run
// by the installation, final commands, permissions, services and fonts.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "install/CInstallContext.h"
#include "install/CSplitArray.h"
#include "install/CUninstallLog.h"
#include "install/InstallFiles.h"
#include "install/InstallPaths.h"
#include "install/InstallText.h"
#include "platform/Process.h"
#include "platform/UiService.h"

namespace {

// A text split at blanks, quotes keeping a blank inside one word.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    const CSplitArray split(text, " ");
    for (const std::string& word : split.Tokens()) {
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

// Starts the program; with a wait, the windows repaint until it ends or the
// time (milliseconds, negative: no limit) has passed.
void Run(const std::vector<std::string>& argv, const std::string& folder, long waitMs)
{
    platform::ProcessRequest request;
    request.argv = argv;
    request.folder = folder;
    auto process = platform::Ui().StartProcess(request);
    if (!process || waitMs == 0)
        return;
    const auto start = std::chrono::steady_clock::now();
    while (!process->Ended()) {
        if (waitMs > 0 && std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(waitMs))
            return;
        platform::Ui().WaitPump(50);
    }
}

}  // namespace

int CInstallContext::AskInitText()
{
    const std::vector<std::string>& lines = script.List(kInitText);
    if (lines.empty() || answerMode)
        return platform::kYes;
    std::string text;
    for (const std::string& line : lines)
        text += ExpandTitle(line) + "\n";
    return messages.ShowText(text, platform::Buttons::YesNo, platform::Icon::Information);
}

void CInstallContext::RunPrograms()
{
    const std::vector<std::string>& lines = script.List(kExecute);
    for (size_t i = 0; i + 3 < lines.size(); i += 4) {
        std::string program = lines[i];
        ExpandVariables(program);
        std::vector<std::string> argv{SlashPath(program)};
        for (const std::string& word : Words(lines[i + 1]))
            argv.push_back(word);
        Run(argv, std::string(), static_cast<long>(ParseLong(lines[i + 3])));
    }
}

void CInstallContext::RunFinalCommands()
{
    for (const std::string& line : script.List(kFinalCommand)) {
        const CSplitArray f(line, ",");
        std::string folder = f.GetAt(1);
        ExpandVariables(folder);
        const bool wait = !f.GetAt(2).empty() && (f.GetAt(2)[0] == 'W' || f.GetAt(2)[0] == 'w');
        std::string command = f.GetAt(0);
        ExpandVariables(command);
        command = ExpandTitle(command);
        std::vector<std::string> argv;
        if (f.GetSize() >= 4) {
            std::string argument = f.GetAt(3);
            ExpandVariables(argument);
            argv = {SlashPath(command), argument};
        } else {
            argv = Words(command);
            if (argv.empty())
                continue;
            argv[0] = SlashPath(argv[0]);
        }
        Run(argv, SlashPath(folder), wait ? -1 : 0);
    }
}

void CInstallContext::SetPublicAccess()
{
    for (std::string path : script.List(kPublicAccess)) {
        ExpandVariables(path);
        GiveDefaultPermissions(SlashPath(RemoveBackslash(path)));
    }
}

void CInstallContext::LogUninstallServices(CUninstallLog& log)
{
    for (const std::string& name : script.List(kStopSvcUninstall))
        log.LogService(name);
}

int CInstallContext::InstallFonts()
{
    bool any = false;
    for (const std::string& line : script.List(kFonts)) {
        const CSplitArray f(line, ",");
        if (f.GetSize() != 2)
            return 0;
        if (std::find(installedFonts.begin(), installedFonts.end(), f.GetAt(1)) == installedFonts.end())
            any = true;
    }
    const std::string program = platform::Process::FindProgram("fc-cache");
    if (any && !program.empty())
        Run({program, platform::FontsFolder(scope)}, std::string(), -1);
    return 1;
}
