#pragma once
// The program's main window: the menu bar of the current language and
// document, one action per command id routed through the active view, its
// frame, its document and the application, the main toolbar with its
// buttons and the presentation combo (1215), the status bar with the caps
// and num lock panes, the Window menu of the document windows, and the
// document windows; files dropped on it are handed on to open.
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <vector>

#include "duzazore/app/MenuRules.h"
#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/shell/CCommandRouter.h"

class CCommandManager;
class CFieldToolBar;
class CMyToolBar;
class CDuzazoreFrame;
class CPresFrame;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
public:
    CMainFrame();
    ~CMainFrame() override;

    // The route's links; the application sets them as windows activate.
    CCommandRouter& Router() { return m_router; }
    QAction* Action(int id) const;
    // A command reached by its key only, whatever the menu holds.
    void AddKeyCommand(int id, const QKeySequence& key);
    // Runs a command when its route enables it; false otherwise.
    bool Execute(int id);
    // Enabled, checked and text of every action from the route.
    void UpdateActions();

    // Menu 3 with an active document, menu 2 without; the state tells
    // what the rules remove.
    void RebuildMenu(const MenuState& state);
    void SetAppTitle(const QString& title);
    // The title: the window in front's title (document, "*" when modified,
    // window name and mode), " - " and the program's name; the name alone
    // without a window. It follows the windows by itself.
    void ShowTitle();

    void AddDocumentWindow(CDuzazoreFrame* frame);
    // The active document's table window; for a presentation window the
    // table window of its document.
    CDuzazoreFrame* ActiveFrame() const;
    // A presentation window, maximised or not, made the active one.
    void AddPresentationWindow(CPresFrame* frame, bool maximised);
    // The active presentation window, null when another window is active.
    CPresFrame* ActivePresFrame() const;
    QMdiArea* MdiArea() const { return m_mdi; }
    // "Tableau général" first, then the active document's screen presentations;
    // the window in front is selected.
    void RefillPresentations();
    QComboBox* PresentationCombo() const { return m_combo; }
    void SetStatusText(const QString& text);
    // Status pane 1: the designer's coordinates.
    void SetStatusInfo(const QString& text);
    // The presentation list of the toolbar shows the slot (when it lists it).
    void SelectPresentation(int slot);
    // The drawing mode hides the main toolbar (on = false) and gives it back;
    // the clerk's choice stands above both.
    void ShowMainToolBar(bool on);
    // The clerk's choice (the view menu's entry, kept in the profile).
    void SetMainToolBarWanted(bool wanted);
    bool MainToolBarWanted() const { return m_mainBarWanted; }
    // The presentation buttons (list and drawing) are there only for a
    // document in the complete mode.
    void UpdateMainToolBar(bool presentationButtons);
    // Brings the active document's table window to the front and selects
    // "Tableau général" in the presentation list.
    void ShowGeneralTable();
    // The caps and num lock panes follow the keyboard.
    void UpdateLockPanes();

    // The designer's palettes, floating and hidden until a presentation is
    // designed; showing one keeps the active window active.
    void ShowObjectPalette();
    void HideObjectPalette();
    void ShowAlignPalette();
    void HideAlignPalette();
    CMyToolBar* ObjectPalette() const { return m_objectPalette; }
    CMyToolBar* AlignPalette() const { return m_alignPalette; }
    // Checks the object palette's button of the tool (none when the tool is
    // not on it); the checked tool, negative when none.
    void SelectPaletteTool(int tool);
    int GetPaletteTool() const;

    // The designer's bar, hidden until a presentation is designed. Showing
    // it keeps its tool, or takes the selection tool when the palette has it.
    void ShowDesignBar();
    void HideDesignBar();
    // The bar's tool and field, with the active document's fields and the
    // language of its current presentation (the program's without one).
    void SetDesignBarMode(int kind, rub::FieldId field);
    CFieldToolBar* DesignBar() const { return m_designBar; }

    bool BubblesOn() const { return m_bubbles; }
    void SetBubbles(bool on);

    // Runs before the window closes; false keeps it open.
    std::function<bool()> onClose;
    // Called when the active document window changes.
    std::function<void()> onActivated;
    // A presentation chosen in the toolbar's list: its slot, -1 for the
    // general table.
    std::function<void(int slot)> onPresentationChosen;
    // Files dropped on the window, as local paths.
    std::function<void(const std::vector<std::string>& paths)> onFilesDropped;
    // Called after every command.
    void SetAfterCommand(std::function<void()> after);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QMenu* BuildPopup(const MenuItem& popup, QWidget* parent);
    // The menu bar's menus retired, the bar emptied for the next ones.
    void DropMenus();
    // The retired menus freed once no command and no loop of its own runs.
    void FreeRetiredMenus();
    void BuildMainBar();
    // The open windows at the end of the Window menu, the active one checked.
    void ListWindows(QMenu* menu);
    CMyToolBar* MakePalette(unsigned title, const std::vector<int>& ids, const QPoint& at);
    void RetitleBars();
    QAction* ActionFor(const MenuItem& item);

    CCommandRouter m_router;
    CCommandManager* m_commands;
    std::vector<QAction*> m_keyCommands;
    QMdiArea* m_mdi;
    CMyToolBar* m_objectPalette = nullptr;
    CMyToolBar* m_alignPalette = nullptr;
    CFieldToolBar* m_designBar = nullptr;
    QComboBox* m_combo;
    QToolBar* m_mainBar = nullptr;
    bool m_mainBarWanted = true;
    bool m_mainBarAllowed = true;
    QLabel* m_status;
    QLabel* m_info;
    QLabel* m_capsLock;
    QLabel* m_numLock;
    // The window entries the Window menu shows below its commands.
    std::vector<QAction*> m_windowEntries;
    std::vector<QPointer<QMenu>> m_retiredMenus;
    // The outermost event loop a command retired a menu in.
    int m_retiredLevel = 0;
    bool m_bubbles = true;
    QString m_appTitle;
    QString m_title;
};
