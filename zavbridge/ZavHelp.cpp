#include "zavbridge/ZavHelp.h"

#include <sys/stat.h>

#include "platform/UiService.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/ZavFolders.h"
#include "zavbridge/ZavSettings.h"

namespace zav {

namespace {

    constexpr int kHelpFolder = 23;

    std::string HelpFolder()
    {
        const std::string installDir = WithoutClosingSlash(ReadMachineSetting(kInstallDir));
        if (!IsAbsolutePath(installDir))
            return std::string();
        const std::string folder = installDir + "/" + ZavString(kHelpFolder);
        struct stat st { };
        return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? folder : std::string();
    }

}  // namespace

int ZavTestHelpFile()
{
    return HelpFolder().empty() ? 0 : 1;
}

void ZavOpenHelpFile(const std::string& topic)
{
    const std::string folder = HelpFolder();
    if (!folder.empty() && topic.find('/') == std::string::npos)
        platform::Ui().OpenHelp(folder + "/" + topic + ".htm");
}

}  // namespace zav
