#include "duzazore/app/CModelChoiceState.h"

CModelChoiceState::CModelChoiceState(std::string first, std::string second)
    : m_first(std::move(first))
    , m_second(std::move(second))
{
    if (!SecondShown() && Remembered() == kAlternative)
        Remembered() = kStandard;
    m_checked = Remembered();
}

std::string CModelChoiceState::ChosenPath() const
{
    switch (Remembered()) {
    case kAlternative:
        return m_second;
    case kNone:
        return {};
    default:
        return m_first;
    }
}

int& CModelChoiceState::Remembered()
{
    static int choice = kStandard;
    return choice;
}
