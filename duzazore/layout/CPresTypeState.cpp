// The kind question of a presentation.
#include "duzazore/layout/CPresTypeState.h"

#include "duzazore/layout/CGraList.h"
#include "platform/UiService.h"

CPresTypeState::CPresTypeState(int32_t kind, int32_t period)
    : m_kind(kind)
{
    // A period that is neither the year nor the quarter falls back to the month button.
    m_periodButton = period == CGraList::kYear ? kYear : period == CGraList::kQuarter ? kQuarter : kMonth;
    switch (kind) {
    case CGraList::kUndefined:
    // An undefined kind opens on the employee list, so OK without touching the buttons gives
    // kEmployeeList.
    case CGraList::kEmployeeList:
        m_kindButton = kEmployeeList;
        break;
    case CGraList::kCompany:
    case CGraList::kCompanyToo:
        m_kindButton = kCompany;
        break;
    case CGraList::kEachEmployee:
        m_kindButton = kEachEmployee;
        break;
    default:
        // The button stays 0 for other kinds, which makes Kind() hand back the stored m_kind
        // unchanged.
        break;
    }
}

int32_t CPresTypeState::Kind() const
{
    switch (m_kindButton) {
    case kCompany:
        return CGraList::kCompany;
    case kEachEmployee:
        return CGraList::kEachEmployee;
    case kEmployeeList:
        return CGraList::kEmployeeList;
    default:
        return m_kind;
    }
}

int32_t CPresTypeState::Period() const
{
    return m_periodButton == kYear      ? CGraList::kYear
           : m_periodButton == kQuarter ? CGraList::kQuarter
                                        : CGraList::kMonth;
}

void CPresTypeState::CheckKind(CGraList& list)
{
    // This runs before the test below so that the list is brought up to date even when its kind is
    // already set and no question follows.
    list.CheckKind();
    if (list.GetKind() != CGraList::kUndefined)
        return;
    CPresTypeState state(list.GetKind(), list.GetPeriodKind());
    // On Cancel nothing is stored: the kind stays undefined and the next call asks again.
    if (platform::Ui().RunDialog(kTemplate, state) == platform::kOk)
        list.SetKindAndPeriod(state.Kind(), state.Period());
}
