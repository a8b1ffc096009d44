#include "install/pages/CBackdropState.h"

namespace {

std::string Join(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::vector<BackdropBand> CBackdropState::Bands(int height) const
{
    std::vector<BackdropBand> bands;
    const int n = height / 10;
    for (int i = 0; i < n; ++i) {
        bands.push_back({i * height / n, (i + 1) * height / n, red - i * red / n, green - i * green / n,
                         blue - i * blue / n});
    }
    return bands;
}

void CBackdropState::ChooseBackground(const std::vector<std::string>& names, const std::string& folder,
                                      int areaWidth, int areaHeight, const SizeReader& size)
{
    if (names.empty())
        return;
    std::string best = names[0];
    int bestWidth = 0;
    int bestHeight = 0;
    for (const std::string& name : names) {
        int width = 0;
        int height = 0;
        if (!size(Join(folder, name), width, height))
            continue;
        if (width <= areaWidth && height <= areaHeight && width > bestWidth && height > bestHeight) {
            best = name;
            bestWidth = width;
            bestHeight = height;
        }
    }
    background = Join(folder, best);
}

void CBackdropState::ChooseSmallPicture(const std::vector<std::string>& names, const std::string& folder)
{
    if (!names.empty())
        smallPicture = Join(folder, names[0]);
}
