#include "duzazore/exchange/PaymentFields.h"

#include <cstdio>
#include <cstdlib>

#include "duzazore/core/DayNumber.h"
#include "gralm32/Int64.h"

int64_t RoundToCentimes(const Fract64& amount)
{
    if (amount.IsNaN() != 0)
        return 0;
    Fract64 rounded = amount;
    rounded.Round(Fract64(1, 2), Fract64::Half::AwayFromZero);
    int decimals = 0;
    Int64Plus mantissa;
    rounded.GetDecimals(decimals, mantissa);
    int64_t value = static_cast<int64_t>(mantissa);
    for (; decimals < 2; ++decimals)
        value *= 10;
    for (; decimals > 2; --decimals)
        value /= 10;  // exact after rounding
    return value;
}

std::string DtaAmount(const Fract64& amount)
{
    const int64_t centimes = RoundToCentimes(amount);
    const int64_t magnitude = std::llabs(centimes);
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld,%02lld", centimes < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
    return text;
}

std::string OpaeAmount(const Fract64& amount)
{
    return ZeroFilled(RoundToCentimes(amount), 13);
}

std::string PaymentDate(int32_t dayNumber)
{
    int year = 0, month = 0, day = 0;
    DayNumberToDate(dayNumber, year, month, day);
    return ZeroFilled(year % 100, 2) + ZeroFilled(month, 2) + ZeroFilled(day, 2);
}

std::string ZeroFilled(int64_t number, int width)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(number));
    return text;
}
