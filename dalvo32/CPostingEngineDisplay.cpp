// The rows of the entry lists: the pending entries as the caller wrote them,
// or the grouped entries handed over to the accounting files.
#include <algorithm>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/Paths.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

namespace dalvo {

namespace {

    constexpr int kSeriesHeading = 1209;
    constexpr int kAnnulled = 1210;

    // "code|rate" shows as "code rate%"; a code "code|rate|..." carries its
    // VAT amount too. A rate ending in a decimal zero loses that zero.
    std::string VatText(std::string code, Amount vatAmount)
    {
        const bool withAmount = std::count(code.begin(), code.end(), '|') >= 2;
        if (withAmount)
            code.erase(code.rfind('|'));
        const size_t bar = code.find('|', 1);
        if (bar == std::string::npos)
            return code;
        std::string rate = code.substr(bar + 1);
        const size_t n = rate.size();
        if (n >= 3 && rate[n - 1] == '0' && rate[n - 3] == '.' && rate[n - 2] >= '0' && rate[n - 2] <= '9')
            rate.pop_back();
        std::string text = code.substr(0, bar) + " " + rate + "%";
        if (withAmount)
            text += " " + WriteAmount(vatAmount);
        return text;
    }

}  // namespace

std::vector<std::pair<const CPostingEntry*, int>> CPostingEngine::Shown(const DisplayFilter& filter) const
{
    std::vector<std::pair<const CPostingEntry*, int>> shown;
    auto take = [&](const CPostingEntry& e, int slot) {
        if (e.series < filter.firstSeries || e.series > filter.lastSeries)
            return;
        if (e.error == 0 && (e.date < filter.firstDate || e.date > filter.lastDate))
            return;
        shown.emplace_back(&e, slot);
    };
    if (filter.handedOver) {
        for (int i = 0; i < kSlotCount; ++i)
            for (const auto& e : m_slots[size_t(i)].grouped)
                take(*e, i);
    } else {
        for (const auto& e : m_pending)
            take(*e, -1);
    }
    if (filter.byDate)
        std::stable_sort(shown.begin(), shown.end(),
                         [](const auto& a, const auto& b) { return a.first->date < b.first->date; });
    return shown;
}

DisplayRow CPostingEngine::EntryRow(const CPostingEntry& e, bool handedOver) const
{
    DisplayRow row;
    row.kind = e.counterpartState != 0 ? kCounterpartRow : kEntryRow;
    std::string currency = e.currencyCode;
    if (e.currencyAmount > 0)
        currency += " " + WriteAmount(e.currencyAmount);
    row.texts = {DateText(e.date),
                 e.debit,
                 e.credit,
                 e.piece,
                 e.label,
                 handedOver ? WriteAmount(e.amount) : e.amountText,
                 VatText(e.vatCode, e.vatAmount),
                 currency,
                 e.analytic,
                 e.periodText};
    return row;
}

std::vector<DisplayRow> CPostingEngine::DisplayRows(const DisplayFilter& filter)
{
    ReadKeptSeries();
    CDalvoContext& app = CDalvoContext::Get();
    std::vector<DisplayRow> rows;
    int32_t series = -1;
    for (const auto& [entry, slot] : Shown(filter)) {
        if (entry->series != series) {
            series = entry->series;
            DisplayRow heading;
            heading.kind = kSeriesRow;
            std::string& text = heading.texts[0];
            text =
                platform::FillArguments(app.String(kSeriesHeading), {std::to_string(series), Title(series)});
            if (entry->annulled != 0)
                text += app.String(kAnnulled);
            if (slot >= 0)
                text += " <" + platform::Utf8ToCp1252(FileNamePart(m_slots[size_t(slot)].path)) + "> ";
            rows.push_back(std::move(heading));
        }
        rows.push_back(EntryRow(*entry, filter.handedOver));
        if (entry->error != 0) {
            DisplayRow error;
            error.kind = kErrorRow;
            error.texts[0] = "= ^ " + app.String(entry->error);
            rows.push_back(std::move(error));
        }
    }
    return rows;
}

DisplayRange CPostingEngine::RangeOfRows(const DisplayFilter& filter)
{
    ReadKeptSeries();
    DisplayRange range;
    bool first = true;
    for (const auto& [entry, slot] : Shown(filter)) {
        if (first) {
            range = {entry->series, entry->series, entry->date, entry->date};
            first = false;
            continue;
        }
        range.firstSeries = std::min(range.firstSeries, entry->series);
        range.lastSeries = std::max(range.lastSeries, entry->series);
        range.firstDate = std::min(range.firstDate, entry->date);
        range.lastDate = std::max(range.lastDate, entry->date);
    }
    return range;
}

}  // namespace dalvo
