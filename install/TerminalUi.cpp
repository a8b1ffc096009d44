#include "install/TerminalUi.h"

#include <cctype>
#include <vector>

#include "platform/Cp1252.h"

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

TerminalUi::TerminalUi(char language, FILE* in, FILE* out)
    : m_language(language == 'D' || language == 'd' ? 'D' : 'F')
    , m_in(in)
    , m_out(out)
    , m_before(platform::Ui())
{
}

std::string TerminalUi::Word(int answer) const
{
    const bool german = m_language == 'D';
    switch (answer) {
    case platform::kYes:
        return german ? "Ja" : "Oui";
    case platform::kNo:
        return german ? "Nein" : "Non";
    case platform::kCancel:
        return german ? "Abbrechen" : "Annuler";
    case platform::kAbort:
        return german ? "Abbruch" : "Abandonner";
    case platform::kRetry:
        return german ? "Wiederholen" : "Recommencer";
    case platform::kIgnore:
        return german ? "Ignorieren" : "Ignorer";
    default:
        return "OK";
    }
}

int TerminalUi::ShowMessageBox(const platform::MessageBoxRequest& request)
{
    std::fprintf(m_out, "%s\n", platform::Cp1252ToUtf8(request.text).c_str());
    const std::vector<int> answers = platform::AnswersOf(request.buttons);
    if (answers.size() < 2)
        return answers.front();
    const size_t index = static_cast<size_t>(request.defaultButton);
    const int fallback = index < answers.size() ? answers[index] : answers.front();
    std::string prompt;
    for (int answer : answers)
        prompt += (prompt.empty() ? "" : "/") + Word(answer);
    for (;;) {
        std::fprintf(m_out, "(%s) [%s] ", prompt.c_str(), Word(fallback).c_str());
        std::fflush(m_out);
        char line[256];
        if (!std::fgets(line, sizeof line, m_in))
            return platform::EscapeAnswer(request.buttons);
        const std::string typed = Lower(Trimmed(line));
        if (typed.empty())
            return fallback;
        // The answer whose word the typed text begins, when only one does.
        int found = 0;
        int matches = 0;
        for (int answer : answers) {
            if (Lower(Word(answer)).compare(0, typed.size(), typed) == 0) {
                found = answer;
                ++matches;
            }
        }
        if (matches == 1)
            return found;
    }
}

void TerminalUi::ShowTextWindow(const platform::TextWindowRequest& request)
{
    m_before.ShowTextWindow(request);
}

std::optional<std::string> TerminalUi::ChooseFile(const platform::FileChoiceRequest& request)
{
    return m_before.ChooseFile(request);
}

std::optional<uint32_t> TerminalUi::ChooseColor(uint32_t initial)
{
    return m_before.ChooseColor(initial);
}

int TerminalUi::RunDialog(int templateId, platform::DialogState& state)
{
    return m_before.RunDialog(templateId, state);
}

std::unique_ptr<platform::DialogView> TerminalUi::OpenView(int templateId, platform::DialogState& state)
{
    return m_before.OpenView(templateId, state);
}

std::unique_ptr<platform::Process> TerminalUi::StartProcess(const platform::ProcessRequest& request)
{
    return m_before.StartProcess(request);
}

void TerminalUi::WaitPump(int ms)
{
    m_before.WaitPump(ms);
}

bool TerminalUi::OpenWithDesktop(const std::string& target)
{
    return m_before.OpenWithDesktop(target);
}

int TerminalUi::ComposeMail(const platform::MailRequest& request)
{
    return m_before.ComposeMail(request);
}

bool TerminalUi::OpenHelp(const std::string& page)
{
    return m_before.OpenHelp(page);
}

void TerminalUi::SetBusyCursor(bool busy)
{
    m_before.SetBusyCursor(busy);
}
