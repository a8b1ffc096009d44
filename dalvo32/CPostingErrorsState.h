#pragma once
// Dialog 183: the entries of the series with their errors. "Suivante" walks
// from one error to the next, selecting the entry each error concerns.
#include <vector>

#include "dalvo32/DalvoHelp.h"
#include "dalvo32/DisplayRow.h"
#include "platform/DialogState.h"

namespace dalvo {

class CPostingEngine;

class CPostingErrorsState : public platform::DialogState {
public:
    static constexpr int kTemplate = kDialogHelp + 183;
    static constexpr int kText = 1072;
    static constexpr int kList = 1003;

    // Reads the rows of the engine's current series.
    explicit CPostingErrorsState(CPostingEngine& engine);

    // Moves to the next error row: answers the row to select, the entry
    // before it. Past the last error the first row is selected and the walk
    // starts again.
    int Next();

    CPostingEngine& engine;
    std::vector<DisplayRow> rows;
    int current = -1;  // the error row reached
};

}  // namespace dalvo
