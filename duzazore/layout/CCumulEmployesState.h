#pragma once
// Dialog 169 "Cumul sur les employés": which employees a field sums, the
// position of radio buttons 400 to 404 (current employee, all employees,
// carried from the previous pages, cumulated at the page end, page total).
#include <cstdint>

#include "platform/DialogState.h"

class CCumulEmployesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 169;
    static constexpr int kFirstButton = 400;
    static constexpr int kButtons = 5;

    explicit CCumulEmployesState(int32_t value)
        : m_value(value >= 0 && value < kButtons ? value : 0)
    {
    }
    int32_t Value() const { return m_value; }
    void SetValue(int32_t value) { m_value = value; }

private:
    int32_t m_value;
};
