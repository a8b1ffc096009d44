#pragma once
// Powers of ten and decimal digit counts shared by Int64Plus and Fract64.
#include <bit>
#include <cstdint>

namespace gralm32_detail {

// 10^0 to 10^19 (10^19 still fits an unsigned 64-bit integer).
inline constexpr uint64_t kPow10[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// Number of decimal digits of x (0 for 0, up to 20).
inline int DecimalDigits(uint64_t x) {
  if (x == 0) {
    return 0;
  }
  // bit width * log10(2) approximates the digit count from below by at most one.
  const int guess = (std::bit_width(x) * 1233) >> 12;
  return guess + (guess < 20 && x >= kPow10[guess] ? 1 : 0);
}

}  // namespace gralm32_detail
