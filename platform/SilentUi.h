#pragma once
// A UI service for programs and fuzz targets that run without anyone to ask:
// every box answers as a user who closes it, every dialog is cancelled,
// nothing is started or opened. The boxes are counted.
#include "platform/UiService.h"

namespace platform {

class SilentUi : public UiService {
public:
    int boxes = 0;

    int ShowMessageBox(const MessageBoxRequest& request) override;
    void ShowTextWindow(const TextWindowRequest& request) override;
    std::optional<std::string> ChooseFile(const FileChoiceRequest& request) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    int RunDialog(int templateId, DialogState& state) override;
    std::unique_ptr<DialogView> OpenView(int templateId, DialogState& state) override;
    std::unique_ptr<Process> StartProcess(const ProcessRequest& request) override;
    void WaitPump(int ms) override;
    bool OpenWithDesktop(const std::string& target) override;
    int ComposeMail(const MailRequest& request) override;
    bool OpenHelp(const std::string& page) override;
    void SetBusyCursor(bool busy) override;
};

}  // namespace platform
