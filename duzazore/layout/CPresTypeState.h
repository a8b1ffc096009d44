#pragma once
// Dialog 178 "Type de présentation": the kind and period of a presentation
// whose kind is not set yet, asked when its drawing is finished.
#include <cstdint>

#include "platform/DialogState.h"

class CGraList;

class CPresTypeState : public platform::DialogState {
public:
    static constexpr int kTemplate = 178;
    static constexpr int kMonth = 400;
    static constexpr int kQuarter = 401;
    static constexpr int kYear = 402;
    static constexpr int kCompany = 403;
    static constexpr int kEachEmployee = 404;
    static constexpr int kEmployeeList = 405;
    static constexpr int kText = 1215;

    // kind and period (CGraList::kMonth, kQuarter or kYear) of the presentation.
    CPresTypeState(int32_t kind, int32_t period);

    // The radio buttons ticked: 0 for a kind with none.
    int KindButton() const { return m_kindButton; }
    int PeriodButton() const { return m_periodButton; }
    void SetKindButton(int button) { m_kindButton = button; }
    void SetPeriodButton(int button) { m_periodButton = button; }
    // OK: the kind of the button ticked (the kind unchanged without one).
    int32_t Kind() const;
    int32_t Period() const;

    // Recomputes the sort-field flag, then asks for the kind of a
    // presentation that has none and stores it on OK.
    static void CheckKind(CGraList& list);

private:
    int32_t m_kind;
    int m_kindButton = 0;
    int m_periodButton = kMonth;
};
