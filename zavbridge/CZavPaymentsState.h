#pragma once
// Dialog 130 without its window: the payment files of a channel's payments
// folder, sent through the outside product at a priority.
#include <cstdint>

#include "zavbridge/CZavFileListState.h"

namespace zav {

class CZavPaymentsState : public CZavFileListState {
public:
    static constexpr int kTemplate = 130;
    static constexpr int kDialogId = 0x30000 + kTemplate;
    // The priorities of the box: "Normal", "Express", "Test".
    static constexpr uint32_t kPriorities[3] = {0, 1, 4};

    explicit CZavPaymentsState(ZavChanel& channel);

    // The entries of the priority box (2 without "Test"); the one chosen
    // returns to "Normal" whenever the ticks change.
    int PriorityCount() const;
    int priority = 0;

    // 1003: sends the ticked files at the chosen priority; sent files are
    // marked.
    void Send();

protected:
    std::vector<std::string> FindFiles() const override;
    std::vector<std::string> RowTexts(const std::string& name) const override;
    void TicksChanged() override { priority = 0; }
};

// Shows dialog 130 for the channel; 0. With a file just written and flags & 3
// (bit 0: a postal file, else a bank file), a contract is needed: without
// one, dialog 131 comes first, and "Fermer" there, or still no contract after
// the contracts dialog, ends without dialog 130.
int ZavListPaiementsDlg(ZavChanel* channel, const char* file, int flags);

}  // namespace zav
