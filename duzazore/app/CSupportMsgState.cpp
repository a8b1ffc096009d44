#include "duzazore/app/CSupportMsgState.h"

#include <array>
#include <cstdio>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CFilePasswords.h"
#include "kestrom/RegistryStrings.h"
#include "platform/Registry.h"
#include "platform/UiService.h"

namespace {

constexpr const char* kCrLf = "\r\n";

bool NamesLanguage(const std::string& comment)
{
    return comment.rfind("F:", 0) == 0 || comment.rfind("D:", 0) == 0;
}

}  // namespace

CSupportMsgState::CSupportMsgState(std::string history)
    : m_history(history)
    , m_given(std::move(history))
{
    m_initials = platform::Registry::GetString(platform::RegRoot::CurrentUser, kInitialsKey, kInitialsValue)
                     .value_or(std::string());
    CDllString master;
    m_makerAllowed = GetRegistryKey(CFilePasswords::kMasterSetting, master) && !master.IsEmpty();
}

bool CSupportMsgState::Save(const LocalTime& now)
{
    platform::Registry::CreateKey(platform::RegRoot::CurrentUser, kInitialsKey);
    platform::Registry::SetString(platform::RegRoot::CurrentUser, kInitialsKey, kInitialsValue, m_initials);
    if (!m_public.empty() && !NamesLanguage(m_public)) {
        platform::MessageBoxNumber(LangActiveTable(), kTemplate * 100000 + kMsgLanguage, {},
                                   platform::Buttons::Ok, platform::Icon::Error);
        return false;
    }
    std::array<char, 40> stamp{};
    std::snprintf(stamp.data(), stamp.size(), " %04d/%02d/%02d %02d:%02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    std::string added;
    if (!m_internal.empty())
        added += "<" + m_initials + stamp.data() + ">" + kCrLf + m_internal + kCrLf;
    if (!m_public.empty())
        added += "[" + m_initials + stamp.data() + "]" + kCrLf + m_public + kCrLf;
    if (!added.empty())
        m_history = added + kCrLf + m_history;
    return true;
}
