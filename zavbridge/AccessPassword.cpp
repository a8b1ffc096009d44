#include "zavbridge/AccessPassword.h"

#include "kestrom/PasswordHash.h"
#include "platform/UiService.h"
#include "zavbridge/CZavNewPasswordState.h"
#include "zavbridge/CZavPasswordState.h"
#include "zavbridge/ClearingText.h"
#include "zavbridge/ContractInfo.h"
#include "zavbridge/ZavChannel.h"

namespace zav {

int CheckAccessPassword(ZavChanel* channel)
{
    if (!channel)
        return 0;
    channel->accessRefused = 0;
    if (channel->password.empty())
        return 1;
    CZavPasswordState state(channel->password);
    const int answer = platform::Ui().RunDialog(CZavPasswordState::kDialogId, state);
    if (answer == platform::kOk && state.Granted())
        return 1;
    channel->accessRefused = 1;
    return 0;
}

void ZavSetAccessPassword(ZavChanel* channel)
{
    if (!channel)
        return;
    if (channel->accessRefused) {
        CheckAccessPassword(channel);
        return;
    }
    CZavNewPasswordState state;
    if (platform::Ui().RunDialog(CZavNewPasswordState::kDialogId, state) != platform::kOk ||
        !state.OkEnabled())
        return;
    channel->password = state.Password().empty() ? std::string() : MakePasswordHash(state.Password());
}

void ZavChangeContractsDir(ZavChanel* channel, const std::string& folder)
{
    if (!channel)
        return;
    const std::string kept = channel->password;
    ZavSetDirContracts(channel, folder);
    channel->clearing = AppendMissingEntries(channel->clearing, ZavGetContractInfo(channel));
    // With the same stored text, a refusal stands as a grant does.
    if (channel->password != kept)
        CheckAccessPassword(channel);
}

}  // namespace zav
