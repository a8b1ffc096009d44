#include "duzazore/document/CTransferBridge.h"

namespace {

class AbsentBridge : public CTransferBridge {
public:
    std::unique_ptr<CTransferChannel> OpenChannel(char*, int) override { return nullptr; }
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
