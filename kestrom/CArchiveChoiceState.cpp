#include "kestrom/CArchiveChoiceState.h"

#include <algorithm>

#include "kestrom/BackupPrograms.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/TextFunctions.h"

void CArchiveChoiceState::Init()
{
    std::sort(m_entries.begin(), m_entries.end());
    m_selected = 0;
}

std::string CArchiveChoiceState::Text(int templateId) const
{
    std::string text = KestromString(templateId * 100000 + kText);
    // The entry's name ends before the blank of its date.
    const std::string first = m_entries.empty() ? std::string() : m_entries.front();
    const size_t end = first.find("k1 ");
    ReplaceParam(text,
                 ProductName(ProgramLetter(end == std::string::npos ? first : first.substr(0, end + 2))), 1);
    return text;
}
