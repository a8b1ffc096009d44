#include "zavbridge/CZavApp.h"

#include "kestrom/CKestromApp.h"
#include "platform/StringTable.h"

namespace zav {

CZavApp& CZavApp::Get()
{
    static CZavApp app;
    return app;
}

void CZavApp::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_language = 0;
    m_table.reset();
}

std::shared_ptr<const platform::StringTable> CZavApp::Table()
{
    const char language = CKestromApp::Get().Language();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_table && m_language == language)
        return m_table;
    const std::string expected = kVersionText;
    auto table = std::make_shared<platform::StringTable>();
    if (!table->Load("NorvaleZavDll", language, &expected))
        table->Load("NorvaleZavDll", 'F', &expected);
    m_language = language;
    m_table = table;
    return m_table;
}

std::string ZavString(int number)
{
    return CZavApp::Get().Table()->Get(number);
}

int ZavMessage(int number, const std::vector<std::string>& args, platform::Buttons buttons,
               platform::Icon icon)
{
    platform::MessageBoxRequest request;
    request.text = platform::FillArguments(ZavString(number), args);
    request.caption = ZavString(CZavApp::kCaption);
    request.buttons = buttons;
    request.icon = icon;
    request.stringNumber = number;
    return platform::Ui().ShowMessageBox(request);
}

}  // namespace zav
