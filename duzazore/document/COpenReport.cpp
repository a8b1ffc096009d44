#include "duzazore/document/COpenReport.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CNotesState.h"
#include "platform/UiService.h"

void COpenReport::Add(unsigned stringNumber, const std::string& argument)
{
    m_paragraphs.push_back(platform::FillArguments(LangString(stringNumber), {argument}));
}

std::string COpenReport::Text() const
{
    std::string text;
    for (const std::string& paragraph : m_paragraphs)
        text += (text.empty() ? "" : "\n\n") + paragraph;
    return text;
}

void COpenReport::Show() const
{
    if (IsEmpty())
        return;
    CNotesState notes;
    notes.m_text = Text();
    notes.m_readMark = -1;
    platform::Ui().RunDialog(CNotesState::kTemplate, notes);
}
