#include "zavbridge/CZavAskState.h"

#include "platform/UiService.h"
#include "zavbridge/ZavSettings.h"

namespace zav {

void CZavAskState::StoreChoice() const
{
    if (dontAsk)
        WriteSetting(kDontAsk, "1");
}

int CZavAskState::OnYes()
{
    StoreChoice();
    return m_answer = platform::kYes;
}

int CZavAskState::OnNo()
{
    StoreChoice();
    return m_answer = platform::kNo;
}

bool CZavAskState::Ask()
{
    CZavAskState state;
    const int answer = platform::Ui().RunDialog(kDialogId, state);
    return answer == platform::kYes && state.m_answer == platform::kYes;
}

}  // namespace zav
