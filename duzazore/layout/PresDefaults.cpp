#include "duzazore/layout/PresDefaults.h"

#include <cstring>

LogFont PresDefaultFont(uint8_t quality)
{
    LogFont font;
    font.height = -135;
    font.weight = 400;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = quality;
    font.pitchAndFamily = 34;
    std::strcpy(font.faceName, "Arial");
    return font;
}
