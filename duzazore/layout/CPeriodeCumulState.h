#pragma once
// Dialog 136 "Choix de la période de cumul": the periods a field sums, as a
// value: 0 the current month, -1 the year, -2 the current quarter, -3 up to
// the current month, or a mask of months (bit 0 January to bit 13 the
// fourteenth month).
#include <cstdint>

#include "platform/DialogState.h"

class CPeriodeCumulState : public platform::DialogState {
public:
    static constexpr int kTemplate = 136;
    static constexpr int kCurrentMonth = 400;
    static constexpr int kYear = 401;
    static constexpr int kQuarter = 402;
    static constexpr int kMonths = 403;
    static constexpr int kUpToMonth = 404;
    // Check boxes 901 to 914: January to December, the 13th and 14th months.
    static constexpr int kFirstMonth = 901;
    static constexpr int kMonthCount = 14;

    explicit CPeriodeCumulState(int32_t value);

    int Button() const { return m_button; }
    void SetButton(int button) { m_button = button; }
    bool MonthTicked(int month) const { return (m_mask >> month) & 1; }
    // A month box clicked: "&Somme des mois suivants :" is ticked.
    void SetMonth(int month, bool on);
    bool MonthsEnabled() const { return m_button == kMonths; }
    // The value read back; no month ticked gives 0, the current month.
    int32_t Value() const;

private:
    int m_button = kCurrentMonth;
    int32_t m_mask = 0;
};
