#pragma once
// F1 and Shift+F1 in every window of the program. A window, or one page of
// it, says what its help is with SetWindowHelp; F1 asks the help nearest to
// the widget with the focus (the shown page of a tab widget before the tab
// widget), up to its window. Shift+F1 turns the pointer into a question mark:
// the next click asks the help of what it lands on (a toolbar button or a
// menu entry: its command's; a control: its window's).
#include <functional>

class QWidget;

namespace platformui {

void SetWindowHelp(QWidget* widget, std::function<void()> help);
bool HasWindowHelp(const QWidget* widget);
// Asks the help nearest to the widget; false when there is none.
bool AskWindowHelp(QWidget* widget);
// The page of a command (a toolbar button's or menu entry's id).
void SetCommandHelp(std::function<void(int command)> help);
// A button that runs a command without being its action's own button (a
// palette's, which checks one tool at a time) names the command, so that
// Shift+F1 on it asks the command's page.
void SetButtonCommand(QWidget* button, int command);
// Begins the Shift+F1 mode, as the key does.
void BeginContextHelp();

// While one lives, F1 and Shift+F1 work in every window of the application.
class HelpKeys {
public:
    HelpKeys();
    ~HelpKeys();
    HelpKeys(const HelpKeys&) = delete;
    HelpKeys& operator=(const HelpKeys&) = delete;
};

}  // namespace platformui
