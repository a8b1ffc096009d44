#include "zavbridge/CZavFileListState.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "kestrom/CFolderIterator.h"
#include "platform/UiService.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/ZavFileRules.h"
#include "zavbridge/ZavFolders.h"

namespace zav {

namespace {

    constexpr int kDeleteQuestion = 4;
    constexpr int kNotRenamed = 25;
    constexpr int kLineTooLong = 27;
    constexpr std::streamsize kNoteRead = 1999;

    bool LessNoCase(const std::string& a, const std::string& b)
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    }

    std::string WithoutFolder(const std::string& path)
    {
        return path.substr(path.rfind('/') + 1);
    }

}  // namespace

CZavFileListState::CZavFileListState(ZavChanel& channel, std::string& folder, int markQuestion, int oldText,
                                     int newText)
    : m_channel(channel)
    , m_folder(folder)
    , m_markQuestion(markQuestion)
    , m_oldText(oldText)
    , m_newText(newText)
{
}

void CZavFileListState::Open()
{
    ZavGetDirectories(m_folders, m_folder, 0);
    if (std::find(m_folders.begin(), m_folders.end(), m_folder) == m_folders.end() && !m_folders.empty())
        m_folder = m_folders.front();
    Fill(true);
}

void CZavFileListState::ChangeFolder(const std::string& folder)
{
    m_folder = folder;
    Fill(true);
}

void CZavFileListState::AddBrowsedFolder(const std::string& folder)
{
    m_folders.erase(std::remove(m_folders.begin(), m_folders.end(), folder), m_folders.end());
    m_folders.insert(m_folders.begin() + (m_folders.empty() ? 0 : 1), folder);
    ChangeFolder(folder);
}

void CZavFileListState::SetListAll(bool all)
{
    listAll = all;
    Fill(false);
}

std::vector<std::string> CZavFileListState::FindNames(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    if (!IsAbsolutePath(folder))
        return names;
    CFolderIterator finder;
    CFolderEntry entry;
    if (finder.FindFirst(folder + "/" + pattern, 0) == 0) {
        while (finder.FindNext(entry) == 0) {
            if (!(entry.attributes & kAttrDirectory) && entry.name.front() != '.')
                names.push_back(entry.name);
        }
    }
    // Directory order is arbitrary here: sorted, the old files kept by the
    // limit are always the same.
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

void CZavFileListState::Fill(bool limit)
{
    m_rows.clear();
    int oldFiles = 0;
    for (const std::string& path : FindFiles()) {
        ZavFileRow row;
        row.path = path;
        row.name = WithoutFolder(path);
        row.old = IsOldFile(row.name);
        row.ticked = !row.old;
        row.texts = RowTexts(row.name);
        row.texts.push_back(ZavString(row.old ? m_oldText : m_newText));
        m_rows.push_back(row);
        if (row.old && limit && !listAll && ++oldFiles == kOldLimit)
            break;
    }
    m_selected = m_rows.empty() ? -1 : 0;
    TicksChanged();
}

void CZavFileListState::Select(int row)
{
    m_selected = row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

void CZavFileListState::Tick(int row, bool on)
{
    if (row >= 0 && row < static_cast<int>(m_rows.size()))
        m_rows[row].ticked = on;
    TicksChanged();
}

void CZavFileListState::UntickAll()
{
    for (ZavFileRow& row : m_rows)
        row.ticked = false;
    TicksChanged();
}

void CZavFileListState::TickNew()
{
    for (ZavFileRow& row : m_rows)
        row.ticked = !row.old;
    TicksChanged();
}

void CZavFileListState::TickOld()
{
    for (ZavFileRow& row : m_rows)
        row.ticked = row.old;
    TicksChanged();
}

bool CZavFileListState::AnyTicked() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const ZavFileRow& row) { return row.ticked; });
}

std::string CZavFileListState::InfoText() const
{
    if (m_selected < 0)
        return std::string();
    const std::string& path = m_rows[m_selected].path;
    std::ifstream in(NotePath(path), std::ios::binary);
    if (!in)
        return NotePaneText(NoNoteText(path));
    std::string bytes(kNoteRead, '\0');
    in.read(bytes.data(), kNoteRead);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return NotePaneText(bytes);
}

void CZavFileListState::ToClipboard(const std::string& path)
{
    m_lastCopied = path;
    if (onClipboard)
        onClipboard(path.empty() ? std::string() : path + "\r\n");
}

void CZavFileListState::CopyPath()
{
    if (m_selected >= 0)
        ToClipboard(m_rows[m_selected].path);
}

std::string CZavFileListState::Mark(const ZavFileRow& row, std::string& failed)
{
    const std::string marked = MarkOld(row.path);
    if (marked.empty())
        failed += row.name + "\n";
    else if (row.path == m_lastCopied)
        ToClipboard(marked);
    return marked;
}

void CZavFileListState::MarkSelected()
{
    if (m_selected < 0)
        return;
    const ZavFileRow row = m_rows[m_selected];
    std::string failed;
    const std::string path = row.old ? row.path : Mark(row, failed);
    if (!path.empty())
        ToClipboard(path);
    if (!failed.empty())
        ZavMessage(kNotRenamed, {failed}, platform::Buttons::Ok, platform::Icon::Error);
    Fill(false);
}

void CZavFileListState::MarkTicked()
{
    if (ZavMessage(m_markQuestion, {}, platform::Buttons::YesNo, platform::Icon::Question) != platform::kYes)
        return;
    std::string failed;
    for (const ZavFileRow& row : m_rows) {
        if (row.ticked && !row.old)
            Mark(row, failed);
    }
    if (!failed.empty())
        ZavMessage(kNotRenamed, {failed}, platform::Buttons::Ok, platform::Icon::Error);
    Fill(false);
}

void CZavFileListState::DeleteTicked()
{
    if (ZavMessage(kDeleteQuestion, {}, platform::Buttons::YesNo, platform::Icon::Question) != platform::kYes)
        return;
    for (const ZavFileRow& row : m_rows) {
        if (!row.ticked)
            continue;
        unlink(row.path.c_str());
        unlink(NotePath(row.path).c_str());
        if (row.path == m_lastCopied)
            ToClipboard(std::string());
    }
    Fill(false);
}

bool CZavFileListState::Close()
{
    const bool written = !m_channel.buffer || ZavSetBufferInfo(&m_channel);
    ZavStoreDirectories(m_folders, m_channel.mode == 2 ? std::string() : m_folder, 0);
    if (!written)
        ZavMessage(kLineTooLong, {}, platform::Buttons::Ok, platform::Icon::Error);
    return written;
}

}  // namespace zav
