#include "zavbridge/CZavContractsState.h"

#include <algorithm>

#include "platform/UiService.h"
#include "zavbridge/AccessPassword.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/ClearingText.h"
#include "zavbridge/ContractFile.h"
#include "zavbridge/ContractInfo.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/ZavFileRules.h"
#include "zavbridge/ZavFolders.h"
#include "zavbridge/ZavOutside.h"

namespace zav {

namespace {

    constexpr int kDeleteQuestion = 22;
    constexpr int kLineTooLong = 27;

    std::string ContractTypes(const std::string& contract)
    {
        std::string types;
        for (const auto& [key, type] :
             {std::pair{"ESR_IN", "BVR"}, {"DTA_OUT", "DTA"}, {"EZG_OUT", "OPAE"}}) {
            if (ContractAllows(contract, key))
                types += (types.empty() ? "" : "/") + std::string(type);
        }
        return types;
    }

    // Unticked only by a first entry of the operation whose flag is not "1".
    bool Ticked(const std::string& clearing, const std::string& contract, const char* operation)
    {
        const auto flag = ClearingFlag(clearing, ContractNumber(contract), operation);
        return !flag || *flag == '1';
    }

}  // namespace

CZavContractsState::CZavContractsState(ZavChanel& channel)
    : m_channel(channel)
{
}

bool CZavContractsState::HasBuffer() const
{
    return m_channel.buffer != nullptr;
}

const std::string& CZavContractsState::Folder() const
{
    return m_channel.contractsDir;
}

void CZavContractsState::Open()
{
    if (HasBuffer()) {
        m_notUsed = m_channel.mode == 7;
        m_ownFolders = m_channel.mode == 2;
    }
    ZavGetDirectories(m_folders, m_channel.contractsDir, 1);
    if (!m_folders.empty() &&
        std::find(m_folders.begin(), m_folders.end(), m_channel.contractsDir) == m_folders.end())
        ZavSetDirContracts(&m_channel, m_folders.front());
    // The password comes before the product is asked to rewrite its contract
    // file and before anything of the folder is shown.
    ZavGetContractInfo(&m_channel);
    CheckAccessPassword(&m_channel);
    Fill();
    if (!HasBuffer() && m_contracts.empty() && ShowsContracts())
        Add();
}

bool CZavContractsState::ShowsContracts() const
{
    return !m_notUsed && !m_channel.accessRefused;
}

void CZavContractsState::SetNotUsed(bool on)
{
    m_notUsed = on;
    Fill();
}

bool CZavContractsState::Enabled(int control) const
{
    switch (control) {
    case 1012:
    case 1000:
    case 1024:
    case 1001:
    case 1003:
    case 1004:
    case 1005:
        return ShowsContracts();
    case 1022:
    case 1002:
    case 1009:
        return !m_notUsed;
    case 1011:
        return !m_notUsed && HasBuffer();
    case 1023:
        return HasBuffer();
    default:
        return true;
    }
}

void CZavContractsState::Fill()
{
    for (auto& rows : m_rows)
        rows.clear();
    m_contracts.clear();
    if (ShowsContracts()) {
        if (onFilling)
            onFilling();
        ZavGetContractList(&m_channel, m_contracts);
    }
    for (size_t i = 0; i < m_contracts.size(); ++i) {
        const std::string& contract = m_contracts[i];
        ZavContractRow row;
        row.contract = i;
        row.texts = {TextBetween(contract, '[', ']'), ContractValue(contract, "CONTRACT"),
                     ContractValue(contract, "NAME"), ContractTypes(contract)};
        if (ContractAllows(contract, "ESR_IN")) {
            row.ticked = Ticked(m_channel.clearing, contract, kBvr);
            m_rows[kBvrList].push_back(row);
        }
        if (ContractAllows(contract, "DTA_OUT") || ContractAllows(contract, "EZG_OUT")) {
            row.ticked = Ticked(m_channel.clearing, contract, kDta);
            m_rows[kDtaList].push_back(row);
        }
    }
    for (int list : {kBvrList, kDtaList})
        m_selected[list] = m_rows[list].empty() ? -1 : 0;
}

void CZavContractsState::Select(List list, int row)
{
    const auto& rows = m_rows[list];
    m_selected[list] = row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
    const List other = list == kBvrList ? kDtaList : kBvrList;
    m_selected[other] = -1;
    if (m_selected[list] < 0)
        return;
    const size_t contract = rows[m_selected[list]].contract;
    for (size_t i = 0; i < m_rows[other].size(); ++i) {
        if (m_rows[other][i].contract == contract)
            m_selected[other] = static_cast<int>(i);
    }
}

void CZavContractsState::Tick(List list, int row, bool on)
{
    if (row >= 0 && row < static_cast<int>(m_rows[list].size()))
        m_rows[list][row].ticked = on;
}

// Only while the lists show the contracts: a clearing rebuilt from empty
// lists would take every document's choices out of the shared information
// file, and without access the file is not to be written.
void CZavContractsState::Store()
{
    if (!ShowsContracts())
        return;
    m_channel.mode = m_ownFolders ? 2 : 1;
    m_channel.clearing = RebuiltClearing();
    ZavSetContractInfo(&m_channel, m_channel.clearing, m_channel.mode == 2);
}

std::string CZavContractsState::RebuiltClearing() const
{
    std::string clearing;
    for (const auto& [list, operation] : {std::pair{kBvrList, kBvr}, {kDtaList, kDta}}) {
        for (const ZavContractRow& row : m_rows[list])
            clearing += ClearingEntry(ContractNumber(m_contracts[row.contract]), operation, row.ticked);
    }
    return clearing;
}

int CZavContractsState::ClosingMode() const
{
    return m_notUsed ? 7 : m_ownFolders ? 2 : 1;
}

bool CZavContractsState::Refused(const std::string& folder) const
{
    if (folder.find(';') != std::string::npos)
        return true;
    if (!HasBuffer())
        return false;
    ZavChanel trial = m_channel;
    trial.contractsDir = WithoutClosingSlash(folder);
    trial.mode = ClosingMode();
    return !SettingsLineFits(trial);
}

bool CZavContractsState::ChangeFolder(const std::string& folder)
{
    if (Refused(folder)) {
        ZavMessage(kLineTooLong, {}, platform::Buttons::Ok, platform::Icon::Error);
        return false;
    }
    Store();
    ZavChangeContractsDir(&m_channel, folder);
    Fill();
    return true;
}

bool CZavContractsState::AddBrowsedFolder(const std::string& folder)
{
    const std::string chosen = WithoutClosingSlash(folder);
    if (Refused(chosen)) {
        ZavMessage(kLineTooLong, {}, platform::Buttons::Ok, platform::Icon::Error);
        return false;
    }
    m_folders.erase(std::remove(m_folders.begin(), m_folders.end(), chosen), m_folders.end());
    m_folders.insert(m_folders.begin() + (m_folders.empty() ? 0 : 1), chosen);
    return ChangeFolder(chosen);
}

void CZavContractsState::Add()
{
    Store();
    ZavCommParams(&m_channel, 0);
    Fill();
}

void CZavContractsState::Remove()
{
    Store();
    if (ZavMessage(kDeleteQuestion, {}, platform::Buttons::YesNo, platform::Icon::Question) ==
        platform::kYes) {
        const List list = m_selected[kBvrList] >= 0 ? kBvrList : kDtaList;
        if (m_selected[list] >= 0) {
            const std::string& contract = m_contracts[m_rows[list][m_selected[list]].contract];
            ZavDeleteContract(&m_channel, static_cast<uint32_t>(ContractNumber(contract)));
        }
    }
    Fill();
}

void CZavContractsState::Journal()
{
    ZavShowList(&m_channel);
}

void CZavContractsState::SetPassword()
{
    const bool shown = ShowsContracts();
    ZavSetAccessPassword(&m_channel);
    if (ShowsContracts() != shown)
        Fill();
}

bool CZavContractsState::Close()
{
    ZavChanel trial = m_channel;
    trial.mode = ClosingMode();
    if (ShowsContracts())
        trial.clearing = RebuiltClearing();
    if (HasBuffer() && !SettingsLineFits(trial)) {
        ZavMessage(kLineTooLong, {}, platform::Buttons::Ok, platform::Icon::Error);
        return false;
    }
    Store();
    m_channel.mode = ClosingMode();
    ZavSetBufferInfo(&m_channel);
    if (!m_ownFolders)
        ZavStoreDirectories(m_folders, m_channel.contractsDir, 1);
    return true;
}

int ZavListContractsDlg(ZavChanel* channel)
{
    if (!channel)
        return 0;
    CZavContractsState state(*channel);
    state.Open();
    platform::Ui().RunDialog(CZavContractsState::kDialogId, state);
    state.Close();
    return 0;
}

}  // namespace zav
