#include "kestrom/CBackupDlgState.h"

#include "kestrom/BackupDialogs.h"
#include "kestrom/BackupHistory.h"
#include "kestrom/BackupPrograms.h"
#include "kestrom/CBackupDetailsState.h"
#include "kestrom/CBackupWriter.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/TextFunctions.h"
#include "platform/RemovableVolumes.h"

namespace {

constexpr int kCommentText = 40008;
constexpr int kChooseTitle = 40001;
constexpr int kChooseFilter = 40002;

}  // namespace

void CBackupDlgState::Init()
{
    ReadBackupHistory(m_archivePath, m_keptPath, m_history);
    const size_t cut = m_keptPath.find_last_of("\\/");
    if (cut != std::string::npos) {
        m_comment = KestromString(kCommentText);
        ReplaceParam(m_comment, ShownPath(m_keptPath.substr(cut + 1)), 1);
    }
    FillDestinations();
    m_volumes = platform::RemovableVolumes();
    m_volume = m_volumes.empty() ? std::string() : m_volumes.front();
    if (!SafeEnabled() && m_kind == CBackupWriter::kEncryptedArchive)
        m_kind = CBackupWriter::kMail;
    if (!VolumesEnabled() && m_kind == CBackupWriter::kFloppy)
        m_kind = CBackupWriter::kChosenFile;
    m_keepPath = !m_keptPath.empty();
}

void CBackupDlgState::AddDestination(const std::string& path)
{
    AddUniquePath(m_destinations, path);
}

void CBackupDlgState::FillDestinations()
{
    m_destinations.clear();
    if (!m_history.empty()) {
        AddDestination(WithoutPin(m_history.front()));
        m_kind = CBackupWriter::kChosenFile;
    }
    const char letter = ProgramLetter(m_archivePath);
    const std::string name = m_archivePath.substr(FolderPart(m_archivePath).size());
    for (const std::string& folder : {UserWorkingFolder(letter), SetupWorkingFolder(letter)}) {
        if (!folder.empty())
            AddDestination(folder + name);
    }
    AddDestination(m_archivePath);
    for (size_t i = 1; i < m_history.size(); ++i)
        AddDestination(m_history[i]);
    m_destination = m_destinations.empty() ? std::string() : m_destinations.front();
}

bool CBackupDlgState::OtherEnabled() const
{
    return m_kind == CBackupWriter::kChosenFile;
}

bool CBackupDlgState::Browse()
{
    std::string filter = KestromString(kChooseFilter);
    ReplaceParam(filter, m_extension, 1);
    platform::FileChoiceRequest request = ChooserFor(m_destination, kChooseTitle, filter, m_extension);
    request.save = true;
    request.overwritePrompt = true;
    const std::optional<std::string> chosen = platform::Ui().ChooseFile(request);
    if (!chosen)
        return false;
    // Paths keep their case: the file system tells names apart by it.
    m_archivePath = *chosen;
    std::vector<std::string> list{*chosen};
    for (const std::string& entry : m_destinations)
        AddUniquePath(list, entry);
    m_destinations = list;
    m_destination = *chosen;
    m_kind = CBackupWriter::kChosenFile;
    return true;
}

void CBackupDlgState::ShowDetails()
{
    CBackupDetailsState details;
    details.m_editable = true;
    details.m_list = m_list;
    details.m_baseName = m_baseName;
    details.m_sizes = m_sizes;
    details.m_sourceFolder = m_sourceFolder;
    platform::Ui().RunDialog(CBackupDetailsState::kTemplate, details);
    std::string folder = details.m_sourceFolder;
    if (folder.empty())
        return;
    if (folder.back() != '\\' && folder.back() != '/')
        folder += '/';
    m_sourceFolder = folder;
}

void CBackupDlgState::Ok()
{
    m_archivePath = m_destination;
    if (!m_keepPath)
        return;
    const size_t cut = m_keptPath.find_last_of("\\/");
    m_sourceFolder = cut == std::string::npos ? m_keptPath.substr(0, 1) : m_keptPath.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? m_keptPath : m_keptPath.substr(cut + 1);
    const size_t dot = name.rfind('.');
    m_baseName = dot == std::string::npos ? name : name.substr(0, dot);
}
