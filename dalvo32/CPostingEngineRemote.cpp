// Remote posting: an accounting file on another station, reached through a
// package that its accounting program prepared (".cc1") and a package of
// the exchange files that goes back to it (".xc1").
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CRemotePostingState.h"
#include "dalvo32/DeliverySettings.h"
#include "dalvo32/Paths.h"
#include "dalvo32/TextLines.h"
#include "kestrom/BackupSave.h"
#include "kestrom/CBackupRestore.h"
#include "platform/Cp1252.h"
#include "platform/FileWrite.h"
#include "platform/UiService.h"

namespace dalvo {

namespace {

    constexpr int kFileError = 1005;
    constexpr int kPrepared = 1101;
    constexpr int kCopyFailed = 1020;
    constexpr int kCopiedToFolder = 2020;
    constexpr int kCopiedToDrive = 2021;
    constexpr int kNoMailComposer = 61840;
    constexpr int kMailFailed = 61842;

    std::string WithoutSeparator(std::string folder)
    {
        if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        return folder;
    }

}  // namespace

std::string CPostingEngine::WorkFolder() const
{
    const size_t dot = m_exchangePath.rfind('.');
    if (dot == std::string::npos || dot < FolderOf(m_exchangePath).size())
        return m_exchangePath + "_";
    return m_exchangePath.substr(0, dot) + m_exchangePath.substr(dot + 1);
}

std::string CPostingEngine::IndexPath(const CTargetSlot& s) const
{
    return s.target.empty() ? s.indexName : FolderOf(m_exchangePath) + SetExtension(s.target, ".ecc");
}

bool CPostingEngine::LoadSlotPlan(int slotIndex)
{
    CTargetSlot& s = m_slots[size_t(slotIndex)];
    if (s.target.empty())
        return s.LoadPlan();
    // The remote plan is copied beside the exchange file under the target's
    // name, and the copy is read.
    const std::string copy = FolderOf(m_exchangePath) + s.target;
    if (const std::optional<std::string> plan = ReadWholeFile(SetExtension(s.path, ".crp")))
        platform::ReplaceFileText(copy, *plan);
    return s.LoadPlan(copy);
}

int CPostingEngine::ChooseRemote(int slotIndex, const std::string& package)
{
    // The package is unpacked into the work folder beside the exchange file;
    // only a plain name inside it is taken as the accounting file.
    const std::string work = WorkFolder();
    mkdir(work.c_str(), 0700);
    std::string restored;
    const bool unpacked =
        BackupAutoRestore(package.c_str(), "", (work + "/").c_str(), nullptr, restored) != 0;
    if (!unpacked || FolderOf(restored) != work + "/" || !FormatHoldsPath(restored) ||
        !FileExists(restored) ||
        !platform::ReplaceFileText(SetExtension(restored, ".dat"), platform::Utf8ToCp1252(package),
                                   platform::PrivateFileMode(restored))) {
        CDalvoContext::Get().Message(kFileError, {}, platform::Buttons::Ok, platform::Icon::Error);
        return kFileFailure;
    }
    m_slots[size_t(slotIndex)].target = FileNamePart(SetExtension(package, ".crp"));
    TakeFile(slotIndex, restored, false);
    return LockIndex(slotIndex) ? kDone : kFileFailure;
}

bool CPostingEngine::HasRemoteTarget() const
{
    return std::any_of(m_slots.begin(), m_slots.end(),
                       [](const CTargetSlot& s) { return s.Defined() && !s.target.empty(); });
}

void CPostingEngine::RemoteStep(int messageId, const std::string& files)
{
    const auto remote = std::find_if(m_slots.begin(), m_slots.end(),
                                     [](const CTargetSlot& s) { return s.Defined() && !s.target.empty(); });
    if (remote == m_slots.end())
        return;
    CDalvoContext& app = CDalvoContext::Get();
    // The backup library's notation: the name, then "|%1" and the rest of
    // each file's name.
    std::string set = remote->target.substr(0, remote->target.rfind('.')) + "|%1.ecc";
    for (const CTargetSlot& s : m_slots) {
        if (s.Defined() && !s.blocked && s.sharesWith < 0)
            set += "|" + FileNamePart(s.exchangeName);
    }
    // The way chosen last is proposed again.
    const std::string settingsFolder = FolderOf(remote->path);
    CRemotePostingState choice;
    const std::string message =
        messageId == 0 ? platform::FillArguments(app.String(kPrepared), {files}) : app.String(messageId);
    if (!CRemotePostingState::Choose(message, settingsFolder, choice))
        return;

    const std::string work = WithoutSeparator(settingsFolder);
    const std::string package = FolderOf(work) + FileNamePart(work) + ".xc1";
    const std::string exchangeFolder = FolderOf(m_exchangePath);
    // With a help file the backup library writes the package where it is
    // told (without one it would mail it itself).
    const std::string help = app.HelpPath();
    if (BackupAutoSave(package.c_str(), set.c_str(), exchangeFolder.c_str(), exchangeFolder.c_str(),
                       help.c_str()) == 0)
        return;
    if (choice.mode == DeliverySettings::kMail) {
        // The package stays: the composer reads it after this call returned.
        platform::MailRequest mail;
        mail.attachment = package;
        const int sent = platform::Ui().ComposeMail(mail);
        if (sent != 0)
            app.Message(sent == platform::kMailUnavailable ? kNoMailComposer : kMailFailed,
                        {platform::Utf8ToCp1252(package)}, platform::Buttons::Ok, platform::Icon::Error);
        return;
    }
    // Copied whole or not at all: a full drive leaves no part of it. It
    // holds the exchange files: a new copy is as private as a backup.
    const std::string destination = choice.resultPath + FileNamePart(package);
    const std::optional<std::string> bytes = ReadWholeFile(package);
    if (!bytes || !platform::ReplaceFileText(destination, *bytes, platform::PrivateFileMode(destination))) {
        app.Message(kCopyFailed, {}, platform::Buttons::Ok, platform::Icon::Error);
        return;
    }
    app.Message(choice.mode == DeliverySettings::kDrive ? kCopiedToDrive : kCopiedToFolder,
                {platform::Utf8ToCp1252(package), platform::Utf8ToCp1252(choice.resultPath)},
                platform::Buttons::Ok, platform::Icon::Information);
    unlink(package.c_str());
}

}  // namespace dalvo
