/*
 * Takes the program through one run: texts, running marker, configuration, main dialog, started
 * program, cleanup. The texts come first because the later steps show their messages from them.
 * Every path returns exit code 0, so the caller cannot tell a cancelled run from a finished one.
 */
#include "ilvanter/CAssistApp.h"

#include "ilvanter/AssistOptions.h"
#include "ilvanter/AssistSettings.h"
#include "ilvanter/CAssistState.h"
#include "ilvanter/CAssistTexts.h"
#include "platform/NamedMutex.h"
#include "platform/Process.h"
#include "platform/UiService.h"

namespace ilvanter {

int CAssistApp::Run(const std::vector<std::string>& arguments, const HttpSourceFactory& http)
{
    const AssistOptions options = ReadCommandLine(arguments);
    CAssistTexts& texts = AssistTexts();
    texts.Load();
    texts.SetLanguage(options.language);
    texts.SetServer(ParseServer(ServerSetting()).host);
    // Held until the started program has ended: while it is held, the
    // payroll program starts no second copy.
    platform::NamedMutex marker(kSemaphore);
    if (!marker.TryLockFor(kLockWaitMs))
        return 0;
    CAssistState state(options, http);
    if (!state.LoadConfiguration())
        return 0;
    if (platform::Ui().RunDialog(CAssistState::kTemplate, state) != platform::kOk)
        return 0;
    // Wait keeps the marker held and the download folder in place until the program has ended.
    if (std::unique_ptr<platform::Process> program = state.StartProgram())
        program->Wait();
    state.RemoveDownload();
    return 0;
}

}  // namespace ilvanter
