#include "duzazore/core/LogFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/TextUtil.h"
#include "platform/UiService.h"

void SerializeLogFont(CChunkArchive& ar, LogFont& font)
{
    ar.BeginChunk("FONT", 1);
    for (int32_t* size : {&font.height, &font.width, &font.escapement, &font.orientation, &font.weight}) {
        ar.XferLongAsShort(*size);
    }
    for (uint8_t* b : {&font.italic, &font.underline, &font.strikeOut, &font.charSet, &font.outPrecision,
                       &font.clipPrecision, &font.quality, &font.pitchAndFamily}) {
        ar.XferChar(*b);
    }
    std::string face(font.faceName, strnlen(font.faceName, sizeof(font.faceName)));
    ar.XferStringValue(face, font.faceName);
    CopyStringMax(font.faceName, face.c_str(), sizeof(font.faceName));
    ar.EndChunk();
}

void ReadOldLogFont(COldArchive& ar, LogFont& font, int skipWord)
{
    if (skipWord == 0)
        ar.ReadWord();
    for (int32_t* size : {&font.height, &font.width, &font.escapement, &font.orientation, &font.weight}) {
        *size = ar.ReadShort();
    }
    for (uint8_t* b : {&font.italic, &font.underline, &font.strikeOut, &font.charSet, &font.outPrecision,
                       &font.clipPrecision, &font.quality, &font.pitchAndFamily}) {
        *b = ar.ReadByte();
    }
    const std::string face = ar.ReadString();
    CopyStringMax(font.faceName, face.c_str(), sizeof(font.faceName));
}

namespace {

// Heights are thousandths of an inch; a point is 1/72 inch. The conversion
// is direct, so that a font chosen unchanged keeps its height.
constexpr double kThousandthsPerPoint = 1000.0 / 72.0;

}  // namespace

int ChoosePrinterFont(LogFont& font)
{
    // The fonts offered are the printer's: without one the chooser does not
    // open, and the clerk is told why.
    if (!platform::Ui().HasPrinter()) {
        platform::MessageBoxNumber(LangActiveTable(), kMsgNoPrinterForFont, {}, platform::Buttons::Ok,
                                   platform::Icon::Information);
        return 0;
    }
    platform::FontChoice initial;
    initial.face.assign(font.faceName, strnlen(font.faceName, sizeof(font.faceName)));
    initial.points = std::abs(font.height) / kThousandthsPerPoint;
    initial.weight = font.weight > 0 ? font.weight : 400;
    initial.italic = font.italic != 0;
    initial.underline = font.underline != 0;
    initial.strikeOut = font.strikeOut != 0;
    const std::optional<platform::FontChoice> chosen = platform::ChooseFont(initial);
    if (!chosen)
        return 0;
    const int32_t height = int32_t(std::lround(chosen->points * kThousandthsPerPoint));
    font.height = font.height > 0 ? height : -height;
    font.weight = chosen->weight;
    font.italic = chosen->italic ? 1 : 0;
    font.underline = chosen->underline ? 1 : 0;
    font.strikeOut = chosen->strikeOut ? 1 : 0;
    std::memset(font.faceName, 0, sizeof(font.faceName));
    std::memcpy(font.faceName, chosen->face.data(), std::min(chosen->face.size(), sizeof(font.faceName) - 1));
    return 1;
}
