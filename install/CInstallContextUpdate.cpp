// The previous installation, the update and patch checks, the requirements
// and the running programs of CInstallContext.
#include <strings.h>

#include <string>
#include <vector>

#include "install/CInstallContext.h"
#include "install/CSplitArray.h"
#include "install/InstallFiles.h"
#include "install/InstallPaths.h"
#include "install/InstallText.h"
#include "install/RegistryLines.h"
#include "platform/NamedMutex.h"

namespace {

// The text after the first "/" of a version; empty without one.
std::string LanguageOf(const std::string& version)
{
    const size_t slash = version.find('/');
    return slash == std::string::npos ? std::string() : version.substr(slash + 1);
}

}  // namespace

void CInstallContext::FindPreviousInstallation(const std::function<void(const std::string&)>& shown)
{
    if (!script.patch && script.List(kSearchInstall).empty())
        return;
    if (!previousFolder.empty()) {
        dstPath = RemoveBackslash(previousFolder);
        return;
    }
    std::string line = LookupDefinition(script.List(kSysStrings), "%INSTALLDIR%");
    std::string folder;
    if (!line.empty()) {
        ExpandVariables(line);
        ReadRegistryLine(line, folder);
    }
    if (!folder.empty()) {
        previousFolder = dstPath = RemoveBackslash(folder);
        updateMode = true;
        std::string versionLine = "HKLM,%TOBRREG%\\Setup,Version";
        ExpandVariables(versionLine);
        if (!ReadRegistryLine(versionLine, installedVersion))
            installedVersion.clear();
        return;
    }
    if (script.patch || script.Flag(kNoSearchPrevious))
        return;
    const std::string own = FolderPart(script.scriptPath);
    for (platform::InstallScope where :
         {platform::InstallScope::PerUser, platform::InstallScope::SystemWide}) {
        const std::string found =
            FindFolderWithFiles(platform::ProgramFilesFolder(where), script.List(kSearchInstall), shown, own);
        if (!found.empty()) {
            previousFolder = dstPath = RemoveBackslash(found);
            updateMode = true;
            return;
        }
    }
}

bool CInstallContext::PatchCheck()
{
    using platform::Buttons;
    using platform::Icon;
    const std::string installed = StripVersionWord(installedVersion);
    const std::string version = StripVersionWord(script.Value(kVersion));
    const std::string base = StripVersionWord(script.Value(kPatch));
    if (LanguageOf(installed) != LanguageOf(version)) {
        messages.Show(41046, {}, Buttons::Ok, Icon::Error);
        return false;
    }
    const long q = version.empty() ? -1 : CompareVersions(installed, version);
    int equalParts = 0;
    if (CompareVersions(installed, base, &equalParts) <= 0 && equalParts < 2) {
        messages.Show(41044, {base, installed}, Buttons::Ok, Icon::Error);
        return false;
    }
    if (q == 0) {
        if (script.installOver || script.Flag(kNoVersionIdem))
            return true;
        if (!answerMode &&
            messages.Show(41043, {installed, version}, Buttons::YesNo, Icon::Warning, 1) != platform::kYes)
            return false;
        script.installOver = true;
    } else if (q > 0 && !script.installOver) {
        messages.Show(41047, {installed, version}, Buttons::Ok, Icon::Warning);
        return false;
    }
    return true;
}

bool CInstallContext::UpdateQuestion()
{
    if (installedVersion.empty())
        return true;
    const std::string version = script.Value(kVersion);
    if (CompareVersions(StripVersionWord(installedVersion), StripVersionWord(version)) < 0 ||
        script.installOver)
        return true;
    if (!answerMode && !script.Flag(kNoVersionIdem) &&
        messages.Show(41043, {installedVersion, version}, platform::Buttons::YesNo, platform::Icon::Warning,
                      1) != platform::kYes)
        return false;
    script.installOver = true;
    return true;
}

bool CInstallContext::CheckRequirements()
{
    const std::vector<std::string>& special = script.List(kSpecial);
    if (!special.empty()) {
        if (special.size() != 3) {
            messages.ShowText("Erreur fatale: [SPECIAL] a besoin de 3 arguments");
            return false;
        }
        std::string installed = "%" + special[2] + "%";
        ExpandVariables(installed);
        if (CompareVersions(StripVersionWord(installed), StripVersionWord(special[1])) < 0) {
            messages.Show(41049, {special[1], special[0]});
            return false;
        }
    }
    if (script.List(kExecute).size() % 4 != 0) {
        messages.ShowText("Erreur fatale: [EXECUTE] a besoin de 4,8,12,... arguments");
        return false;
    }
    return true;
}

std::vector<std::string> CInstallContext::RunningPrograms() const
{
    std::vector<std::string> running;
    const std::vector<std::string>& pairs = script.List(kRunCheck);
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        platform::NamedMutex marker(pairs[i]);
        if (!marker.TryLockFor(0))
            running.push_back(pairs[i + 1]);
    }
    return running;
}

bool CInstallContext::WaitForRunningPrograms()
{
    for (;;) {
        const std::vector<std::string> running = RunningPrograms();
        if (running.empty())
            return true;
        int answer = 0;
        if (running.size() == 1) {
            answer = messages.Show(40032, {running[0]}, platform::Buttons::YesNo, platform::Icon::Question);
        } else {
            std::string list;
            for (const std::string& name : running)
                list += "- " + name + "\r\n";
            answer = messages.Show(40033, {list}, platform::Buttons::YesNo, platform::Icon::Question);
        }
        if (answer != platform::kYes)
            return false;
    }
}
