#include "duzazore/core/LogFont.h"

#include <cstring>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/TextUtil.h"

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
