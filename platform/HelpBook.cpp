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
    // The file of "page.htm#line".
    const std::string file = page.substr(0, page.find('#'));
    return !file.empty() && std::filesystem::is_regular_file(file, error) && Ui().OpenHelp(page);
}

}  // namespace platform
