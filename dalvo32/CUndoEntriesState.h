#pragma once
// Dialog 186: which series to take back. In: the engine with its entries.
// Out: the first series to take back (it and every later one).
#include <cstdint>

#include "platform/DialogState.h"

namespace dalvo {

class CPostingEngine;

class CUndoEntriesState : public platform::DialogState {
public:
    explicit CUndoEntriesState(CPostingEngine& engine)
        : engine(engine)
    {
    }
    CPostingEngine& engine;
    int32_t firstSeries = 0;
};

}  // namespace dalvo
