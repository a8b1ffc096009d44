#pragma once
// The electronic-transfer component that a payroll document opens a channel
// of from its settings text. The component is a separate product; until it is
// installed the bridge answers no channel, and the document keeps its
// settings text as read.
#include <memory>
#include <string>

class CTransferChannel {
public:
    virtual ~CTransferChannel() = default;
};

class CTransferBridge {
public:
    virtual ~CTransferBridge() = default;
    // A channel over the settings buffer (the channel keeps it), null when
    // the component is not installed.
    virtual std::unique_ptr<CTransferChannel> OpenChannel(char* settings, int size) = 0;
    // Whether the component is installed; the calls below answer "not
    // installed" (-1, an empty name) when it is not.
    virtual bool Installed() { return false; }
    // The contract serving the operation (100 payment file for the banks,
    // 101 for the postal service, 200 receiving payment slips) for the
    // document (empty: none), or -1.
    virtual int GetClearing(CTransferChannel* /*channel*/, int /*operation*/,
                            const std::string& /*documentPath*/)
    {
        return -1;
    }
    // A new file name in the channel's outgoing folder for the account, of
    // the kind ("duzazore") and the extension (".DTA"); empty when none.
    virtual std::string GetNewFile(CTransferChannel* /*channel*/, const std::string& /*account*/,
                                   const std::string& /*kind*/, const std::string& /*extension*/)
    {
        return std::string();
    }
    // Shows the contracts dialog of the channel; 0.
    virtual int ListContracts(CTransferChannel* /*channel*/) { return -1; }
    // The outside product's own windows: its communication settings (mode 0),
    // where contracts are registered; its journal of transactions. The
    // product's answer.
    virtual int CommParams(CTransferChannel* /*channel*/, int /*mode*/) { return -1; }
    virtual int ShowList(CTransferChannel* /*channel*/) { return -1; }
    // Shows the payment files waiting to be sent, the file just written
    // first (flags 6 a bank file, 5 a postal file, 0 the list alone); its
    // result is the payment command's.
    virtual int ListPayments(CTransferChannel* /*channel*/, const std::string& /*file*/, int /*flags*/)
    {
        return -1;
    }

    // The bridge in use; by default the one of an absent component.
    static CTransferBridge& Get();
    // Installs a bridge (not owned); null returns to the default one.
    static void Set(CTransferBridge* bridge);
};
