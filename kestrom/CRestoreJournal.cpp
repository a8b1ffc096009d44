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

// The complete lines of the journal: a line cut by a stop was never acted on.
std::vector<Entry> ReadEntries(int fd)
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
    std::vector<Entry> entries;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        entries.push_back(ParseLine(text.substr(start, end - start)));
    return entries;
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

// The identity of what is at the path, "device:inode"; empty when nothing.
std::string Identity(const std::string& path)
{
    struct stat st { };
    if (lstat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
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

// What the entries ask once the restore stopped: the swaps when they had
// begun, else the removal of what was made; the twins not renamed in either
// case. The journal is trusted only for what its restore made: names of
// the shapes it gives, inside the folder, noted as made with the identity
// they still have, and made after the journal (journalFd): a file made but
// stopped before its note stays. The target itself is never removed or
// kept away. True when the swaps were finished.
bool Settle(const std::string& folder, const std::string& target, int journalFd,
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
    const auto ours = [&](const std::string& name) {
        const std::string identity = Identity(ItemPath(folder, "", name));
        const auto born = BornAt(AT_FDCWD, ItemPath(folder, "", name));
        const auto noted = made.find(name);
        return !identity.empty() && identity != targetIdentity && noted != made.end() &&
               noted->second == identity && !(journalBorn && born && *born < *journalBorn);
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
    if (committed) {
        for (const Entry& e : entries) {
            if (e.kind == 'W' && inside(e, 3) && Marked(e.names[0], '_') && Marked(e.names[2], '~') &&
                ours(e.names[0]) &&
                (targetIdentity.empty() || Identity(ItemPath(folder, "", e.names[2])) != targetIdentity))
                CRestoreJournal::Swap(folder, e.names[0], e.names[1], e.names[2]);
        }
    }
    return committed;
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
    if (m_fd >= 0 && flock(m_fd, LOCK_EX | LOCK_NB) != 0)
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

bool CRestoreJournal::MakeFile(const std::string& name, mode_t mode)
{
    // The folders first, each noted before it is made.
    for (size_t cut = name.find_first_of("\\/", 1); cut != std::string::npos;
         cut = name.find_first_of("\\/", cut + 1)) {
        const std::string part = name.substr(0, cut);
        const std::string path = ItemPath(m_folder, "", part);
        if (Exists(path))
            continue;
        if (!Note('D', part) || mkdir(path.c_str(), mode | ((mode & 0444) >> 2)) != 0 ||
            !Note('M', part, Identity(path)))
            return false;
    }
    // A file already at the name is someone else's: it is never noted.
    const std::string path = ItemPath(m_folder, "", name);
    if (Exists(path)) {
        Fault("taken");
        return false;
    }
    if (!Note('F', name))
        return false;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool made = Note('M', name, Identity(path)) && fchmod(fd, mode) == 0;
    Fault("made");
    return close(fd) == 0 && made;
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
        const int fd = open(twinPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;  // someone else's: its identity is never noted
        if (fd < 0)
            return false;
        bool written = Note('M', twin, Identity(twinPath)) && platform::TakeModeOf(fd, path, newMode) &&
                       platform::WriteAll(fd, text) && fsync(fd) == 0;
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
    std::erase_if(entries, [](const Entry& e) { return e.kind == 'S' || e.kind == 'W'; });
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
    const size_t cut = target.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
    const bool finished = Settle(folder, target, fd, ReadEntries(fd));
    unlink(path.c_str());
    close(fd);
    KestromMessage(finished ? kMsgFinished : kMsgUndone, {ShownPath(target)}, platform::Buttons::Ok,
                   finished ? platform::Icon::Information : platform::Icon::Warning);
    return finished ? kFinished : kUndone;
}
