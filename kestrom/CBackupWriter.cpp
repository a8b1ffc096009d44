/*
 * Write compresses the listed files into one payload, cuts it into slices behind headers, and
 * renames the finished volumes into place. CompressFileList has to come before OpenVolume, since
 * it settles m_sizes, m_modeLimit and m_backupDate, which go into the headers, the permissions and
 * the final file time. OpenVolume notes each temporary and final path in m_begun, from which
 * PublishVolumes renames and Write cleans up after a failure. AppendFile and CopySlice fail
 * silently and leave the message to their caller; the other steps show their own.
 */
#include "kestrom/CBackupWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kestrom/BackupDialogs.h"
#include "kestrom/BackupList.h"
#include "kestrom/CBackupChannel.h"
#include "kestrom/CBackupHeader.h"
#include "kestrom/CGzipStream.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/FileHelpers.h"
#include "kestrom/TextFunctions.h"
#include "platform/FileWrite.h"
#include "platform/SpecialFolders.h"

namespace {

// Text numbers: kWriting and kCompressing go to SetProgress, the others to KestromMessage.
constexpr int kBadParameters = 40000;
constexpr int kDiskNeeded = 40003;
constexpr int kCannotCreate = 40005;
constexpr int kDone = 40006;
constexpr int kDisksNeeded = 40007;
constexpr int kDoneFloppy = 40009;
constexpr int kWriting = 40113;
constexpr int kCompressing = 40114;
constexpr int kMissingFile = 40119;
constexpr int kNothingFound = 40135;
// Capacity adds this room and Write takes it off again, so a hard disk volume holds exactly
// kVolumeCapacity payload bytes, while a Capacity of 0 turns negative and stops the backup.
constexpr int64_t kHeaderRoom = 20000;
constexpr size_t kChunk = 131072;

std::atomic<int64_t> capacityForTests{0};

constexpr const char* kTwinMark = ".twin~";
constexpr size_t kUniqueLength = 6;

// The mkstemp pattern of a volume's temporary file, beside it.
std::string TwinPattern(const std::string& path)
{
    // "/b/pay1" gives "/b/.pay1.twin~XXXXXX". Staying in the volume's own folder keeps both names
    // on one file system, which rename needs.
    const size_t cut = path.find_last_of('/');
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    return folder + "." + path.substr(folder.size()) + kTwinMark + std::string(kUniqueLength, 'X');
}

bool IsTwinName(const std::string& name, const std::string& prefix)
{
    // The length is compared first, so the offset past the prefix is valid: the 11 characters of
    // ".pay1.twin~" need a name of 17.
    return name.size() == prefix.size() + kUniqueLength && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool Before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Removes the temporary files of the volume at path that a stopped backup
// left: of its marked name, plain files of this user with one link and no
// execute or special bit, last written before this backup began, and
// written by no backup now (which holds them locked).
void RemoveLeftoverTwins(const std::string& path, const timespec& began)
{
    const std::string pattern = TwinPattern(path);
    const size_t cut = pattern.find_last_of('/');
    const std::string folder = cut == std::string::npos ? "." : pattern.substr(0, cut + 1);
    // Without a slash cut is npos, and cut + 1 wraps to 0, so the prefix still starts at the first
    // character.
    const std::string prefix = pattern.substr(cut + 1, pattern.size() - (cut + 1) - kUniqueLength);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        struct stat st { };
        if (!IsTwinName(entry->d_name, prefix))
            continue;
        // O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps a pipe of that name from
        // blocking the backup. The checks below then look at the opened file itself, not at its
        // name a second time.
        const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
            st.st_uid == geteuid() && (st.st_mode & 07111) == 0 && Before(st.st_mtim, began) &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirfd(dir), entry->d_name, 0);
        if (fd >= 0)
            close(fd);
    }
    closedir(dir);
}

// Flushes the file or folder at the path to the disk.
bool Flushed(const std::string& path, int flags)
{
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = fsync(fd) == 0;
    // close stands first so that the descriptor is released even when the flush failed.
    return close(fd) == 0 && flushed;
}

}  // namespace

CBackupWriter::FaultPoint CBackupWriter::s_faultPoint = nullptr;

int CBackupWriter::VolumeCount(int64_t payloadSize, int64_t capacity)
{
    // Needs a capacity above 0. With 99980000 per volume, 250000000 bytes give 2 + 1 = 3 volumes,
    // and an empty payload still gives one.
    return static_cast<int>(payloadSize / capacity + 1);
}

void CBackupWriter::SetCapacityForTests(int64_t capacity)
{
    capacityForTests.store(capacity);
}

void CBackupWriter::CannotCreate(const std::string& path)
{
    KestromMessage(kCannotCreate, {ShownPath(path)}, platform::Buttons::Ok, platform::Icon::Error);
}

// Copies at most size bytes: a file that grew is cut there, and one that shrank ends early and
// still succeeds if the read reported no error. The count in copied, not size, is what the caller
// must record.
bool CBackupWriter::AppendFile(CBackupChannel& channel, CGzipStream& gz, const std::string& path,
                               int64_t size, int64_t& copied)
{
    CMyFile file;
    if (!file.Open(path.c_str(), CMyFile::modeRead | CMyFile::shareDenyNone))
        return false;
    std::vector<char> buffer(kChunk);
    copied = 0;
    while (copied < size) {
        const unsigned want = static_cast<unsigned>(std::min<int64_t>(size - copied, kChunk));
        const unsigned got = file.Read(buffer.data(), want);
        if (got == 0)
            return file.LastError() == 0;
        if (!gz.Write(buffer.data(), got))
            return false;
        copied += got;
        channel.Advance(got);
    }
    return true;
}

bool CBackupWriter::CompressFileList(CBackupChannel& channel, const std::string& payload)
{
    channel.SetProgress(ListTotalSize(m_readFolder, m_nameValue, m_list, m_sizes), kCompressing);
    const auto gz = payload.empty() ? nullptr : CGzipStream::OpenToWrite(payload);
    // An empty payload name is treated like a file that cannot be opened.
    if (!gz) {
        CannotCreate(payload);
        return false;
    }
    channel.OpenProgress();
    std::string rest = m_list;
    std::string name;
    char type = 0;
    bool ok = true;
    // The index counts folders too, because OpenVolume puts every list item into the header's
    // names and m_sizes has to stay parallel to them.
    for (size_t i = 0; ok && NextListItem(name, rest, type); ++i) {
        if (type == 'D')
            continue;
        const std::string path = ItemPath(m_readFolder, m_nameValue, name);
        const int64_t size = FileSizeOf(path);
        // Set before the file is looked at, so a missing file that is passed over keeps -1 in the
        // header's size table.
        m_sizes[i] = -1;
        if (size < 0) {
            // Only a missing file of a type other than 'N' is asked about, and only when not
            // quiet; otherwise it is skipped and the backup goes on.
            if (type != 'N' && !BackupQuiet() &&
                KestromMessage(kMissingFile, {ShownPath(path)}, platform::Buttons::OkCancel,
                               platform::Icon::Warning) != platform::kOk)
                ok = false;
            continue;
        }
        // The first file found supplies the date until an 'I' item replaces it, and the last 'I'
        // item wins. Times 100, 200 for an 'I' item, then 300 leave 200.
        if (type == 'I' || m_backupDate == 0)
            m_backupDate = FileTimeOf(path);
        LimitModeTo(m_originalFolder.empty() ? path : ItemPath(m_originalFolder, m_nameValue, name));
        int64_t copied = 0;
        if (!AppendFile(channel, *gz, path, size, copied)) {
            CannotCreate(payload);
            ok = false;
        }
        // The table records what the payload holds, even when the file changed meanwhile.
        m_sizes[i] = static_cast<int32_t>(copied);
    }
    // Close comes first in the test so that it also runs after a failure; its own failure is
    // reported only when nothing went wrong before.
    if (!gz->Close() && ok) {
        CannotCreate(payload);
        ok = false;
    }
    channel.Close();
    return ok;
}

// Optional files do not make up for required ones: when all required files are missing, the first
// is returned even if an optional one exists. A list of folders alone returns empty and is let
// through.
std::string CBackupWriter::NoFileFound() const
{
    std::vector<std::string> required;
    std::vector<std::string> optional;
    std::string rest = m_list;
    std::string name;
    char type = 0;
    while (NextListItem(name, rest, type)) {
        if (type != 'D')
            (type == 'N' ? optional : required).push_back(ItemPath(m_readFolder, m_nameValue, name));
    }
    // The files asked for: the required ones, or the optional ones of a
    // list without any.
    const std::vector<std::string>& asked = required.empty() ? optional : required;
    if (asked.empty() || std::any_of(asked.begin(), asked.end(),
                                     [](const std::string& path) { return FileSizeOf(path) >= 0; }))
        return {};
    return asked.front();
}

int64_t CBackupWriter::Capacity()
{
    if (!IsFloppyTarget(m_destination)) {
        const int64_t forTests = capacityForTests.load();
        return (forTests > 0 ? forTests : kVolumeCapacity) + kHeaderRoom;
    }
    // Drive letters never name a drive of this machine: the disk is asked for
    // until the user gives up.
    const std::vector<std::string> args{m_destination.substr(0, 2), "1"};
    if (KestromMessage(kDiskNeeded, args, platform::Buttons::OkCancel, platform::Icon::Warning) !=
        platform::kOk)
        return 0;
    // The message is the whole loop: each Retry asks again, and any other answer falls through to
    // the 0 that makes Write give up.
    while (KestromMessage(kDiskNeeded, args, platform::Buttons::RetryCancel, platform::Icon::Warning) ==
           platform::kRetry) { }
    return 0;
}

bool CBackupWriter::OpenVolume(CBackupChannel& channel, int index, int count, uint32_t payloadSize)
{
    const std::string path = VolumePath(m_destination, index);
    // The channel has a single volume file, so the previous volume is closed before the next is
    // opened.
    channel.m_volume.Close();
    CBackupHeader header;
    // The first name ends at the first '|' or '/'; without either, the whole list is taken.
    header.m_firstFileName = m_list.substr(0, m_list.find_first_of("|/"));
    ReplaceParam(header.m_firstFileName, m_firstNameValue, 1);
    header.m_sourceFolder = m_recordedFolder;
    header.m_identifier = m_identifier;
    header.m_volumeIndex = index;
    header.m_volumeCount = count;
    // This is the size of the whole payload, the same in each volume, not the length of this
    // volume's slice.
    header.m_payloadSize = payloadSize;
    header.m_dateText = m_dateText;
    header.m_comment = m_comment;
    std::string rest = m_list;
    std::string name;
    char type = 0;
    while (NextListItem(name, rest, type))
        header.m_names.push_back(name);
    header.m_sizes = m_sizes;
    const std::string bytes = header.Bytes();
    RemoveLeftoverTwins(path, m_began);
    std::string temporary = TwinPattern(path);
    // mkstemp writes the chosen letters over the X's in temporary itself, so from here on the
    // string is the real name.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        CannotCreate(path);
        return false;
    }
    // A backup holds salaries: a new one is private, one written again keeps
    // the permissions its owner gave it; neither is readable by more users
    // than the files it copies.
    struct stat st { };
    // The limit narrows group and others only, since S_IRWXU keeps the owner's bits out of it.
    // Copied files of 0644 and 0640 leave a limit of 0640, widened to 0740 here; a volume of 0664
    // then becomes 0640.
    if (platform::TakeModeOf(fd, path, platform::PrivateFileMode(path)) && fstat(fd, &st) == 0)
        fchmod(fd, st.st_mode & (m_modeLimit | S_IRWXU));
    close(fd);
    // Noted before the first write, so that Write can delete the file if anything later fails and
    // can name the volume through m_begun.back().
    m_begun.push_back({temporary, path});
    Fault("begun");
    const unsigned flags = CMyFile::modeCreate | CMyFile::modeWrite | CMyFile::shareExclusive;
    if (!channel.m_volume.Open(temporary.c_str(), flags) ||
        !channel.m_volume.Write(bytes.data(), static_cast<unsigned>(bytes.size()))) {
        CannotCreate(path);
        return false;
    }
    channel.OpenProgress();
    return true;
}

// A length of 0 succeeds without writing, which is the case of a last volume that holds its header
// alone.
bool CBackupWriter::CopySlice(CBackupChannel& channel, const std::string& payload, int64_t offset,
                              int64_t length)
{
    CMyFile file;
    if (!file.Open(payload.c_str(), CMyFile::modeRead | CMyFile::shareDenyNone) ||
        file.Seek(offset, CMyFile::begin) != offset)
        return false;
    std::vector<char> buffer(kChunk);
    while (length > 0) {
        const unsigned want = static_cast<unsigned>(std::min<int64_t>(length, kChunk));
        // The length comes from the measured payload, so a short read means missing data and
        // counts as a failure.
        if (file.Read(buffer.data(), want) != want)
            return false;
        // A failed write may have moved the position part of the way; going back here keeps the
        // second try from leaving a partial chunk in front of the full one.
        const int64_t at = channel.m_volume.GetPosition();
        if (!channel.m_volume.Write(buffer.data(), want)) {
            // One more try from where the chunk began.
            if (channel.m_volume.Seek(at, CMyFile::begin) != at ||
                !channel.m_volume.Write(buffer.data(), want))
                return false;
        }
        length -= want;
        channel.Advance(want);
    }
    return true;
}

void CBackupWriter::Fault(const char* step)
{
    if (s_faultPoint)
        s_faultPoint(step);
}

bool CBackupWriter::PublishVolumes()
{
    // A volume replaces the older archive only once its bytes are on the
    // disk, and its folder is flushed after: a power cut leaves the older
    // archive or the new one, never a name without its bytes.
    for (const Volume& volume : m_begun) {
        if (!Flushed(volume.temporary, O_RDONLY | O_NOFOLLOW)) {
            CannotCreate(volume.path);
            return false;
        }
        Fault("flushed");
        // rename replaces an existing file of that name in one step, so a reader finds either the
        // old volume or the new one.
        if (std::rename(volume.temporary.c_str(), volume.path.c_str()) != 0) {
            CannotCreate(volume.path);
            return false;
        }
        platform::SyncFolderOf(volume.path);
        Fault("published");
    }
    return true;
}

void CBackupWriter::LimitModeTo(const std::string& original)
{
    struct stat st { };
    // Bits are only ever taken away: 0777, then files of 0644 and 0600, leave 0600. A file that
    // cannot be examined leaves the limit as it is.
    if (stat(original.c_str(), &st) == 0)
        m_modeLimit &= st.st_mode;
}

int CBackupWriter::Write()
{
    // The real-time clock is needed because m_began is compared with file modification times.
    clock_gettime(CLOCK_REALTIME, &m_began);
    // The limit, date and volume list start afresh, so that a second Write on the same object
    // inherits nothing from the first.
    m_modeLimit = 0777;
    CreateAllDirectory(m_destination.c_str(), 1, 0, 0);
    // Drawn once per backup, so that all its volumes carry the same identifier.
    m_identifier = static_cast<uint32_t>(MakeBackupId());
    m_backupDate = 0;
    m_begun.clear();
    if (CountListItems(m_list) > kMaxBackupItems) {
        // The file table of a restore keeps 100 sizes: a longer list could not come back.
        KestromMessage(kBadParameters, {m_list}, platform::Buttons::Ok, platform::Icon::Error);
        return 0;
    }
    // An archive of none of the files asked for would restore nothing: the
    // backup fails instead of saying it ended well.
    if (const std::string missing = NoFileFound(); !missing.empty()) {
        KestromMessage(kNothingFound, {ShownPath(missing)}, platform::Buttons::Ok, platform::Icon::Error);
        return 0;
    }
    CBackupChannel channel;
    const std::string payload = NewPrivateTempFile("backup");
    const bool compressed = CompressFileList(channel, payload);
    const int64_t capacity = compressed ? Capacity() - kHeaderRoom : 0;
    bool ok = compressed && capacity > 0;
    const int64_t payloadSize = ok ? FileSizeOf(payload) : 0;
    const int count = ok ? VolumeCount(payloadSize, capacity) : 0;
    // With the standard capacity the count decides: 899819999 bytes still fit in 9 volumes, one
    // more byte makes 10. The second test guards the header's 32-bit payload size when the
    // capacity is set higher.
    if (ok && (count > kMaxVolumes || payloadSize > 0xFFFFFFFFLL)) {
        // The volume number is one character, '1' to '9'.
        CannotCreate(VolumePath(m_destination, kMaxVolumes));
        ok = false;
    }
    if (ok && m_kind == kFloppy && count > 1 && !BackupQuiet())
        ok = KestromMessage(kDisksNeeded, {std::to_string(count)}, platform::Buttons::YesNo,
                            platform::Icon::Question) == platform::kYes;
    if (ok)
        channel.SetProgress(payloadSize, kWriting);
    for (int index = 0; ok && index < count; ++index) {
        // For 250000000 bytes the offsets are 0, 99980000 and 199960000, and the last slice is the
        // remaining 50040000.
        const int64_t offset = index * capacity;
        ok = OpenVolume(channel, index, count, static_cast<uint32_t>(payloadSize));
        if (ok && !CopySlice(channel, payload, offset, std::min(payloadSize - offset, capacity))) {
            CannotCreate(m_begun.back().path);
            ok = false;
        }
    }
    channel.Close();
    // The payload is only an intermediate copy and goes away after success and failure alike.
    if (!payload.empty())
        std::remove(payload.c_str());
    // PublishVolumes runs only when all volumes were written, since a false ok ends the test
    // before the call.
    if (!ok || !PublishVolumes()) {
        for (const Volume& begun : m_begun)
            std::remove(begun.temporary.c_str());
        return 0;
    }
    // Only the last volume gets the files' date, and only after the renaming, because its final
    // path is used. A date of 0 means no file supplied one.
    if (m_backupDate != 0) {
        const utimbuf times{m_backupDate, m_backupDate};
        utime(m_begun.back().path.c_str(), &times);
    }
    if (m_kind != kMail && m_kind != kEncryptedArchive && !BackupQuiet()) {
        KestromMessage(IsFloppyTarget(m_destination) ? kDoneFloppy : kDone, {}, platform::Buttons::Ok,
                       platform::Icon::Information);
    }
    return 1;
}
