// The commands of the application and of the active document that work
// today; every other command of the menus stays disabled.
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <utility>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CEmplView.h"
#include "duzazore/app/ui/CEmployesView.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CPresFrame.h"
#include "duzazore/app/CPresDesigner.h"
#include "duzazore/app/PresWindowRules.h"
#include "duzazore/app/CAboutState.h"
#include "duzazore/app/CDossierTravailState.h"
#include "duzazore/app/CFilePropState.h"
#include "duzazore/app/CInternetAssistance.h"
#include "duzazore/app/CModelChoiceState.h"
#include "duzazore/app/CNewYearState.h"
#include "duzazore/app/CNewDuzazoreState.h"
#include "duzazore/app/CQuillfenBinding.h"
#include "duzazore/app/CSosOpenMruState.h"
#include "duzazore/app/CSupportMsgState.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CNotesState.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/document/CChoixPresentationState.h"
#include "duzazore/document/CDefinitionCommands.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/exchange/CAvsExportState.h"
#include "duzazore/exchange/CExportChoiceState.h"
#include "duzazore/exchange/CImportDefinitionState.h"
#include "duzazore/exchange/NewAvsNumbers.h"
#include "duzazore/exchange/PaymentCommand.h"
#include "duzazore/exchange/PresentationFile.h"
#include "duzazore/exchange/PostingCommands.h"
#include "duzazore/exchange/SalaryImport.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CEmployesView.h"
#include "duzazore/app/ui/CGeneralTableModel.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CTransferBridge.h"
#include "duzazore/app/ui/CPresView.h"
#include "duzazore/document/ui/CPrintRunner.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CChoixRubriqueState.h"
#include "duzazore/entry/CEspionState.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDefinitionsRubriquesState.h"
#include "duzazore/entry/CPostalList.h"
#include "kestrom/CBackupRestore.h"
#include "platform/Cp1252.h"
#include "platform/OpenableLink.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"
#include "platformui/WindowHelp.h"

namespace {

// The Set calls and kKeyCommands share these numbers, so a menu entry, its key and its handler
// meet by value alone. Classes such as CDataFormCommands and CDefinitionCommands bring their own
// numbers into the same tables; a new one here must differ from theirs.
enum : int {
    kFileNew = 57600,
    kFileOpen = 57601,
    kFileOpenSos = 32982,
    kWorkingFolder = 32836,
    kHelpNews = 32824,
    kHelpUsing = 32865,
    kHelp = 57670,
    kHelpIndex = 57666,
    kHelpFinder = 57671,
    kFileClose = 57602,
    kFileSave = 57603,
    kFileSaveAs = 57604,
    kFileBackup = 32885,
    kFileRestore = 32886,
    kAppRestore = 32889,
    kAppExit = 57665,
    kAppAbout = 57664,
    kPrinterSetup = 57606,
    kInternetAssistance = 32856,
    kWebSite = 32862,
    kQuestions = 32863,
    kBubbles = 32781,
    kGeneralTable = 32797,
    kFrench = 32975,
    kGerman = 32974,
    kNextEmployee = 32815,
    kPreviousEmployee = 32814,
    kNextPeriod = 32812,
    kPreviousPeriod = 32813,
    kCalculationTest = 32821,
    kEspion = 32866,
    kSupportMessages = 32853,
    kDatabaseCheck = 32859,
    kNewYear = 32829,
    kUpdateMessages = 32864,
    kTransferContracts = 33025,
    kTransferSettings = 33021,
    kTransferJournal = 33022,
    kCascade = 57650,
    kTile = 57651,
    kContextHelp = 57669,
    kFileProperties = 32833,
    kToggleMode = 32855,
    kNewWindow = 32816,
    kFinishDrawing = 802,
    kToolBar = 59392,
};

// Commands reached by their keys only.
const std::pair<int, QKeyCombination> kKeyCommands[] = {
    {kNextEmployee, Qt::CTRL | Qt::Key_Down},
    {kPreviousEmployee, Qt::CTRL | Qt::Key_Up},
    {kNextPeriod, Qt::CTRL | Qt::Key_Right},
    {kPreviousPeriod, Qt::CTRL | Qt::Key_Left},
    {CDataFormCommands::kCoefficientsKey, Qt::CTRL | Qt::ALT | Qt::Key_A},
    {kCalculationTest, Qt::CTRL | Qt::ALT | Qt::Key_M},
    {kSupportMessages, Qt::CTRL | Qt::ALT | Qt::Key_Y},
    {kDatabaseCheck, Qt::CTRL | Qt::ALT | Qt::Key_K},
    {kFinishDrawing, QKeyCombination(Qt::Key_F12)},
};

// First of a run of consecutive numbers, one for each place of the recent list: index 2 is command
// 57618. The run has to stay below kCascade (57650), which leaves room for 34 entries.
constexpr int kFirstRecentFile = 57616;
constexpr unsigned kStrWebSite = 7;
constexpr unsigned kStrQuestions = 43031;
constexpr unsigned kStrLanguageLetter = 6;
constexpr unsigned kAskOpenYear = 40207;  // "Voulez-vous ouvrir le fichier pour l'année %1 ?"
// Takes the old year as its argument; OnNewYear shows it once another document has become the
// active one.
constexpr unsigned kOldYearStaysOpen = 40213;
// The new-year dialog proposes to keep the year's data below this many employees.
constexpr int kKeepDataBelow = 100;
// Entreprise > Rubriques...: the salary-item definitions editor.
constexpr int kRubriques = 32807;
constexpr int kSaveAsTitle = 61441;
// Base added to a command number to form its help topic: kHelpNews, 32824, becomes 98360. The
// command numbers used here stay below 0x10000, so the sums do not reach the topics that start at
// kHelpResource.
constexpr uint32_t kHelpCommand = 0x10000;
// Base for the topics of windows and controls instead of commands: the presentation combo, 1215,
// becomes topic 132287.
constexpr uint32_t kHelpResource = 0x20000;
constexpr int kHelpShowTopic = 1;
// The presentation combo of the main toolbar has a page of its own.
constexpr uint32_t kPresentationCombo = 1215;
constexpr int kHelpContents = 3;
// The two windows F1 tells apart: topic 0x20002 without an active document, 0x20003 with one.
constexpr int kMainResource = 2;
constexpr int kDocumentResource = 3;

}  // namespace

// Each entry holds three functions: what the command does, when it is enabled and when it shows a
// check mark. A null second one sets no condition, a null third one means the command has no
// checked state. The handlers use m_main when they run, the key loop at the end uses it at once,
// so the main window must exist before this is called.
void CDuzazoreApp::RegisterCommands()
{
    // Looks the active document up each time it is asked, so one entry serves whichever document
    // is in front and turns false once none is left.
    auto hasDocument = [this] { return Active() != nullptr; };
    Set(kFileNew, {[this] { New(); }, nullptr, nullptr});
    Set(kFileOpen, {[this] { OnOpen(); }, nullptr, nullptr});
    // The index is captured by value; a reference to the loop variable would be dangling by the
    // time a menu entry is chosen.
    for (int i = 0; i < CRecentFileList::kSize; ++i)
        Set(kFirstRecentFile + i, {[this, i] { OnOpenRecent(i); }, nullptr, nullptr});
    Set(kFileOpenSos, {[this] { OnOpenSos(); }, nullptr, nullptr});
    Set(kWorkingFolder, {[this] { OnWorkingFolder(); }, nullptr, nullptr});
    // Works without a document and restores into the working folder; kFileRestore, registered per
    // document, restores over that document's own file.
    Set(kAppRestore, {[this] { OnFileRestore(); }, nullptr, nullptr});
    // Help: the pages of two commands, the contents, and F1 for the window
    // in front (the main window's own has no page).
    Set(kHelpNews,
        {[] { ShowHelp(ProgramHelpFile(), kHelpCommand + kHelpNews, kHelpShowTopic); }, nullptr, nullptr});
    Set(kHelpUsing,
        {[] { ShowHelp(ProgramHelpFile(), kHelpCommand + kHelpUsing, kHelpShowTopic); }, nullptr, nullptr});
    for (int id : {kHelpIndex, kHelpFinder})
        Set(id, {[] { ShowHelp(ProgramHelpFile(), 0, kHelpContents); }, nullptr, nullptr});
    // The topic is picked when F1 is pressed, not at registration, so it changes as documents open
    // and close.
    Set(kHelp, {[this] {
                    const int resource = Active() ? kDocumentResource : kMainResource;
                    ShowHelp(ProgramHelpFile(), kHelpResource + resource, kHelpShowTopic);
                },
                nullptr, nullptr});
    // Closes the main window instead of quitting the event loop, so the window's close handling
    // gets its chance to keep the program open.
    Set(kAppExit, {[this] { m_main->close(); }, nullptr, nullptr});
    Set(kAppAbout, {[] {
                        CAboutState about;
                        platform::Ui().RunDialog(CAboutState::kTemplate, about);
                    },
                    nullptr, nullptr});
    // Disabled while an assistance session runs, so that a second one is not started beside it.
    Set(kInternetAssistance,
        {[this] { OnInternetAssistance(); }, [] { return !CInternetAssistance::IsRunning(); }, nullptr});
    Set(kWebSite, {[] { OpenWebPage(kStrWebSite); }, nullptr, nullptr});
    Set(kQuestions, {[] { OpenWebPage(kStrQuestions); }, [] { return QuestionsOffered(); }, nullptr});
    // The printer the print jobs start from, and its paper.
    Set(kPrinterSetup, {[this] {
                            // The dialog edits the program's printer object itself, not a copy:
                            // paper, orientation and margins accepted here stay set for the print
                            // jobs that start from it.
                            QPageSetupDialog setup(&CPrintRunner::ProgramPrinter(), m_main.get());
                            setup.exec();
                        },
                        nullptr, nullptr});
    Set(kBubbles, {[this] { m_main->SetBubbles(!m_main->BubblesOn()); }, nullptr,
                   [this] { return m_main->BubblesOn(); }});
    Set(kToolBar, {[this] { m_main->SetMainToolBarWanted(!m_main->MainToolBarWanted()); }, nullptr,
                   [this] { return m_main->MainToolBarWanted(); }});
    Set(kFrench, {[this] { SwitchLanguage(0); }, nullptr, [] { return LangGetCurrent() == 0; }});
    // German can be chosen only when its texts are loaded, while French, language 0, has no such
    // condition. The check marks compare with the current language, so one of the two entries is
    // marked for languages 0 and 1.
    Set(kGerman, {[this] { SwitchLanguage(1); }, [] { return LangIsLoaded(1); },
                  [] { return LangGetCurrent() == 1; }});
    Set(kGeneralTable, {[this] { m_main->ShowGeneralTable(); }, hasDocument, nullptr});
    Set(kCascade, {[this] { m_main->MdiArea()->cascadeSubWindows(); }, hasDocument, nullptr});
    Set(kTile, {[this] { m_main->MdiArea()->tileSubWindows(); }, hasDocument, nullptr});
    Set(kContextHelp, {[] { platformui::BeginContextHelp(); }, nullptr, nullptr});
    // The keys are bound once, on the main window, although the handlers of the employee and
    // period steps are registered anew for each document. The key merely sends its number, and the
    // command route finds the handler of the document in front.
    for (const auto& [id, key] : kKeyCommands)
        m_main->AddKeyCommand(id, QKeySequence(key));
}

// Ties the main window's callbacks to the application. It dereferences m_main from the first line,
// so it has to run after the window is made.
void CDuzazoreApp::ConnectMainFrame()
{
    m_main->AddKeyCommand(kContextHelp, QKeySequence(Qt::SHIFT | Qt::Key_F1));
    platformui::SetCommandHelp(
        [](int command) { ShowHelp(ProgramHelpFile(), kHelpCommand + uint32_t(command), kHelpShowTopic); });
    // Goes through the kHelp command instead of naming a topic, so that the choice between the
    // main and the document topic is made in one place.
    platformui::SetWindowHelp(m_main.get(), [this] { m_main->Execute(kHelp); });
    platformui::SetWindowHelp(m_main->PresentationCombo(), [] {
        ShowHelp(ProgramHelpFile(), kHelpResource + kPresentationCombo, kHelpShowTopic);
    });
    // A negative slot stands for the general table. The same table is asked for when no document
    // is active, which also keeps the null pointer away from ShowPresentationWindow. Any other
    // slot is shown in the document's main presentation window, made first if needed.
    m_main->onPresentationChosen = [this](int slot) {
        OpenDocument* open = Active();
        if (slot < 0 || open == nullptr)
            m_main->ShowGeneralTable();
        else
            ShowPresentationWindow(*open, false)->Designer().ShowSlot(slot);
    };
    // The suite's documents open through its own dialog only.
    if (!CDocumentContext::Get().suiteMode)
        m_main->onFilesDropped = [this](const std::vector<std::string>& paths) {
            // The files are opened one after the other in the order given. The result is not
            // looked at, so one that cannot be read does not keep the following ones from being
            // tried.
            for (const std::string& path : paths)
                OpenDocumentFile(path);
        };
}

void CDuzazoreApp::OpenWebPage(unsigned stringNumber)
{
    // The address comes from the texts of the current language, so it can differ between
    // languages. A text that IsOpenableLink does not accept is not handed to the desktop, and the
    // command then does nothing, without a message.
    const std::string address = LangString(stringNumber);
    if (platform::IsOpenableLink(address))
        platform::Ui().OpenWithDesktop(address);
}

bool CDuzazoreApp::QuestionsOffered()
{
    // The questions page is French only.
    return LangString(kStrLanguageLetter) == "F";
}

bool CDuzazoreApp::RunPresentationList(CDuzazoreDoc& doc)
{
    // The dialog receives import, export and the calculation editor as functions. The editor works
    // directly on the tokens it is given and its result tells the dialog whether they were
    // accepted.
    return CChoixPresentationState::Run(
        doc, ImportPresentation, [](CGraList& list) { ExportPresentation(list); },
        [&doc](std::string& tokens) {
            return CCalculState::Edit(&doc, doc.GetRubriqueTable(), std::string(), tokens);
        });
}

// Returns a window that is ready for ShowSlot, either the existing main one or a new one. The new
// window is wired to the document, recorded in the OpenDocument and only then handed to the main
// window, so that UpdateFrame at the end already sees it.
CPresFrame* CDuzazoreApp::ShowPresentationWindow(OpenDocument& open, bool newWindow)
{
    // mainPres is a QPointer and turns null when its window is destroyed, so a main window closed
    // by the user is simply made again here.
    if (open.mainPres && !newWindow) {
        // The MDI area activates sub-windows, not their contents, so the frame's parent is what
        // has to be passed.
        m_main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open.mainPres->parentWidget()));
        return open.mainPres;
    }
    // The callbacks below hold a reference to this document and to the OpenDocument. The
    // presentation windows must therefore be gone before either is destroyed.
    CDuzazoreDoc& doc = *open.doc;
    auto* frame = new CPresFrame(doc, *open.frame, *m_main, m_presClipboard);
    frame->editCalculation = [&doc](std::string& tokens) {
        return CCalculState::Edit(&doc, doc.GetRubriqueTable(), std::string(), tokens);
    };
    frame->choosePresentation = [&doc] { return RunPresentationList(doc); };
    frame->chooseRubrique = [&doc](int tool, rub::FieldId field) -> std::optional<rub::FieldId> {
        // Zero or a negative field means that nothing is selected beforehand. For field -1 the
        // dialog starts from 0, and if it is accepted with 0 still in place the answer counts as
        // no choice.
        rub::FieldId chosen = field > 0 ? field : 0;
        if (!CChoixRubriqueState::Choose(doc.GetTable(), tool, chosen) || chosen <= 0)
            return std::nullopt;
        return chosen;
    };
    // The same list as the document window's: a double click makes the month's salary.
    frame->GetEmplView()->onSalaryOfMonth = open.frame->GetEmployesView()->onSalaryOfMonth;
    // Commands whose state depends on a print job are brought up to date when the job ends.
    frame->GetPresView()->PrintRunner().onJobDone = [this] { m_main->UpdateActions(); };
    // The callback below is stored in the frame it speaks of. A guarded pointer lets it notice a
    // destroyed window, where a plain pointer would be dangling.
    QPointer<CPresFrame> guard(frame);
    frame->onSlotEmptied = [&open, guard] {
        // The main window stays when its slot empties, the further ones close. The close waits for
        // the next turn of the event loop, so the window does not go away in the middle of its own
        // call; with the guard as context, the timer does not fire if the window is destroyed
        // first.
        if (guard && open.mainPres != guard)
            QTimer::singleShot(0, guard, [guard] { guard->parentWidget()->close(); });
    };
    // The first window becomes the main one even when a further window was asked for: "new window"
    // on a document without any makes its main window.
    if (!open.mainPres)
        open.mainPres = frame;
    // Closed windows are not taken out here; their entries turn null, so code that walks this list
    // has to test each pointer.
    open.presFrames.push_back(frame);
    m_main->AddPresentationWindow(frame, preswindow::OpensMaximised(m_childMaximize));
    UpdateFrame();
    return frame;
}

// Fills the document's own command table. The handlers capture the OpenDocument by reference,
// which holds because m_docs keeps each one behind a unique_ptr: its address stays the same when
// the vector grows. The document and its frame must be set before the call, since
// RegisterDataCommands uses the frame's views at once.
void CDuzazoreApp::RegisterDocumentCommands(OpenDocument& open)
{
    CDuzazoreDoc& doc = *open.doc;
    CCommandTable& commands = open.commands;
    commands.Set(kFileClose, {[&open] { open.frame->parentWidget()->close(); }, nullptr, nullptr});
    // Saving needs a writable document that is either modified or set to be saved in any case. On
    // a read-only one the command stays disabled even with changes, and Save As remains.
    commands.Set(kFileSave,
                 {[this, &open] { OnSave(open); },
                  [&doc] { return doc.IsWritable() && (doc.IsModified() || doc.GetAlwaysSave()); }, nullptr});
    // The path is read when the command runs, so after a Save As the next prompt proposes the new
    // name.
    commands.Set(kFileSaveAs, {[this, &open] { OnSaveAs(open, open.path); }, nullptr, nullptr});
    commands.Set(kFileBackup, {[&open] { open.storage->OnBackup(); }, nullptr, nullptr});
    commands.Set(kFileRestore, {[this, &open] { OnRestore(open); }, nullptr, nullptr});
    commands.Set(kNextEmployee, {[this, &doc] { StepSelection(doc, 1, 0); }, nullptr, nullptr});
    commands.Set(kPreviousEmployee, {[this, &doc] { StepSelection(doc, -1, 0); }, nullptr, nullptr});
    commands.Set(kNextPeriod, {[this, &doc] { StepSelection(doc, 0, 1); }, nullptr, nullptr});
    commands.Set(kPreviousPeriod, {[this, &doc] { StepSelection(doc, 0, -1); }, nullptr, nullptr});
    commands.Set(kCmdPaymentFile,
                 {[&doc] { OnFichierDTA(doc); }, [&doc] { return PaymentCommandEnabled(doc); }, nullptr});
    commands.Set(kCmdExportAvs, {[&doc] { OnExporterAvs(doc); }, nullptr, nullptr});
    commands.Set(kCmdExport, {[&doc] { OnExporter(doc); }, nullptr, nullptr});
    const auto writable = [&doc] { return doc.IsWritable(); };
    commands.Set(kCmdImportDefinition, {[&doc] { OnImportation(doc); }, writable, nullptr});
    // The window is told to lay itself out again after the import, whatever the import achieved,
    // since its result is not tested.
    commands.Set(kCmdImportSalaries, {[&open] {
                                          ImportDuzazore(*open.doc);
                                          open.frame->NotifyLayout();
                                      },
                                      writable, nullptr});
    // Stores numbers in the employees: never on a file opened for reading only.
    commands.Set(kCmdImportNewAvs, {[&doc] { OnImportNewAvsNumbers(doc); }, writable, nullptr});
    // The list shows the chosen presentation in the designer's window.
    commands.Set(
        CChoixPresentationState::kCommand,
        {[this, &open, &doc] {
             // The list leaves its choice in the document, so the slot is read back only after the
             // dialog returned OK. On Cancel no window is opened or brought to the front.
             if (RunPresentationList(doc))
                 ShowPresentationWindow(open, false)->Designer().ShowSlot(doc.GetCurrentPresentationSlot());
         },
         [&doc] { return doc.IsWritable(); }, nullptr});
    // Same path as the presentation list, but with a further window when a main one exists, and
    // without the condition that the document be writable.
    commands.Set(
        kNewWindow,
        {[this, &open, &doc] {
             if (RunPresentationList(doc))
                 ShowPresentationWindow(open, true)->Designer().ShowSlot(doc.GetCurrentPresentationSlot());
         },
         nullptr, nullptr});
    commands.Set(kCmdDumpPresentations,
                 {[&doc] { OnDumpPresentations(doc, GetWorkingDir()); }, nullptr, nullptr});
    // Three things disable the command: changes not allowed, the example file, and in the suite
    // mode a next-year file already in the working folder. A 2024 document thus loses the command
    // as soon as the 2025 file exists there.
    commands.Set(kNewYear, {[this, &open] { OnNewYear(open); },
                            [&doc, &open] {
                                // With the error code, exists returns false instead of throwing,
                                // so a folder that cannot be read counts as having no such file.
                                // An exception here would escape from a mere update of the menus.
                                std::error_code ec;
                                return doc.AreChangesAllowed() && !open.example &&
                                       !(CDocumentContext::Get().suiteMode &&
                                         std::filesystem::exists(SuiteNextYearPath(doc), ec));
                            },
                            nullptr});
    commands.Set(kSupportMessages, {[this, &open] { OnSupportMessages(open); }, nullptr, nullptr});
    // The document counts as modified after the contract list, whether or not anything was changed
    // there, so closing it asks about saving.
    commands.Set(kTransferContracts, {[&doc] {
                                          CTransferBridge::Get().ListContracts(doc.GetTransferChannel());
                                          doc.SetModifiedFlag(1);
                                      },
                                      [] { return CTransferBridge::Get().Installed(); }, nullptr});
    const auto transfer = [] { return CTransferBridge::Get().Installed(); };
    // The journal follows the settings unless they were cancelled.
    commands.Set(kTransferSettings, {[&doc] {
                                         CTransferBridge& bridge = CTransferBridge::Get();
                                         if (bridge.CommParams(doc.GetTransferChannel(), 0) != 0)
                                             bridge.ShowList(doc.GetTransferChannel());
                                     },
                                     transfer, nullptr});
    commands.Set(kTransferJournal,
                 {[&doc] { CTransferBridge::Get().ShowList(doc.GetTransferChannel()); }, transfer, nullptr});
    commands.Set(kFileProperties, {[&open] { OnFileProperties(open); }, nullptr, nullptr});
    // News are kept per language: the command can be enabled in one language and disabled in the
    // other for the same document.
    commands.Set(kUpdateMessages, {[&doc] { ShowUpdateMessages(doc); },
                                   [&doc] { return !doc.GetNews(LangGetCurrent()).empty(); }, nullptr});
    const auto posting = [&doc] { return PostingCommandEnabled(doc); };
    // UpdateFrame is handed over as a callback, so the menus can be refreshed from within the
    // command, after the definitions have changed what is enabled.
    commands.Set(kCmdPostingDefinitions,
                 {[this, &doc] { OnComptabilisation(doc, [this] { UpdateFrame(); }); }, posting, nullptr});
    // Posting takes the storage as well as the document, unlike the other posting commands, which
    // work on the document alone.
    commands.Set(kCmdPostSalaries,
                 {[&open] { OnComptabiliser(*open.doc, *open.storage); }, posting, nullptr});
    commands.Set(kCmdUndoPosting, {[&doc] { OnAnnulerComptabilisation(doc); },
                                   [&doc] { return UndoPostingEnabled(doc); }, nullptr});
    commands.Set(kDatabaseCheck,
                 {[&doc] { doc.CheckDatabase(); }, [&doc] { return doc.IsWritable(); }, nullptr});
    // A free test of calculations: nothing typed is stored.
    commands.Set(kCalculationTest, {[&doc] {
                                        std::string tokens;
                                        CCalculState::Edit(&doc, &doc.GetTable(), std::string(), tokens);
                                    },
                                    nullptr, nullptr});
    commands.Set(kEspion, {[&doc] { CEspionState::Explore(doc, doc.GetTable(), 0, doc.IsCompleteMode()); },
                           nullptr, nullptr});
    RegisterDataCommands(open);
    RegisterDefinitionCommands(open);
}

// Each command builds a short-lived CDefinitionCommands on the document when it runs, so nothing
// is kept between two commands except what the document holds.
void CDuzazoreApp::RegisterDefinitionCommands(OpenDocument& open)
{
    CDuzazoreDoc& doc = *open.doc;
    CCommandTable& commands = open.commands;
    const auto writable = [&doc] { return doc.IsWritable(); };
    commands.Set(CDefinitionCommands::kPeriods,
                 {[&doc] { CDefinitionCommands(doc).OnPeriods(); }, writable, nullptr});
    commands.Set(CDefinitionCommands::kHolidays,
                 {[&doc] { CDefinitionCommands(doc).OnHolidays(); }, writable, nullptr});
    // Turns a member function into a handler. doc is itself a reference, so the captures refer to
    // the document and outlive this function, while the member pointer is copied.
    const auto run = [&doc](void (CDefinitionCommands::*command)()) {
        return [&doc, command] { (CDefinitionCommands(doc).*command)(); };
    };
    // Company data, definitions and funds have no condition and so open on a read-only document
    // too; periods, holidays and tax tables need a writable one.
    commands.Set(CDefinitionCommands::kCompanyData,
                 {run(&CDefinitionCommands::OnCompanyData), nullptr, nullptr});
    commands.Set(CDefinitionCommands::kDefinitions,
                 {run(&CDefinitionCommands::OnDefinitions), nullptr, nullptr});
    commands.Set(CDefinitionCommands::kFunds, {run(&CDefinitionCommands::OnFunds), nullptr, nullptr});
    commands.Set(CDefinitionCommands::kTaxTables,
                 {run(&CDefinitionCommands::OnTaxTables), writable, nullptr});
    // Needs both the complete mode and a writable document; either one missing disables it.
    commands.Set(CDefinitionCommands::kPasswords,
                 {run(&CDefinitionCommands::OnPasswords),
                  [&doc] { return doc.IsCompleteMode() != 0 && doc.IsWritable(); }, nullptr});
    // Two conditions: a writable document and a current employee. Without the second, as in a file
    // that has no employee yet, there would be nobody to delete.
    commands.Set(CDefinitionCommands::kDeleteEmployee,
                 {[&doc] { CDefinitionCommands(doc).OnDeleteEmployee(); },
                  [&doc] { return doc.IsWritable() && doc.GetCurrentSet() != nullptr; }, nullptr});
}

// Registers the data forms and connects the views' double clicks to them. ShowPresentationWindow
// copies onSalaryOfMonth from the employee list, so this has to run before the document's first
// presentation window is made.
void CDuzazoreApp::RegisterDataCommands(OpenDocument& open)
{
    CDuzazoreDoc& doc = *open.doc;
    CCommandTable& commands = open.commands;
    // Made with the first document and then shared by all of them. The handlers keep a plain
    // pointer, so the list must live as long as any document's command table.
    if (!m_postal)
        m_postal = std::make_unique<CPostalList>(platform::ProgramFolder() + "/resources/salaires");
    CPostalList* postal = m_postal.get();
    auto run = [&doc, postal](void (CDataFormCommands::*command)()) {
        return [&doc, postal, command] { (CDataFormCommands(doc, postal, false).*command)(); };
    };
    // Tests for a current employee only. The month's salary and the employee's data can therefore
    // be opened in a read-only document as well.
    const auto employee = [&doc] { return doc.GetCurrentSet() != nullptr; };
    const auto writable = [&doc] { return doc.IsWritable(); };
    commands.Set(CDataFormCommands::kMonthSalary,
                 {run(&CDataFormCommands::OnSalaireDuMois), employee, nullptr});
    commands.Set(
        CDataFormCommands::kModifyEmployee,
        {[&doc, postal] { CDataFormCommands(doc, postal, false).OnEmployeeData(false); }, employee, nullptr});
    // The flag true asks for a new employee, false for the current one. This command needs a
    // writable document but no current employee, otherwise the first employee of an empty file
    // could not be entered.
    commands.Set(
        CDataFormCommands::kNewEmployee,
        {[&doc, postal] { CDataFormCommands(doc, postal, false).OnEmployeeData(true); }, writable, nullptr});
    commands.Set(
        kRubriques,
        {[&doc] { CDefinitionsRubriquesState::EditDocument(doc, CDocumentContext::Get().makerMode); },
         [&doc] { return doc.AreChangesAllowed(); }, nullptr});
    commands.Set(CDataFormCommands::kGroups,
                 {run(&CDataFormCommands::OnGroups), [&doc] { return doc.AreChangesAllowed(); }, nullptr});
    for (const auto which : {CDataFormCommands::kIdentity, CDataFormCommands::kCoefficients,
                             CDataFormCommands::kCoefficientsKey}) {
        // Three commands lead to two forms: the keyboard number of the coefficients is mapped to
        // the form of its menu command, the identity keeps its own.
        const auto form = which == CDataFormCommands::kIdentity ? which : CDataFormCommands::kCoefficients;
        commands.Set(which,
                     {[&doc, postal, form] { CDataFormCommands(doc, postal, false).OnCompanyForm(form); },
                      nullptr, nullptr});
    }
    // A double click or Enter on a cell of the general table or on an
    // employee of the list runs the command of the month's salary, whose
    // end brings the commands up to date (Save once the salary is made).
    const auto salary = [this] { m_main->Execute(CDataFormCommands::kMonthSalary); };
    open.frame->GetDuzazoreView()->onSalaryOfMonth = salary;
    open.frame->GetEmployesView()->onSalaryOfMonth = salary;
    open.frame->GetDuzazoreView()->PrintRunner().onJobDone = [this] { m_main->UpdateActions(); };
}

void CDuzazoreApp::OnRestore(OpenDocument& open)
{
    // An empty name means that nothing was restored, and the document then stays open as it was.
    const std::string restored = open.storage->OnRestore();
    if (restored.empty())
        return;
    // The file is released already: the window closes without asking and
    // the restored file opens in its place.
    open.released = true;
    // The released flag has to be set before this close, or the window would ask about saving a
    // file that is no longer held. After it open is not used again, since closing can remove the
    // record; the name to open is a local copy.
    open.frame->parentWidget()->close();
    OpenDocumentFile(restored);
}

void CDuzazoreApp::StepSelection(CDuzazoreDoc& doc, int employeeStep, int periodStep)
{
    // Callers pass one step and a zero for the other, and both resulting positions are checked.
    // With 10 employees, going on from index 9 gives 10 and is ignored, as is going back from 0.
    // Without any employee or period every step is ignored.
    const int employee = doc.GetCurrentEmployee() + employeeStep;
    const int period = doc.GetCurrentPeriod() + periodStep;
    // Nothing happens at the ends.
    if (employee < 0 || employee >= doc.GetEmployeeCount() || period < 0 || period >= doc.GetPeriodCount())
        return;
    doc.SelectEmployeePeriod(employee, period);
}

// Leads to the suite's dialog or to the program's own prompt. In recovery mode the flag is cleared
// when a dialog is cancelled, so that the next ordinary open is not taken for a recovery; when a
// file is chosen it is still set as OpenDocumentFile starts.
void CDuzazoreApp::OnOpen()
{
    if (CDocumentContext::Get().suiteMode) {
        OnSuiteOpen();
        return;
    }
    const std::string folder = GetWorkingDir();
    std::error_code ec;
    // A folder that cannot be entered is ignored: the error goes into ec and the open goes on.
    std::filesystem::current_path(folder, ec);
    const bool recovery = CDocManagerEx::RecoveryMode();
    if (recovery) {
        // First the files opened last, or the prompt for any other.
        CSosOpenMruState state(m_docManager.RecentFiles().Files(), folder);
        if (platform::Ui().RunDialog(CSosOpenMruState::kTemplate, state) != platform::kOk) {
            CDocManagerEx::SetRecoveryMode(false);
            return;
        }
        // A file picked from the recent ones opens directly. Only the choice of any other file
        // goes on to the prompt below.
        if (!state.m_anyFile) {
            OpenDocumentFile(state.m_path);
            return;
        }
    }
    const int title = recovery ? CDocManagerEx::kRecoveryOpenTitle : CDocManagerEx::kOpenTitle;
    // The prompt opens beside the active document.
    std::string start = platform::ChooserFolder();
    // The prompt also accepts a full file name, as in OnSaveAs; the closing '/' marks this text as
    // a folder. An empty answer becomes "/".
    if (start.empty() || start.back() != '/')
        start += '/';
    const auto path = m_docManager.DoPromptFileName(start, title, true);
    if (!path) {
        CDocManagerEx::SetRecoveryMode(false);
        return;
    }
    // OpenDocumentFile takes a path only, so the read-only wish travels in this member. It is set
    // just around the call and cleared after it, otherwise files opened later from the recent list
    // or by dropping would carry it too.
    m_openReadOnly = m_docManager.TakeReadOnly();
    OpenDocumentFile(*path);
    m_openReadOnly = false;
}

void CDuzazoreApp::OnSuiteOpen()
{
    const std::string folder = GetWorkingDir();
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    // Takes the start-up proposal and empties it in one step: the first open proposes the
    // document, later ones propose nothing.
    const std::string proposed = std::exchange(m_startupDocument, std::string());
    const int mode = CDocManagerEx::RecoveryMode() ? CQuillfenBinding::kModeSos : CQuillfenBinding::kModeList;
    // Any language other than 0 is passed as 'D'.
    const CQuillfenBinding::Choice choice =
        CQuillfenBinding::Get().Open(LangGetCurrent() != 0 ? 'D' : 'F', mode, proposed, m_defaultYear);
    if (choice.result != 1) {
        CDocManagerEx::SetRecoveryMode(false);
        return;
    }
    if (choice.action == CQuillfenBinding::kNewYear) {
        // The year before's file of the working folder, else the model.
        const int previous = choice.year - 1;
        const std::string last = folder + CNewDuzazoreState::kSuiteBaseName + " " + std::to_string(previous) +
                                 CDocumentContext::Get().extension;
        RequestNewFileFrom(std::filesystem::is_regular_file(last, ec) ? last
                                                                      : CDocumentContext::Get().modelPath,
                           choice.path, previous);
        return;
    }
    if (choice.action != CQuillfenBinding::kExisting && choice.action != CQuillfenBinding::kExample)
        return;
    UpdateFrame();
    CDuzazoreDoc* doc = OpenDocumentFile(choice.path);
    // OpenDocumentFile gives back the document, so its record is found by comparing pointers; null
    // matches nothing. The flag is written in both cases, so a document opened again as an
    // existing year is no longer the example.
    for (auto& open : m_docs)
        if (doc != nullptr && open->doc.get() == doc)
            open->example = choice.action == CQuillfenBinding::kExample;
    // The example flag is set after the document was opened and it disables the new-year command,
    // so the menus are refreshed once more.
    UpdateFrame();
}

void CDuzazoreApp::New()
{
    std::error_code ec;
    std::filesystem::current_path(GetWorkingDir(), ec);
    // The result is not used: in the suite mode the open dialog follows even when the new file was
    // cancelled.
    FileNew();
    // The suite's dialog follows, with the new year's file in the list.
    if (CDocumentContext::Get().suiteMode)
        OnOpen();
}

// Works in two steps: a temporary document asks its questions through AskNewFile and writes the
// file, then OpenDocumentFile reads that file into a window of its own. The temporary document is
// not the one shown and ends with this function.
CDuzazoreDoc* CDuzazoreApp::FileNew()
{
    // The file is made and written; then it opens as any file.
    CDuzazoreDoc made;
    if (!made.OnNewDocument(
            [this](CDuzazoreDoc::NewFileDialog dialog, CDuzazoreDoc::NewFileAnswers& answers) {
                return AskNewFile(dialog, answers);
            }))
        return nullptr;
    CDuzazoreDoc* opened = OpenDocumentFile(made.GetPathName());
    // The new file is written once to exist, yet it is not the clerk's
    // saved work: closing it still asks.
    if (opened != nullptr && made.IsModified())
        opened->SetModifiedFlag(1);
    return opened;
}

void CDuzazoreApp::RequestNewFile(const std::string& path, int year)
{
    CDocumentContext& context = CDocumentContext::Get();
    // The request is left in the shared context, where the document finds it while it is being
    // made. Both values must be set before FileNew, which uses them at once.
    context.pendingName = path;
    context.currentDocumentYear = year;
    FileNew();
}

void CDuzazoreApp::RequestNewFileFrom(const std::string& source, const std::string& path, int year)
{
    // Has to come before RequestNewFile, which makes the file before it returns.
    CDocumentContext::Get().pendingSource = source;
    RequestNewFile(path, year);
}

// Called back while a new document is being made. Cancelling the new-year or the new-file dialog
// returns false with the answers untouched, and FileNew then gives up.
bool CDuzazoreApp::AskNewFile(CDuzazoreDoc::NewFileDialog dialog, CDuzazoreDoc::NewFileAnswers& answers)
{
    const CDocumentContext& context = CDocumentContext::Get();
    if (dialog == CDuzazoreDoc::NewFileDialog::NewYear) {
        // The year's data are kept by default unless the file is large.
        const OpenDocument* source = FindOpen(answers.source);
        // Only the proposal of the dialog's box: 99 employees propose to keep the data, 100 do
        // not, and a source that is not open counts as small. The answer given in the dialog is
        // what is passed on.
        const bool keep = source == nullptr || source->doc->GetEmployeeCount() < kKeepDataBelow;
        CNewYearState state(answers.name, answers.year, keep);
        if (platform::Ui().RunDialog(CNewYearState::kTemplate, state) != platform::kOk)
            return false;
        answers.name = state.m_path;
        answers.year = state.m_year;
        answers.keepPreviousData = state.m_keepData;
        return true;
    }
    CNewDuzazoreState state(answers.year, GetWorkingDir(), context.suiteMode, context.extension);
    if (platform::Ui().RunDialog(state.Template(), state) != platform::kOk)
        return false;
    answers.name = state.FilePath();
    answers.year = state.m_year;
    answers.periodLayout = state.m_periodLayout;
    // In the maker mode this opens a second dialog after the new-file dialog was accepted.
    // Cancelling that one does not cancel the new file; it only leaves the model choice as it was.
    answers.source = GetModelFileName();
    return true;
}

std::string CDuzazoreApp::GetModelFileName()
{
    const CDocumentContext& context = CDocumentContext::Get();
    // The choice of a model is a maker tool.
    if (!context.makerMode)
        return context.modelPath;
    // A missing registry value becomes an empty path, which the file test below treats like any
    // file that does not exist.
    std::string alternative =
        platform::Registry::GetString(platform::RegRoot::LocalMachine,
                                      "Software\\Norvale\\Tobrin Rozizuze\\Setup", "NorvaleModel")
            .value_or(std::string());
    if (context.suiteMode) {
        // The suite has its own variant of the alternative model: "modele7-a" becomes
        // "modele7-vk-a". Only the first occurrence in the path is changed, and a path without
        // this part stays as it is.
        const std::string part = "modele7-";
        if (const size_t at = alternative.find(part); at != std::string::npos)
            alternative.replace(at, part.size(), "modele7-vk-");
    }
    std::error_code ec;
    // An alternative that is not an existing file is emptied, so the dialog does not receive a
    // path that could not be opened.
    if (!std::filesystem::is_regular_file(alternative, ec))
        alternative.clear();
    CModelChoiceState state(context.modelPath, alternative);
    // Cancel keeps the choice made before.
    if (platform::Ui().RunDialog(CModelChoiceState::kTemplate, state) == platform::kOk)
        state.Accept();
    return state.ChosenPath();
}

std::string CDuzazoreApp::SuiteNextYearPath(const CDuzazoreDoc& doc)
{
    // Must build names the same way as OnSuiteOpen does, base name, space, year and extension, or
    // the new-year command would miss files that the suite already has. A 2024 document gives the
    // name with 2025.
    return GetWorkingDir() + CNewDuzazoreState::kSuiteBaseName + " " + std::to_string(doc.GetYear() + 1) +
           CDocumentContext::Get().extension;
}

void CDuzazoreApp::OnSupportMessages(OpenDocument& open)
{
    CDuzazoreDoc& doc = *open.doc;
    CSupportMsgState state(doc.GetHistory());
    // Both parts are needed: cancelling the dialog gives false and so ends a maker mode that was
    // on before.
    const bool maker =
        platform::Ui().RunDialog(CSupportMsgState::kTemplate, state) == platform::kOk && state.MakerAllowed();
    CDocumentContext::Get().makerMode = maker;
    // Whether the notes changed decides here, not how the dialog was closed. In a read-only
    // document the changes are dropped.
    if (state.HistoryChanged() && doc.IsWritable()) {
        doc.SetHistory(state.m_history);
        doc.SetModifiedFlag(1);
    }
    // The maker works in the complete mode.
    if (maker && doc.IsCompleteMode() == 0)
        m_main->Execute(kToggleMode);
}

void CDuzazoreApp::OnFileProperties(OpenDocument& open)
{
    int major = 0;
    int minor = 0;
    int build = 0;
    open.doc->GetFileVersion(major, minor, build);
    // Number of employees and salary total are taken from the table of the document's window, so
    // they agree with what the general table shows.
    const CGeneralTable& table = open.frame->GetDuzazoreView()->Model().Table();
    CFilePropState state(open.path, CFilePropState::GeneratedWith(major, minor, build),
                         table.GetEmployeeCount(), table.GetSalaryTotal());
    platform::Ui().RunDialog(CFilePropState::kTemplate, state);
}

void CDuzazoreApp::ShowUpdateMessages(const CDuzazoreDoc& doc)
{
    CNotesState notes;
    notes.m_text = doc.GetNews(LangGetCurrent());
    notes.m_readMark = -1;
    // The menu command is disabled without news; the test here keeps an empty box from opening if
    // the function is reached in another way.
    if (!notes.m_text.empty())
        platform::Ui().RunDialog(CNotesState::kTemplate, notes);
}

void CDuzazoreApp::OnNewYear(OpenDocument& open)
{
    CDuzazoreDoc& doc = *open.doc;
    // Changes are saved first because the next year is made from the file named by path, where
    // unsaved work would be missing.
    if (doc.IsModified())
        OnSave(open);
    // Read after the save, not before: OnSave can end in a Save As, which gives the document
    // another path. The copies also serve the message at the end, after other windows have opened.
    const std::string path = open.path;
    const int year = doc.GetYear();
    if (!CDocumentContext::Get().suiteMode) {
        RequestNewFile(path, year);
    } else {
        if (platform::MessageBoxNumber(LangActiveTable(), kAskOpenYear, {std::to_string(year + 1)},
                                       platform::Buttons::YesNo, platform::Icon::Question) != platform::kYes)
            return;
        // The document's file is the source and the suite's name for the next year the target; the
        // year passed is still the old one.
        RequestNewFileFrom(path, SuiteNextYearPath(doc), year);
    }
    // The new year opened in front; the old one stays open behind it.
    if (Active() != &open)
        platform::MessageBoxNumber(LangActiveTable(), kOldYearStaysOpen, {std::to_string(year)},
                                   platform::Buttons::Ok, platform::Icon::Information);
}

void CDuzazoreApp::OnOpenRecent(int index)
{
    const std::vector<std::string>& files = m_docManager.RecentFiles().Files();
    // The commands are registered for all places of the list, even when it holds fewer files; a
    // place beyond the last file does nothing.
    if (index >= int(files.size()))
        return;
    // Copied, because files refers to the live list and opening a file can change it; a reference
    // to the entry might then name another file.
    const std::string path = files[size_t(index)];
    // A file that no longer opens leaves the list.
    if (OpenDocumentFile(path) == nullptr)
        m_docManager.RecentFiles().Remove(index);
    UpdateFrame();
}

void CDuzazoreApp::OnWorkingFolder()
{
    // The dialog starts from the folders in force, and nothing is stored unless it is accepted.
    CDossierTravailState state(GetWorkingDir(), GetBackupFolder());
    if (platform::Ui().RunDialog(CDossierTravailState::kTemplate, state) == platform::kOk)
        state.Apply();
}

void CDuzazoreApp::OnFileRestore()
{
    // Any payroll file of an archive, into the working folder as it is named.
    const std::string fileSet = "|%1" + CDocumentContext::Get().extension;
    std::string restored;
    // The three temporary strings live until the call has returned, so their c_str pointers hold
    // for its whole length. restored is used only when the call reports success.
    if (BackupRestore(fileSet.c_str(), GetWorkingDir().c_str(), HelpFile().c_str(), restored))
        OpenDocumentFile(restored);
}

void CDuzazoreApp::OnOpenSos()
{
    // The next open offers the recovery choices of the file chosen.
    CDocManagerEx::SetRecoveryMode(true);
    OnOpen();
}

void CDuzazoreApp::OnSave(OpenDocument& open)
{
    // A file that is gone or read-only is saved under its name in the
    // working folder instead.
    // A file this window saved may still be on its way back from the
    // working copy.
    std::error_code ec;
    // The suite's year file keeps its name: one that is gone is made again.
    if (CDocumentContext::Get().suiteMode && !std::filesystem::exists(open.path, ec))
        std::ofstream(open.path, std::ios::app);
    // An existing file is writable when the system grants write access. One that is missing counts
    // as writable only if this window saved it last under that name; any other missing file goes
    // to the Save As prompt.
    const bool writable = std::filesystem::is_regular_file(open.path, ec)
                              ? access(open.path.c_str(), W_OK) == 0
                              : open.path == open.savedPath;
    if (writable) {
        // The title is renewed only after a successful save; on failure the window keeps showing
        // what it showed.
        if (open.storage->OnSaveDocument(open.path))
            open.frame->Retitle();
        return;
    }
    // Only proposes the name: a read-only "/media/x/a.ext" is offered as "a.ext" in the working
    // folder, and the user can still change it or cancel.
    OnSaveAs(open, GetWorkingDir() + std::filesystem::path(open.path).filename().string());
}

void CDuzazoreApp::OnSaveAs(OpenDocument& open, const std::string& proposed)
{
    const auto chosen = m_docManager.DoPromptFileName(proposed, kSaveAsTitle, false);
    // Nothing is saved without a chosen name, and after a cancel or a failed save the path, title
    // and recent list all keep their old values.
    if (!chosen || !open.storage->OnSaveDocument(*chosen, true))
        return;
    // The next save and the close question go to the file saved last.
    open.path = *chosen;
    open.doc->ChangePathName(open.path);
    // Marks the new file as this window's own, so OnSave still writes to it if it is not there at
    // that moment.
    open.savedPath = open.path;
    // The path is UTF-8 but the document's title is kept in code page 1252, hence the conversion;
    // only the file name is used, without its folder.
    open.doc->SetTitle(platform::Utf8ToCp1252(std::filesystem::path(open.path).filename().string()));
    m_docManager.RecentFiles().Add(open.path);
    open.frame->Retitle();
    // The status bar and the recent files show the new name.
    UpdateFrame();
}
