#pragma once
// The electronic-transfer component that a payroll document opens a channel
// of from its settings text. The component is a separate product; until it is
// installed the bridge answers no channel, and the document keeps its
// settings text as read.
#include <memory>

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

    // The bridge in use; by default the one of an absent component.
    static CTransferBridge& Get();
    // Installs a bridge (not owned); null returns to the default one.
    static void Set(CTransferBridge* bridge);
};
