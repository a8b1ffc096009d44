#include "duzazore/core/ChunkFileWrite.h"

#include <unistd.h>

#include <cstdio>

#include "duzazore/core/CChunkArchive.h"
#include "platform/FileWrite.h"

bool WriteChunkFile(const std::string& path, const std::function<bool(CChunkArchive&)>& write, mode_t newMode)
{
    std::string temporary;
    const int fd = platform::CreateTemporaryBeside(path, temporary, newMode);
    if (fd < 0)
        return false;
    // Written through the descriptor made: opening the file again to write
    // would truncate it, which makes the file system write it out on close.
    CChunkArchive ar;
    bool ok = ar.OpenToWrite(fd) == 0;
    if (ok) {
        ok = write(ar);
        ar.Close();
        ok = ok && ar.GetError() == CChunkArchive::kErrNone;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}
