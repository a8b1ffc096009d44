#pragma once
// A chunk file is written beside its place under a name of its own and moved
// over the file only once whole: a failed write neither replaces an earlier
// file nor leaves a partial one behind.
#include <functional>
#include <string>

#include "platform/FileWrite.h"

class CChunkArchive;

// write fills the open archive and says whether it could; the archive's own
// error counts as well. A file replaced keeps its permissions; a new one gets
// newMode (the umask's default when not given).
bool WriteChunkFile(const std::string& path, const std::function<bool(CChunkArchive&)>& write,
                    mode_t newMode = platform::DefaultFileMode());
