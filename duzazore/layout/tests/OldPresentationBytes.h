#pragma once
// Presentations and objects in the record form of the older documents, built
// byte by byte for the tests of their reader.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/core/tests/OldArchiveBytes.h"

namespace layouttest {

using oldtest::OldBytes;

struct OldObjectRecord {
    int16_t kind = 514;
    int16_t x1 = 10, y1 = 20, x2 = 110, y2 = 60;
    uint16_t row = 0xFFFF;  // the old field source
    uint16_t set = 0;
    int16_t alignment = 602;
    int16_t lineWidth = 606;
    uint32_t color = 0x123456;
    int16_t periodCumul = -1;
    uint16_t employeeCumul = 2;
    uint16_t compress = 0;
    std::vector<std::string> texts = {"", "", "", "", "", "", "", ""};
};

// A font record without a leading word: sizes, eight bytes, the face.
inline void AppendOldFont(OldBytes& o, int16_t height)
{
    o.Word(uint16_t(height)).Word(0).Word(0).Word(0).Word(700);
    for (uint8_t v : {1, 0, 0, 0, 3, 2, 1, 34})
        o.Byte(v);
    o.Str("Courier");
}

inline void AppendOldObject(OldBytes& o, const OldObjectRecord& r)
{
    o.Word(1).Word(uint16_t(r.kind));
    for (int16_t v : {r.x1, r.y1, r.x2, r.y2})
        o.Word(uint16_t(v));
    o.Word(r.row).Word(r.set).Word(0);
    o.Word(0).Word(0).Word(uint16_t(r.alignment)).Word(uint16_t(r.lineWidth)).DWord(r.color);
    o.Word(uint16_t(r.periodCumul)).Word(r.employeeCumul).Word(r.compress);
    AppendOldFont(o, -160);
    o.Word(8).Array(r.texts);
    o.Str("").Str("").Str("");
    // Aspect: version, left, right, top, bottom, radius, three colours, flags.
    o.Word(1).Word(0xFFFF).Word(0xFFFF).Word(0xFFFF).Word(0xFFFF).Word(3);
    o.DWord(0x0000FF).DWord(0x00FF00).DWord(0xFF0000).DWord(1);
    // Date format: version, parts and separators (high bytes ignored), limit.
    o.Word(1).Word(1).Word(0x1200 | '/').Word(3).Word('/').Word(7).Word(2);
    // Number format.
    o.Word(1).Byte(0).Byte(1).Word(0).Word(3);
    for (char c : {',', '\'', '0', '-', '+', '\0', '(', ')'})
        o.Byte(uint8_t(c));
    o.Byte(1).Word(2).Word(2).Word(4).Byte('.').Byte(1).Word(2).Word(2).Word(0).Byte(':');
    for (int i = 0; i < 5; ++i)
        o.Byte(0);
}

// The object count of a list record that is the number of its objects.
inline constexpr int16_t kCountOfObjects = INT16_MIN;

struct OldListRecord {
    uint16_t version = 3;
    std::vector<std::string> name = {"Fiche", "Blatt", "", "", "", "", "", ""};
    std::vector<std::string> comment = {"Mensuelle", "", "", "", "", "", "", ""};
    std::vector<int16_t> bands = {150, 250, 300, 420, 700};
    int16_t objectCount = kCountOfObjects;
    std::vector<OldObjectRecord> objects;
};

inline std::vector<uint8_t> OldListBytes(const OldListRecord& r)
{
    OldBytes o;
    o.Word(r.version).Word(8).Array(r.name);
    if (r.version < 3)
        o.Str(r.comment[0]);
    else
        o.Word(8).Array(r.comment);
    o.Word(0);
    AppendOldFont(o, -120);
    o.Word(180);                                        // list pane width
    o.Word(0).Word(2).Word(1).Word(2).Word(3).Word(4);  // two ignored pairs
    o.Word(0).Word(0).DWord(0).DWord(0).DWord(0).Word(0).Word(0).Word(0);
    o.Word(1).Word(0).Word(1).Word(3);  // for printer, year, quarter, kind
    for (int16_t v : {148, 210, 10, 11, 12, 13})
        o.Word(uint16_t(v));
    o.DWord(0x21);
    o.Word(2).Word(1).Word(8).Word(9);  // columns, grid
    o.Word(0).Word(0);
    o.Word(uint16_t(r.bands.size()));
    for (int16_t b : r.bands)
        o.Word(uint16_t(b));
    o.Word(uint16_t(r.objectCount != kCountOfObjects ? r.objectCount : int16_t(r.objects.size())));
    for (const OldObjectRecord& object : r.objects)
        AppendOldObject(o, object);
    return o.b;
}

}  // namespace layouttest
