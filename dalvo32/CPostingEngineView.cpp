// Showing one series of an exchange file named by an accounting index.
#include <algorithm>

#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CViewEntriesState.h"
#include "dalvo32/Numbers.h"
#include "dalvo32/Paths.h"
#include "dalvo32/TextLines.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

namespace dalvo {

namespace {

    constexpr int32_t kEveryNumber = 268435455;

    // The exchange file of the series in the older sections of the index
    // ("#SAL-<series> <path>"); empty when none names the series.
    std::string ExchangeOfSeries(const std::string& index, const std::string& prefix, int32_t series)
    {
        LineReader lines(index);
        std::string line;
        while (lines.Next(line)) {
            if (line.compare(0, prefix.size(), prefix) != 0)
                continue;
            const size_t digits = prefix.size();
            size_t end = digits;
            while (end < line.size() && line[end] >= '0' && line[end] <= '9')
                ++end;
            if (end == digits || end + 1 >= line.size() ||
                ReadInt(line.substr(digits, end - digits)) != series)
                continue;
            return platform::Cp1252ToUtf8(line.substr(end + 1));
        }
        return {};
    }

}  // namespace

int CPostingEngine::Visualise(int kind, int32_t series, const std::string& path)
{
    const std::string indexPath = SetExtension(path, ".ecc");
    const std::optional<std::string> index = ReadWholeFile(indexPath);
    if (!index)
        return kFileFailure;
    const std::string found = ExchangeOfSeries(*index, OldSectionPrefix(kind & 15), series);
    if (found.empty())
        return -1;
    // A path of the index is taken from the index's folder, as the
    // accounting program wrote it.
    m_viewOnly = true;
    int32_t last = kEveryNumber;
    const int result = File(AbsolutePath(found, indexPath), kind, &last);
    if (result != kDone)
        return result;
    CViewEntriesState view(*this);
    Day from = 0, to = 0;
    for (const CTargetSlot& s : m_slots) {
        if (!s.Defined())
            continue;
        from = from == 0 ? s.from : std::min(from, s.from);
        to = std::max(to, s.to);
    }
    view.lowDate = view.firstDate = from;
    view.highDate = view.lastDate = to;
    view.first = view.last = std::clamp(series, int32_t(1), std::max(view.highest, int32_t(1)));
    platform::Ui().RunDialog(CViewEntriesState::kTemplate, view);
    return kDone;
}

}  // namespace dalvo
