#pragma once
// The program's UI service: Qt message boxes, text windows, the dialogs and
// progress windows that the window libraries register by template number,
// and the desktop's opener, mail composer and help. Calls made on another
// thread (the log writer) are carried out on the GUI thread.
#include <QDialog>

#include <functional>
#include <map>

#include "platform/UiService.h"
#include "platformui/WindowHelp.h"

class QWidget;

namespace platformui {

class QtUi : public platform::UiService {
public:
    // Builds the dialog of a template on its state, not shown; nullptr when
    // the state is not of the dialog's kind. The dialog ends with accept()
    // (OK), reject() (Cancel) or done() with the answer.
    using DialogFactory =
        std::function<std::unique_ptr<QDialog>(platform::DialogState& state, QWidget* parent)>;
    using ViewFactory = std::function<std::unique_ptr<platform::DialogView>(platform::DialogState& state)>;

    // Shows the page of a template's window; false when it has none.
    using HelpSource = std::function<bool(int templateId)>;

    QtUi();
    ~QtUi() override;

    void RegisterDialog(int templateId, DialogFactory factory);
    void RegisterView(int templateId, ViewFactory factory);
    // F1 in the windows registered from now on (that give no help of their
    // own) asks this source for their template's page.
    void UseHelpSource(HelpSource source) { m_helpSource = std::move(source); }
    // Registers the Dialog, built on its State, for State::kTemplate.
    template <class State, class Dialog> void RegisterModal()
    {
        RegisterDialog(State::kTemplate,
                       [](platform::DialogState& s, QWidget* parent) -> std::unique_ptr<QDialog> {
                           auto* state = dynamic_cast<State*>(&s);
                           if (!state)
                               return nullptr;
                           return std::make_unique<Dialog>(*state, parent);
                       });
    }
    // The dialog RunDialog would show, built but not shown (nullptr when
    // there is none), for a look at it without a modal run.
    std::unique_ptr<QDialog> MakeDialog(int templateId, platform::DialogState& state, QWidget* parent) const;
    bool HasDialog(int templateId) const { return m_dialogs.count(templateId) != 0; }
    bool HasView(int templateId) const { return m_views.count(templateId) != 0; }

    int ShowMessageBox(const platform::MessageBoxRequest& request) override;
    void ShowTextWindow(const platform::TextWindowRequest& request) override;
    std::optional<std::string> ChooseFile(const platform::FileChoiceRequest& request) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice& initial) override;
    bool HasPrinter() override;
    int RunDialog(int templateId, platform::DialogState& state) override;
    std::unique_ptr<platform::DialogView> OpenView(int templateId, platform::DialogState& state) override;
    std::unique_ptr<platform::Process> StartProcess(const platform::ProcessRequest& request) override;
    void WaitPump(int ms) override;
    bool OpenWithDesktop(const std::string& target) override;
    int ComposeMail(const platform::MailRequest& request) override;
    bool OpenHelp(const std::string& page) override;
    void SetBusyCursor(bool busy) override;
    // The top-level window of the active window (the main window).
    uint64_t MainWindowId() override;

private:
    // A dialog and a view may share a template number: each has its help.
    static void GiveHelp(QWidget* window, int templateId, const std::map<int, HelpSource>& help);

    HelpKeys m_helpKeys;
    HelpSource m_helpSource;
    std::map<int, HelpSource> m_dialogHelp;
    std::map<int, HelpSource> m_viewHelp;
    std::map<int, DialogFactory> m_dialogs;
    std::map<int, ViewFactory> m_views;
    bool m_busy = false;
};

}  // namespace platformui
