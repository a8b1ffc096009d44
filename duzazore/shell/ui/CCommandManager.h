#pragma once
// The program's commands as Qt actions: one QAction per command id (its
// objectName the id), run through the command route; each action's enabled
// state, check mark and text are asked of the route before a menu holding it
// opens and after every command.
#include <QObject>

#include <functional>
#include <map>
#include <string>

class CCommandRouter;
class QAction;
class QMenu;

class CCommandManager : public QObject {
public:
    explicit CCommandManager(CCommandRouter& router, QObject* parent = nullptr);

    // The action of the command, made on first use with this text (Windows-1252,
    // '&' marks the access key, a tab the shortcut shown).
    QAction* Action(int id, const std::string& text = std::string());
    QAction* Find(int id) const;
    // A new menu text (the language changed); no tab, no shortcut.
    static void SetText(QAction* action, const std::string& text);
    // The menu's actions are brought up to date whenever it opens.
    void Watch(QMenu* menu);
    // Runs the command as its action does; false when nobody handles it.
    bool Run(int id);
    // True while a command runs (a message box of its own included).
    bool Running() const { return m_running > 0; }
    void UpdateAction(QAction* action);
    void UpdateAll();

    // Runs after every command (window titles follow the modified marks).
    std::function<void()> afterCommand;

private:
    CCommandRouter& m_router;
    std::map<int, QAction*> m_actions;
    int m_running = 0;
};
