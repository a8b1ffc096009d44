#pragma once
// The program's UI service: Qt message boxes, text windows, the dialogs and
// progress windows that the window libraries register by template number,
// and the desktop's opener, mail composer and help. Calls made on another
// thread (the log writer) are carried out on the GUI thread.
#include <QDialog>

#include <functional>
#include <map>

#include "platform/UiService.h"

class QWidget;

namespace platformui {

class QtUi : public platform::UiService {
public:
    // Shows the dialog of a template on its state modally and answers how it ended.
    using DialogFactory = std::function<int(platform::DialogState& state, QWidget* parent)>;
    using ViewFactory = std::function<std::unique_ptr<platform::DialogView>(platform::DialogState& state)>;

    QtUi();
    ~QtUi() override;

    void RegisterDialog(int templateId, DialogFactory factory);
    void RegisterView(int templateId, ViewFactory factory);
    // Registers the modal Dialog, built on its State, for State::kTemplate.
    template <class State, class Dialog> void RegisterModal()
    {
        RegisterDialog(State::kTemplate, [](platform::DialogState& s, QWidget* parent) {
            auto* state = dynamic_cast<State*>(&s);
            if (!state)
                return int(platform::kCancel);
            Dialog dialog(*state, parent);
            return dialog.exec() == QDialog::Accepted ? int(platform::kOk) : int(platform::kCancel);
        });
    }

    int ShowMessageBox(const platform::MessageBoxRequest& request) override;
    void ShowTextWindow(const platform::TextWindowRequest& request) override;
    std::optional<std::string> ChooseFile(const platform::FileChoiceRequest& request) override;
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
    std::map<int, DialogFactory> m_dialogs;
    std::map<int, ViewFactory> m_views;
    bool m_busy = false;
};

}  // namespace platformui
