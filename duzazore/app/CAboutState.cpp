#include "duzazore/app/CAboutState.h"

#include "duzazore/core/CLangState.h"
#include "platform/UiService.h"

std::string CAboutState::ProductName() const
{
    return LangString(kStrTitle);
}

std::string CAboutState::VersionText() const
{
    return LangString(kStrVersion) + " " + kProgramVersion;
}

std::string CAboutState::CompatibleText() const
{
    return platform::FillArguments(LangString(unsigned(kTemplate * 100000 + kCompatible)), {kFileVersion});
}

std::string CAboutState::WebSite() const
{
    return LangString(kStrWebSite);
}
