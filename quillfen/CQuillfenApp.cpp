#include "quillfen/CQuillfenApp.h"

#include <ctime>

#include "platform/SpecialFolders.h"
#include "quillfen/SuiteDocType.h"

namespace quillfen {

CQuillfenApp::CQuillfenApp() = default;

CQuillfenApp& CQuillfenApp::Get()
{
    static CQuillfenApp app;
    return app;
}

void CQuillfenApp::Reset()
{
    m_type = 0;
    m_language = 'F';
    m_title.clear();
    m_clock = nullptr;
}

std::string CQuillfenApp::TablePath()
{
    return platform::ProgramFolder() + "/resources/quillfen/strings.txt";
}

void CQuillfenApp::SetProgram(char language, int type)
{
    // Only French and German have windows.
    m_language = language == 'D' ? 'D' : 'F';
    if (ValidType(type))
        m_type = type;
    m_title = TypeName();
    if (m_type != kPayrollType)
        m_title += German() ? " QZ" : " VK";
}

std::string CQuillfenApp::Text(int number) const
{
    if (!m_loaded)
        m_loaded = m_texts.LoadFile(TablePath());
    return m_texts.Get(German() ? number + kGermanOffset : number);
}

std::string CQuillfenApp::TemplateText(int frenchTemplate, int control) const
{
    if (!m_loaded)
        m_loaded = m_texts.LoadFile(TablePath());
    return m_texts.Get((frenchTemplate + (German() ? 1 : 0)) * 100000 + control);
}

int CQuillfenApp::CurrentYear() const
{
    if (m_clock)
        return m_clock();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

}  // namespace quillfen
