#pragma once
// Help of the library's dialogs: the context 0x20000 + a dialog's number
// names a topic, shown as the page help/<topic>.htm beside the help file.
#include <string>

namespace dalvo {

// The library's dialogs are also asked of the UI service under these
// numbers, a range no template of a calling program reaches.
constexpr unsigned kDialogHelp = 0x20000;

// The topic of a context; empty when the library has none.
std::string HelpTopic(unsigned context);

// Shows the page of the context (the book's contents for a context without
// topic) through the UI service; message 61703 naming the page when it is
// missing or cannot be shown. True when shown.
bool ShowHelp(unsigned context);

}  // namespace dalvo
