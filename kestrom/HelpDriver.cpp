#include "kestrom/HelpDriver.h"

#include <filesystem>
#include <string_view>

#include "kestrom/CKestromApp.h"
#include "platform/Cp1252.h"
#include "platform/HelpBook.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr int kHelpFailed = 61703;
constexpr unsigned kDialogContext = 0x20000;

struct Topic {
    unsigned dialog;
    const char* name;
};

constexpr Topic kTopics[] = {
    {105, "hidd_sendmail"},    {133, "hidd_badrelease"},   {134, "hidd_debugoutput"},
    {201, "hidd_wait"},        {202, "hidd_waitcount"},    {203, "hidd_waitopen"},
    {204, "hidd_waittimer"},   {205, "hidd_waitempty"},    {271, "hidd_askifsave"},
    {4096, "hidd_savedst"},    {4097, "hidd_loadsrc"},     {4098, "hidd_loadid"},
    {4099, "hidd_info"},       {4100, "hidd_sosopen"},     {4101, "hidd_sosinfo"},
    {4200, "hidd_loadid2"},    {4201, "hidd_multichoise"}, {4202, "hidd_multichoise2"},
    {4204, "hidd_sendcrypto"}, {4205, "hidd_description"}, {4206, "hidd_sendmail1"},
};

// The host's help file documents these dialogs under its menu commands.
constexpr std::pair<std::string_view, std::string_view> kRenames[] = {
    {"hidd_savedst", "hid_file_backup"},
    {"hidd_loadsrc", "hid_file_restoreapp"},
    {"hidd_sosopen", "hid_file_opensos"},
    // The progress windows share one page, the two archive choices another.
    {"hidd_waitcount", "hidd_wait"},
    {"hidd_waitempty", "hidd_wait"},
    {"hidd_waittimer", "hidd_wait"},
    {"hidd_multichoise2", "hidd_multichoise"},
    {"hidd_loadid2", "hidd_loadid"},
    {"hidd_sendmail1", "hidd_sendmail"},
    {"hidd_debugoutput", "hidd_debugshow"},
    {"hidd_badrelease", "intro"},
};

}  // namespace

std::string HelpTopic(unsigned context)
{
    for (const Topic& t : kTopics) {
        if (kDialogContext + t.dialog != context)
            continue;
        for (const auto& [from, to] : kRenames) {
            if (from == t.name)
                return std::string(to);
        }
        return t.name;
    }
    return std::string();
}

std::string HelpPage(const std::string& helpFile, unsigned context)
{
    if (helpFile.empty())
        return std::string();
    // A context without a page of its own opens the book's contents.
    const std::string topic = HelpTopic(context);
    const std::filesystem::path folder = std::filesystem::path(helpFile).parent_path();
    return (folder / "help" / ((topic.empty() ? "intro" : topic) + ".htm")).string();
}

void SetHelpPath(const char* path)
{
    CKestromApp::Get().SetHelpPath(path ? path : "");
}

int HelpDriver(unsigned data, unsigned)
{
    SetBusyCursor(1);
    CKestromApp& app = CKestromApp::Get();
    // Before a host names its help file, the book of the library's language.
    std::string helpFile = app.HelpPath();
    if (helpFile.empty())
        helpFile =
            platform::HelpBookFolder(platform::ProgramFolder(), app.Language() == 'D') + "/ziziduza6.hlp";
    const std::string page = HelpPage(helpFile, data);
    const bool shown = platform::OpenHelpPage(page);
    SetBusyCursor(0);
    if (!shown)
        KestromMessage(kHelpFailed, {platform::Utf8ToCp1252(page)}, platform::Buttons::Ok,
                       platform::Icon::Error);
    return shown ? 1 : 0;
}

int HelpRequest(unsigned data, unsigned command)
{
    return HelpDriver(data, command);
}
