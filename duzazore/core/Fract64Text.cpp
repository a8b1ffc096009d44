#include "duzazore/core/Fract64Text.h"

#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/Formatting.h"

Fract64 TextToFract64(const std::string& text)
{
    CValueFormat format;
    InitValueFormat(format);
    Fract64 value;
    if (ParseFract64(&format, text.c_str(), value) == 2)
        return Fract64::NaN();
    return value;
}
