#pragma once
// The payroll program's application object: start-up (language, main
// window, placement, splash, the document of the command line or the last
// one), the commands that exist without a document, and the settings it
// keeps on exit. It is the last link of the command route.
#include <QObject>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/app/MenuRules.h"
#include "duzazore/app/ui/CSplashWnd.h"
#include "duzazore/shell/CCommandTable.h"

class CDuzazoreDoc;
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
    // Opens a payroll file in a document window; null when it cannot be read.
    CDuzazoreDoc* OpenDocumentFile(const std::string& path);

    // The working folder, ending in '/': the user's, the installation's,
    // else the program folder.
    static std::string GetWorkingDir();

    CMainFrame* MainFrame() const { return m_main.get(); }
    CSplashWnd* Splash() const { return m_splash; }
    int DefaultYear() const { return m_defaultYear; }
    // Menu bar and toolbar for the active document.
    void UpdateFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct OpenDocument {
        std::unique_ptr<CDuzazoreDoc> doc;
        std::string path;
        CDuzazoreFrame* frame = nullptr;
        // The document's link of the command route.
        CCommandTable commands;
    };

    void LoadLanguage();
    void RemoveTemporaryCopy();
    void SwitchLanguage(int index);
    void RegisterCommands();
    void RegisterDocumentCommands(OpenDocument& open);
    // The route follows the active document window.
    void RouteToActive();
    MenuState CurrentMenuState() const;
    OpenDocument* Active();
    void ShowPlacement(std::string& lastFile);
    void StoreWindowSettings();
    void OnOpen();
    void OnSave(OpenDocument& open, bool askName);
    void StepSelection(CDuzazoreDoc& doc, int employeeStep, int periodStep);

    std::vector<std::unique_ptr<OpenDocument>> m_docs;
    std::unique_ptr<CMainFrame> m_main;
    QPointer<CSplashWnd> m_splash;
    int m_defaultYear = 0;
};
