#pragma once
// Context help (Shift+F1): the pointer becomes a question mark until the
// next click, which asks for the help of what it lands on, or Escape. A click
// on a menu bar title opens its menu, whose entries are then asked for.
#include <QObject>

#include <functional>

class CContextHelpMode : public QObject {
public:
    void Begin();
    // The command of a button that is not its action's own button.
    static void SetCommand(QWidget* button, int command);
    bool Active() const { return m_active; }

    // The help asked for: a command id (a toolbar button, a menu entry), or
    // 0 and the widget clicked.
    std::function<void(int command, QWidget* clicked)> onHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void End();

    bool m_active = false;
};
