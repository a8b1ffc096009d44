#pragma once
// A UI service for tests: each box, window, dialog, program start, opened
// document, mail and help page must have been announced, in order, with the
// answer to give. Anything else is reported through the failure handler (the
// test framework turns it into a failed test) and answered quietly (a box or
// dialog as if the user had closed it, nothing started or opened), so a test
// never blocks. Progress windows and waits ask nothing: they need no
// announcement, and a modal progress window runs its ticks at once.
#include <functional>
#include <mutex>
#include <optional>
#include <set>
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
    using DialogScript = std::function<void(DialogState& state)>;

    struct Start {
        ProcessRequest request;
        pid_t pid = 0;  // 0 when nothing was started
    };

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
    // The next prompt is the colour chooser; it answers the colour, or
    // cancels when given nothing.
    ScriptedUi& ExpectColorChoice(std::optional<uint32_t> color);
    // The next prompt is the font chooser; it answers the font, or cancels
    // when given nothing.
    ScriptedUi& ExpectFontChoice(std::optional<FontChoice> font);
    // The next is the dialog of this template; script plays the user's part
    // on its state before it answers.
    ScriptedUi& ExpectDialog(int templateId, int answer, DialogScript script = {});
    // The next is the start of a program whose argv[0] contains this part; with
    // run it is really started, else it fails to start.
    ScriptedUi& ExpectStart(const std::string& program, bool run = true);
    // The next is the desktop's opener for a target containing this part.
    ScriptedUi& ExpectOpen(const std::string& target, bool opened = true);
    // The next is a mail handed to the composer, which answers result.
    ScriptedUi& ExpectMail(int result = 0);
    // The next is the help page ending with this part.
    ScriptedUi& ExpectHelp(const std::string& page, bool shown = true);

    // The templates a program has windows for: from now on, a dialog or
    // window of any other template, asked for or announced, fails (the
    // program would show nothing). Empty: every template is taken.
    void SetKnownTemplates(std::set<int> templates);

    // Whether HasPrinter answers that a printer is installed (it does until
    // told otherwise).
    void SetPrinterInstalled(bool installed);

    // Replaces the real pause of WaitPump (for example to move a test clock).
    void OnWait(std::function<void(int ms)> wait);

    int ShowMessageBox(const MessageBoxRequest& request) override;
    void ShowTextWindow(const TextWindowRequest& request) override;
    std::optional<std::string> ChooseFile(const FileChoiceRequest& request) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
    bool HasPrinter() override;
    int RunDialog(int templateId, DialogState& state) override;
    std::unique_ptr<DialogView> OpenView(int templateId, DialogState& state) override;
    std::unique_ptr<Process> StartProcess(const ProcessRequest& request) override;
    void WaitPump(int ms) override;
    bool OpenWithDesktop(const std::string& target) override;
    int ComposeMail(const MailRequest& request) override;
    bool OpenHelp(const std::string& page) override;
    void SetBusyCursor(bool busy) override;

    // Reports every announced item that did not appear; true when none is left.
    bool Verify();
    size_t Pending() const;
    std::vector<MessageBoxRequest> Boxes() const;
    std::vector<TextWindowRequest> TextWindows() const;
    std::vector<FileChoiceRequest> FileChoices() const;
    // The initial colours of the colour choices asked for.
    std::vector<uint32_t> ColorChoices() const;
    // The fonts the chooser was opened on.
    std::vector<FontChoice> FontChoices() const;
    std::vector<int> Dialogs() const;
    std::vector<int> Views() const;
    std::vector<Start> Starts() const;
    std::vector<std::string> Opened() const;
    std::vector<MailRequest> Mails() const;
    std::vector<std::string> HelpPages() const;
    int Waits() const;
    bool BusyCursor() const;

private:
    struct Expectation {
        enum Kind { Number, Text, Window, File, Color, Font, Dialog, Start, Open, Mail, Help } kind;
        int number = 0;
        std::string text;
        int answer = kOk;  // for a file choice: kOk with the path in text, or kCancel
        DialogScript script;
    };
    std::string Describe(const Expectation& e) const;
    // Takes the next expectation when it is of this kind and matches; else
    // reports what happened instead (described by what).
    bool Take(Expectation::Kind kind, const std::function<bool(const Expectation&)>& matches,
              const std::string& what, Expectation& taken);
    bool Take(const std::function<bool(const Expectation&)>& matches, const std::string& what,
              Expectation& taken);
    void Fail(const std::string& what);
    // Fails for a template outside the known ones; true when it is known.
    bool CheckKnown(int templateId, const char* what);

    FailureHandler m_onFailure;
    std::function<void(int ms)> m_wait;
    mutable std::mutex m_mutex;
    std::vector<Expectation> m_expected;
    std::set<int> m_known;
    size_t m_next = 0;
    std::vector<MessageBoxRequest> m_boxes;
    std::vector<TextWindowRequest> m_windows;
    std::vector<FileChoiceRequest> m_files;
    std::vector<uint32_t> m_colors;
    std::vector<FontChoice> m_fonts;
    // The answers of the announced font choices; an expectation's number
    // is its answer's index.
    std::vector<std::optional<FontChoice>> m_fontAnswers;
    std::vector<int> m_dialogs;
    std::vector<int> m_views;
    std::vector<Start> m_starts;
    std::vector<std::string> m_opened;
    std::vector<MailRequest> m_mails;
    std::vector<std::string> m_helpPages;
    int m_waits = 0;
    bool m_busy = false;
    bool m_printer = true;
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
