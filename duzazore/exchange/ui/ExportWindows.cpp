#include "duzazore/exchange/ui/ExportWindows.h"

#include <QClipboard>
#include <QGuiApplication>

#include "duzazore/exchange/CAvsExportState.h"
#include "duzazore/exchange/ExportWithModel.h"
#include "duzazore/exchange/ui/CAvsExportDlg.h"
#include "platformui/QtText.h"
#include "platformui/QtUi.h"

void InstallExportWindows(platformui::QtUi& ui)
{
    ui.RegisterModal<CAvsExportState, CAvsExportDlg>();
    SetExportClipboardSink(
        [](const std::string& text) { QGuiApplication::clipboard()->setText(platformui::ToQt(text)); });
}
