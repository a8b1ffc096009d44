#include "duzazore/app/CInternetAssistance.h"

#include <cerrno>

#include "duzazore/core/CLangState.h"
#include "platform/NamedMutex.h"
#include "platform/Process.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

bool CInternetAssistance::IsRunning()
{
    platform::NamedMutex marker(kSemaphore);
    return !marker.TryLockFor(0);
}

std::string CInternetAssistance::LanguageSwitch(int language)
{
    switch (language) {
    case 1:
        return "-DEU";
    case 2:
        return "-ENG";
    default:
        return "-FRA";
    }
}

std::string CInternetAssistance::ProgramPath()
{
    return platform::ProgramFolder() + "/" + kProgram;
}

std::unique_ptr<platform::Process> CInternetAssistance::Launch(int language, const std::string& program)
{
    if (IsRunning())
        return nullptr;
    platform::ProcessRequest request;
    request.argv = {program, LanguageSwitch(language)};
    errno = 0;
    if (std::unique_ptr<platform::Process> started = platform::Ui().StartProcess(request))
        return started;
    const int error = errno != 0 ? errno : ENOENT;
    platform::MessageBoxNumber(LangActiveTable(), int(kMsgCannotStart), {std::to_string(error)},
                               platform::Buttons::Ok, platform::Icon::Error);
    return nullptr;
}

bool CInternetAssistance::WatchStart(platform::Process& program)
{
    if (!program.Ended())
        return !IsRunning();
    if (program.ExitCode() == kLoaderFailed)
        platform::MessageBoxNumber(LangActiveTable(), int(kMsgCannotStart), {std::to_string(kLoaderFailed)},
                                   platform::Buttons::Ok, platform::Icon::Error);
    return false;
}
