/*
 * Stands in for a user interface in tests: instead of showing windows it answers requests from a
 * queue of expectations filled beforehand. A request is compared with the expectation at the head
 * of the queue; a match is consumed and supplies the answer, anything else goes to the failure
 * handler or is thrown. Verify at the end reports what was not asked for. One mutex guards the
 * queue, the records and the settings, and it is released before handlers, scripts, hooks and
 * processes run, since they may call back into the same object.
 */
#include "platform/ScriptedUi.h"

#include <chrono>
#include <thread>

#include "platform/Cp1252.h"

namespace platform {

namespace {

    // The size test keeps the unsigned subtraction from wrapping around.
    bool EndsWith(const std::string& text, const std::string& end)
    {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // A progress window without a window: its modal run ticks at once.
    class ScriptedView : public DialogView {
    public:
        void Refresh() override { }
        void Pump() override { }
        // The first tick result other than zero ends the run. The bound turns a tick that never
        // finishes into a cancel instead of an endless test.
        int RunModal(int, const std::function<int()>& tick) override
        {
            for (int i = 0; i < kMaxTicks; ++i) {
                if (const int result = tick())
                    return result;
            }
            return kCancel;
        }

    private:
        static constexpr int kMaxTicks = 1000000;
    };

}  // namespace

ScriptedUi::ScriptedUi(FailureHandler onFailure)
    : m_onFailure(std::move(onFailure))
{
}

// The fields are kind, number, text, answer and script; what number and text hold depends on the
// kind. Expectations have to be queued in the order in which the program will ask.
ScriptedUi& ScriptedUi::ExpectMessage(int stringNumber, int answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Number, stringNumber, std::string(), answer, {}});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectMessageText(const std::string& part, int answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Text, 0, part, answer, {}});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectTextWindow(int dialogId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Window, dialogId, std::string(), 0, {}});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectFileChoice(std::optional<std::string> path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::File, 0, path.value_or(std::string()), path ? kOk : kCancel, {}});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectColorChoice(std::optional<uint32_t> color)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The colour travels in the int number and ChooseColor casts it back. A cancel shows in the
    // answer only, since 0 is a colour as well.
    m_expected.push_back(
        {Expectation::Color, int(color.value_or(0)), std::string(), color ? kOk : kCancel, {}});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectFontChoice(std::optional<FontChoice> font)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // number is the index the font is about to get in m_fontAnswers, 0 for the first, so it has to
    // be read before push_back.
    m_expected.push_back({Expectation::Font, int(m_fontAnswers.size()), {}, font ? kOk : kCancel, {}});
    m_fontAnswers.push_back(std::move(font));
    return *this;
}

void ScriptedUi::SetKnownTemplates(std::set<int> templates)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_known = std::move(templates);
}

// An empty set of known templates switches the check off. The inner block ends the lock before
// Fail is called.
bool ScriptedUi::CheckKnown(int templateId, const char* what)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_known.empty() || m_known.count(templateId) != 0)
            return true;
    }
    Fail(std::string(what) + " " + std::to_string(templateId) + " has no window in the program");
    return false;
}

ScriptedUi& ScriptedUi::ExpectDialog(int templateId, int answer, DialogScript script)
{
    // Has to run before the lock below, because it takes the same mutex and a std::mutex must not
    // be locked twice by one thread.
    CheckKnown(templateId, "dialog");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Dialog, templateId, std::string(), answer, std::move(script)});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectStart(const std::string& program, bool run)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Start, 0, program, run ? 1 : 0, {}});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectOpen(const std::string& target, bool opened)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Open, 0, target, opened ? 1 : 0, {}});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectMail(int result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Mail, 0, std::string(), result, {}});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectHelp(const std::string& page, bool shown)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expected.push_back({Expectation::Help, 0, page, shown ? 1 : 0, {}});
    return *this;
}

void ScriptedUi::OnWait(std::function<void(int ms)> wait)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wait = std::move(wait);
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
    case Expectation::Color:
        return "colour choice";
    case Expectation::Font:
        return "font choice";
    case Expectation::Dialog:
        return "dialog " + std::to_string(e.number);
    case Expectation::Start:
        return "start of " + e.text;
    case Expectation::Open:
        return "opening " + e.text;
    case Expectation::Mail:
        return "a mail";
    case Expectation::Help:
        return "help page " + e.text;
    }
    return std::string();
}

// Without a handler this does not return. A handler may return, so the callers go on with a
// fallback answer such as kCancel.
void ScriptedUi::Fail(const std::string& what)
{
    if (m_onFailure) {
        m_onFailure(what);
    } else {
        throw UnexpectedUi(what);
    }
}

// Adds the kind to the test. ShowMessageBox calls the other form directly because two kinds can
// match a box.
bool ScriptedUi::Take(Expectation::Kind kind, const std::function<bool(const Expectation&)>& matches,
                      const std::string& what, Expectation& taken)
{
    return Take([&](const Expectation& x) { return x.kind == kind && matches(x); }, what, taken);
}

// Looks at the head of the queue only. With box 12 and then dialog 30 expected, dialog 30 coming
// first fails with "unexpected dialog 30 (expected message box of string 12)", and box 12 stays at
// the head for the next request. matches runs under the lock, so it must not call locking methods
// of this object.
bool ScriptedUi::Take(const std::function<bool(const Expectation&)>& matches, const std::string& what,
                      Expectation& taken)
{
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const Expectation* e = m_next < m_expected.size() ? &m_expected[m_next] : nullptr;
        if (e && matches(*e)) {
            // A copy, because a script may queue more expectations and so move the vector's
            // elements.
            taken = *e;
            ++m_next;
            return true;
        }
        failure = "unexpected " + what;
        if (e)
            failure += " (expected " + Describe(*e) + ")";
    }
    Fail(failure);
    return false;
}

int ScriptedUi::ShowMessageBox(const MessageBoxRequest& request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_boxes.push_back(request);
    }
    std::string what = "message box";
    if (request.stringNumber)
        what += " of string " + std::to_string(request.stringNumber);
    what += ": \"" + Cp1252ToUtf8(request.text) + "\"";
    Expectation e;
    // A box with string number 0 can match by text only. The text is compared unconverted, so an
    // expected part must be in the encoding of the request; UTF-8 serves the failure message
    // alone.
    const auto matches = [&](const Expectation& x) {
        return (x.kind == Expectation::Number && request.stringNumber != 0 &&
                x.number == request.stringNumber) ||
               (x.kind == Expectation::Text && Contains(request.text, x.text));
    };
    return Take(matches, what, e) ? e.answer : EscapeAnswer(request.buttons);
}

void ScriptedUi::ShowTextWindow(const TextWindowRequest& request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_windows.push_back(request);
    }
    Expectation e;
    Take(
        Expectation::Window, [&](const Expectation& x) { return x.number == request.dialogId; },
        "text window " + std::to_string(request.dialogId) + " \"" + Cp1252ToUtf8(request.title) + "\"", e);
}

std::optional<std::string> ScriptedUi::ChooseFile(const FileChoiceRequest& request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files.push_back(request);
    }
    Expectation e;
    if (!Take(
            Expectation::File, [](const Expectation&) { return true; },
            "file choice \"" + Cp1252ToUtf8(request.title) + "\"", e) ||
        e.answer != kOk)
        return std::nullopt;
    return e.text;
}

std::optional<uint32_t> ScriptedUi::ChooseColor(uint32_t initial)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_colors.push_back(initial);
    }
    Expectation e;
    if (!Take(
            Expectation::Color, [](const Expectation&) { return true; }, "colour choice", e) ||
        e.answer != kOk)
        return std::nullopt;
    return uint32_t(e.number);
}

void ScriptedUi::SetPrinterInstalled(bool installed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_printer = installed;
}

bool ScriptedUi::HasPrinter()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_printer;
}

std::optional<FontChoice> ScriptedUi::ChooseFont(const FontChoice& initial)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_fonts.push_back(initial);
    }
    Expectation e;
    if (!Take(
            Expectation::Font, [](const Expectation&) { return true; }, "font choice", e))
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The answer is not tested: a cancelled choice has an empty optional stored at its index, and
    // that is what returns.
    return m_fontAnswers.at(size_t(e.number));
}

int ScriptedUi::RunDialog(int templateId, DialogState& state)
{
    if (!CheckKnown(templateId, "dialog"))
        return kCancel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dialogs.push_back(templateId);
    }
    Expectation e;
    if (!Take(
            Expectation::Dialog, [&](const Expectation& x) { return x.number == templateId; },
            "dialog " + std::to_string(templateId), e))
        return kCancel;
    // The script may itself bring up boxes or dialogs. This dialog's expectation is already
    // consumed, so theirs have to be queued after it, in the order they appear.
    if (e.script)
        e.script(state);
    return e.answer;
}

// Opening a view uses up no expectation; the template is only checked and recorded. The view does
// not get the state.
std::unique_ptr<DialogView> ScriptedUi::OpenView(int templateId, DialogState&)
{
    if (!CheckKnown(templateId, "window"))
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_views.push_back(templateId);
    return std::make_unique<ScriptedView>();
}

// The expected text may be any part of argv[0]. An expected start with run false launches nothing
// and returns null. The record is made last because it holds the process number, 0 when there is
// no process; if Fail throws, the start is not recorded.
std::unique_ptr<Process> ScriptedUi::StartProcess(const ProcessRequest& request)
{
    const std::string program = request.argv.empty() ? std::string() : request.argv[0];
    Expectation e;
    const bool known = Take(
        Expectation::Start, [&](const Expectation& x) { return Contains(program, x.text); },
        "start of " + program, e);
    std::unique_ptr<Process> process = known && e.answer ? Process::Start(request) : nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_starts.push_back({request, process ? process->Id() : 0});
    return process;
}

void ScriptedUi::WaitPump(int ms)
{
    std::function<void(int)> wait;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_waits;
        // Copied out so that the hook runs unlocked and may call OnWait or Waits. Without a hook
        // the wait takes real time.
        wait = m_wait;
    }
    if (wait)
        wait(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool ScriptedUi::OpenWithDesktop(const std::string& target)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_opened.push_back(target);
    }
    Expectation e;
    return Take(
               Expectation::Open, [&](const Expectation& x) { return Contains(target, x.text); },
               "opening " + target, e) &&
           e.answer != 0;
}

int ScriptedUi::ComposeMail(const MailRequest& request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mails.push_back(request);
    }
    Expectation e;
    return Take(
               Expectation::Mail, [](const Expectation&) { return true; }, "mail \"" + request.subject + "\"",
               e)
               ? e.answer
               : 0;
}

bool ScriptedUi::OpenHelp(const std::string& page)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_helpPages.push_back(page);
    }
    Expectation e;
    // The page matches by its ending, so an expectation can leave out the folder. An unexpected
    // page, once reported, counts as shown; false comes only from an expectation that says so.
    return !Take(
               Expectation::Help, [&](const Expectation& x) { return EndsWith(page, x.text); },
               "help page " + page, e) ||
           e.answer != 0;
}

void ScriptedUi::SetBusyCursor(bool busy)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_busy = busy;
}

// m_next goes to the end before anything is reported, so a second call does not repeat the list,
// even after Fail has thrown. A throwing Fail stops at the first missing item; a handler that
// returns hears of each.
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

// Returns a copy, as the other record getters do, so the caller can go through it while another
// thread adds to the record.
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

std::vector<uint32_t> ScriptedUi::ColorChoices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_colors;
}

std::vector<FileChoiceRequest> ScriptedUi::FileChoices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files;
}

std::vector<FontChoice> ScriptedUi::FontChoices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fonts;
}

std::vector<int> ScriptedUi::Dialogs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dialogs;
}

std::vector<int> ScriptedUi::Views() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_views;
}

std::vector<ScriptedUi::Start> ScriptedUi::Starts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_starts;
}

std::vector<std::string> ScriptedUi::Opened() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened;
}

std::vector<MailRequest> ScriptedUi::Mails() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mails;
}

std::vector<std::string> ScriptedUi::HelpPages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_helpPages;
}

int ScriptedUi::Waits() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waits;
}

bool ScriptedUi::BusyCursor() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_busy;
}

// m_previous is read before the body installs the new service. Only the address is passed on, so
// the service has to outlive the scope.
UiScope::UiScope(UiService& service)
    : m_previous(InstalledUi())
{
    SetUi(&service);
}

// Puts back what was installed before, so nested scopes must end in the reverse order of their
// start.
UiScope::~UiScope()
{
    SetUi(m_previous);
}

}  // namespace platform
