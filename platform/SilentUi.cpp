#include "platform/SilentUi.h"

#include "platform/DialogView.h"
#include "platform/Process.h"

namespace platform {

int SilentUi::ShowMessageBox(const MessageBoxRequest& request)
{
    ++boxes;
    return EscapeAnswer(request.buttons);
}

void SilentUi::ShowTextWindow(const TextWindowRequest&)
{
}

std::optional<std::string> SilentUi::ChooseFile(const FileChoiceRequest&)
{
    return std::nullopt;
}

std::optional<uint32_t> SilentUi::ChooseColor(uint32_t)
{
    return std::nullopt;
}

int SilentUi::RunDialog(int, DialogState&)
{
    return kCancel;
}

std::unique_ptr<DialogView> SilentUi::OpenView(int, DialogState&)
{
    return nullptr;
}

std::unique_ptr<Process> SilentUi::StartProcess(const ProcessRequest&)
{
    return nullptr;
}

void SilentUi::WaitPump(int)
{
}

bool SilentUi::OpenWithDesktop(const std::string&)
{
    return false;
}

int SilentUi::ComposeMail(const MailRequest&)
{
    return kMailUnavailable;
}

bool SilentUi::OpenHelp(const std::string&)
{
    return false;
}

void SilentUi::SetBusyCursor(bool)
{
}

}  // namespace platform
