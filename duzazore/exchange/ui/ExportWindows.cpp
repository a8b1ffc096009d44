/*
 * Ties the exchange states to the Qt dialogs that show them, and gives the export code a way to
 * reach the clipboard. The states and the export code can then work without naming a dialog or the
 * Qt clipboard.
 */
#include "duzazore/exchange/ui/ExportWindows.h"

#include <QClipboard>
#include <QGuiApplication>

#include "duzazore/exchange/CAvsExportState.h"
#include "duzazore/exchange/CExportChoiceState.h"
#include "duzazore/exchange/CExportModeState.h"
#include "duzazore/exchange/CExportModelState.h"
#include "duzazore/exchange/CExportModelChoiceState.h"
#include "duzazore/exchange/CImportDefinitionState.h"
#include "duzazore/exchange/CImportDuzazoreState.h"
#include "duzazore/exchange/CImportEmployesState.h"
#include "duzazore/exchange/CImportQuestionState.h"
#include "duzazore/exchange/ExportWithModel.h"
#include "duzazore/exchange/ui/CAvsExportDlg.h"
#include "duzazore/exchange/ui/CExportChoiceDlg.h"
#include "duzazore/exchange/ui/CExportModeDlg.h"
#include "duzazore/exchange/ui/CExportModelDlg.h"
#include "duzazore/exchange/ui/CExportModelChoiceDlg.h"
#include "duzazore/exchange/ui/CImportDefinitionDlg.h"
#include "duzazore/exchange/ui/CImportDuzazoreDlg.h"
#include "duzazore/exchange/ui/CImportEmployesDlg.h"
#include "duzazore/exchange/ui/CImportQuestionDlg.h"
#include "platformui/QtText.h"
#include "platformui/QtUi.h"

void InstallExportWindows(platformui::QtUi& ui)
{
    // Each line pairs a state type with its dialog type. A new dialog needs its own pair here, and
    // its constructor should take the state and a parent widget like the others.
    ui.RegisterModal<CAvsExportState, CAvsExportDlg>();
    ui.RegisterModal<CExportChoiceState, CExportChoiceDlg>();
    ui.RegisterModal<CExportModeState, CExportModeDlg>();
    ui.RegisterModal<CExportModelState, CExportModelDlg>();
    ui.RegisterModal<CExportModelChoiceState, CExportModelChoiceDlg>();
    ui.RegisterModal<CImportDefinitionState, CImportDefinitionDlg>();
    ui.RegisterModal<CImportDuzazoreState, CImportDuzazoreDlg>();
    ui.RegisterModal<CImportEmployesState, CImportEmployesDlg>();
    ui.RegisterModal<CImportQuestionState, CImportQuestionDlg>();
    // The clipboard is fetched at each call and not stored, so the application object must exist
    // when text is copied. The text replaces what the clipboard held.
    SetExportClipboardSink(
        [](const std::string& text) { QGuiApplication::clipboard()->setText(platformui::ToQt(text)); });
}
