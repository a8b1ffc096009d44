#pragma once
// A chunk file is written beside its place under a name of its own and moved
// over the file only once whole: a failed write neither replaces an earlier
// file nor leaves a partial one behind.
#include <functional>
#include <string>

class CChunkArchive;

// write fills the open archive and says whether it could; the archive's own
// error counts as well.
bool WriteChunkFile(const std::string& path, const std::function<bool(CChunkArchive&)>& write);
