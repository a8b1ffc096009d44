#include "kestrom/Hyperlink.h"

#include "kestrom/CKestromApp.h"
#include "kestrom/ShellExecute.h"
#include "platform/OpenableLink.h"
#include "platform/UiService.h"

namespace {

constexpr int kOpened = 33;
constexpr int kAccessDenied = 5;
constexpr int kNoAssociation = 31;

const char* Reason(int result)
{
    switch (result) {
    case 0:
        return "The operating system is out\nof memory or resources.";
    case 2:
        return "The specified file was not found.";
    case 3:
        return "The specified path was not found.";
    case 5:
        return "The operating system denied\naccess to the specified file.";
    case 8:
        return "There was not enough memory to complete the operation.";
    case 11:
        return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26:
        return "A sharing violation occurred. ";
    case 27:
        return "The filename association is\nincomplete or invalid.";
    case 28:
        return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29:
        return "The DDE transaction failed.";
    case 30:
        return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31:
        return "There is no application associated\nwith the given filename extension.";
    case 32:
        return "The specified dynamic-link library was not found.";
    }
    return nullptr;
}

}  // namespace

int OpenHyperlink(const std::string& address)
{
    if (!platform::IsOpenableLink(address))
        return kAccessDenied;
    SetBusyCursor(1);
    const bool opened = platform::Ui().OpenWithDesktop(address);
    SetBusyCursor(0);
    return opened ? kOpened : kNoAssociation;
}

std::string HyperlinkErrorText(int result)
{
    const char* reason = Reason(result);
    return std::string("Unable to open hyperlink:\n\n") +
           (reason ? reason : "Unknown Error (" + std::to_string(result) + ") occurred.");
}
