#pragma once
// A UI service for tests: each box or text window must have been announced,
// in order, with the answer to give. Anything else is reported through the
// failure handler (the test framework turns it into a failed test) and
// answered as if the user had closed the box, so a test never blocks.
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/UiService.h"

namespace platform {

class UnexpectedUi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedUi : public UiService {
public:
    using FailureHandler = std::function<void(const std::string& what)>;

    // Without a handler, a failure throws UnexpectedUi.
    explicit ScriptedUi(FailureHandler onFailure = {});

    // The next box shows the table string of this number; it answers answer.
    ScriptedUi& ExpectMessage(int stringNumber, int answer = kOk);
    // The next box's text contains this part (Windows-1252).
    ScriptedUi& ExpectMessageText(const std::string& part, int answer = kOk);
    // The next window is the text window of this dialog.
    ScriptedUi& ExpectTextWindow(int dialogId);
    // The next prompt is a file choice; it answers the path, or cancels when
    // given nothing.
    ScriptedUi& ExpectFileChoice(std::optional<std::string> path);

    int ShowMessageBox(const MessageBoxRequest& request) override;
    void ShowTextWindow(const TextWindowRequest& request) override;
    std::optional<std::string> ChooseFile(const FileChoiceRequest& request) override;

    // Reports every announced box that did not appear; true when none is left.
    bool Verify();
    size_t Pending() const;
    std::vector<MessageBoxRequest> Boxes() const;
    std::vector<TextWindowRequest> TextWindows() const;
    std::vector<FileChoiceRequest> FileChoices() const;

private:
    struct Expectation {
        enum Kind { Number, Text, Window, File } kind;
        int number = 0;
        std::string text;
        int answer = kOk;  // for a file choice: kOk with the path in text, or kCancel
    };
    std::string Describe(const Expectation& e) const;
    void Fail(const std::string& what);

    FailureHandler m_onFailure;
    mutable std::mutex m_mutex;
    std::vector<Expectation> m_expected;
    size_t m_next = 0;
    std::vector<MessageBoxRequest> m_boxes;
    std::vector<TextWindowRequest> m_windows;
    std::vector<FileChoiceRequest> m_files;
};

// Installs a service for the life of the object and puts the previous one back.
class UiScope {
public:
    explicit UiScope(UiService& service);
    ~UiScope();
    UiScope(const UiScope&) = delete;
    UiScope& operator=(const UiScope&) = delete;

private:
    UiService* m_previous;
};

}  // namespace platform
