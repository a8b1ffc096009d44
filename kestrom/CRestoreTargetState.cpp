#include "kestrom/CRestoreTargetState.h"

#include <sys/stat.h>

#include "kestrom/BackupDialogs.h"
#include "kestrom/BackupList.h"
#include "kestrom/BackupPrograms.h"
#include "kestrom/CBackupDetailsState.h"
#include "kestrom/CBackupRestore.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/FileHelpers.h"
#include "kestrom/TextFunctions.h"

namespace {

constexpr int kCreateFolder = 40122;
constexpr int kChooseTitle = 40101;
constexpr int kChooseFilter = 40102;
constexpr size_t kShortArchive = 4;

bool EndsWithVk(const std::string& text)
{
    return text.size() >= 3 && ContainsNoCase(text.substr(text.size() - 3), "-vk");
}

// A folder of another system (drive letter, "\\server") names no place here.
bool ForeignFolder(const std::string& folder)
{
    return (folder.size() >= 2 && folder[1] == ':') || folder.rfind("\\\\", 0) == 0;
}

}  // namespace

void CRestoreTargetState::Init()
{
    const size_t end = m_namesList.find('|');
    const std::string first = m_namesList.substr(0, end);
    const size_t dot = first.find('.');
    m_documentExtension = dot == std::string::npos ? "cre" : first.substr(dot + 1);
    FillTargets();
}

void CRestoreTargetState::FillTargets()
{
    m_targets.clear();
    char letter = ProgramLetter(m_archivePath);
    if (EndsWithVk(m_backupFrom) || EndsWithVk(m_archivePath))
        letter = 'v';
    const auto add = [this](const std::string& path) {
        if (!ContainsNoCase(path, "autosave"))
            AddUniquePath(m_targets, path);
    };
    const auto inFolders = [&](const std::string& name, bool withTargetFolder) {
        for (const std::string& folder :
             {UserWorkingFolder(letter), UserWorkingFolder(letter, true), SetupWorkingFolder(letter),
              SetupWorkingFolder(letter, true), withTargetFolder ? FolderPart(m_target) : std::string()}) {
            if (!folder.empty())
                add(folder + name);
        }
    };
    const std::string extension = "." + m_documentExtension;
    if (!m_backupFrom.empty())
        inFolders(SetExt(FileNameOf(m_backupFrom).c_str(), extension.c_str()).str(), true);
    if (FileNameOf(m_target).find('.') != std::string::npos)
        add(m_target);
    inFolders(SetExt(FileNameOf(m_target).c_str(), extension.c_str()).str(), false);
    if (letter != 'v' && !m_archivePath.empty())
        add(SetExt(m_archivePath.c_str(), extension.c_str()).str());
    Select(0);
}

std::string CRestoreTargetState::ProductText() const
{
    if (m_archivePath.size() <= kShortArchive)
        return {};
    std::string text = KestromString(kKnownArchiveTemplate * 100000 + kProduct);
    ReplaceParam(text, ProductName(ProgramLetter(m_archivePath)), 1);
    return text;
}

std::string CRestoreTargetState::ArchiveName() const
{
    return m_archivePath.size() > kShortArchive ? FileNameOf(m_archivePath) : std::string();
}

void CRestoreTargetState::Select(int index)
{
    if (index < 0 || size_t(index) >= m_targets.size())
        return;
    m_selected = index;
    m_targetText = m_targets[size_t(index)];
}

void CRestoreTargetState::FirstPaint()
{
    struct stat st { };
    if (m_sourceFolder.empty() || stat(m_sourceFolder.c_str(), &st) == 0)
        return;
    if (!ForeignFolder(m_sourceFolder) &&
        KestromMessage(kCreateFolder, {ShownPath(m_sourceFolder)}, platform::Buttons::YesNo,
                       platform::Icon::Question) == platform::kYes) {
        CreateAllDirectory(m_sourceFolder.c_str(), 0, 0, 0);
        return;
    }
    m_folderRefused = true;
    Select(1);
}

bool CRestoreTargetState::Browse()
{
    std::string filter = KestromString(kChooseFilter);
    ReplaceParam(filter, m_documentExtension, 1);
    platform::FileChoiceRequest request = ChooserFor(m_targetText, kChooseTitle, filter, m_documentExtension);
    request.save = true;
    const std::optional<std::string> chosen = platform::Ui().ChooseFile(request);
    if (!chosen)
        return false;
    AddUniquePath(m_targets, *chosen);
    for (size_t i = 0; i < m_targets.size(); ++i) {
        if (ContainsNoCase(m_targets[i], *chosen) && m_targets[i].size() == chosen->size())
            m_selected = static_cast<int>(i);
    }
    m_targetText = *chosen;
    return Ok();
}

bool CRestoreTargetState::Ok()
{
    m_target = m_targetText;
    return ConfirmReplaceFile(m_target) != 0;
}

void CRestoreTargetState::ShowDetails() const
{
    CBackupDetailsState details;
    details.m_list = m_namesList;
    details.m_baseName = m_firstName;
    details.m_sizes = m_sizes;
    details.m_sourceFolder = m_sourceFolder;
    platform::Ui().RunDialog(CBackupDetailsState::kTemplate, details);
}
