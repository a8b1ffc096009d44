#include "dalvo32/CViewEntriesState.h"

#include <algorithm>

#include "dalvo32/CPostingEngine.h"
#include "dalvo32/ExchangeFormat.h"
#include "dalvo32/Numbers.h"
#include "platform/FileWrite.h"

namespace dalvo {

namespace {

    constexpr int kVatColumn = 6;
    constexpr int kCurrencyColumn = 7;
    constexpr int kAnalyticColumn = 8;
    constexpr int kPeriodColumn = 9;

}  // namespace

CViewEntriesState::CViewEntriesState(CPostingEngine& engine)
    : engine(engine)
    , highest(engine.NextSeries())
    , first(highest)
    , last(highest)
{
    const DisplayRange range = engine.RangeOfRows(DisplayFilter{});
    lowDate = firstDate = range.firstDate;
    highDate = lastDate = range.lastDate;
}

int32_t CViewEntriesState::ReadSeries(const std::string& text) const
{
    return std::clamp(ReadInt(text), int32_t(1), std::max(highest, int32_t(1)));
}

int32_t CViewEntriesState::ReadFirst(const std::string& text)
{
    first = ReadSeries(text);
    last = std::max(last, first);
    return first;
}

int32_t CViewEntriesState::ReadLast(const std::string& text)
{
    last = ReadSeries(text);
    first = std::min(first, last);
    return last;
}

Day CViewEntriesState::ReadFirstDate(const std::string& text)
{
    Day typed = 0;
    if (ReadDate(text, typed) == kDateOk)
        firstDate = std::clamp(typed, lowDate, std::max(lowDate, highDate));
    lastDate = std::max(lastDate, firstDate);
    return firstDate;
}

Day CViewEntriesState::ReadLastDate(const std::string& text)
{
    Day typed = 0;
    if (ReadDate(text, typed) == kDateOk)
        lastDate = std::clamp(typed, lowDate, std::max(lowDate, highDate));
    firstDate = std::min(firstDate, lastDate);
    return lastDate;
}

DisplayFilter CViewEntriesState::Filter() const
{
    DisplayFilter filter;
    filter.firstSeries = first;
    filter.lastSeries = last;
    filter.firstDate = firstDate;
    filter.lastDate = lastDate;
    filter.handedOver = tab == 1;
    filter.byDate = byDate;
    return filter;
}

std::vector<DisplayRow> CViewEntriesState::Rows() const
{
    return engine.DisplayRows(Filter());
}

bool CViewEntriesState::Export(const std::string& path) const
{
    std::string text;
    for (const DisplayRow& row : Rows()) {
        if (row.texts[0].empty() || row.texts[0][0] == '=')
            continue;
        for (size_t i = 0; i < row.texts.size(); ++i)
            text += (i == 0 ? "" : "\t") + row.texts[i];
        text += kLineEnd;
    }
    // The entries name employees and their pay.
    return platform::ReplaceFileText(path, text, platform::PrivateFileMode(path));
}

bool CViewEntriesState::ColumnUsed(int column) const
{
    switch (column) {
    case kVatColumn:
        return engine.HasVat();
    case kCurrencyColumn:
        return engine.HasCurrency();
    case kAnalyticColumn:
        return engine.HasAnalytic();
    case kPeriodColumn:
        return engine.HasPeriod();
    default:
        return true;
    }
}

}  // namespace dalvo
