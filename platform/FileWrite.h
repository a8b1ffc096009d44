#pragma once
// Writing a whole buffer to an open file descriptor.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform {

// Writes size bytes from data to fd, going on after interruptions and short
// writes. False when the system refused; errno then tells why (ENOSPC when a
// write took nothing).
bool WriteAll(int fd, const void* data, size_t size);

inline bool WriteAll(int fd, const std::string& data)
{
    return WriteAll(fd, data.data(), data.size());
}

// Flushes the open file or folder to the disk: a rename then publishes only
// what the disk holds, and a power cut keeps what was renamed.
bool SyncToDisk(int fd);
// Flushes the folder that holds the path (a name just renamed there).
bool SyncFolderOf(const std::string& path);
// Tests only: called with each descriptor flushed, before the flush.
using SyncWatch = void (*)(int fd);
void SetSyncWatch(SyncWatch watch);

// The permissions of a new file: 0666 less the process's umask.
mode_t DefaultFileMode();

// The permissions of a new file that holds salaries (a payroll file, a
// backup): its owner's only (0600), or its group's too (0660) in a folder
// shared by group, one whose new files take its group (set-group-id).
mode_t PrivateFileMode(const std::string& path);

// A folder of this user that holds such files (the automatic backups)
// inside a folder shared by group gets the group's rights and passes the
// group on (set-group-id), so that every clerk of the group can write there
// as in the shared folder; elsewhere it stays as it is. False when the mode
// could not be set.
bool ShareFolderWithGroup(const std::string& folder);

// Gives the open file, written to replace the file at path, that file's
// mode and, where the process may, its owner and group; a group that cannot
// be kept takes the group's rights away, so that no other group gains them.
// Without a file at path, the open file gets newMode. False when the mode
// could not be set.
bool TakeModeOf(int fd, const std::string& path, mode_t newMode);

// A new empty file under a unique temporary name beside the path (returned
// in temporary), open for writing, with the permissions of the file at path
// (TakeModeOf), or newMode when there is none; -1 when none could be made.
int CreateTemporaryBeside(const std::string& path, std::string& temporary,
                          mode_t newMode = DefaultFileMode());
// The same under a name of the caller's shape: temporary holds it on entry,
// ending in "XXXXXX", which the unique letters replace.
int CreateTemporaryNamed(const std::string& path, std::string& temporary, mode_t newMode);

// Replaces the file's content in one step: the text is written under a
// unique temporary name beside it and renamed into place, so the path holds
// the old or the complete new text. The file keeps its permissions; a new
// one gets newMode.
bool ReplaceFileText(const std::string& path, const std::string& text, mode_t newMode = DefaultFileMode());

}  // namespace platform
