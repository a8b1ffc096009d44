#pragma once
// The number and date fields of the payment files.
#include <cstdint>
#include <string>

#include "gralm32/Fract64.h"

// The amount in centimes, rounded (halves away from zero); 0 for an empty
// amount.
int64_t RoundToCentimes(const Fract64& amount);
// "-" when negative, the integer digits, a comma, two decimals: 1234,50.
std::string DtaAmount(const Fract64& amount);
// The centimes in 13 digits with leading zeros.
std::string OpaeAmount(const Fract64& amount);
// YYMMDD of a day number.
std::string PaymentDate(int32_t dayNumber);
// The number in width digits with leading zeros.
std::string ZeroFilled(int64_t number, int width);
