#include "kestrom/CSecureSave.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "kestrom/CKestromApp.h"
#include "kestrom/CLogState.h"
#include "kestrom/CSavedDocument.h"
#include "kestrom/CWaitState.h"
#include "kestrom/FileHelpers.h"
#include "kestrom/LogFile.h"
#include "platform/Cp1252.h"
#include "platform/FileWrite.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr int kMaxPath = 260;
constexpr char kFieldSeparator = '\xA6';
constexpr size_t kMaxMarkerBytes = 1000;
constexpr int kLockWaitSeconds = 60;
constexpr int kIdleWaitSeconds = 3000;

constexpr int kNotFound = 61858;
constexpr int kAccessDenied = 61861;
constexpr int kTestingAccess = 212;
constexpr int kNotAccessible = 213;
constexpr int kReservationFailed = 214;
constexpr int kLockStayed = 215;
constexpr int kOpenElsewhere = 216;
constexpr int kFinishingWrite = 40125;
constexpr int kWaitingForFile = 40126;
constexpr int kCopyFailed = 40128;

std::atomic<CSecureSave::FaultPoint> faultPoint{nullptr};
std::atomic<CSecureSave::AutoBackup> autoBackup{nullptr};

void Fault(const char* step)
{
    if (const auto point = faultPoint.load())
        point(step);
}

// A path as the messages show it: their texts are in the program's
// single-byte characters, paths in the system's UTF-8.
std::string Shown(const std::string& path)
{
    return platform::Utf8ToCp1252(path);
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool Exists(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0;
}

// Read-only as the user sees it: no write permission at all (the file's
// read-only attribute), or none for this user.
bool IsReadOnly(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 && (!(st.st_mode & 0222) || access(path.c_str(), W_OK) != 0);
}

std::string LockPath(const std::string& path)
{
    return path + ".lock";
}

std::string MarkerPath(const std::string& path)
{
    return path + ".open";
}

bool SameTextNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Flushes the copy written to replace target and gives it target's
// permissions; a new file is private, for it holds salaries.
bool KeepPermissions(const std::string& copy, const std::string& target)
{
    const int fd = open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool kept = platform::TakeModeOf(fd, target, platform::PrivateFileMode(target)) && fsync(fd) == 0;
    const int error = errno;
    close(fd);
    errno = error;
    return kept;
}

// Writes a whole file under a temporary name and renames it into place, so
// that the name holds either nothing or the complete text.
bool WriteWholeFile(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".new~";
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0444);
    if (fd < 0)
        return false;
    const bool written = platform::WriteAll(fd, text) && fsync(fd) == 0;
    close(fd);
    if (written && rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

// Copies a file of the working folder over the real one: a complete copy
// under a temporary name beside it, then one rename. Whatever stops the
// process, the real name holds the old or the new file. Folders are copied
// file by file.
unsigned CopyOver(const std::string& source, const std::string& target)
{
    struct stat st { };
    if (stat(source.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return CopyDir(source.c_str(), target.c_str());
    const std::string temporary = target + ".new~";
    DeleteFileOrDirectory(temporary.c_str());
    if (const unsigned error = CopyFileA(source.c_str(), temporary.c_str()))
        return error;
    if (!KeepPermissions(temporary, target)) {
        const unsigned error = errno != 0 ? static_cast<unsigned>(errno) : EIO;
        unlink(temporary.c_str());
        return error;
    }
    Fault("copied");
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const unsigned error = static_cast<unsigned>(errno);
        unlink(temporary.c_str());
        return error;
    }
    platform::SyncFolderOf(target);
    Fault("replaced");
    return 0;
}

std::string MarkerText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[80];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d %02d:%02d:%02d ", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return CLogState::Get().ComputerName() + kFieldSeparator + platform::UserName() + kFieldSeparator + date;
}

// The marker's fields: computer, user, date.
std::vector<std::string> MarkerFields(const std::string& text)
{
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == kFieldSeparator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    fields.resize(3);
    return fields;
}

// A short, stable text naming one path.
std::string PathHash(const std::string& path)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : path)
        hash = (hash ^ c) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

}  // namespace

CSecureSave::CSecureSave() = default;

CSecureSave::~CSecureSave()
{
    WaitIdle();
    Done(1);
    Close();
}

void CSecureSave::SetFaultPoint(FaultPoint point)
{
    faultPoint.store(point);
}

void CSecureSave::SetAutoBackup(AutoBackup backup)
{
    autoBackup.store(backup);
}

std::string CSecureSave::WorkingCopyName(const std::string& tempFolder, const std::string& path, int extra)
{
    const char separator = !tempFolder.empty() && IsSeparator(tempFolder.back()) ? tempFolder.back() : '/';
    std::string mapped = path;
    long cut = 0;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        mapped = "$" + path.substr(2);
        const size_t first = mapped.find_first_of("\\/");
        cut = first == std::string::npos ? 0 : static_cast<long>(first) + 1;
    } else if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
        mapped = path.substr(3);
        const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
        if (tempFolder.empty() || std::tolower(static_cast<unsigned char>(tempFolder[0])) != drive) {
            mapped = std::string("$") + drive + separator + mapped;
            cut = 3;
        }
    } else if (!path.empty() && IsSeparator(path[0])) {
        mapped = path.substr(1);  // the root of this machine: the temporary folder's own
    }
    const auto tooLong = [&] { return tempFolder.size() + mapped.size() + extra >= kMaxPath; };
    while (tooLong()) {
        const size_t last = mapped.find_last_of("\\/");
        if (last == std::string::npos || static_cast<long>(last) < cut)
            cut = last == std::string::npos ? -1 : static_cast<long>(last) - 2;
        if (cut < 0 || static_cast<size_t>(cut) >= mapped.size()) {
            // No folder left to shorten: a folder named after the whole path
            // keeps the name unique for this document.
            std::string name(WithoutDir(path.c_str()).c_str());
            mapped = "$" + PathHash(path) + separator;
            while (tempFolder.size() + mapped.size() + name.size() + extra >= kMaxPath && name.size() > 1)
                name.erase(0, 1);
            return tempFolder + mapped + name;
        }
        mapped.erase(static_cast<size_t>(cut), 1);
        if (static_cast<size_t>(cut) < mapped.size() && IsSeparator(mapped[cut]))
            mapped.erase(static_cast<size_t>(cut), 1);
    }
    return tempFolder + mapped;
}

int CSecureSave::Reserve(const char* path, int type, int extra)
{
    WaitIdle();
    const std::string p = path ? path : "";
    const bool exists = !p.empty() && Exists(p);
    const bool readOnly = exists && IsReadOnly(p);
    if (type == kOpen && !exists) {
        KestromMessage(kNotFound, {Shown(p)}, platform::Buttons::Ok, platform::Icon::Warning);
        return 0;
    }
    if (type == kSave && readOnly) {
        KestromMessage(kAccessDenied, {Shown(p)}, platform::Buttons::Ok, platform::Icon::Warning);
        return 0;
    }
    m_busy = 1;
    m_state = kNoWriteAccess;
    m_path = p;
    m_type = type;
    m_tempName = WorkingCopyName(platform::PrivateTempFolder() + "/", p, extra);
    if (type == kSave)
        CreateAllDirectory(m_tempName.c_str(), 1, 0, 0);
    if (readOnly)
        return 1;  // nothing to guard: nobody writes it
    if (!TakeLock())
        return 0;
    Fault("locked");
    ReleaseDocument();
    if (m_marker.IsOpen() && m_heldPath != m_path)
        DropMarker();
    CheckDocument();
    return 1;
}

bool CSecureSave::TryLock()
{
    return m_lock.Open(LockPath(m_path), O_RDONLY, platform::ShareMode::None, true);
}

bool CSecureSave::TakeLock()
{
    for (;;) {
        if (TryLock())
            return true;
        if (!Exists(LockPath(m_path))) {
            KestromMessage(kAccessDenied, {Shown(m_path)}, platform::Buttons::Ok, platform::Icon::Warning);
            EndReservation();
            return false;
        }
        CWaitState wait(CWaitState::kTimerTemplate);
        wait.SetText(kWaitingForFile);
        wait.SetRange(kLockWaitSeconds);
        wait.SetLockRetrier([this] { return TryLock(); });
        const int ended = wait.DoModal();
        if (m_lock.IsOpen())
            return true;
        if (ended == platform::kOk) {  // the time ran out
            KestromMessage(kLockStayed, {}, platform::Buttons::Ok, platform::Icon::Warning);
            EndReservation();
            return false;
        }
    }
}

void CSecureSave::CheckDocument()
{
    platform::SharedFile probe;
    if (!probe.Open(m_path, O_RDWR, platform::ShareMode::Read)) {
        // Missing, in use, or no rights: a probe tells whether this station may write there.
        const std::string probePath = std::string(OnlyDir(m_path.c_str()).c_str()) + "_tobrin_";
        const int fd = open(probePath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            m_state = kNoWriteAccess;
        } else {
            close(fd);
            unlink(probePath.c_str());
            m_state = kInUse;
        }
        return;
    }
    probe.Close();
    m_state = kAvailable;
    if (m_marker.IsOpen() && m_heldPath == m_path)
        return;
    CheckMarker();
}

void CSecureSave::CheckMarker()
{
    const std::string markerPath = MarkerPath(m_path);
    if (!Exists(markerPath))
        return;
    platform::SharedFile marker;
    if (!marker.Open(markerPath, O_RDONLY, platform::ShareMode::None)) {
        m_state = kInUse;  // held open by a running station
        return;
    }
    std::string text(kMaxMarkerBytes, '\0');
    const ssize_t got = pread(marker.Fd(), text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    const std::vector<std::string> fields = MarkerFields(text);
    // Removed while still locked, so that no station can take it up meanwhile.
    if (fields[0] == CLogState::Get().ComputerName() && unlink(markerPath.c_str()) == 0)
        return;  // left by an earlier run on this station
    marker.Close();
    m_state = kInUse;
    KestromMessage(kOpenElsewhere, fields, platform::Buttons::Ok, platform::Icon::Error);
}

int CSecureSave::IsFileLocked(int force)
{
    if (force)
        m_state = kNoWriteAccess;
    return m_state;
}

int CSecureSave::BackFile(CDllString name, int n, char ch)
{
    const std::string file = name.str();
    m_copies.push_back(file);
    if (n < 1 || static_cast<size_t>(n) > file.size())
        return 0;
    const size_t at = file.size() - static_cast<size_t>(n);
    std::string older = file;
    older[at] = '_';
    std::string previous = file;
    previous[at] = ch;
    DeleteFileOrDirectory(older.c_str());
    if (rename(previous.c_str(), older.c_str()) == 0) {
        m_renames.emplace_back(previous, older);
        m_deletes.push_back(older);
    }
    // A second name for the document rather than a rename: the document keeps
    // its name until the copy-back replaces it, whatever stops the save.
    if (link(file.c_str(), previous.c_str()) == 0 || rename(file.c_str(), previous.c_str()) == 0) {
        m_renames.emplace_back(file, previous);
        return 1;
    }
    if (rename(older.c_str(), previous.c_str()) == 0 && !m_renames.empty() &&
        m_renames.back().first == previous)
        m_renames.pop_back();
    return 0;
}

int CSecureSave::FileToCopy(CDllString name)
{
    m_copies.push_back(name.str());
    return 1;
}

int CSecureSave::FileToDelete(CDllString name)
{
    m_deletes.push_back(name.str());
    return 1;
}

void CSecureSave::SetNvBackup(const char* fileList, const char* folder, const char*, const char* fourth)
{
    m_backupFiles = fileList ? fileList : "";
    m_backupFolder = folder ? folder : "";
    m_backupFourth = fourth ? fourth : "";
}

int CSecureSave::Finish(CSavedDocument* document)
{
    m_failed = 0;
    if (m_type != kSave) {
        Done(0);
        return 1;
    }
    m_savedDocument = document;
    if (m_worker.joinable())
        m_worker.join();
    m_worker = std::thread([this] { RunWorker(); });
    return 1;
}

void CSecureSave::RunWorker()
{
    // The copy-back gives way to everything the user does meanwhile.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
    m_failed = 0;
    Fault("worker");
    if (CopyBack()) {
        RunAutoBackup();
        Fault("backed up");
        DeleteQueued();
        Fault("deleted");
    } else {
        UndoRenames();
        m_failed = 1;
        if (m_savedDocument)
            m_savedDocument->SetModifiedFlag(1);
    }
    Done(0);
}

bool CSecureSave::CopyBack()
{
    const std::string work(OnlyDir(m_tempName.c_str()).c_str());
    const std::string folder(OnlyDir(m_path.c_str()).c_str());
    for (const std::string& entry : m_copies) {
        unsigned error = EINVAL;  // an entry outside the document's folder has no working copy
        if (entry.size() > folder.size() && SameTextNoCase(entry.substr(0, folder.size()), folder))
            error = CopyOver(work + entry.substr(folder.size()), entry);
        if (error == 0)
            continue;
        const std::string errorText = ErrorMessage(static_cast<int>(error)).str();
        LogFile("CopyFiles, erreur = " + errorText, 0);
        KestromMessage(kCopyFailed, {Shown(m_path), errorText}, platform::Buttons::Ok, platform::Icon::Error);
        // The real files keep their last complete version; the renames of
        // BackFile are undone by the caller.
        m_copies.clear();
        return false;
    }
    m_copies.clear();
    m_renames.clear();
    return true;
}

void CSecureSave::RunAutoBackup()
{
    if (m_backupFiles.empty())
        return;
    if (const auto backup = autoBackup.load()) {
        backup(m_backupFolder + WithoutDir(m_path.c_str()).str(), m_backupFiles,
               OnlyDir(m_tempName.c_str()).str(), m_backupFourth, OnlyDir(m_path.c_str()).str());
    }
    m_backupFiles.clear();
}

void CSecureSave::DeleteQueued()
{
    for (const std::string& entry : m_deletes)
        DeleteFileOrDirectory(entry.c_str());
    m_deletes.clear();
}

void CSecureSave::UndoRenames()
{
    for (auto pair = m_renames.rbegin(); pair != m_renames.rend(); ++pair) {
        DeleteFileOrDirectory(pair->first.c_str());
        rename(pair->second.c_str(), pair->first.c_str());
    }
    m_renames.clear();
    m_copies.clear();
    if (m_state == kAvailable) {
        ReleaseDocument();
        HoldDocument();
    }
}

int CSecureSave::Restore()
{
    UndoRenames();
    ReleaseLock();
    m_busy = 0;
    return 1;
}

void CSecureSave::Done(int keep)
{
    if (keep == 0 && (m_type == kSave || m_state == kAvailable)) {
        ReleaseDocument();
        bool held = HoldDocument();
        if (!m_marker.IsOpen())
            held = WriteMarker() && held;
        if (!held)
            KestromMessage(kReservationFailed, {}, platform::Buttons::Ok, platform::Icon::Error);
    }
    Fault("done");
    EndReservation();
}

void CSecureSave::EndReservation()
{
    ReleaseLock();
    m_type = kFree;
    m_busy = 0;  // last: the user-interface thread may go on from here
}

bool CSecureSave::HoldDocument()
{
    m_heldPath = m_path;
    return m_document.Open(m_path, O_RDONLY, platform::ShareMode::Read);
}

bool CSecureSave::WriteMarker()
{
    const std::string markerPath = MarkerPath(m_path);
    if (!WriteWholeFile(markerPath, MarkerText()))
        return false;
    return m_marker.Open(markerPath, O_RDONLY, platform::ShareMode::Read);
}

void CSecureSave::DropMarker()
{
    // Deleted while still held: a marker that nobody holds is another
    // station's, and is never deleted here.
    unlink(MarkerPath(m_heldPath).c_str());
    m_marker.Close();
}

void CSecureSave::ReleaseLock()
{
    if (!m_lock.IsOpen())
        return;  // another station's lock file is never deleted
    // Deleted before it is released, so that a waiting station that opened
    // this file sees that it is gone and creates a new one.
    unlink(LockPath(m_path).c_str());
    m_lock.Close();
}

void CSecureSave::ReleaseDocument()
{
    m_document.Close();
}

void CSecureSave::WaitIdle()
{
    while (!CLogState::Get().WaitIdle(100)) { }
    if (m_busy) {
        CWaitState wait(CWaitState::kTimerTemplate);
        wait.SetText(kFinishingWrite);
        wait.SetRange(kIdleWaitSeconds);
        wait.SetWatched(&m_busy);
        while (m_busy)
            wait.DoModal();
    }
    if (m_worker.joinable())
        m_worker.join();
}

int CSecureSave::Close()
{
    WaitIdle();
    if (m_failed) {
        m_failed = 0;
        return 0;
    }
    ReleaseDocument();
    if (m_marker.IsOpen())
        DropMarker();
    return 1;
}

int CSecureSave::OkToClose()
{
    WaitIdle();
    return m_failed.exchange(0) ? 0 : 1;
}

int CSecureSave::TestDirectoryAccess(const char* path, int mode)
{
    const std::string p = path ? path : "";
    CWaitState wait(CWaitState::kOperationTemplate);
    wait.SetOper((KestromString(kTestingAccess) + Shown(p)).c_str(), 0);
    wait.Open(0);
    std::string tried = p;
    bool accessible;
    if (mode == 2) {
        tried = OnlyDir(p.c_str()).str() + "__tobrin__";
        const int fd = open(tried.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        accessible = fd >= 0;
        if (accessible) {
            close(fd);
            unlink(tried.c_str());
        }
    } else {
        platform::SharedFile file;
        accessible = file.Open(p, O_RDONLY, platform::ShareMode::Read);
    }
    wait.Close();
    if (!accessible)
        KestromMessage(kNotAccessible, {Shown(tried)}, platform::Buttons::Ok, platform::Icon::Error);
    return accessible ? 1 : 0;
}
