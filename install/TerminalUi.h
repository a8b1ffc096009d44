#pragma once
// Boxes asked on a terminal, for a run without a display: the text, then
// the answers in the installation's language, read from a line typed. A box
// of one button only shows its text. Everything else goes to the service
// that was in use before.
#include <cstdio>
#include <string>

#include "platform/UiService.h"

class TerminalUi : public platform::UiService {
public:
    // language 'D' answers in German, any other letter in French.
    TerminalUi(char language, FILE* in, FILE* out);

    int ShowMessageBox(const platform::MessageBoxRequest& request) override;
    void ShowTextWindow(const platform::TextWindowRequest& request) override;
    std::optional<std::string> ChooseFile(const platform::FileChoiceRequest& request) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    int RunDialog(int templateId, platform::DialogState& state) override;
    std::unique_ptr<platform::DialogView> OpenView(int templateId, platform::DialogState& state) override;
    std::unique_ptr<platform::Process> StartProcess(const platform::ProcessRequest& request) override;
    void WaitPump(int ms) override;
    bool OpenWithDesktop(const std::string& target) override;
    int ComposeMail(const platform::MailRequest& request) override;
    bool OpenHelp(const std::string& page) override;
    void SetBusyCursor(bool busy) override;

private:
    std::string Word(int answer) const;

    char m_language;
    FILE* m_in;
    FILE* m_out;
    platform::UiService& m_before;
};
