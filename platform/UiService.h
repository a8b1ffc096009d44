#pragma once
// How code below the user interface reaches the user and the desktop: message
// boxes, read-only text windows, dialogs by template number, progress windows,
// started programs, waits, the desktop's opener, the mail composer and help.
// The program installs its window implementation; tests install a ScriptedUi.
// Texts are Windows-1252; paths and links are UTF-8.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DialogState.h"
#include "platform/DialogView.h"
#include "platform/Process.h"

namespace platform {

class StringTable;

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Error, Question, Warning, Information };

// The button a box answers with; the numbers are those the formats and
// callers know (1 is OK, 2 Cancel...).
enum Answer : int { kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7 };

struct MessageBoxRequest {
    std::string text;
    std::string caption;  // empty: the program's name
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0;  // index of the default button among the box's buttons
    int stringNumber = 0;   // the text's number when it came from a string table
};

// A modal window showing a read-only text (a debug trace, a report).
struct TextWindowRequest {
    int dialogId = 0;
    std::string title;
    std::string text;
};

// The "choose a file" prompt: an open or save dialog. Texts are
// Windows-1252; folders and the answer are native UTF-8 paths.
struct FileChoiceRequest {
    bool save = false;
    std::string title;             // empty: the dialog's own title
    std::string filter;            // "Texte (*.txt)|*.txt|Tous (*.*)|*.*||"
    std::string defaultExtension;  // added to a name typed without one
    std::string initialFolder;
    std::string initialFile;
    bool mustExist = false;        // open: only an existing file is accepted
    bool overwritePrompt = false;  // save: asks before replacing a file
    bool folder = false;           // a folder is chosen (from initialFolder), not a file
    std::string readOnlyBox;       // open: the text of a read-only box offered, empty: none
    bool* readOnly = nullptr;      // with the box: its state when the prompt ends
};

// A font as the font chooser shows it: face (Windows-1252), size in points,
// weight 100 to 900 and styles.
struct FontChoice {
    std::string face;
    double points = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// A message for the user's mail composer, which shows it for changes
// before it leaves. Texts Windows-1252, the attachment a path.
struct MailRequest {
    std::string recipientName;
    std::string recipientAddress;  // empty: no recipient
    std::string subject;
    std::string text;
    std::string attachment;
};

// ComposeMail's answer when the station has no mail composer.
constexpr int kMailUnavailable = -1;

class UiService {
public:
    virtual ~UiService() = default;
    // Shows the box and returns the Answer of the button pressed.
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    virtual void ShowTextWindow(const TextWindowRequest& request) = 0;
    // The chosen file's full path; nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFile(const FileChoiceRequest& request) = 0;
    // The colour chosen in the colour chooser opened on initial; colours are
    // 0x00BBGGRR as the documents store them. Nothing when cancelled.
    virtual std::optional<uint32_t> ChooseColor(uint32_t initial) = 0;
    // The font chooser opened on a font; nothing when the user cancelled.
    // Without windows nobody chooses.
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& /*initial*/) { return std::nullopt; }
    // Whether the station has a printer installed; without windows it has
    // none to choose a font from.
    virtual bool HasPrinter() { return false; }
    // Runs the dialog of that template modally on its state; the answer that
    // ended it (kCancel when there is no such dialog).
    virtual int RunDialog(int templateId, DialogState& state) = 0;
    // Opens the modeless window of that template showing the state; nullptr
    // when there is none to show.
    virtual std::unique_ptr<DialogView> OpenView(int templateId, DialogState& state) = 0;
    // Starts a program; nullptr when it cannot be started.
    virtual std::unique_ptr<Process> StartProcess(const ProcessRequest& request) = 0;
    // Lets the windows repaint for about ms milliseconds; keyboard and mouse
    // input meanwhile is dropped, not delivered later.
    virtual void WaitPump(int ms) = 0;
    // Opens a document (a path) or a link with the desktop's opener; true
    // when it was handed over.
    virtual bool OpenWithDesktop(const std::string& target) = 0;
    // Opens the mail composer with the message: 0 when it was handed over,
    // kMailUnavailable, or the composer's error code.
    virtual int ComposeMail(const MailRequest& request) = 0;
    // Shows a help page (a path); true when it was shown.
    virtual bool OpenHelp(const std::string& page) = 0;
    // The wait cursor (busy) or the normal one.
    virtual void SetBusyCursor(bool busy) = 0;
    // The number that names the program's main window to a program started
    // from it; 0 when there is none.
    virtual uint64_t MainWindowId() { return 0; }
};

// The buttons of a box, in their order.
std::vector<int> AnswersOf(Buttons buttons);

// The answer of a box closed without a choice: Cancel when the box has it,
// else No, Abort or OK.
int EscapeAnswer(Buttons buttons);

// The service in use. Without one installed, boxes go to the standard error
// output and answer their default button (programs run without a display).
UiService& Ui();
// Installs a service (not owned); nullptr returns to the default one.
void SetUi(UiService* service);
// The installed service, nullptr when the default one is in use.
UiService* InstalledUi();

// Replaces "%1" to "%9" by the arguments in one pass: an inserted argument is
// not searched again.
std::string FillArguments(const std::string& text, const std::vector<std::string>& args);

// A prompt that names no folder opens in the chooser folder (the user's
// file's folder, set by the program); a folder given as the file (ending
// in '/') is where the prompt opens, with no name filled in.
std::optional<std::string> ChooseFile(const FileChoiceRequest& request);
void SetChooserFolder(const std::string& folder);
const std::string& ChooserFolder();

std::optional<FontChoice> ChooseFont(const FontChoice& initial);

int MessageBox(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
               const std::string& caption = std::string());

// A box whose text is a table's string (its number shown when the table has
// none), with its placeholders filled.
int MessageBoxNumber(const StringTable& table, int number, const std::vector<std::string>& args = {},
                     Buttons buttons = Buttons::Ok, Icon icon = Icon::None, int defaultButton = 0);

}  // namespace platform
