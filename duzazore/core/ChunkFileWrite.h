#pragma once
// A chunk file is written beside its place under a name of its own and moved
// over the file only once whole and flushed to the disk, the folder flushed
// after: a failed write neither replaces an earlier file nor leaves a
// partial one behind, and a power cut leaves the old file or the new one.
#include <functional>
#include <string>

#include "platform/FileWrite.h"

class CChunkArchive;

// write fills the open archive and says whether it could; the archive's own
// error counts as well. A file replaced keeps its permissions; a new one gets
// newMode (the umask's default when not given).
bool WriteChunkFile(const std::string& path, const std::function<bool(CChunkArchive&)>& write,
                    mode_t newMode = platform::DefaultFileMode());

// Removes the files that writes to places of the path's extension, in the
// path's folder, left when they were stopped (a process killed before its
// rename): a payroll file's leftover holds its salaries. A file still being
// written (its writer holds it) stays.
void RemoveStoppedWrites(const std::string& path);
