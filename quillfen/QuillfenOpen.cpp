#include "quillfen/QuillfenOpen.h"

#include "platform/UiService.h"
#include "quillfen/CQuillfenApp.h"
#include "quillfen/CSuiteOpenState.h"
#include "quillfen/QuillfenWindows.h"
#include "quillfen/SuiteFolder.h"
#include "quillfen/SuiteNames.h"

namespace quillfen {

int QuillfenChoose(int mode, int& flags, std::string& path, int& year)
{
    const int type = CQuillfenApp::Get().Type();
    const std::string folder = SuiteWorkingDir(type);
    if (folder.empty())
        return kNoFolder;
    SuiteMigrateExtensions(folder, type);
    CSuiteOpenState state(folder, mode, path);
    year = state.m_year;
    if (year == 0)
        if (const auto last = SuiteReadLastYear(type)) {
            year = *last;
            state.m_year = *last;
        }
    LoadQuillfenWindows();
    int result = kCancelled;
    if (mode == CSuiteOpenState::kModeNewYear) {
        result = state.RunNewYearStep();
    } else {
        state.Open();
        result = platform::Ui().RunDialog(state.Template(), state) == platform::kOk ? kChosen : kCancelled;
    }
    if (result != kChosen)
        return result;
    path = state.m_chosen;
    year = SuiteYearOfName(path);
    if (year != 0)
        SuiteWriteLastYear(type, year);
    flags = state.m_flags;
    return kChosen;
}

}  // namespace quillfen
