#pragma once
// The salary posting dialog (174): the posting date, the month, the group
// and the piece number of a posting run.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/DialogState.h"

class CDuzazoreDoc;

class CComptaDuzazoreState : public platform::DialogState {
public:
    static constexpr int kTemplate = 174;
    static constexpr int kPeriods = 350;
    static constexpr int kGroups = 351;
    static constexpr int kDate = 1213;
    static constexpr int kPiece = 1214;

    explicit CComptaDuzazoreState(CDuzazoreDoc& doc);

    // Fills the months (the current one chosen) and the groups ("(tous)"
    // chosen) and proposes the month's date and piece number.
    void Init();
    // A month chosen: its last day as the posting date, and its piece number
    // "S-" + its position from 1.
    void SetPeriod(int period);
    // Reads the date; an unreadable one leaves the proposed date.
    void OnOK();
    // The group number chosen, -1 for all groups.
    int ChosenGroup() const;

    CDuzazoreDoc& m_doc;
    int32_t m_date = 0;
    std::string m_dateText;
    std::vector<std::string> m_periodNames;
    int m_period = 0;
    std::vector<std::pair<std::string, int>> m_groups;  // name, group number (-1 all)
    int m_groupLine = 0;
    std::string m_piece;
};
