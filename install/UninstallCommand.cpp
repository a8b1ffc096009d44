#include "install/UninstallCommand.h"

#include "install/CInstallMessages.h"
#include "install/CUninstallRun.h"
#include "install/DesktopEntry.h"

int UninstallFromLog(const std::string& logPath, platform::InstallScope scope,
                     const CInstallMessages& messages, bool confirmed)
{
    std::vector<std::string> places = {platform::ApplicationsFolder(scope), platform::MimeFolder(scope),
                                       platform::IconsFolder(scope), platform::FontsFolder(scope),
                                       platform::ProgramFilesFolder(scope) + "/Norvale/Common"};
    if (scope == platform::InstallScope::PerUser)
        places.push_back(platform::DesktopFolder());
    CUninstallRun run(logPath, places);
    const int loaded = run.Load();
    if (loaded != CUninstallRun::kDone) {
        const int message = loaded == CUninstallRun::kRefused   ? 41101
                            : loaded == CUninstallRun::kDamaged ? 41103
                                                                : 41102;
        messages.Show(message, {logPath});
        return 2;
    }
    if (!confirmed && messages.Show(41100, {run.Product(), run.InstallFolder()}, platform::Buttons::YesNo,
                                    platform::Icon::Question, 1) != platform::kYes)
        return 1;
    run.Run([scope] {
        RefreshDesktopDatabases(scope);
        RemoveEmptyMimeDatabase(platform::MimeFolder(scope));
    });
    return 0;
}

char LogLanguage(const std::string& logPath)
{
    std::string bytes;
    if (!ReadLogBytes(logPath, bytes))
        return 0;
    for (const LogRecord& record : ParseUninstallLog(bytes))
        if (record.kind == 'L' && record.text.size() == 1)
            return record.text[0];
    return 0;
}
