#include "duzazore/core/CNotesState.h"

std::string CNotesState::DisplayText() const
{
    std::string shown;
    shown.reserve(m_text.size() + m_text.size() / 16);
    for (char c : m_text) {
        if (c == '\n')
            shown += '\r';
        shown += c;
    }
    // A CR LF given became CR CR LF: one CR is enough.
    std::string result;
    result.reserve(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\r')
            continue;
        result += shown[i];
    }
    return result;
}

std::vector<std::string> CNotesState::Lines() const
{
    const std::string text = DisplayText();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

void CNotesState::SetCompare(const std::string& program, const std::string& before, const std::string& after)
{
    m_compareProgram = program;
    m_versions = std::make_unique<CCompareFolder>(before, after);
}

bool CNotesState::Compare() const
{
    return CanCompare() && m_versions->Start(m_compareProgram);
}
