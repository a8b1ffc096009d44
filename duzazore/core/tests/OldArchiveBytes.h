#pragma once
// Bytes of the class library's archive, the form of the older documents, as
// the tests of their readers build them.
#include <cstdint>
#include <string>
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

}  // namespace oldtest
