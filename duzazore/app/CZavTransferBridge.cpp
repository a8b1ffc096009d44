#include "duzazore/app/CZavTransferBridge.h"

#include "zavbridge/CZavContractsState.h"
#include "zavbridge/CZavLibrary.h"
#include "zavbridge/CZavPaymentsState.h"
#include "zavbridge/PaymentFileName.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/ZavClearing.h"
#include "zavbridge/ZavOutside.h"

namespace {

class ZavChannel : public CTransferChannel {
public:
    explicit ZavChannel(zav::ZavChanel* channel)
        : m_channel(channel)
    {
    }
    ~ZavChannel() override { zav::ZavCloseChanel(m_channel); }
    ZavChannel(const ZavChannel&) = delete;
    ZavChannel& operator=(const ZavChannel&) = delete;

    zav::ZavChanel* Get() const { return m_channel; }

private:
    zav::ZavChanel* m_channel;
};

zav::ZavChanel* Of(CTransferChannel* channel)
{
    auto* own = dynamic_cast<ZavChannel*>(channel);
    return own ? own->Get() : nullptr;
}

}  // namespace

std::unique_ptr<CTransferChannel> CZavTransferBridge::OpenChannel(char* settings, int size)
{
    zav::ZavChanel* channel = zav::ZavOpenChanel(settings, size);
    return channel ? std::make_unique<ZavChannel>(channel) : nullptr;
}

bool CZavTransferBridge::Installed()
{
    return zav::ZavInstalled() == 1;
}

int CZavTransferBridge::GetClearing(CTransferChannel* channel, int operation, const std::string& documentPath)
{
    return zav::ZavGetClearing(Of(channel), operation, documentPath.empty() ? nullptr : documentPath.c_str());
}

std::string CZavTransferBridge::GetNewFile(CTransferChannel* channel, const std::string& name,
                                           const std::string& kind, const std::string& extension)
{
    std::string path;
    zav::ZavGetNewFile(path, Of(channel), name.c_str(), kind.c_str(), extension.c_str());
    return path;
}

int CZavTransferBridge::ListContracts(CTransferChannel* channel)
{
    return zav::ZavListContractsDlg(Of(channel));
}

int CZavTransferBridge::CommParams(CTransferChannel* channel, int mode)
{
    return zav::ZavCommParams(Of(channel), mode);
}

int CZavTransferBridge::ShowList(CTransferChannel* channel)
{
    return zav::ZavShowList(Of(channel));
}

int CZavTransferBridge::ListPayments(CTransferChannel* channel, const std::string& file, int flags)
{
    return zav::ZavListPaiementsDlg(Of(channel), file.empty() ? nullptr : file.c_str(), flags);
}
