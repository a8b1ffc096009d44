#include "dalvo32/CPostingErrorsState.h"

#include "dalvo32/CPostingEngine.h"

namespace dalvo {

CPostingErrorsState::CPostingErrorsState(CPostingEngine& engine)
    : engine(engine)
{
    DisplayFilter filter;
    filter.firstSeries = filter.lastSeries = engine.NextSeries();
    rows = engine.DisplayRows(filter);
}

int CPostingErrorsState::Next()
{
    for (int i = current + 1; i < int(rows.size()); ++i) {
        if (rows[size_t(i)].kind == kErrorRow) {
            current = i;
            return i - 1;
        }
    }
    // The next search starts after the first entry, where the first error
    // can be at the earliest.
    current = 1;
    return 0;
}

}  // namespace dalvo
