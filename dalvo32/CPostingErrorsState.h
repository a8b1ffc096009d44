#pragma once
#include "platform/DialogState.h"

namespace dalvo {

class CPostingEngine;

// Dialog 183: the entries written with their errors (the engine's pending
// entries that have one).
class CPostingErrorsState : public platform::DialogState {
public:
    explicit CPostingErrorsState(CPostingEngine& engine)
        : engine(engine)
    {
    }
    CPostingEngine& engine;
};

}  // namespace dalvo
