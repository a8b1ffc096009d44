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

std::string HelpPageFile(const std::string& page)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(page, error))
        return page;
    return page.substr(0, page.rfind('#'));
}

bool OpenHelpPage(const std::string& page)
{
    std::error_code error;
    const std::string file = HelpPageFile(page);
    return !file.empty() && std::filesystem::is_regular_file(file, error) && Ui().OpenHelp(page);
}

}  // namespace platform
