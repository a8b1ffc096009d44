#pragma once
// A window that takes the program's private messages (0x8B0 to 0x8B7, 0x852
// and the like), which BroadcastMessage hands to every such descendant.
#include <cstdint>

class CPrivateMessageTarget {
public:
    virtual ~CPrivateMessageTarget() = default;
    virtual void OnPrivateMessage(int message, intptr_t wParam, intptr_t lParam) = 0;
};
