/*
 * Decides which contract carries out a document's operation. A request first passes AskFirstUse,
 * which settles an undecided channel; then the contract file is read, and the first contract that
 * both allows the operation and is marked for it in the clearing text is taken.
 */
#include "zavbridge/ZavClearing.h"

#include <string>
#include <vector>

#include "zavbridge/AccessPassword.h"
#include "zavbridge/CZavAskState.h"
#include "zavbridge/ClearingText.h"
#include "zavbridge/ContractFile.h"
#include "zavbridge/ContractInfo.h"
#include "zavbridge/SettingsLine.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/ZavFolders.h"
#include "zavbridge/ZavOutside.h"
#include "zavbridge/ZavSettings.h"

namespace zav {

namespace {

    // The entries for the first contract of the product: every operation it
    // allows is used.
    std::string FirstContractEntries(const std::string& contract)
    {
        const int number = ContractNumber(contract);
        std::string clearing;
        if (ContractAllows(contract, "ESR_IN"))
            clearing += ClearingEntry(number, kBvr, true);
        // DTA_OUT and EZG_OUT share one entry, so a contract allowing both still gets a single DTA
        // entry.
        if (ContractAllows(contract, "DTA_OUT") || ContractAllows(contract, "EZG_OUT"))
            clearing += ClearingEntry(number, kDta, true);
        return clearing;
    }

    bool Qualifies(const ZavChanel& channel, const std::string& contract, int operation)
    {
        const int number = ContractNumber(contract);
        // Operations 100 and 101 are both judged by the DTA entry.
        if (operation == kOperationBvr)
            return ContractAllows(contract, "ESR_IN") && ClearingUses(channel.clearing, number, kBvr);
        return (ContractAllows(contract, "DTA_OUT") || ContractAllows(contract, "EZG_OUT")) &&
               ClearingUses(channel.clearing, number, kDta);
    }

}  // namespace

int AskFirstUse(ZavChanel& channel, const char* documentPath)
{
    if (channel.mode != 0)
        return channel.mode != 7 ? 1 : 0;
    // With the setting at "1" the user is not asked and the answer counts as no. Writing "?" to
    // the buffer keeps the next opening from asking again.
    if (ReadSetting(kDontAsk) == "1" || !CZavAskState::Ask()) {
        channel.mode = 7;
        ZavSetBufferInfo(&channel);
        return 0;
    }
    channel.mode = 1;
    std::string name;
    if (ReadMachineSetting(kLocalUse) == "on") {
        channel.mode = 2;
        name = documentPath ? DocumentFolderName(documentPath) : std::string();
    }
    SetupChannelFolders(channel, SettingsFields(), name);
    channel.clearing = AppendMissingEntries(channel.clearing, ZavGetContractInfo(&channel));
    ReadContractFile(channel);
    // Without a contract the user gets the chance to register one. Entries gathered above are then
    // dropped and replaced by those of the first contract, if there is one now; own folders merge
    // them into the stored file, shared folders replace it.
    if (channel.contracts.empty()) {
        ZavCommParams(&channel, 0);
        std::vector<std::string> contracts;
        ZavGetContractList(&channel, contracts);
        channel.clearing.clear();
        if (!channel.contracts.empty()) {
            channel.clearing = FirstContractEntries(channel.contracts.front());
            ZavSetContractInfo(&channel, channel.clearing, channel.mode == 2);
        }
    }
    return 1;
}

int ZavGetClearing(ZavChanel* channel, int operation, const char* documentPath)
{
    if (!channel || !AskFirstUse(*channel, documentPath))
        return -1;
    if (operation != kOperationDta && operation != kOperationOpae && operation != kOperationBvr)
        return -1;
    ReadContractFile(*channel);
    for (const std::string& contract : channel->contracts) {
        if (!Qualifies(*channel, contract, operation))
            continue;
        // Asked after a contract qualifies, so a document without one gets no prompt. Without a
        // path there is no prompt here, but an earlier refusal still counts.
        if (documentPath && !CheckAccessPassword(channel))
            return -1;
        return channel->accessRefused ? -1 : ContractNumber(contract);
    }
    return -1;
}

bool IsBvrContractEnabled(const ZavChanel& channel, size_t i)
{
    if (i >= channel.contracts.size())
        return false;
    const std::string& contract = channel.contracts[i];
    // Testing against '0' makes a contract without an entry count as enabled.
    return ContractAllows(contract, "ESR_IN") &&
           ClearingFlag(channel.clearing, ContractNumber(contract), kBvr) != '0';
}

}  // namespace zav
