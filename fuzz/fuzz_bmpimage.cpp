// Reads arbitrary bytes as the BMP file of a presentation image, then reads
// every pixel, as drawing does.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "duzazore/layout/CBmpImage.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("bmpimage");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;
    CBmpImage image;
    if (!image.Load(path))
        return 0;
    uint32_t sum = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            sum += image.GetPixel(x, y);
    return sum == uint32_t(-1);
}
