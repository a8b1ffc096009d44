#include "kestrom/CRestoreJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "kestrom/BackupDialogs.h"
#include "kestrom/BackupList.h"
#include "kestrom/CKestromApp.h"
#include "kestrom/FileHelpers.h"
#include "platform/FileWrite.h"

namespace {

// A line: its kind, a tab, its names separated by tabs, a line feed. Names
// hold every byte but these, which are escaped.
struct Entry {
    char kind = 0;
    std::vector<std::string> names;
};

std::string Escaped(const std::string& name)
{
    std::string out;
    for (const char c : name) {
        if (c == '\\' || c == '\t' || c == '\n')
            out += '\\';
        out += c == '\t' ? 't' : c == '\n' ? 'n' : c;
    }
    return out;
}

Entry ParseLine(const std::string& line)
{
    Entry entry;
    entry.kind = line.empty() ? 0 : line[0];
    std::string* name = nullptr;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '\t') {
            name = &entry.names.emplace_back();
        } else if (name != nullptr) {
            const bool escape = line[i] == '\\' && i + 1 < line.size();
            const char c = escape ? line[++i] : line[i];
            *name += escape && c == 't' ? '\t' : escape && c == 'n' ? '\n' : c;
        }
    }
    return entry;
}

// The journal's first line: its mark and its own identity, so that no other
// file at its name (a user's, a link to one, a copy of a journal) is taken
// for it.
constexpr char kHeaderKind = 'J';
constexpr const char* kHeaderMark = "restore-journal-1";

// The kinds of the lines after it: a folder ('D') or a file ('F') about to
// be made, what was made with its identity ('M'), a twin about to be
// written ('T'), a swap ('W'), all swaps noted ('S').
constexpr const char* kEntryKinds = "DFMTWS";

std::string ReadAll(int fd)
{
    std::string text;
    char block[4096];
    ssize_t n;
    off_t at = 0;
    while ((n = pread(fd, block, sizeof block, at)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) {
            text.append(block, size_t(n));
            at += n;
        }
    }
    return text;
}

// The complete lines of the text: a line cut by a stop was never acted on.
std::vector<Entry> ParseEntries(const std::string& text)
{
    std::vector<Entry> entries;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        entries.push_back(ParseLine(text.substr(start, end - start)));
    return entries;
}

std::vector<Entry> ReadEntries(int fd)
{
    return ParseEntries(ReadAll(fd));
}

bool Exists(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0;
}

bool IsPlainFile(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Removes a file or a folder with all it holds, links removed, never followed.
void RemoveEntry(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error)
        DeleteFileOrDirectory(path.c_str());
}

std::string RandomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6] = {};
    if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
        return {};
    std::string text;
    for (const unsigned char b : bytes)
        text += letters[b % (sizeof letters - 1)];
    return text;
}

// An identity is noted "device:inode", as journals always noted it, but
// only the inode tells a file: a folder comes back under another device
// number (a share, a disk, a volume after a reboot) with the inodes its file
// system keeps.
std::string IdentityOf(const struct stat& st)
{
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

bool SameIdentity(const std::string& noted, const std::string& identity)
{
    const auto inode = [](const std::string& text) { return text.substr(text.rfind(':') + 1); };
    return !noted.empty() && !identity.empty() && inode(noted) == inode(identity);
}

// The identity of what is at the path, "device:inode"; empty when nothing.
std::string Identity(const std::string& path)
{
    struct stat st { };
    if (lstat(path.c_str(), &st) != 0)
        return {};
    return IdentityOf(st);
}

// When the file at the path (or the open file, with an empty path) was
// made; nothing where the file system does not tell.
std::optional<std::pair<int64_t, uint32_t>> BornAt(int fd, const std::string& path)
{
    struct statx st { };
    if (statx(fd, path.empty() ? "" : path.c_str(), path.empty() ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW,
              STATX_BTIME, &st) != 0 ||
        (st.stx_mask & STATX_BTIME) == 0)
        return std::nullopt;
    return std::pair<int64_t, uint32_t>{st.stx_btime.tv_sec, st.stx_btime.tv_nsec};
}

// Made after the journal took its last line: born after the journal was,
// or where the file system does not tell, changed last no earlier than the
// journal.
bool MadeSinceLastNote(int journalFd, const std::string& path)
{
    const auto journalBorn = BornAt(journalFd, {});
    const auto born = BornAt(AT_FDCWD, path);
    if (journalBorn && born)
        return *born >= *journalBorn;
    struct stat journal { };
    struct stat made { };
    return fstat(journalFd, &journal) == 0 && lstat(path.c_str(), &made) == 0 &&
           std::make_pair(made.st_ctim.tv_sec, made.st_ctim.tv_nsec) >=
               std::make_pair(journal.st_mtim.tv_sec, journal.st_mtim.tv_nsec);
}

// The journal's first line: its mark, then the identity of the journal
// held, whatever device it was noted on; with cut, the beginning of it.
bool HeaderOf(const std::string& line, const struct stat& held, bool cut)
{
    const std::string mark = std::string(1, kHeaderKind) + "\t" + kHeaderMark + "\t";
    if (line.size() <= mark.size())
        return cut && mark.compare(0, line.size(), line) == 0;
    if (line.compare(0, mark.size(), mark) != 0)
        return false;
    const size_t colon = std::min(line.find(':', mark.size()), line.size());
    const std::string device = line.substr(mark.size(), colon - mark.size());
    const std::string inode = colon < line.size() ? line.substr(colon + 1) : std::string();
    const std::string own = std::to_string(held.st_ino);
    if (device.empty() || device.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (colon == line.size())
        return cut;
    return cut ? own.compare(0, inode.size(), inode) == 0 : inode == own;
}

// What a stopped restore made right after noting it and before noting its
// identity: an empty private file of this user with one name, or an empty
// folder of this user.
bool MadeButNotNoted(const std::string& path, char kind)
{
    struct stat st { };
    if (lstat(path.c_str(), &st) != 0 || st.st_uid != geteuid())
        return false;
    if (kind == 'D')
        return S_ISDIR(st.st_mode);
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_size == 0 && (st.st_mode & 07177) == 0;
}

// The first part of a relative name ends with the mark the restore gives
// the names it makes: '_' for a copy, '~' for a file kept.
bool Marked(const std::string& name, char mark)
{
    const size_t cut = name.find_first_of("\\/");
    const std::string first = name.substr(0, cut);
    return !first.empty() && first.back() == mark;
}

// A twin's name: the file's, a dot and six letters or digits.
bool TwinName(const std::string& name)
{
    return name.size() > 7 && name[name.size() - 7] == '.' &&
           std::all_of(name.end() - 6, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// What Settle did: whether the swaps had begun, and the copies it could not
// tell for the restore's own (a volume whose file system gave its files
// other identities when plugged in again): their swaps are not done.
struct Settled {
    bool committed = false;
    std::vector<std::string> unknown;
};

// What the entries ask once the restore stopped: the swaps when they had
// begun, else the removal of what was made; the twins not renamed in either
// case. The journal is trusted only for what its restore made: names of
// the shapes it gives, inside the folder, noted as made with the identity
// they still have, and made after the journal (journalFd): a file made but
// stopped before its note stays. The target itself is never removed or
// kept away.
Settled Settle(const std::string& folder, const std::string& target, int journalFd,
               const std::vector<Entry>& entries)
{
    const auto inside = [&](const Entry& e, size_t count) {
        if (e.names.size() != count)
            return false;
        for (const std::string& name : e.names) {
            if (!StaysInFolder(folder, name))
                return false;
        }
        return true;
    };
    bool committed = false;
    std::map<std::string, std::string> made;  // name, identity
    for (const Entry& e : entries) {
        committed = committed || e.kind == 'S';
        if (e.kind == 'M' && e.names.size() == 2 && inside(Entry{'M', {e.names[0]}}, 1))
            made[e.names[0]] = e.names[1];
    }
    const std::string targetIdentity = Identity(target);
    const auto journalBorn = BornAt(journalFd, {});
    // The journal's last line may note a file, folder or twin the restore
    // made but was stopped before noting as made.
    const Entry* unconfirmed =
        !entries.empty() && std::strchr("DFT", entries.back().kind) != nullptr ? &entries.back() : nullptr;
    const auto ours = [&](const std::string& name) {
        const std::string path = ItemPath(folder, "", name);
        const std::string identity = Identity(path);
        const auto born = BornAt(AT_FDCWD, path);
        const auto noted = made.find(name);
        if (identity.empty() || identity == targetIdentity)
            return false;
        if (noted == made.end())
            return unconfirmed != nullptr && unconfirmed->names.size() == 1 &&
                   unconfirmed->names[0] == name && MadeButNotNoted(path, unconfirmed->kind) &&
                   MadeSinceLastNote(journalFd, path);
        return SameIdentity(noted->second, identity) && !(journalBorn && born && *born < *journalBorn);
    };
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        if (!inside(*e, 1))
            continue;
        const std::string& name = e->names[0];
        const std::string path = ItemPath(folder, "", name);
        if (e->kind == 'T' && TwinName(name) && IsPlainFile(path) && ours(name))
            unlink(path.c_str());
        else if (!committed && e->kind == 'F' && Marked(name, '_') && IsPlainFile(path) && ours(name))
            unlink(path.c_str());
        else if (!committed && e->kind == 'D' && Marked(name, '_') && ours(name))
            rmdir(path.c_str());  // only when nothing else was put there
    }
    Settled settled{committed, {}};
    if (!committed)
        return settled;
    for (const Entry& e : entries) {
        if (e.kind != 'W' || !inside(e, 3) || !Marked(e.names[0], '_') || !Marked(e.names[2], '~'))
            continue;
        if (ours(e.names[0]) &&
            (targetIdentity.empty() || Identity(ItemPath(folder, "", e.names[2])) != targetIdentity))
            CRestoreJournal::Swap(folder, e.names[0], e.names[1], e.names[2]);
        else if (Exists(ItemPath(folder, "", e.names[0])))
            settled.unknown.push_back(e.names[0]);
    }
    return settled;
}

// The copies a restore left that could not be finished: the restored ones
// not in place, and the files that restored ones replaced, one a line.
std::string KeptCopies(const std::string& folder, const std::vector<Entry>& entries)
{
    std::string list;
    for (const Entry& e : entries) {
        if (e.kind != 'W' || e.names.size() != 3)
            continue;
        for (const std::string& name : {e.names[0], e.names[2]}) {
            if (StaysInFolder(folder, name) && Exists(ItemPath(folder, "", name)))
                list += (list.empty() ? "" : "\n") + ShownPath(ItemPath(folder, "", name));
        }
    }
    return list;
}

}  // namespace

CRestoreJournal::FaultPoint CRestoreJournal::s_faultPoint = nullptr;

void CRestoreJournal::Fault(const char* step)
{
    if (s_faultPoint)
        s_faultPoint(step);
}

CRestoreJournal::~CRestoreJournal()
{
    Close(false);
}

std::string CRestoreJournal::PathOf(const std::string& target)
{
    return target + ".restoring";
}

bool CRestoreJournal::Begin(const std::string& folder, const std::string& target)
{
    Close(false);
    m_folder = folder;
    m_path = PathOf(target);
    m_fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat st { };
    if (m_fd >= 0 && (flock(m_fd, LOCK_EX | LOCK_NB) != 0 || fstat(m_fd, &st) != 0 ||
                      !Note(kHeaderKind, kHeaderMark, IdentityOf(st))))
        Close(true);
    return m_fd >= 0;
}

void CRestoreJournal::Close(bool remove)
{
    if (m_fd < 0)
        return;
    if (remove)
        unlink(m_path.c_str());  // while still locked: no recovery takes it up
    close(m_fd);
    m_fd = -1;
}

bool CRestoreJournal::Note(char kind, const std::string& a, const std::string& b, const std::string& c)
{
    std::string line(1, kind);
    for (const std::string* name : {&a, &b, &c}) {
        if (!name->empty())
            line += "\t" + Escaped(*name);
    }
    line += '\n';
    return m_fd >= 0 && platform::WriteAll(m_fd, line) && fdatasync(m_fd) == 0;
}

CRestoreJournal::Made CRestoreJournal::MakeFile(const std::string& name, mode_t mode)
{
    // The folders first, each noted before it is made.
    for (size_t cut = name.find_first_of("\\/", 1); cut != std::string::npos;
         cut = name.find_first_of("\\/", cut + 1)) {
        const std::string part = name.substr(0, cut);
        const std::string path = ItemPath(m_folder, "", part);
        if (Exists(path))
            continue;
        if (!Note('D', part) || mkdir(path.c_str(), mode | ((mode & 0444) >> 2)) != 0)
            return Made::Failed;
        Fault("created");
        if (!Note('M', part, Identity(path)))
            return Made::Failed;
    }
    // A file already at the name is someone else's: it is never noted.
    const std::string path = ItemPath(m_folder, "", name);
    if (Exists(path)) {
        Fault("taken");
        return Made::Taken;
    }
    if (!Note('F', name))
        return Made::Failed;
    const int fd = CreateNoted(name);
    if (fd < 0)
        return errno == EEXIST ? Made::Taken : Made::Failed;
    const bool made = fchmod(fd, mode) == 0;
    Fault("made");
    return close(fd) == 0 && made ? Made::Yes : Made::Failed;
}

bool CRestoreJournal::s_unnamedFirst = true;

int CRestoreJournal::CreateNoted(const std::string& name)
{
    // Made unnamed where the file system can, its identity noted before it
    // takes its name: a stop leaves nothing unnoted there. Elsewhere made at
    // its name and noted right after; the next open tells a file so left
    // by the journal's last line.
    const std::string path = ItemPath(m_folder, "", name);
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    int fd = s_unnamedFirst
                 ? open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)
                 : -1;
    if (fd >= 0) {
        Fault("created");
        struct stat st { };
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (fstat(fd, &st) == 0 && Note('M', name, IdentityOf(st)) &&
            (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ||
             (errno != EEXIST &&
              linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)))
            return fd;
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    Fault("created");
    if (!Note('M', name, Identity(path))) {
        close(fd);
        return -1;
    }
    return fd;
}

void CRestoreJournal::NoteSwap(const std::string& restored, const std::string& current,
                               const std::string& kept)
{
    Note('W', restored, current, kept);
}

void CRestoreJournal::Commit()
{
    Note('S', "-");
}

void CRestoreJournal::Swap(const std::string& folder, const std::string& restored, const std::string& current,
                           const std::string& kept)
{
    const std::string r = ItemPath(folder, "", restored);
    const std::string c = ItemPath(folder, "", current);
    const std::string k = ItemPath(folder, "", kept);
    if (!Exists(r))
        return;  // swapped already
    if (Exists(c)) {
        RemoveEntry(k);
        std::rename(c.c_str(), k.c_str());
    }
    Fault("kept");
    std::rename(r.c_str(), c.c_str());
}

bool CRestoreJournal::ReplaceText(const std::string& name, const std::string& text, mode_t newMode)
{
    const std::string path = ItemPath(m_folder, "", name);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string letters = RandomLetters();
        const std::string twin = name + "." + letters;
        if (letters.empty() || !Note('T', twin))
            return false;
        const std::string twinPath = ItemPath(m_folder, "", twin);
        const int fd = CreateNoted(twin);
        if (fd < 0 && errno == EEXIST)
            continue;  // someone else's: its identity is never at the name
        if (fd < 0)
            return false;
        bool written =
            platform::TakeModeOf(fd, path, newMode) && platform::WriteAll(fd, text) && fsync(fd) == 0;
        written = close(fd) == 0 && written;
        Fault("twin");
        if (written && std::rename(twinPath.c_str(), path.c_str()) == 0)
            return true;
        unlink(twinPath.c_str());
        return false;
    }
    return false;
}

void CRestoreJournal::Undo()
{
    if (m_fd < 0)
        return;
    std::vector<Entry> entries = ReadEntries(m_fd);
    // Nothing is swapped on the way back: what was made goes.
    std::erase_if(entries,
                  [](const Entry& e) { return e.kind == 'S' || e.kind == 'W' || e.kind == kHeaderKind; });
    Settle(m_folder, m_path.substr(0, m_path.size() - PathOf("").size()), m_fd, entries);
    Close(true);
}

void CRestoreJournal::End()
{
    Close(true);
}

CRestoreJournal::Outcome CRestoreJournal::Recover(const std::string& target)
{
    const std::string path = PathOf(target);
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return kNothing;
    // Only a journal this user's restore left, that no restore holds still.
    struct stat held { };
    struct stat atPath { };
    const bool left = fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
                      flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &atPath) == 0 &&
                      atPath.st_ino == held.st_ino && atPath.st_dev == held.st_dev;
    if (!left) {
        close(fd);
        return kNothing;
    }
    // It is one by what the restore writes: its first line with its own
    // identity, then lines of its kinds, under its one name. A journal
    // stopped before its first line was whole made nothing yet.
    const std::string text = ReadAll(fd);
    const size_t firstEnd = text.find('\n');
    if (held.st_nlink == 1 && firstEnd == std::string::npos && (held.st_mode & 07177) == 0 &&
        HeaderOf(text, held, true)) {
        unlink(path.c_str());
        close(fd);
        return kNothing;
    }
    std::vector<Entry> entries = ParseEntries(text);
    const bool journal = held.st_nlink == 1 && firstEnd != std::string::npos &&
                         HeaderOf(text.substr(0, firstEnd), held, false) &&
                         std::all_of(entries.begin() + 1, entries.end(), [](const Entry& e) {
                             return e.kind != 0 && std::strchr(kEntryKinds, e.kind) != nullptr;
                         });
    if (!journal) {
        close(fd);
        return kForeign;
    }
    entries.erase(entries.begin());
    const size_t cut = target.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
    const Settled settled = Settle(folder, target, fd, entries);
    unlink(path.c_str());
    close(fd);
    if (!settled.unknown.empty()) {
        // Never said finished over files that may be half old, half restored.
        KestromMessage(kMsgMixed, {ShownPath(target), KeptCopies(folder, entries)}, platform::Buttons::Ok,
                       platform::Icon::Error);
        return kMixed;
    }
    KestromMessage(settled.committed ? kMsgFinished : kMsgUndone, {ShownPath(target)}, platform::Buttons::Ok,
                   settled.committed ? platform::Icon::Information : platform::Icon::Warning);
    return settled.committed ? kFinished : kUndone;
}
