// The document's backups: its backup file set, the backup and restore
// commands, and the working save written while changes are pending.
#include <unistd.h>

#include <memory>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CPostingLibrary.h"
#include "kestrom/BackupSave.h"
#include "kestrom/CBackupRestore.h"
#include "kestrom/FileHelpers.h"
#include "platform/HelpBook.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

namespace {

constexpr int kPostingSlots = 10;

// The backup library's dialogs open their pages in the program's help book,
// in the language in use.
std::string HelpFile()
{
    return platform::HelpBookFolder(platform::ProgramFolder(), LangGetCurrent() == 1) + "/duzazore.hlp";
}

// Yes/No with No as the default button.
bool Confirm(int number)
{
    return platform::MessageBoxNumber(LangActiveTable(), number, {}, platform::Buttons::YesNo,
                                      platform::Icon::Question, 1) == platform::kYes;
}

// The folder (with its separator), the name value and the file set of the
// document's own file, "name value|%1.extension" with the extension spelt
// as the file's name spells it (SALAIRES.SAL6 is backed up as %1.SAL6);
// false when the path has no folder or its file name no '.'.
bool SplitDocumentPath(const std::string& path, std::string& folder, std::string& nameValue, std::string& set)
{
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos)
        return false;
    const std::string file = path.substr(cut + 1);
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos)
        return false;
    folder = path.substr(0, cut + 1);
    nameValue = file.substr(0, dot);
    set = nameValue + "|%1" + file.substr(dot);
    return true;
}

// The optional exchange files of the target slots whose path holds the name
// value. File names keep their case here, so the comparison is exact: a slot
// file spelt otherwise is another file.
std::string SlotItems(CPostingLibrary& posting, const std::string& nameValue)
{
    std::string items;
    for (int slot = -1; slot >= -kPostingSlots; --slot) {
        std::string name;
        int flag = 0;
        if (posting.GetComptaFile(slot, name, flag) == 0 || flag != 0)
            continue;
        const size_t at = name.find(nameValue);
        if (at != std::string::npos)
            items += "|%1" + name.substr(at + nameValue.size()) + "/n";
    }
    return items;
}

}  // namespace

bool CDocumentStorage::GetBackupFileSet(std::string& set, std::string& folder, const std::string* path,
                                        CPostingLibrary* posting) const
{
    const std::string& document = path ? *path : m_document.GetPathName();
    std::string nameValue;
    if (!SplitDocumentPath(document, folder, nameValue, set))
        return false;
    if (m_document.GetSettings().accountingLink == 0)
        return true;
    set += "|%1.ecs/n";
    std::unique_ptr<CPostingLibrary> opened;
    if (!posting) {
        opened = OpenPosting();
        if (opened && opened->Control(document, CPostingLibrary::kPayrollQuiet, nullptr) == 0)
            posting = opened.get();
    }
    if (posting)
        set += SlotItems(*posting, nameValue);
    return true;
}

void CDocumentStorage::OnBackup()
{
    if (!SaveModified())
        return;
    if (m_document.IsModified() && !Confirm(kMsgBackupUnsaved))
        return;
    const std::string path = m_document.GetPathName();
    const int extra = static_cast<int>(path.size() - FindFileNamePart(path)) + 3;
    if (!m_save.Reserve(path.c_str(), CSecureSave::kOpen, extra))
        return;
    std::string set;
    std::string folder;
    if (GetBackupFileSet(set, folder))
        BackupSave(set.c_str(), folder.c_str(), HelpFile().c_str());
    m_save.Done(0);
}

std::string CDocumentStorage::OnRestore()
{
    if (!SaveModified())
        return {};
    if (m_document.IsModified() && !Confirm(kMsgRestoreUnsaved))
        return {};
    // Only the payroll file itself is restored.
    std::string folder;
    std::string nameValue;
    std::string set;
    if (!SplitDocumentPath(m_document.GetPathName(), folder, nameValue, set))
        return {};
    m_save.Close();
    std::string restored;
    if (!BackupRestore(set.c_str(), folder.c_str(), HelpFile().c_str(), restored)) {
        m_save.Done(0);
        return {};
    }
    OnCloseDocument();
    unlink(LoadMarker(restored).c_str());
    return restored;
}

bool CDocumentStorage::WorkingSaveOn() const
{
    // A document never opened through the protocol has no working copy.
    return m_document.IsWorkingSaveEnabled() && !m_document.IsReadOnly() && *m_save.GetTempName() != '\0';
}

bool CDocumentStorage::WriteWorkingSave()
{
    if (!WorkingSaveOn() || !m_document.IsChangedSinceBackup())
        return false;
    const std::string path = WorkingSave();
    CreateAllDirectory(path.c_str(), 1, 0, 0);
    // A failed write keeps the changes pending, so that it is tried again.
    if (!m_document.SaveFile(path))
        return false;
    m_document.SetChangedSinceBackup(false);
    m_document.SetModifiedFlag(1);
    return true;
}

void CDocumentStorage::OnAutosaveTimer()
{
    if (m_document.TickAutosave(WorkingSaveOn(), m_save.IsBusy()))
        WriteWorkingSave();
}
