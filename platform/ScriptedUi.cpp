#include "platform/ScriptedUi.h"

#include "platform/Cp1252.h"

namespace platform {

ScriptedUi::ScriptedUi(FailureHandler onFailure)
    : m_onFailure(std::move(onFailure))
{
}

ScriptedUi& ScriptedUi::ExpectMessage(int stringNumber, int answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Number, stringNumber, std::string(), answer});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectMessageText(const std::string& part, int answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Text, 0, part, answer});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectTextWindow(int dialogId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Window, dialogId, std::string(), 0});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectFileChoice(std::optional<std::string> path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::File, 0, path.value_or(std::string()), path ? kOk : kCancel});
    return *this;
}

std::string ScriptedUi::Describe(const Expectation& e) const
{
    switch (e.kind) {
    case Expectation::Number:
        return "message box of string " + std::to_string(e.number);
    case Expectation::Text:
        return "message box containing \"" + Cp1252ToUtf8(e.text) + "\"";
    case Expectation::Window:
        return "text window " + std::to_string(e.number);
    case Expectation::File:
        return "file choice";
    }
    return std::string();
}

void ScriptedUi::Fail(const std::string& what)
{
    if (m_onFailure) {
        m_onFailure(what);
    } else {
        throw UnexpectedUi(what);
    }
}

int ScriptedUi::ShowMessageBox(const MessageBoxRequest& request)
{
    std::string failure;
    int answer = EscapeAnswer(request.buttons);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_boxes.push_back(request);
        const Expectation* e = m_next < m_expected.size() ? &m_expected[m_next] : nullptr;
        const bool matches =
            e && ((e->kind == Expectation::Number && request.stringNumber != 0 &&
                   e->number == request.stringNumber) ||
                  (e->kind == Expectation::Text && request.text.find(e->text) != std::string::npos));
        if (matches) {
            ++m_next;
            answer = e->answer;
        } else {
            failure = "unexpected message box";
            if (request.stringNumber)
                failure += " of string " + std::to_string(request.stringNumber);
            failure += ": \"" + Cp1252ToUtf8(request.text) + "\"";
            if (e)
                failure += " (expected " + Describe(*e) + ")";
        }
    }
    if (!failure.empty())
        Fail(failure);
    return answer;
}

void ScriptedUi::ShowTextWindow(const TextWindowRequest& request)
{
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_windows.push_back(request);
        const Expectation* e = m_next < m_expected.size() ? &m_expected[m_next] : nullptr;
        if (e && e->kind == Expectation::Window && e->number == request.dialogId) {
            ++m_next;
        } else {
            failure = "unexpected text window " + std::to_string(request.dialogId) + " \"" +
                      Cp1252ToUtf8(request.title) + "\"";
            if (e)
                failure += " (expected " + Describe(*e) + ")";
        }
    }
    if (!failure.empty())
        Fail(failure);
}

std::optional<std::string> ScriptedUi::ChooseFile(const FileChoiceRequest& request)
{
    std::optional<std::string> chosen;
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files.push_back(request);
        const Expectation* e = m_next < m_expected.size() ? &m_expected[m_next] : nullptr;
        if (e && e->kind == Expectation::File) {
            ++m_next;
            if (e->answer == kOk)
                chosen = e->text;
        } else {
            failure = "unexpected file choice \"" + Cp1252ToUtf8(request.title) + "\"";
            if (e)
                failure += " (expected " + Describe(*e) + ")";
        }
    }
    if (!failure.empty())
        Fail(failure);
    return chosen;
}

bool ScriptedUi::Verify()
{
    std::vector<std::string> missing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = m_next; i < m_expected.size(); ++i)
            missing.push_back(Describe(m_expected[i]));
        m_next = m_expected.size();
    }
    for (const std::string& m : missing)
        Fail("expected " + m + " did not appear");
    return missing.empty();
}

size_t ScriptedUi::Pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_expected.size() - m_next;
}

std::vector<MessageBoxRequest> ScriptedUi::Boxes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_boxes;
}

std::vector<TextWindowRequest> ScriptedUi::TextWindows() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_windows;
}

std::vector<FileChoiceRequest> ScriptedUi::FileChoices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files;
}

UiScope::UiScope(UiService& service)
    : m_previous(InstalledUi())
{
    SetUi(&service);
}

UiScope::~UiScope()
{
    SetUi(m_previous);
}

}  // namespace platform
