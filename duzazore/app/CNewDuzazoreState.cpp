#include "duzazore/app/CNewDuzazoreState.h"

#include <filesystem>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/shell/CDocManagerEx.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

namespace {

constexpr int kFirstYearOffered = 2006;
// The suite's years are made of months only.
constexpr int kSuiteDivisions = 2;

}  // namespace

CNewDuzazoreState::CNewDuzazoreState(int defaultYear, std::string folder, bool suiteMode,
                                     std::string extension)
    : m_defaultYear(defaultYear)
    , m_folder(std::move(folder))
    , m_suite(suiteMode)
    , m_extension(std::move(extension))
{
    std::error_code ec;
    for (int year = defaultYear - 10; year <= defaultYear + 1; ++year) {
        if (year < kFirstYearOffered)
            continue;
        // The suite has one file per year: a year made already is not offered.
        if (m_suite &&
            std::filesystem::exists(
                std::filesystem::path(m_folder) / (BaseName() + std::to_string(year) + m_extension), ec))
            continue;
        m_years.push_back(year);
    }
    m_fileName = BaseName();
    const int index = SelectedIndex();
    if (index >= 0)
        SelectYear(m_years[size_t(index)]);
}

std::string CNewDuzazoreState::BaseName() const
{
    // A path: the text table's Windows-1252 becomes UTF-8 ("Löhne").
    return (m_suite ? std::string(kSuiteBaseName) : platform::Cp1252ToUtf8(LangString(kStrBaseName))) + " ";
}

int CNewDuzazoreState::SelectedIndex() const
{
    int index = -1;
    for (size_t i = 0; i < m_years.size() && m_years[i] <= m_defaultYear; ++i)
        index = int(i);
    return index;
}

int CNewDuzazoreState::DivisionCount() const
{
    return m_suite ? kSuiteDivisions : CPeriodTable::kDivisionCount;
}

void CNewDuzazoreState::SelectYear(int year)
{
    if (m_suite) {
        m_fileName = BaseName() + std::to_string(year);
    } else {
        // Only the file's own name is looked at: a folder named after a
        // year stays.
        if (m_year > 0) {
            const size_t at = m_fileName.find(std::to_string(m_year), FindFileNamePart(m_fileName));
            if (at != std::string::npos)
                m_fileName.erase(at);
        }
        m_fileName += std::to_string(year);
    }
    m_year = year;
}

std::string CNewDuzazoreState::FilePath() const
{
    const std::filesystem::path name(ChangeExtension(m_fileName, m_extension));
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
    std::string stem = m_fileName.substr(FindFileNamePart(m_fileName));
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
