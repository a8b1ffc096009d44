#include "platform/DesktopTools.h"

#include "platform/Cp1252.h"

namespace platform {

bool RunDesktopOpener(const std::string& target)
{
    std::unique_ptr<Process> opener = Process::Start({{"xdg-open", target}, "", 0});
    return opener && opener->Wait() == 0;
}

int RunMailComposer(const MailRequest& request)
{
    std::vector<std::string> argv{"xdg-email", "--utf8",
                                  "--subject", Cp1252ToUtf8(request.subject),
                                  "--body",    Cp1252ToUtf8(request.text)};
    if (!request.attachment.empty()) {
        argv.push_back("--attach");
        argv.push_back(request.attachment);
    }
    // An address is never taken for one of xdg-email's options.
    if (!request.recipientAddress.empty() && request.recipientAddress[0] != '-')
        argv.push_back(Cp1252ToUtf8(request.recipientAddress));
    std::unique_ptr<Process> composer = Process::Start({argv, "", 0});
    return composer ? composer->Wait() : kMailUnavailable;
}

}  // namespace platform
