#include "platform/HelpBook.h"

#include <filesystem>

#include "platform/UiService.h"

namespace platform {

std::string HelpBookFolder(const std::string& programFolder, bool german)
{
    return programFolder + (german ? "/resources/salaires/help/de" : "/resources/salaires/help/fr");
}

std::string HelpBookPage(const std::string& programFolder, bool german, const std::string& page)
{
    return HelpBookFolder(programFolder, german) + "/help/" + page;
}

bool OpenHelpPage(const std::string& page)
{
    std::error_code error;
    return !page.empty() && std::filesystem::is_regular_file(page, error) && Ui().OpenHelp(page);
}

}  // namespace platform
