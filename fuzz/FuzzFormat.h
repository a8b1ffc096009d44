#pragma once
// What every display does with a value format read from a file: amounts of
// each kind written with it and read back, dates written and typed dates
// read with it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/Formatting.h"
#include "gralm32/Fract64.h"

namespace fuzzinput {

// Formats a set of amounts (whole, with decimals, negative, zero, large)
// with and without '+', reads each text back, then dates; extra
// holds further amounts and typed texts from the input. Aborts when a text
// overflows its buffer.
inline size_t UseValueFormat(const CValueFormat& format, const std::string& extra = std::string())
{
    static const Fract64 amounts[] = {Fract64(0),
                                      Fract64(1),
                                      Fract64(12345),
                                      Fract64(-7),
                                      Fract64(1234567, 2),
                                      Fract64(-5, 2),
                                      Fract64(105, 1),
                                      Fract64(1, 4),
                                      Fract64(999999999999, 0),
                                      Fract64(-100000, 0),
                                      Fract64(999999999999999, 6)};
    size_t total = 0;
    char out[kFormatBufferSize];
    auto use = [&](const Fract64& value) {
        for (bool plus : {false, true}) {
            FormatFract64(&format, value, out, plus);
            if (std::strlen(out) >= kFormatBufferSize)
                std::abort();
            Fract64 back;
            total += size_t(ParseFract64(&format, out, back));
        }
    };
    for (const Fract64& value : amounts)
        use(value);
    for (size_t i = 0; i + 8 <= extra.size() && i < 64; i += 8) {
        int64_t raw = 0;
        std::memcpy(&raw, extra.data() + i, 8);
        use(Fract64(raw % 1000000000000000, int(uint8_t(extra[i]) % 7)));
    }

    CDateContext context{};
    static_cast<CValueFormat&>(context) = format;
    context.lastDate = 45000;
    for (int32_t day : {1, 45291, 2958465, -1}) {
        FormatDayNumber(&format, day, out);
        if (std::strlen(out) >= kFormatBufferSize)
            std::abort();
        int32_t back = 0;
        total += size_t(ParseDateText(&context, out, back, 1950) == 0);
    }
    Fract64 typed;
    total += size_t(ParseFract64(&format, extra.c_str(), typed));
    int32_t day = 0;
    total += size_t(ParseDateText(&context, extra.c_str(), day, 1950));
    return total;
}

}  // namespace fuzzinput
