#pragma once
// Context help (Shift+F1): the pointer becomes a question mark until the
// next click, which asks for the help of what it lands on (a toolbar button
// or menu entry: its command; anything else: the window's), or Escape.
#include <QObject>

#include <functional>

class CContextHelpMode : public QObject {
public:
    void Begin();
    bool Active() const { return m_active; }

    // The help asked for: a command id, 0 for the window's.
    std::function<void(int command)> onHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void End();

    bool m_active = false;
};
