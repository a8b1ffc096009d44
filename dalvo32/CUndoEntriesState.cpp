#include "dalvo32/CUndoEntriesState.h"

#include <algorithm>

#include "dalvo32/CPostingEngine.h"
#include "dalvo32/Numbers.h"

namespace dalvo {

CUndoEntriesState::CUndoEntriesState(CPostingEngine& engine)
    : engine(engine)
    , firstSeries(engine.LastSeries())
    , lastSeries(engine.LastSeries())
{
}

int32_t CUndoEntriesState::ReadFirst(const std::string& text)
{
    firstSeries = std::clamp(ReadInt(text), int32_t(1), std::max(lastSeries, int32_t(1)));
    return firstSeries;
}

std::vector<DisplayRow> CUndoEntriesState::Rows() const
{
    DisplayFilter filter;
    filter.firstSeries = firstSeries;
    filter.lastSeries = lastSeries;
    filter.handedOver = tab == 1;
    filter.byDate = byDate;
    return engine.DisplayRows(filter);
}

}  // namespace dalvo
