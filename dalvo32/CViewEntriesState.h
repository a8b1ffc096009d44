#pragma once
// Dialog 181: the entries of a range of series and dates, as given or as
// handed over, and their export to a text file. In: the engine, the highest
// series, the date bounds and the tab. Answers OK, or kGroupingsAnswer when
// the user asks for the grouping criteria.
#include <cstdint>
#include <string>
#include <vector>

#include "dalvo32/DalvoHelp.h"
#include "dalvo32/DayNumbers.h"
#include "dalvo32/DisplayRow.h"
#include "platform/DialogState.h"

namespace dalvo {

class CPostingEngine;

class CViewEntriesState : public platform::DialogState {
public:
    static constexpr int kTemplate = kDialogHelp + 181;
    static constexpr int kFirstDate = 260;
    static constexpr int kLastDate = 261;
    static constexpr int kFirst = 262;
    static constexpr int kLast = 263;
    static constexpr int kByDate = 450;
    static constexpr int kTabs = 302;
    static constexpr int kList = 1003;
    static constexpr int kExport = 112;
    static constexpr int kGroupings = 113;
    static constexpr int kGroupingsAnswer = 6;

    // The engine's current series as the highest, its entries' dates as the
    // bounds, both ranges whole at the highest series.
    explicit CViewEntriesState(CPostingEngine& engine);

    // A series typed: not a number or below 1 gives 1, above the highest the
    // highest. The other end of the range follows when passed.
    int32_t ReadFirst(const std::string& text);
    int32_t ReadLast(const std::string& text);
    // A date typed, held within the bounds; an unreadable one keeps the date.
    // The other end of the range follows when passed.
    Day ReadFirstDate(const std::string& text);
    Day ReadLastDate(const std::string& text);

    DisplayFilter Filter() const;
    std::vector<DisplayRow> Rows() const;
    // The entry lines of the filter, texts joined by tabs, each ended by
    // CR LF; headings and messages are left out. Written whole or not at
    // all: false when the file could not be written.
    bool Export(const std::string& path) const;
    // A column no series uses is squeezed: VAT, currency, analytic, period.
    bool ColumnUsed(int column) const;

    CPostingEngine& engine;
    int32_t highest = 0;
    int32_t first = 0;
    int32_t last = 0;
    Day lowDate = 0;
    Day highDate = 0;
    Day firstDate = 0;
    Day lastDate = 0;
    bool byDate = false;
    int tab = 0;

private:
    int32_t ReadSeries(const std::string& text) const;
};

}  // namespace dalvo
