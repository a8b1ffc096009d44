/*
 * Lists a channel's payment files and sends the ticked ones. Rows come from FindFiles and RowTexts
 * through the base class; Send then goes through them one by one, marks what was sent and fills
 * the list again. The entry function at the end first makes sure that a contract exists for a file
 * just written, and only then opens the list.
 */
#include "zavbridge/CZavPaymentsState.h"

#include <algorithm>

#include "platform/UiService.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/CZavContractsState.h"
#include "zavbridge/CZavNoContractState.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavClearing.h"
#include "zavbridge/ZavFileRules.h"
#include "zavbridge/ZavOutside.h"

namespace zav {

namespace {

    constexpr int kResend = 1;
    constexpr int kSendFailed = 2;
    constexpr int kMarkQuestion = 3;
    constexpr int kSent = 11;
    constexpr int kNotSent = 12;
    constexpr int kSentMany = 16;
    constexpr int kSentOne = 17;
    constexpr int kSentNotMarked = 26;

}  // namespace

// The channel and its paymentsDir are taken by reference, so the channel must outlive this object.
CZavPaymentsState::CZavPaymentsState(ZavChanel& channel)
    : CZavFileListState(channel, channel.paymentsDir, kMarkQuestion, kSent, kNotSent)
{
}

// The last found stands first.
std::vector<std::string> CZavPaymentsState::FindFiles() const
{
    std::vector<std::string> found;
    for (const char* pattern : {"*.DTA.old", "*.OPAE.old", "*.DTA", "*.OPAE"}) {
        for (const std::string& name : FindNames(Folder(), pattern))
            found.push_back(Folder() + "/" + name);
    }
    // The reversal puts unsent files before old ones: a.DTA.old, b.DTA, c.OPAE becomes c.OPAE,
    // b.DTA, a.DTA.old.
    std::reverse(found.begin(), found.end());
    return found;
}

std::vector<std::string> CZavPaymentsState::RowTexts(const std::string& name) const
{
    const PaymentRowTexts texts = PaymentRow(name);
    return {texts.account, texts.kind, texts.date};
}

int CZavPaymentsState::PriorityCount() const
{
    std::vector<std::string> ticked;
    for (const ZavFileRow& row : Rows()) {
        if (row.ticked)
            ticked.push_back(row.name);
    }
    // "Test" is the last priority, so a count of 2 hides it without moving the others.
    return TestOffered(ticked) ? 3 : 2;
}

void CZavPaymentsState::Send()
{
    // An index beyond the offered entries is pulled back: 2 with two entries becomes 1, "Express".
    const uint32_t level = kPriorities[std::clamp(priority, 0, PriorityCount() - 1)];
    std::string failed;
    std::string sent;
    std::string notMarked;
    int sentCount = 0;
    for (const ZavFileRow& row : Rows()) {
        if (!row.ticked)
            continue;
        // Any answer but Yes skips this file only; the others still go out.
        if (row.old && ZavMessage(kResend, {row.name}, platform::Buttons::YesNo, platform::Icon::Question) !=
                           platform::kYes)
            continue;
        if (ZavSendFileEx(&m_channel, row.path.c_str(), PaymentSendFlags(row.name, level)) != 0) {
            failed += row.name + "\n";
            continue;
        }
        ++sentCount;
        sent += row.name + "\n";
        // An old file already ends in ".old" and must not get it twice.
        if (!row.old)
            Mark(row, notMarked);
    }
    // One failure replaces the success messages: with two files sent and one failed, only the
    // failed name is shown.
    if (!failed.empty()) {
        if (ZavMessage(kSendFailed, {failed}, platform::Buttons::YesNo, platform::Icon::Error) ==
            platform::kYes)
            ZavShowList(&m_channel);
    } else if (sentCount == 1) {
        ZavMessage(kSentOne, {}, platform::Buttons::Ok, platform::Icon::Information);
    } else if (sentCount > 1) {
        ZavMessage(kSentMany, {sent}, platform::Buttons::Ok, platform::Icon::Information);
    }
    // A sent file still listed as not sent would invite a second payment.
    if (!notMarked.empty())
        ZavMessage(kSentNotMarked, {notMarked}, platform::Buttons::Ok, platform::Icon::Warning);
    // The rows still hold the paths from before the marking.
    Fill(false);
}

namespace {

    // False when the user ended without a contract for the operation.
    bool HasContract(ZavChanel& channel, const char* file, int operation)
    {
        if (ZavGetClearing(&channel, operation, nullptr) != -1)
            return true;
        CZavNoContractState noContract(file);
        if (platform::Ui().RunDialog(CZavNoContractState::kDialogId, noContract) !=
            CZavNoContractState::kContracts)
            return false;
        ZavListContractsDlg(&channel);
        // Asked again because the contracts dialog may have changed the answer.
        return ZavGetClearing(&channel, operation, nullptr) != -1;
    }

}  // namespace

int ZavListPaiementsDlg(ZavChanel* channel, const char* file, int flags)
{
    if (!channel)
        return 0;
    // Bit 0 wins when both are set: flags 1 and 3 ask for OPAE, 2 for DTA. Without a file name no
    // contract is asked for.
    if (file && *file && (flags & 3) != 0 &&
        !HasContract(*channel, file, (flags & 1) != 0 ? kOperationOpae : kOperationDta))
        return 0;
    CZavPaymentsState state(*channel);
    state.Open();
    platform::Ui().RunDialog(CZavPaymentsState::kDialogId, state);
    return 0;
}

}  // namespace zav
