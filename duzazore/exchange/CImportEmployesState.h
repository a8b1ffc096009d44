#pragma once
// The choice of the employees whose existing salary (or, without period,
// whose data) the import may redo (dialog 1612), and whether their salaries
// are erased first or only the imported values replaced. A salary blocked,
// posted or paid is listed, marked with why, and never chosen: the import
// leaves it as it was made.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CDuzazoreDoc;

class CImportEmployesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1612;
    static constexpr int kList = 1003;
    static constexpr int kErase = 400;
    static constexpr int kReplace = 401;
    static constexpr int kAll = 1025;
    static constexpr int kNone = 1026;
    static constexpr int kHeading = 1215;
    static constexpr int kPrompt = 1217;
    // Texts the dialog takes over without a period.
    static constexpr int kEmployeesTitle = 1232;
    static constexpr int kEmployeesHeading = 1229;
    static constexpr int kEmployeesPrompt = 1230;
    enum Mode { kModeErase = 0, kModeReplace = 1 };

    CImportEmployesState(const CDuzazoreDoc& doc, std::vector<int32_t> employees, int period);

    bool HasPeriod() const { return m_period >= 0; }
    // The title, the heading and the prompt as shown.
    std::string Title() const;
    std::string Text(int control) const;
    // One "number\tname" line per employee, a kept salary's with why.
    const std::vector<std::string>& Entries() const { return m_entries; }
    // Whether the entry's salary is left as made: it cannot be chosen.
    bool IsKept(size_t entry) const { return entry < m_kept.size() && m_kept[entry]; }
    bool HasKept() const;
    // What the dialog says of the kept salaries under the list.
    static std::string KeptNote();
    void SelectAll(bool on);
    // OK: the selected numbers whose salary may be redone replace the
    // listed ones.
    void OnOK();

    std::vector<int32_t> m_employees;
    std::vector<bool> m_selected;
    int m_mode = kModeReplace;

private:
    const CDuzazoreDoc& m_doc;
    int m_period;
    std::vector<std::string> m_entries;
    std::vector<bool> m_kept;
};
