#include "install/pages/CPersonalizePageState.h"

#include "install/CInstallMessages.h"
#include "platform/Cp1252.h"

namespace {

// Letters as the rule counts them: A-Z, a-z and the accented letters of French.
bool IsNameLetter(unsigned char c)
{
    static const std::string accented = "\xE0\xE2\xE7\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB\xFC";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           accented.find(static_cast<char>(c)) != std::string::npos;
}

// Lower case of a Windows-1252 text: ASCII and the accented capitals.
std::string Lower(std::string text)
{
    for (char& ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            ch = static_cast<char>(c + 32);
    }
    return text;
}

}  // namespace

bool CPersonalizePageState::NameAccepted(const std::string& name, const CInstallMessages& messages)
{
    const std::string bytes = platform::Utf8ToCp1252(name);
    if (bytes.size() <= 5)
        return false;
    int others = 0;
    for (const char c : bytes)
        others += IsNameLetter(static_cast<unsigned char>(c)) ? 0 : 1;
    if (others >= 5)
        return false;
    const std::string lower = Lower(bytes);
    for (const int number : {40011, 40012, 40013}) {
        const std::string word = platform::Utf8ToCp1252(messages.Text(number));
        if (!word.empty() && lower.find(word) != std::string::npos)
            return false;
    }
    return true;
}
