#include "duzazore/shell/CAppProfile.h"

#include "platform/Registry.h"

namespace {

bool s_suite = false;

std::string SectionKey(const std::string& section)
{
    return std::string(CAppProfile::kKey) + (s_suite ? " VK" : "") + "\\" + section;
}

}  // namespace

void CAppProfile::SetSuiteMode(bool suite)
{
    s_suite = suite;
}

std::string CAppProfile::GetString(const std::string& section, const std::string& entry,
                                   const std::string& fallback)
{
    auto text = platform::Registry::GetString(platform::RegRoot::CurrentUser, SectionKey(section), entry);
    return text ? *text : fallback;
}

bool CAppProfile::WriteString(const std::string& section, const std::string& entry, const std::string& text)
{
    const std::string key = SectionKey(section);
    return platform::Registry::CreateKey(platform::RegRoot::CurrentUser, key) &&
           platform::Registry::SetString(platform::RegRoot::CurrentUser, key, entry, text);
}

void CAppProfile::DeleteEntry(const std::string& section, const std::string& entry)
{
    platform::Registry::DeleteValue(platform::RegRoot::CurrentUser, SectionKey(section), entry);
}
