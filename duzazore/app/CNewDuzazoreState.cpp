#include "duzazore/app/CNewDuzazoreState.h"

#include <filesystem>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/shell/CDocManagerEx.h"
#include "platform/UiService.h"

namespace {

constexpr const char* kExtension = ".sal6";
constexpr int kFirstYearOffered = 2006;

}  // namespace

CNewDuzazoreState::CNewDuzazoreState(int defaultYear, std::string folder)
    : m_defaultYear(defaultYear)
    , m_folder(std::move(folder))
{
    for (int year = defaultYear - 10; year <= defaultYear + 1; ++year)
        if (year >= kFirstYearOffered)
            m_years.push_back(year);
    m_fileName = LangString(kStrBaseName) + " ";
    const int index = SelectedIndex();
    if (index >= 0)
        SelectYear(m_years[size_t(index)]);
}

int CNewDuzazoreState::SelectedIndex() const
{
    int index = -1;
    for (size_t i = 0; i < m_years.size() && m_years[i] <= m_defaultYear; ++i)
        index = int(i);
    return index;
}

void CNewDuzazoreState::SelectYear(int year)
{
    if (m_year > 0) {
        const size_t at = m_fileName.find(std::to_string(m_year));
        if (at != std::string::npos)
            m_fileName.erase(at);
    }
    m_fileName += std::to_string(year);
    m_year = year;
}

std::string CNewDuzazoreState::FilePath() const
{
    const std::filesystem::path name(ChangeExtension(m_fileName, kExtension));
    return name.is_absolute() || m_folder.empty() ? name.string()
                                                  : (std::filesystem::path(m_folder) / name).string();
}

bool CNewDuzazoreState::FileExists() const
{
    std::error_code ec;
    return std::filesystem::exists(FilePath(), ec);
}

bool CNewDuzazoreState::CanCreate() const
{
    // The part of the name after its folder and before its extension.
    const size_t slash = m_fileName.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? m_fileName : m_fileName.substr(slash + 1);
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos)
        stem.erase(dot);
    return stem.find_first_not_of(" \t") != std::string::npos && !FileExists();
}

bool CNewDuzazoreState::Browse()
{
    const std::string filters = LangString(CDocManagerEx::kSaveFilters);
    platform::FileChoiceRequest request;
    request.save = true;
    request.filter = PromptFilter(filters);
    request.defaultExtension = FirstExtension(filters);
    request.initialFolder = m_folder;
    request.initialFile = FilePath();
    request.overwritePrompt = true;
    const auto chosen = platform::ChooseFile(request);
    if (!chosen)
        return false;
    m_fileName = *chosen;
    return true;
}
