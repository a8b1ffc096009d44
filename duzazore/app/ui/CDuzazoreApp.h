#pragma once
// The payroll program's application object: start-up (language, main
// window, placement, splash, the document of the command line or the last
// one), the commands that exist without a document, and the settings it
// keeps on exit. It is the last link of the command route.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "duzazore/app/MenuRules.h"
#include "duzazore/app/ui/CSplashWnd.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/shell/CCommandTable.h"
#include "duzazore/shell/CDocManagerEx.h"

class CPostalList;
class CGraList;
class CPresFrame;

namespace platform {
class NamedMutex;
class Process;
}

class CDocumentStorage;
class CDuzazoreFrame;
class CMainFrame;

class CDuzazoreApp : public QObject, public CCommandTable {
public:
    CDuzazoreApp();
    ~CDuzazoreApp() override;

    // False ends the program (a "/link" start, or no main window).
    bool InitInstance(const std::vector<std::string>& args);
    // Stores the language and the window's settings.
    void ExitInstance();
    // Opens a payroll file in a document window, or shows the window of the
    // file when it is open already; null when it cannot be read.
    CDuzazoreDoc* OpenDocumentFile(const std::string& path);
    // Every modified document asked about first (saved at once when answered
    // "Oui"), then all released; false when one refuses, every document then
    // staying open and held as before (the main window stays).
    bool CanCloseAllDocuments();
    CDocManagerEx& DocManager() { return m_docManager; }

    // The working folder, ending in '/': the user's, the installation's,
    // else the user's documents folder.
    static std::string GetWorkingDir();
    // The user's documents folder for payroll files.
    static std::string UserDocumentsFolder();
    // The help file given to the recovery and restore dialogs.
    static std::string HelpFile();
    // The help file of the help commands: the program folder's file of the
    // language's name; empty when it cannot be read.
    static std::string AppHelpFile();

    // The maker's pages (the address of a string) in the desktop's browser.
    static void OpenWebPage(unsigned stringNumber);
    // The questions page is offered in French only.
    static bool QuestionsOffered();
    // "Nouveau...": a new payroll file, named in the new-file dialog, made
    // and opened.
    void New();
    // A new file named path for the year after year, from the file open
    // (the new-year dialog asks), or from source without a question.
    void RequestNewFile(const std::string& path, int year);
    void RequestNewFileFrom(const std::string& source, const std::string& path, int year);
    // The model a new file starts from: in the maker mode the one chosen in
    // dialog 259, else the standard model; empty for none.
    static std::string GetModelFileName();

    CMainFrame* MainFrame() const { return m_main.get(); }
    CSplashWnd* Splash() const { return m_splash; }
    int DefaultYear() const { return m_defaultYear; }
    // Menu bar and toolbar for the active document.
    void UpdateFrame();
    // The main window's title and the status bar for the active document.
    void ShowTitles();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct OpenDocument {
        std::unique_ptr<CDuzazoreDoc> doc;
        std::unique_ptr<CDocumentStorage> storage;
        std::string path;
        // The file this window saved last (Save As).
        std::string savedPath;
        CDuzazoreFrame* frame = nullptr;
        // Saved or left unsaved, and released: its window closes without asking.
        bool released = false;
        // The document's link of the command route.
        CCommandTable commands;
        // Opened as the suite's example file: no new year from it.
        bool example = false;
        // Its presentation windows; the main one stays when its slot empties.
        std::vector<QPointer<CPresFrame>> presFrames;
        QPointer<CPresFrame> mainPres;
    };
    // The document's main presentation window, activated or made; with
    // newWindow and a main one, a further window.
    CPresFrame* ShowPresentationWindow(OpenDocument& open, bool newWindow);
    // The presentation list (the designer's calculation editor for its
    // calculations); true on OK.
    static bool RunPresentationList(CDuzazoreDoc& doc);

    void LoadLanguage();
    // The suite's setup fixes the language where it names one.
    void LoadSuiteLanguage();
    // The program's name in the window titles and boxes.
    static std::string AppTitle();
    // The suite mode's start-up document: the default year's file of the
    // working folder, proposed by the first open; without one a new file is
    // made at start-up.
    void FindSuiteStartupDocument();
    // Qt's own texts and the program's name in the current language.
    void ShowLanguage();
    void RemoveTemporaryCopy();
    void SwitchLanguage(int index);
    void RegisterCommands();
    // The toolbar's presentation list, dropped files, context help.
    void ConnectMainFrame();
    void RegisterDocumentCommands(OpenDocument& open);
    // The data forms and the salary of the month.
    void RegisterDataCommands(OpenDocument& open);
    // The definitions: periods, holidays, employees, company data, funds,
    // tax tables, passwords.
    void RegisterDefinitionCommands(OpenDocument& open);
    // The route follows the active document window.
    void RouteToActive();
    MenuState CurrentMenuState() const;
    OpenDocument* Active();
    void ShowPlacement(std::string& lastFile);
    void StoreWindowSettings();
    // The document manager's File New: a new document made by its dialogs
    // and the requests pending, then opened in its window; null when
    // cancelled or not made.
    CDuzazoreDoc* FileNew();
    // Shows the dialog the new document asks for.
    bool AskNewFile(CDuzazoreDoc::NewFileDialog dialog, CDuzazoreDoc::NewFileAnswers& answers);
    void OnOpen();
    // The suite's open dialog: an existing year, the example or a new year.
    void OnSuiteOpen();
    void OnOpenRecent(int index);
    void OnOpenSos();
    void OnWorkingFolder();
    // Restores a payroll file from a backup into the working folder and
    // opens it.
    void OnFileRestore();
    void OnSave(OpenDocument& open);
    void OnSaveAs(OpenDocument& open, const std::string& proposed);
    // Restores a backup over the document's file and opens it.
    void OnRestore(OpenDocument& open);
    // Once a second: each document's working save when it is due.
    void OnAutosaveTimer();
    // "Assistance par Internet...": starts the program and watches it until
    // it has started, so that a start that failed is reported.
    void OnInternetAssistance();
    // Saves when asked to and releases the file; false keeps it open.
    bool CloseDocument(OpenDocument& open);
    // The document's presentation windows, gone.
    void DeletePresentationWindows(OpenDocument& open);
    // Releases the file (after its save question); false keeps it open.
    bool ReleaseDocument(OpenDocument& open);
    OpenDocument* FindOpen(const std::string& path);
    CDuzazoreDoc* OpenNew(const std::string& path);
    void StepSelection(CDuzazoreDoc& doc, int employeeStep, int periodStep);
    // The maker's notes on the document (Ctrl+Alt+Y), which end in the
    // maker mode or the user's.
    void OnSupportMessages(OpenDocument& open);
    // "Propriétés...": dialog 187 on the document's file.
    static void OnFileProperties(OpenDocument& open);
    // "Messages...": the news of the model's updates in the language shown.
    static void ShowUpdateMessages(const CDuzazoreDoc& doc);
    // "Nouve&lle année...": the next year's file from this one.
    void OnNewYear(OpenDocument& open);
    // The suite's file of the year after the document's, in the working folder.
    static std::string SuiteNextYearPath(const CDuzazoreDoc& doc);

    std::vector<std::unique_ptr<OpenDocument>> m_docs;
    CDocManagerEx m_docManager;
    // The automatic backup the recovery choice asked to restore.
    std::optional<std::string> m_restorePending;
    // The open prompt's read-only box was ticked.
    bool m_openReadOnly = false;
    std::unique_ptr<CMainFrame> m_main;
    QPointer<CSplashWnd> m_splash;
    int m_defaultYear = 0;
    QTimer* m_autosave = nullptr;
    std::unique_ptr<platform::Process> m_assistance;
    QTimer* m_assistanceWatch = nullptr;
    // The designer's clipboard, shared by every document and window.
    std::unique_ptr<CGraList> m_presClipboard;
    // Presentation windows still to open maximised (see OpensMaximised).
    int m_childMaximize = 0;
    // The postal codes of the address fields, read at the first lookup.
    std::unique_ptr<CPostalList> m_postal;
    // Held while the program runs: the installer waits for it.
    std::unique_ptr<platform::NamedMutex> m_running;
    // The suite mode: the document the first open proposes; a new file is
    // made at start-up when there is none.
    std::string m_startupDocument;
    bool m_newAtStart = false;
    bool m_languageFixed = false;
};
