#include "duzazore/shell/CDirScan.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

CDirScan::CDirScan() = default;
CDirScan::~CDirScan() = default;

int CDirScan::FindFirst(const std::string& pathPattern)
{
    const fs::path path(pathPattern);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    m_pattern = path.filename().string();
    // As on the desktop the files come from, "*.*" names every entry.
    if (m_pattern == "*.*")
        m_pattern = "*";
    std::error_code ec;
    m_it = std::make_unique<fs::directory_iterator>(folder, ec);
    m_state = -1;
    if (ec) {
        m_it.reset();
        return ec.value();
    }
    if (!Advance())
        return ENOENT;
    m_state = 1;
    return 0;
}

bool CDirScan::Advance()
{
    std::error_code ec;
    for (; *m_it != fs::directory_iterator(); m_it->increment(ec)) {
        if (ec)
            break;
        if (fnmatch(m_pattern.c_str(), (*m_it)->path().filename().c_str(), 0) == 0)
            return true;
    }
    m_it.reset();
    return false;
}

int CDirScan::FindNext(Entry& entry)
{
    if (!m_it)
        return ENOENT;
    if (m_state == 0) {
        std::error_code ec;
        m_it->increment(ec);
        if (ec || !Advance())
            return ENOENT;
    }
    m_state = 0;
    const fs::directory_entry& found = **m_it;
    std::error_code ec;
    entry.name = found.path().filename().string();
    entry.folder = found.is_directory(ec);
    struct stat st { };
    entry.writeTime = stat(found.path().c_str(), &st) == 0 ? st.st_mtime : 0;
    entry.readOnly = access(found.path().c_str(), W_OK) != 0;
    return 0;
}
