#include "kestrom/DlgPlacement.h"

#include <charconv>

#include "platform/Registry.h"

namespace {

constexpr const char* kSection = "\\Dialog";

std::string Entry(int templateId)
{
    return "Dlg:" + std::to_string(templateId);
}

// One number of the list, with leading blanks as a scanf reads them.
bool ReadNumber(const char*& at, const char* end, int& value)
{
    while (at < end && (*at == ' ' || *at == '\t'))
        ++at;
    if (at < end && *at == '+')
        ++at;
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc())
        return false;
    at = next;
    return true;
}

}  // namespace

std::optional<PlacementRect> ParsePlacement(const std::string& text)
{
    const char* at = text.data();
    const char* end = at + text.size();
    int values[4];
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != ',')
                return std::nullopt;
            ++at;
        }
        if (!ReadNumber(at, end, values[i]))
            return std::nullopt;
    }
    // An empty or inverted rectangle would make the dialog vanish.
    if (values[1] <= values[0] || values[3] <= values[2])
        return std::nullopt;
    return PlacementRect{values[0], values[2], values[1], values[3]};
}

std::string FormatPlacement(const PlacementRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.right) + "," + std::to_string(rect.top) +
           "," + std::to_string(rect.bottom);
}

std::optional<PlacementRect> ReadDlgPlacement(const std::string& profileKey, int templateId)
{
    const auto text = platform::Registry::GetString(platform::RegRoot::CurrentUser, profileKey + kSection,
                                                    Entry(templateId));
    return text ? ParsePlacement(*text) : std::nullopt;
}

void WriteDlgPlacement(const std::string& profileKey, int templateId, const PlacementRect& rect)
{
    const std::string key = profileKey + kSection;
    if (platform::Registry::CreateKey(platform::RegRoot::CurrentUser, key))
        platform::Registry::SetString(platform::RegRoot::CurrentUser, key, Entry(templateId),
                                      FormatPlacement(rect));
}

PlacementRect ClampToWorkArea(PlacementRect rect, const PlacementRect& workArea)
{
    const long long areaWidth = (long long)workArea.right - workArea.left;
    const long long areaHeight = (long long)workArea.bottom - workArea.top;
    if ((long long)rect.bottom - rect.top > areaHeight)
        rect.bottom = int(rect.top + areaHeight);
    if ((long long)rect.right - rect.left > areaWidth)
        rect.right = int(rect.left + areaWidth);
    auto shift = [](int& low, int& high, long long by) {
        low = int(low + by);
        high = int(high + by);
    };
    if (rect.left < workArea.left)
        shift(rect.left, rect.right, (long long)workArea.left - rect.left);
    if (rect.top < workArea.top)
        shift(rect.top, rect.bottom, (long long)workArea.top - rect.top);
    if (rect.right > workArea.right)
        shift(rect.left, rect.right, (long long)workArea.right - rect.right);
    if (rect.bottom > workArea.bottom)
        shift(rect.top, rect.bottom, (long long)workArea.bottom - rect.bottom);
    return rect;
}
