#pragma once
// Bytes of the class library's archive, the form of the older documents, as
// the tests of their readers build them.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gralm32/Fract64.h"

namespace oldtest {

struct OldBytes {
    std::vector<uint8_t> b;
    OldBytes& Byte(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    OldBytes& Word(uint16_t w)
    {
        b.push_back(uint8_t(w));
        b.push_back(uint8_t(w >> 8));
        return *this;
    }
    OldBytes& DWord(uint32_t d) { return Word(uint16_t(d)).Word(uint16_t(d >> 16)); }
    // A Fract64 as the older archive keeps it: the low word first.
    OldBytes& Fract(const Fract64& v) { return DWord(v.Low()).DWord(v.High()); }
    OldBytes& Str(const std::string& s)
    {
        if (s.size() < 255) {
            b.push_back(uint8_t(s.size()));
        } else {
            b.push_back(0xFF);
            Word(uint16_t(s.size()));
        }
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    OldBytes& Array(const std::vector<std::string>& v)
    {
        Word(uint16_t(v.size()));
        for (const std::string& s : v)
            Str(s);
        return *this;
    }
};

// One entry of an older document's field table.
struct OldEntry {
    uint16_t state = 1;
    uint16_t kind = 1;
    uint16_t detFlags = 0;
    std::string debit;
    std::string credit;
    uint16_t modeCompta = 0;
    uint16_t carryOver = 0;
    std::string libelle;
    std::string analytic;
    uint16_t number = 0;
};

using EntryNames = std::pair<std::string, std::string>;  // French, German

// An old field table of count entries, each entry from make(i), its names
// from nameOf(i) (by default "N<i>" and "D<i>").
inline OldBytes FieldTableBytes(int count, const std::function<OldEntry(int)>& make,
                                const std::function<EntryNames(int)>& nameOf = {})
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const EntryNames n =
            nameOf ? nameOf(i) : EntryNames{"N" + std::to_string(i), "D" + std::to_string(i)};
        names.push_back(n.first);
        names.push_back(n.second);
    }
    OldBytes b;
    b.Word(0).Word(uint16_t(count)).Word(2).Array(names);
    for (int i = 1; i < count; ++i) {
        const OldEntry e = make(i);
        b.Word(e.state).Word(e.kind).Word(e.detFlags).Word(0).Str(e.debit).Str(e.credit);
        b.Word(e.modeCompta).Word(e.carryOver).Word(0).Word(0).Word(0).Str(e.libelle).Str(e.analytic);
        b.Word(0).Word(e.number);
    }
    return b;
}

}  // namespace oldtest
