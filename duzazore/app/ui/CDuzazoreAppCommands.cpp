// The commands of the application and of the active document that work
// today; every other command of the menus stays disabled.
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

enum : int {
    kFileOpen = 57601,
    kFileClose = 57602,
    kFileSave = 57603,
    kFileSaveAs = 57604,
    kAppExit = 57665,
    kAppAbout = 57664,
    kBubbles = 32781,
    kGeneralTable = 32797,
    kFrench = 32975,
    kGerman = 32974,
    kNextEmployee = 32815,
    kPreviousEmployee = 32814,
    kNextPeriod = 32812,
    kPreviousPeriod = 32813,
};

constexpr unsigned kStrTitle = 10;
constexpr unsigned kStrVersion = 40005;
constexpr const char* kFileFilter = "Tobrin Ziziduza6 (*.sal6)|*.sal6|Tobrin Ziziduza (*.sal)|*.sal||";

}  // namespace

void CDuzazoreApp::RegisterCommands()
{
    CMainFrame& main = *m_main;
    main.SetCommand(kFileOpen, {[this] { OnOpen(); }, nullptr, nullptr});
    main.SetCommand(kAppExit, {[this] { m_main->close(); }, nullptr, nullptr});
    main.SetCommand(
        kAppAbout,
        {[] { platform::MessageBox(LangString(kStrTitle) + "\n" + LangString(kStrVersion) + " 7.1.069"); },
         nullptr, nullptr});
    main.SetCommand(kBubbles, {[this] { m_main->SetBubbles(!m_main->BubblesOn()); }, nullptr,
                               [this] { return m_main->BubblesOn(); }});
    main.SetCommand(kFrench, {[this] { SwitchLanguage(0); }, nullptr, [] { return LangGetCurrent() == 0; }});
    main.SetCommand(kGerman, {[this] { SwitchLanguage(1); }, [] { return LangIsLoaded(1); },
                              [] { return LangGetCurrent() == 1; }});
}

void CDuzazoreApp::RegisterDocumentCommands()
{
    CMainFrame& main = *m_main;
    auto hasDocument = [this] { return Active() != nullptr; };
    main.SetCommand(kFileClose, {[this] {
                                     if (QMdiSubWindow* window = m_main->MdiArea()->activeSubWindow())
                                         window->close();
                                 },
                                 hasDocument, nullptr});
    main.SetCommand(kFileSave, {[this] { OnSave(false); },
                                [this] {
                                    OpenDocument* open = Active();
                                    return open && !open->doc->IsReadOnly() &&
                                           open->doc->AreChangesAllowed() && open->doc->IsModified();
                                },
                                nullptr});
    main.SetCommand(kFileSaveAs, {[this] { OnSave(true); }, hasDocument, nullptr});
    main.SetCommand(kGeneralTable, {[this] {
                                        if (QMdiSubWindow* window = m_main->MdiArea()->activeSubWindow())
                                            window->showMaximized();
                                        m_main->PresentationCombo()->setCurrentIndex(0);
                                    },
                                    hasDocument, nullptr});
    main.SetCommand(kNextEmployee, {[this] { StepSelection(1, 0); }, hasDocument, nullptr});
    main.SetCommand(kPreviousEmployee, {[this] { StepSelection(-1, 0); }, hasDocument, nullptr});
    main.SetCommand(kNextPeriod, {[this] { StepSelection(0, 1); }, hasDocument, nullptr});
    main.SetCommand(kPreviousPeriod, {[this] { StepSelection(0, -1); }, hasDocument, nullptr});
}

void CDuzazoreApp::StepSelection(int employeeStep, int periodStep)
{
    OpenDocument* open = Active();
    if (open == nullptr)
        return;
    CDuzazoreDoc& doc = *open->doc;
    const int employee = doc.GetCurrentEmployee() + employeeStep;
    const int period = doc.GetCurrentPeriod() + periodStep;
    // Nothing happens at the ends.
    if (employee < 0 || employee >= doc.GetEmployeeCount() || period < 0 || period >= doc.GetPeriodCount())
        return;
    doc.SelectEmployeePeriod(employee, period);
}

void CDuzazoreApp::OnOpen()
{
    platform::FileChoiceRequest request;
    request.filter = kFileFilter;
    request.defaultExtension = "sal6";
    request.mustExist = true;
    request.initialFolder = GetWorkingDir();
    if (const auto path = platform::ChooseFile(request))
        OpenDocumentFile(*path);
}

void CDuzazoreApp::OnSave(bool askName)
{
    OpenDocument* open = Active();
    if (open == nullptr)
        return;
    std::string path = open->path;
    if (askName) {
        platform::FileChoiceRequest request;
        request.save = true;
        request.filter = kFileFilter;
        request.defaultExtension = "sal6";
        request.initialFile = path;
        request.overwritePrompt = true;
        const auto chosen = platform::ChooseFile(request);
        if (!chosen)
            return;
        path = *chosen;
    }
    if (!open->doc->SaveFile(path))
        return;
    open->path = path;
    open->doc->SetPathName(path);
    open->doc->SetModifiedFlag(0);
}
