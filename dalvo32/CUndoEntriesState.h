#pragma once
// Dialog 186: which series to take back. In: the engine with its entries,
// the first series proposed (the last one posted). Out: the first series to
// take back (it and every later one).
#include <cstdint>
#include <string>
#include <vector>

#include "dalvo32/DalvoHelp.h"
#include "dalvo32/DisplayRow.h"
#include "platform/DialogState.h"

namespace dalvo {

class CPostingEngine;

class CUndoEntriesState : public platform::DialogState {
public:
    static constexpr int kTemplate = kDialogHelp + 186;
    static constexpr int kWarning = 1072;
    static constexpr int kFirst = 262;
    static constexpr int kLast = 263;
    static constexpr int kByDate = 450;
    static constexpr int kTabs = 302;
    static constexpr int kList = 1003;

    explicit CUndoEntriesState(CPostingEngine& engine);

    // The series the user typed as the first: not a number or below 1 gives
    // 1, above the last series the last one. Answers the series kept.
    int32_t ReadFirst(const std::string& text);
    // The rows of the series from the first to the last, on the tab chosen
    // (0 as given, 1 as handed over).
    std::vector<DisplayRow> Rows() const;

    CPostingEngine& engine;
    int32_t firstSeries = 0;
    int32_t lastSeries = 0;
    bool byDate = false;
    int tab = 0;
};

}  // namespace dalvo
