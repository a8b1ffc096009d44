#include "kestrom/BackupSave.h"

#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>

#include "kestrom/BackupDelivery.h"
#include "kestrom/BackupDialogs.h"
#include "kestrom/BackupHistory.h"
#include "kestrom/BackupList.h"
#include "kestrom/CBackupDlgState.h"
#include "kestrom/CBackupWriter.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/CSecureSave.h"
#include "kestrom/FileHelpers.h"
#include "kestrom/KestromClock.h"
#include "kestrom/LogFile.h"
#include "kestrom/RegistryStrings.h"
#include "kestrom/TextFunctions.h"
#include "platform/FileWrite.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr int kToolLanguage = 2006;
constexpr int kBackupComment = 40008;
constexpr int kAutoComment = 40015;
constexpr int kZlibMismatch = 40117;
constexpr const char* kBuiltWithZlib = "1.1.3";
constexpr int kHourMinutes = 60;
constexpr int kDayMinutes = 1440;
constexpr const char* kGenerations = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool HasSeparator(const std::string& path)
{
    return path.find_first_of("\\/") != std::string::npos;
}

struct SaveCall {
    const char* destination;
    std::string set;
    std::string readFolder;
    std::string documentFolder;
    const char* helpFile;
    const char* recipient;
    // Kind of a quiet call; -1 to take it from the help file.
    int quietKind;
    // Where the files read from working copies are kept (empty: the read folder).
    std::string originalFolder;
};

std::string DestinationFor(const CBackupDlgState& data, const SaveCall& call, const std::string& documentName,
                           std::string& tempFolder)
{
    switch (data.m_kind) {
    case CBackupWriter::kFloppy:
        // The removable medium chosen, under the document's name; a drive
        // letter (never found here) without one.
        return data.m_volume.empty() ? "A:\\" + documentName : WithSeparator(data.m_volume) + documentName;
    case CBackupWriter::kMail:
    case CBackupWriter::kEncryptedArchive:
        tempFolder = platform::PrivateTempFolder() + "/";
        AppendRandomLetters(tempFolder);
        return tempFolder + "/" + documentName;
    default: {
        std::string path = call.destination ? call.destination : data.m_archivePath;
        if (FileNameOf(path).find('.') == std::string::npos)
            path += data.m_extension;
        if (!HasSeparator(path))
            path = WithSeparator(call.readFolder) + path;
        return path;
    }
    }
}

int Deliver(const CBackupDlgState& data, const SaveCall& call, const std::string& archive, int written)
{
    const bool mail = data.m_kind == CBackupWriter::kMail || call.recipient;
    if (!written || (!mail && data.m_kind != CBackupWriter::kEncryptedArchive))
        return 1;
    BackupDelivery delivery;
    delivery.archivePath = archive;
    delivery.baseName = data.m_baseName;
    delivery.firstItem = data.m_list.substr(0, data.m_list.find_first_of("|/"));
    delivery.sourceFolder = data.m_sourceFolder;
    delivery.dateText = data.m_dateText;
    delivery.recipient = call.recipient ? call.recipient : "";
    delivery.interactive = call.helpFile != nullptr;
    if (mail && !SendBackupByMail(delivery))
        return 0;
    if (data.m_kind == CBackupWriter::kEncryptedArchive && !SendBackupToSafe(delivery))
        return 0;
    return 1;
}

int SaveBackup(const SaveCall& call)
{
    const bool quiet = call.destination != nullptr;
    SetBackupQuiet(quiet);
    if (call.helpFile)
        PrepareBackupModule(call.helpFile);
    const size_t bar = call.set.find('|');
    if (bar == std::string::npos || bar == 0 || bar + 1 >= call.set.size())
        return 0;
    CBackupDlgState data;
    data.m_nameValue = call.set.substr(0, bar);
    data.m_list = call.set.substr(bar + 1);
    data.m_extension = ArchiveExtensionOf(data.m_list);
    TodayText(data.m_dateText);
    std::string firstItem = data.m_list.substr(0, data.m_list.find_first_of("|/"));
    ReplaceParam(firstItem, data.m_nameValue, 1);
    std::string documentName = firstItem;
    ReplaceExtension(documentName, data.m_extension);
    const std::string defaultArchive = WithSeparator(call.documentFolder) + documentName;
    data.m_archivePath = defaultArchive;
    data.m_comment = KestromString(quiet ? kAutoComment : kBackupComment);
    ReplaceParam(data.m_comment, ShownPath(firstItem), 1);  // a file name in the comment's characters
    data.m_documentFolder = call.documentFolder;
    data.m_baseName = data.m_nameValue;
    data.m_sourceFolder = call.documentFolder;
    const std::string readFolder = quiet ? call.readFolder : call.documentFolder;
    ListTotalSize(readFolder, data.m_nameValue, data.m_list, data.m_sizes);
    if (!quiet) {
        data.m_slots = SafeSlotCount();
        data.Init();
        if (platform::Ui().RunDialog(CBackupDlgState::kTemplate, data) != platform::kOk)
            return 0;
    }
    if (quiet) {
        data.m_kind = call.quietKind >= 0
                          ? call.quietKind
                          : (call.helpFile ? CBackupWriter::kChosenFile : CBackupWriter::kMail);
    }
    std::string tempFolder;
    CBackupWriter writer;
    writer.m_destination = DestinationFor(data, call, documentName, tempFolder);
    writer.m_dateText = data.m_dateText;
    writer.m_comment = data.m_comment;
    writer.m_readFolder = readFolder;
    writer.m_nameValue = data.m_nameValue;
    writer.m_firstNameValue = data.m_baseName;
    writer.m_list = data.m_list;
    writer.m_recordedFolder = data.m_sourceFolder;
    writer.m_originalFolder = call.originalFolder;
    writer.m_kind = data.m_kind;
    const int written = writer.Write();
    int result = Deliver(data, call, writer.m_destination, written);
    // The next backup proposes the place of this one.
    if (!quiet && (data.m_kind == CBackupWriter::kChosenFile || data.m_kind == CBackupWriter::kFloppy))
        WriteBackupHistory(defaultArchive, writer.m_destination);
    if (!tempFolder.empty())
        DeleteDirectory(tempFolder.c_str());
    // A quiet caller has no other way to learn that its backup failed.
    if (quiet && !written)
        result = 0;
    return result;
}

std::time_t Now()
{
    const LocalTime now = KestromClock::Now();
    std::tm t{};
    t.tm_year = now.year - 1900;
    t.tm_mon = now.month - 1;
    t.tm_mday = now.day;
    t.tm_hour = now.hour;
    t.tm_min = now.minute;
    t.tm_sec = now.second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class Generations {
public:
    Generations(const std::string& base, char type)
        : m_base(base + ".sav/Autosave")
        , m_type(type)
    {
    }

    std::string Path(char generation) const { return m_base + generation + "." + m_type + "k1"; }
    bool Exists(char generation) const { return FileSizeOf(Path(generation)) >= 0; }
    long Minutes(char generation) const { return static_cast<long>(FileTimeOf(Path(generation)) / 60); }

    // Deletes the last of the range and moves each one up, then from onto first.
    void Shift(const char* range, char from) const
    {
        const std::string order = range;
        std::remove(Path(order.back()).c_str());
        for (size_t i = order.size() - 1; i > 0; --i)
            Move(order[i - 1], order[i]);
        Move(from, order.front());
    }

private:
    void Move(char from, char to) const
    {
        if (FileSizeOf(Path(from)) >= 0 && FileSizeOf(Path(to)) < 0)
            std::rename(Path(from).c_str(), Path(to).c_str());
    }

    std::string m_base;
    char m_type;
};

void Rotate(const Generations& generations)
{
    if (!generations.Exists('0'))
        return;
    if (generations.Exists('9')) {
        const long difference = generations.Minutes('9') - generations.Minutes('A');
        if (!generations.Exists('A') || difference > kDayMinutes || difference < 0)
            generations.Shift(kGenerations + 10, '9');
    }
    const long age = static_cast<long>(Now() / 60) - generations.Minutes('1');
    if (!generations.Exists('1') || age >= kHourMinutes || age < 0)
        generations.Shift(std::string(kGenerations, 1, 9).c_str(), '0');
}

// The safe save's backup after each copy-back.
void AfterSafeSave(const std::string& target, const std::string& fileList, const std::string& workFolder,
                   const std::string& helpFile, const std::string& documentFolder)
{
    AutoSaveBackup(target.c_str(), fileList.c_str(), workFolder.c_str(),
                   helpFile.empty() ? nullptr : helpFile.c_str(), documentFolder.c_str());
}

[[maybe_unused]] const bool installed = (CSecureSave::SetAutoBackup(&AfterSafeSave), true);

}  // namespace

void PrepareBackupModule(const char* helpFile)
{
    CKestromApp::Get().SetHelpPath(helpFile ? helpFile : "");
    if (zlibVersion()[0] != kBuiltWithZlib[0])
        KestromMessage(kZlibMismatch, {}, platform::Buttons::Ok, platform::Icon::Warning);
    const std::string language = KestromString(kToolLanguage) + CKestromApp::Get().Language();
    ProcessRegistryString(language.c_str());
}

int BackupAutoSave(const char* destination, const char* fileSet, const char* readFolder,
                   const char* documentFolder, const char* helpFile, const char* recipient)
{
    return SaveBackup({destination,
                       fileSet ? fileSet : "",
                       readFolder ? readFolder : "",
                       documentFolder ? documentFolder : "",
                       helpFile,
                       recipient,
                       -1,
                       {}});
}

int BackupSave(const char* fileSet, const char* folder, const char* helpFile)
{
    ClearDebugTrace();
    const int result = BackupAutoSave(nullptr, fileSet, folder, folder, helpFile);
    ShowDebugTrace();
    return result;
}

int AutoSaveBackup(const char* documentPath, const char* fileSet, const char* sourceFolder,
                   const char* helpFile, const char* documentFolder)
{
    const std::string path = documentPath ? documentPath : "";
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot + 1 >= path.size())
        return 0;
    const std::string base = path.substr(0, dot);
    const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(path[dot + 1])));
    CreateAllDirectory((base + ".sav").c_str(), 0, 1, 0);
    // In a folder shared by group, every clerk's save writes the next
    // generation.
    platform::ShareFolderWithGroup(base + ".sav");
    const Generations generations(base, type);
    Rotate(generations);
    // Always the generation file, with or without help file: never a mail.
    const std::string folder = OnlyDir(path.c_str()).str();
    const std::string newest = generations.Path('0');
    return SaveBackup({newest.c_str(), fileSet ? fileSet : "", sourceFolder ? sourceFolder : "", folder,
                       helpFile, nullptr, CBackupWriter::kChosenFile, documentFolder ? documentFolder : ""});
}
