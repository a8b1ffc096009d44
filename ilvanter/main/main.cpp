// The assistance program: its dialogs on Qt, its fetches on the support
// server of the settings.
#include <QApplication>

#include "ilvanter/AssistOptions.h"
#include "ilvanter/CAssistApp.h"
#include "ilvanter/net/CHttpClient.h"
#include "ilvanter/ui/AssistWindows.h"
#include "platform/UiService.h"
#include "platformui/QtUi.h"

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    platformui::QtUi ui;
    ilvanter::InstallAssistWindows(ui);
    platform::SetUi(&ui);
    const int result =
        ilvanter::CAssistApp().Run(ilvanter::ArgumentsOf(argc, argv), ilvanter::CHttpClient::FromSettings());
    platform::SetUi(nullptr);
    return result;
}
