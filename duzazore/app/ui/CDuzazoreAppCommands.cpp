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
    auto hasDocument = [this] { return Active() != nullptr; };
    Set(kFileOpen, {[this] { OnOpen(); }, nullptr, nullptr});
    Set(kAppExit, {[this] { m_main->close(); }, nullptr, nullptr});
    Set(kAppAbout,
        {[] { platform::MessageBox(LangString(kStrTitle) + "\n" + LangString(kStrVersion) + " 7.1.069"); },
         nullptr, nullptr});
    Set(kBubbles, {[this] { m_main->SetBubbles(!m_main->BubblesOn()); }, nullptr,
                   [this] { return m_main->BubblesOn(); }});
    Set(kFrench, {[this] { SwitchLanguage(0); }, nullptr, [] { return LangGetCurrent() == 0; }});
    Set(kGerman, {[this] { SwitchLanguage(1); }, [] { return LangIsLoaded(1); },
                  [] { return LangGetCurrent() == 1; }});
    Set(kGeneralTable, {[this] {
                            if (QMdiSubWindow* window = m_main->MdiArea()->activeSubWindow())
                                window->showMaximized();
                            m_main->PresentationCombo()->setCurrentIndex(0);
                        },
                        hasDocument, nullptr});
}

void CDuzazoreApp::RegisterDocumentCommands(OpenDocument& open)
{
    CDuzazoreDoc& doc = *open.doc;
    CCommandTable& commands = open.commands;
    commands.Set(kFileClose, {[&open] { open.frame->parentWidget()->close(); }, nullptr, nullptr});
    commands.Set(kFileSave,
                 {[this, &open] { OnSave(open, false); },
                  [&doc] { return doc.IsWritable() && (doc.IsModified() || doc.GetAlwaysSave()); }, nullptr});
    commands.Set(kFileSaveAs, {[this, &open] { OnSave(open, true); }, nullptr, nullptr});
    commands.Set(kNextEmployee, {[this, &doc] { StepSelection(doc, 1, 0); }, nullptr, nullptr});
    commands.Set(kPreviousEmployee, {[this, &doc] { StepSelection(doc, -1, 0); }, nullptr, nullptr});
    commands.Set(kNextPeriod, {[this, &doc] { StepSelection(doc, 0, 1); }, nullptr, nullptr});
    commands.Set(kPreviousPeriod, {[this, &doc] { StepSelection(doc, 0, -1); }, nullptr, nullptr});
}

void CDuzazoreApp::StepSelection(CDuzazoreDoc& doc, int employeeStep, int periodStep)
{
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

void CDuzazoreApp::OnSave(OpenDocument& document, bool askName)
{
    OpenDocument* open = &document;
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
