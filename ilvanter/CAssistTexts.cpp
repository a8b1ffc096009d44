/*
 * Looks up texts by number and fills in their placeholders: LoadLangString puts in the server's
 * host, Format adds an argument, and AssistMessage shows the result. All share one table, so
 * loading it and setting language and server must precede the first lookup.
 */
#include "ilvanter/CAssistTexts.h"

#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

namespace ilvanter {

namespace {

    void ReplaceFirst(std::string& text, const std::string& what, const std::string& with)
    {
        const size_t at = text.find(what);
        if (at != std::string::npos)
            text.replace(at, what.size(), with);
    }

}  // namespace

std::string CAssistTexts::TablePath()
{
    return platform::ProgramFolder() + "/resources/ilvanter/strings.txt";
}

bool CAssistTexts::Load()
{
    return m_table.LoadFile(TablePath());
}

std::string CAssistTexts::LoadLangString(int number) const
{
    std::string text = m_table.Get(NumberFor(number));
    ReplaceFirst(text, "%h", m_server);
    return text;
}

std::string CAssistTexts::Format(int number, const std::string& argument) const
{
    std::string text = LoadLangString(number);
    // The host is already in place here, so a "%h" inside the argument stays as it is.
    ReplaceFirst(text, "%s", argument);
    return text;
}

CAssistTexts& AssistTexts()
{
    static CAssistTexts texts;
    return texts;
}

int AssistMessage(int number, const std::string& argument)
{
    platform::MessageBoxRequest request;
    request.text = AssistTexts().Format(number, argument);
    request.caption = AssistTexts().LoadLangString(102);
    // The number in the chosen language: 143 becomes 1143 for German.
    request.stringNumber = AssistTexts().NumberFor(number);
    return platform::Ui().ShowMessageBox(request);
}

}  // namespace ilvanter
