#include "zavbridge/ZavHelp.h"

#include <sys/stat.h>

#include <map>

#include "kestrom/CKestromApp.h"
#include "platform/HelpBook.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/CZavAskState.h"
#include "zavbridge/CZavBvrState.h"
#include "zavbridge/CZavContractsState.h"
#include "zavbridge/CZavNewPasswordState.h"
#include "zavbridge/CZavNoContractState.h"
#include "zavbridge/CZavPasswordState.h"
#include "zavbridge/CZavPaymentsState.h"
#include "zavbridge/ZavFolders.h"
#include "zavbridge/ZavSettings.h"

namespace zav {

namespace {

    constexpr int kHelpFolder = 23;

    std::string HelpFolder()
    {
        const std::string installDir = WithoutClosingSlash(ReadMachineSetting(kInstallDir));
        if (!IsAbsolutePath(installDir))
            return std::string();
        const std::string folder = installDir + "/" + ZavString(kHelpFolder);
        struct stat st { };
        return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? folder : std::string();
    }

    // The pages of the program's help book in the language in use.
    std::string BookFolder()
    {
        const bool german = CKestromApp::Get().Language() == 'D';
        const std::string folder = platform::HelpBookFolder(platform::ProgramFolder(), german) + "/help";
        struct stat st { };
        return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? folder : std::string();
    }

}  // namespace

int ZavTestHelpFile()
{
    return HelpFolder().empty() && BookFolder().empty() ? 0 : 1;
}

std::string ZavDialogTopic(int dialogId)
{
    static const std::map<int, std::string> topics = {
        {CZavContractsState::kDialogId, "contrats"},
        {CZavPaymentsState::kDialogId, "opae-dta"},
        {CZavBvrState::kDialogId, "bvr"},
        {CZavAskState::kDialogId, "zav-usage"},
        {CZavNoContractState::kDialogId, "zav-nocontract"},
        {CZavPasswordState::kDialogId, "zav-password"},
        {CZavNewPasswordState::kDialogId, "zav-newpassword"},
    };
    const auto found = topics.find(dialogId);
    return found == topics.end() ? std::string() : found->second;
}

void ZavOpenHelpFile(const std::string& topic)
{
    if (topic.find('/') != std::string::npos)
        return;
    const std::string product = HelpFolder();
    const std::string folder = product.empty() ? BookFolder() : product;
    if (!folder.empty())
        platform::Ui().OpenHelp(folder + "/" + topic + ".htm");
}

}  // namespace zav
