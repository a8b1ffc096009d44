#pragma once
// Dialog 178: the posting of a series. In: the source kind, the number of
// entries, their running total and the proposed date. Out: the date
// confirmed.
#include <cstdint>

#include "dalvo32/DayNumbers.h"
#include "dalvo32/Numbers.h"
#include "platform/DialogState.h"

namespace dalvo {

class CPostingEngine;

class CPostingState : public platform::DialogState {
public:
    explicit CPostingState(CPostingEngine& engine)
        : engine(engine)
    {
    }
    CPostingEngine& engine;
    int kind = 0;
    int32_t entries = 0;
    Amount total = 0;
    Day date = 0;
};

}  // namespace dalvo
