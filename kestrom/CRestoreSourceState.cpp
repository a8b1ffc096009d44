#include "kestrom/CRestoreSourceState.h"

#include <algorithm>
#include <filesystem>

#include "kestrom/BackupDialogs.h"
#include "kestrom/BackupHistory.h"
#include "kestrom/BackupList.h"
#include "kestrom/BackupPrograms.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/TextFunctions.h"
#include "platform/RemovableVolumes.h"

namespace {

constexpr int kChooseTitle = 40100;
constexpr int kChooseFilter = 40011;

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && ContainsNoCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

void CRestoreSourceState::Init()
{
    std::string keptPath;
    ReadBackupHistory(m_archivePath, keptPath, m_history);
    m_archives.clear();
    if (!m_history.empty()) {
        AddUniquePath(m_archives, WithoutPin(m_history.front()));
        m_kind = kChosenFile;
    }
    const char letter = ProgramLetter(m_archivePath);
    AddArchivesIn(FolderPart(m_archivePath), letter);
    AddArchivesIn(UserWorkingFolder(letter), letter);
    AddArchivesIn(SetupWorkingFolder(letter), letter);
    for (size_t i = 1; i < m_history.size(); ++i)
        AddUniquePath(m_archives, m_history[i]);
    m_archive = m_archives.empty() ? std::string() : m_archives.front();
    m_volumes = platform::RemovableVolumes();
    m_volume = m_volumes.empty() ? std::string() : m_volumes.front();
    if (!VolumesEnabled())
        m_kind = kChosenFile;
}

void CRestoreSourceState::AddArchivesIn(const std::string& folder, char letter)
{
    const std::string pattern = ArchivePattern(letter);
    if (folder.empty() || pattern.empty())
        return;
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.' || entry.is_directory(error) || !EndsWithNoCase(name, pattern.substr(1)))
            continue;
        if (!ContainsNoCase(folder + name, "autosave"))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        AddUniquePath(m_archives, folder + name);
}

bool CRestoreSourceState::Browse()
{
    std::string filter = KestromString(kChooseFilter);
    ReplaceParam(filter, m_extension, 1);
    platform::FileChoiceRequest request = ChooserFor(m_archive, kChooseTitle, filter, m_extension);
    request.mustExist = true;
    const std::optional<std::string> chosen = platform::Ui().ChooseFile(request);
    if (!chosen)
        return false;
    m_archive = *chosen;
    m_kind = kChosenFile;
    return true;
}

void CRestoreSourceState::Ok()
{
    if (m_kind == kChosenFile)
        m_archivePath = m_archive;
    else if (!m_volume.empty())
        m_archivePath = WithSeparator(m_volume) + FileNameOf(m_archivePath);
}
