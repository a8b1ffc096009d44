#include "quillfen/CSuiteNewYearState.h"

#include <algorithm>
#include <filesystem>

#include "quillfen/SuiteNames.h"

namespace quillfen {

CSuiteNewYearState::CSuiteNewYearState(const std::string& folder, int type, int startYear, int currentYear)
{
    for (int year = currentYear - 10; year <= currentYear + 1; ++year) {
        // A type without documents of a year has no year to create.
        const std::string path = SuiteYearDocPath(folder, type, year);
        std::error_code ec;
        if (!path.empty() && !std::filesystem::exists(path, ec))
            m_years.push_back(year);
    }
    auto at = std::find(m_years.begin(), m_years.end(), startYear + 1);
    if (at == m_years.end())
        at = std::find_if(m_years.begin(), m_years.end(),
                          [currentYear](int y) { return y == currentYear || y == currentYear + 1; });
    if (at != m_years.end())
        m_selected = int(at - m_years.begin());
}

}  // namespace quillfen
