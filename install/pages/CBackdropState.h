#pragma once
// The backdrop behind the pages: a picture or bands of a colour darkening
// downwards, the installation's title and a small picture in the corner.
#include <functional>
#include <string>
#include <vector>

struct BackdropBand {
    int top = 0;
    int bottom = 0;  // the first row below the band
    int red = 0;
    int green = 0;
    int blue = 0;
};

class CBackdropState {
public:
    std::string title;
    int red = 0;
    int green = 0;
    int blue = 255;
    std::string background;    // the picture's path; empty: the bands
    std::string smallPicture;  // empty: none

    // One band per 10 rows of the height (none below 10 rows), band i
    // darkened by i / n of each component.
    std::vector<BackdropBand> Bands(int height) const;

    // The width and height of a picture file; false when unreadable.
    using SizeReader = std::function<bool(const std::string& path, int& width, int& height)>;
    // Of the named pictures in folder, the largest that fits the area
    // (the first one when none fits); an empty list changes nothing.
    void ChooseBackground(const std::vector<std::string>& names, const std::string& folder, int areaWidth,
                          int areaHeight, const SizeReader& size);
    // The first named picture, when there is one.
    void ChooseSmallPicture(const std::vector<std::string>& names, const std::string& folder);
    // The title's pixel size on an area that wide.
    static int TitleSize(int areaWidth) { return areaWidth > 640 ? 45 : 32; }
};
