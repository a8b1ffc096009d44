#pragma once
// The program's main window: the menu bar of the current language and
// document, one action per command id, the main toolbar with the
// presentation combo (1215), the status bar, and the document windows.
#include <QMainWindow>

#include <functional>
#include <map>

#include "duzazore/app/MenuRules.h"

class CDuzazoreFrame;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;

class CMainFrame : public QMainWindow {
public:
    // A command's handler and its update rules; a command without a
    // handler stays disabled.
    struct Command {
        std::function<void()> run;
        std::function<bool()> enabled;
        std::function<bool()> checked;
    };

    CMainFrame();

    void SetCommand(int id, Command command);
    QAction* Action(int id) const;
    // Runs a command when it is enabled; false otherwise.
    bool Execute(int id);
    // Enabled and checked states of every action from its update rule.
    void UpdateActions();

    // Menu 3 with an active document, menu 2 without; the state tells
    // what the rules remove.
    void RebuildMenu(const MenuState& state);
    void SetAppTitle(const QString& title);

    void AddDocumentWindow(CDuzazoreFrame* frame);
    CDuzazoreFrame* ActiveFrame() const;
    QMdiArea* MdiArea() const { return m_mdi; }
    // "Tableau général" first, then the active document's screen presentations.
    void RefillPresentations();
    QComboBox* PresentationCombo() const { return m_combo; }
    void SetStatusText(const QString& text);

    bool BubblesOn() const { return m_bubbles; }
    void SetBubbles(bool on);

    // Runs before the window closes; false keeps it open.
    std::function<bool()> onClose;
    // Called when the active document window changes.
    std::function<void()> onActivated;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMenu* BuildPopup(const MenuItem& popup);
    QAction* ActionFor(const MenuItem& item);

    QMdiArea* m_mdi;
    QComboBox* m_combo;
    QLabel* m_status;
    QLabel* m_info;
    std::map<int, QAction*> m_actions;
    std::map<int, Command> m_commands;
    bool m_bubbles = true;
};
