#include "kestrom/SendMail.h"

#include <string>

#include "kestrom/CKestromApp.h"
#include "platform/UiService.h"

namespace {

constexpr int kFirstCorrespondent = 1001;
constexpr int kSendFailed = 40131;
constexpr int kNoMail = 40132;

// Message 40131 carries the error code in place of its "%d".
void ReportFailure(int code)
{
    std::string text = KestromString(kSendFailed);
    const size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(code));
    platform::MessageBoxRequest request;
    request.text = text;
    request.icon = platform::Icon::Error;
    request.stringNumber = kSendFailed;
    platform::Ui().ShowMessageBox(request);
}

}  // namespace

void SendMapiMail(const char* attachment, int correspondent, const char* text, const char* subject,
                  const char* address)
{
    SetBusyCursor(1);
    const std::string recipient =
        correspondent >= 0 ? KestromString(kFirstCorrespondent + correspondent) : (address ? address : "");
    platform::MailRequest request;
    const size_t bar = recipient.find('|');
    request.recipientName = recipient.substr(0, bar);
    if (bar != std::string::npos)
        request.recipientAddress = recipient.substr(bar + 1);
    if (request.recipientAddress.empty())
        request.recipientName.clear();
    request.subject = subject ? subject : "";
    request.text = text ? text : "";
    request.attachment = attachment ? attachment : "";
    const int result = platform::Ui().ComposeMail(request);
    SetBusyCursor(0);
    if (result == platform::kMailUnavailable)
        KestromMessage(kNoMail, {}, platform::Buttons::Ok, platform::Icon::Error);
    else if (result != 0)
        ReportFailure(result);
}
