#pragma once
// The choice of the encrypted archive's slot for a file (dialog 4204): one
// line per slot in slot order, " 2: name" or "12: < libre >", and the warning
// that an occupied slot's file will be replaced.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CSafeSlotState : public platform::DialogState {
public:
    static constexpr int kTemplate = 4204;
    enum Control { kCount = 201, kWarning = 202, kFile = 1003, kSlots = 1010 };

    int m_slotCount = 0;
    int m_chosen = -1;  // 0-based
    std::vector<std::string> m_lines;
    std::string m_file;

    // "Vous disposez de %1 emplacements..."
    std::string CountText() const;
    // The replacement warning for the selected slot; empty (hidden) for a
    // free one.
    std::string Warning(int selection) const;
};
