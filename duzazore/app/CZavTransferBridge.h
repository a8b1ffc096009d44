#pragma once
// The payroll program's e-transfer bridge over NorvaleZavDll: a document's
// channel is a channel of the library, which answers "not installed" until
// the outside product's library can be loaded.
#include "duzazore/document/CTransferBridge.h"

class CZavTransferBridge : public CTransferBridge {
public:
    std::unique_ptr<CTransferChannel> OpenChannel(char* settings, int size) override;
    bool Installed() override;
    int GetClearing(CTransferChannel* channel, int operation, const std::string& documentPath) override;
    std::string GetNewFile(CTransferChannel* channel, const std::string& name, const std::string& kind,
                           const std::string& extension) override;
    int ListContracts(CTransferChannel* channel) override;
    int CommParams(CTransferChannel* channel, int mode) override;
    int ShowList(CTransferChannel* channel) override;
    int ListPayments(CTransferChannel* channel, const std::string& file, int flags) override;
};
