#pragma once
// Dialog 131 (German 132) "Création d'une nouvelle année": the years from ten
// before the clock's year to the one after it whose document does not exist
// yet. OK returns the selected year.
#include <string>
#include <vector>

#include "platform/DialogState.h"
#include "quillfen/QuillfenTemplates.h"

namespace quillfen {

class CSuiteNewYearState : public platform::DialogState {
public:
    static constexpr int kFrench = 131;
    static constexpr int kGerman = 132;
    static constexpr int kYears = 1003;
    static constexpr int kHelp = 1002;

    // Offers the years of the type's documents missing in the folder and
    // selects the year after startYear, else the current year or the next.
    CSuiteNewYearState(const std::string& folder, int type, int startYear, int currentYear);

    // The number the window is asked for in the language.
    static int Template(bool german) { return kWindowBase + (german ? kGerman : kFrench); }

    bool OkEnabled() const { return m_selected >= 0 && m_selected < int(m_years.size()); }
    int ChosenYear() const { return OkEnabled() ? m_years[size_t(m_selected)] : 0; }

    std::vector<int> m_years;
    int m_selected = -1;
};

}  // namespace quillfen
