#pragma once
// The desktop's own programs, started without a shell: the opener of
// documents and links, and the mail composer. Used by the UI services.
#include <string>

#include "platform/UiService.h"

namespace platform {

// Hands a path or a link to xdg-open; true when it accepted it.
bool RunDesktopOpener(const std::string& target);

// Hands the message to xdg-email: its exit code (0 when handed over), or
// kMailUnavailable when the station has no xdg-email.
int RunMailComposer(const MailRequest& request);

}  // namespace platform
