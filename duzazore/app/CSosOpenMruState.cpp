#include "duzazore/app/CSosOpenMruState.h"

CSosOpenMruState::CSosOpenMruState(std::vector<std::string> recentFiles, std::string currentFolder)
    : m_files(std::move(recentFiles))
    , m_folder(std::move(currentFolder))
{
    if (!m_folder.empty() && m_folder.back() != '/')
        m_folder += '/';
}

std::vector<std::string> CSosOpenMruState::Lines(const std::string& anyFileText) const
{
    std::vector<std::string> lines;
    for (const std::string& file : m_files) {
        // Files of the current folder are shown by their names alone.
        const bool inside = !m_folder.empty() && file.compare(0, m_folder.size(), m_folder) == 0;
        lines.push_back(inside ? file.substr(m_folder.size()) : file);
    }
    lines.push_back(" ");
    lines.push_back(anyFileText);
    return lines;
}

bool CSosOpenMruState::OkEnabled(int line) const
{
    return line >= 0 && line != int(m_files.size());
}

bool CSosOpenMruState::Choose(int line)
{
    if (!OkEnabled(line) || line > int(m_files.size()) + 1)
        return false;
    m_anyFile = line == int(m_files.size()) + 1;
    m_path = m_anyFile ? std::string() : m_files[size_t(line)];
    return true;
}
