#include "duzazore/document/CTransferBridge.h"

namespace {

class AbsentBridge : public CTransferBridge {
public:
    std::unique_ptr<CTransferChannel> OpenChannel(char*, int) override { return nullptr; }
    bool Installed() override { return false; }
    int GetClearing(CTransferChannel*, int, const std::string&) override { return -1; }
    std::string GetNewFile(CTransferChannel*, const std::string&, const std::string&,
                           const std::string&) override
    {
        return std::string();
    }
    int ListPayments(CTransferChannel*, const std::string&, int) override { return -1; }
};

AbsentBridge g_absent;
CTransferBridge* g_bridge = nullptr;

}  // namespace

CTransferBridge& CTransferBridge::Get()
{
    return g_bridge != nullptr ? *g_bridge : g_absent;
}

void CTransferBridge::Set(CTransferBridge* bridge)
{
    g_bridge = bridge;
}
