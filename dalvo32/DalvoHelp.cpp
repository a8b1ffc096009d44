#include "dalvo32/DalvoHelp.h"

#include <filesystem>
#include <string_view>

#include "dalvo32/CDalvoContext.h"
#include "platform/Cp1252.h"
#include "platform/HelpBook.h"

namespace dalvo {

namespace {

    constexpr int kHelpFailed = 61703;

    struct Topic {
        unsigned dialog;
        const char* name;
    };

    constexpr Topic kTopics[] = {
        {129, "hidd_tstdbox"},     {174, "hidd_setcompta"}, {175, "hidd_setcompta2"}, {178, "hidd_main"},
        {179, "hidd_group"},       {180, "hidd_tri"},       {181, "hidd_visua"},      {182, "hidd_defdate"},
        {183, "hidd_error"},       {184, "hidd_warning"},   {185, "hidd_setgroups"},  {186, "hidd_remove"},
        {187, "hidd_avert"},       {189, "hidd_warning2"},  {260, "hidd_ccode_tva"},  {261, "hidd_unlocal"},
        {262, "hidd_setdistance"},
    };
    // Dialogs the library no longer shows lead to the page of the one that
    // does their work.
    constexpr std::pair<std::string_view, std::string_view> kRenames[] = {
        {"hidd_tstdbox", "hidd_main"},        {"hidd_setcompta2", "hidd_setcompta"},
        {"hidd_group", "hidd_setgroups"},     {"hidd_ccode_tva", "hidd_visua"},
        {"hidd_setdistance", "hidd_unlocal"},
    };

}  // namespace

std::string HelpTopic(unsigned context)
{
    for (const Topic& t : kTopics) {
        if (kDialogHelp + t.dialog != context)
            continue;
        for (const auto& [from, to] : kRenames) {
            if (from == t.name)
                return std::string(to);
        }
        return t.name;
    }
    return std::string();
}

bool ShowHelp(unsigned context)
{
    CDalvoContext& app = CDalvoContext::Get();
    // A context without a page of its own opens the book's contents.
    const std::string topic = HelpTopic(context);
    const std::string page = (std::filesystem::path(app.HelpPath()).parent_path() / "help" /
                              ((topic.empty() ? "intro" : topic) + ".htm"))
                                 .string();
    const bool shown = platform::OpenHelpPage(page);
    if (!shown)
        app.Message(kHelpFailed, {platform::Utf8ToCp1252(page)}, platform::Buttons::Ok,
                    platform::Icon::Error);
    return shown;
}

}  // namespace dalvo
