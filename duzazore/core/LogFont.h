#pragma once
// The font record of presentation objects and of the document's default
// font, in the layout of the documents: five 32-bit sizes, eight bytes and a
// face name of at most 31 characters with its terminator. For presentation
// objects the height is in thousandths of an inch (negative for a character
// height). Stored as chunk "FONT".
#include <cstdint>

class CChunkArchive;
class COldArchive;

struct LogFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[32] = {};

    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// Writes or reads chunk "FONT" version 1. The sizes are stored as 16 bits;
// a face name read is cut to 31 characters.
void SerializeLogFont(CChunkArchive& ar, LogFont& font);
// Reads a font of an older document. Unless skipWord is set, a 16-bit word
// that precedes the record is read and ignored.
void ReadOldLogFont(COldArchive& ar, LogFont& font, int skipWord);

// Lets the user choose a font for printing, opened on the font; the chosen
// face, size, weight and styles go into the record (the height in
// thousandths of an inch, negative: a character height). 1 when a font was
// chosen, 0 on cancel with the record unchanged. Without a printer
// installed the chooser does not open: message kMsgNoPrinterForFont, 0.
int ChoosePrinterFont(LogFont& font);
inline constexpr int kMsgNoPrinterForFont = 43151;  // own text
