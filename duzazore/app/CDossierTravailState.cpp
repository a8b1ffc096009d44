#include "duzazore/app/CDossierTravailState.h"

#include <filesystem>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/CFolderBrowser.h"
#include "platform/UiService.h"

namespace {

constexpr unsigned kChooseWorking = 43026;
constexpr unsigned kChooseBackup = 43027;

}  // namespace

CDossierTravailState::CDossierTravailState(std::string workingFolder, std::string backupFolder)
    : m_workingFolder(std::move(workingFolder))
    , m_backupFolder(std::move(backupFolder))
{
}

bool CDossierTravailState::Browse(int button)
{
    std::string& field = button == kBrowseWorking ? m_workingFolder : m_backupFolder;
    CFolderBrowser browser(field, LangString(button == kBrowseWorking ? kChooseWorking : kChooseBackup));
    if (browser.DoModal() != platform::kOk)
        return false;
    field = browser.Folder();
    return true;
}

void CDossierTravailState::Apply() const
{
    CAppProfile::WriteString(CAppProfile::kSettings, "WorkingDir", m_workingFolder);
    std::error_code ec;
    std::filesystem::current_path(m_workingFolder, ec);
    // Stored with the separator of our paths; an empty field keeps none.
    std::string backup = m_backupFolder;
    if (!backup.empty() && backup.back() != '/' && backup.back() != '\\')
        backup += '/';
    SetBackupFolder(backup.c_str());
}
