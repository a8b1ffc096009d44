#pragma once
// "Faire tous les salaires" (dialog 261): the month, the group (or all) and
// the date of the salaries to make.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/DialogState.h"

class CDuzazoreDoc;

class CFaireTousState : public platform::DialogState {
public:
    static constexpr int kTemplate = 261;
    static constexpr int kPeriods = 350;
    static constexpr int kGroups = 351;
    static constexpr int kDate = 1213;

    // The month is the document's current one, the group "(tous)".
    CFaireTousState(CDuzazoreDoc& document, int32_t date);

    // The periods by name, index as data.
    std::vector<std::pair<std::string, int>> PeriodEntries() const;
    // "(tous)" (0), then the named groups (group index + 1).
    std::vector<std::pair<std::string, int>> GroupEntries() const;
    std::string DateText() const;
    // Another period chosen: the date proposed becomes its pay day.
    void ChoosePeriod(int period);
    // OK: the typed date replaces the given one when it is a valid date.
    void OnOK(const std::string& dateText);
    // The filter of the chosen group: -1 for all, else the group's index.
    int GroupFilter() const { return m_groupIndex - 1; }

    CDuzazoreDoc& m_document;
    int32_t m_date;
    int m_groupIndex = 0;
    int m_period = 0;
};
