// The installation folder check of CInstallContext.
#include <string>

#include "install/CInstallContext.h"
#include "install/FolderState.h"
#include "install/InstallPaths.h"

void CInstallContext::SetTargetRoot(const std::string& path)
{
    targetRoot = path.empty() ? std::string() : NearestExistingFolder(path);
}

int CInstallContext::CheckInstallFolder(const std::string& path)
{
    using platform::Buttons;
    using platform::Icon;
    SetTargetRoot(path);
    const std::string folder = RemoveBackslash(path);
    if (CheckPathSyntax(path) == kFolderBadName) {
        messages.Show(41054, {folder});
        return 0;
    }
    const int64_t freeKB = freeDiskKB(targetRoot);
    // A 25 % margin, in 64 bits without overflow.
    const int64_t neededKB = (script.size / 4 * 5 + script.size % 4 * 5 / 4) / 1024;
    if (freeKB == -1) {
        messages.Show(41032, {folder});
        return 0;
    }
    if (neededKB > freeKB) {
        messages.Show(41008);
        return 0;
    }
    bool confirmed = false;
    if (EvalConditionLine(script.Value(kWarnDirCond))) {
        if (messages.ShowText(script.Value(kWarnDir), Buttons::YesNo, Icon::Warning, 1) != platform::kYes)
            return 0;
        confirmed = true;
    }
    switch (GetFolderState(folder, &createdFolders)) {
    case kFolderCreated:
        return 1;
    case kFolderExists:
        if (confirmed || (updateMode && folder == RemoveBackslash(previousFolder)))
            return 1;
        return messages.Show(41007, {folder}, Buttons::YesNo, Icon::Question, 1) == platform::kYes ? 1 : 0;
    case kFolderIsFile:
        messages.Show(41030, {folder});
        return 0;
    case kFolderNoRights:
        messages.Show(41031, {folder});
        return 0;
    case kFolderNetwork:
        messages.Show(41053, {folder});
        return 0;
    case kFolderBadName:
        messages.Show(41054, {folder});
        return 0;
    default:
        messages.Show(41045, {folder});
        return 0;
    }
}
