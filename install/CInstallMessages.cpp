#include "install/CInstallMessages.h"

#include "platform/Cp1252.h"

namespace {

constexpr int kInstallerName = 40000;  // "Installation Norvale"

}  // namespace

bool CInstallMessages::Load(char language)
{
    m_language = language == 'D' || language == 'd' ? 'D' : 'F';
    const bool loaded = m_table.Load("install", m_language);
    m_caption = m_table.Get(kInstallerName);
    return loaded;
}

void CInstallMessages::SetCaption(const std::string& caption)
{
    m_caption = platform::Utf8ToCp1252(caption);
}

std::string CInstallMessages::Text(int number) const
{
    return platform::Cp1252ToUtf8(m_table.Get(number));
}

int CInstallMessages::Show(int number, const std::vector<std::string>& args, platform::Buttons buttons,
                           platform::Icon icon, int defaultButton, const std::string& suffix) const
{
    std::vector<std::string> converted;
    for (const std::string& arg : args)
        converted.push_back(platform::Utf8ToCp1252(arg));
    platform::MessageBoxRequest request;
    request.text = m_table.Has(number) ? platform::FillArguments(m_table.Get(number), converted)
                                       : std::to_string(number);
    request.text += platform::Utf8ToCp1252(suffix);
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    request.stringNumber = number;
    request.caption = m_caption;
    return platform::Ui().ShowMessageBox(request);
}

int CInstallMessages::ShowText(const std::string& text, platform::Buttons buttons, platform::Icon icon,
                               int defaultButton) const
{
    platform::MessageBoxRequest request;
    request.text = platform::Utf8ToCp1252(text);
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    request.caption = m_caption;
    return platform::Ui().ShowMessageBox(request);
}
