#include "gralm32/Fract64.h"

#include <algorithm>

#include "gralm32/Pow10.h"

namespace {

using gralm32_detail::DecimalDigits;
using gralm32_detail::kPow10;

constexpr int kMaxDecimals = 14;
// * and / keep at most this many decimals.
constexpr int kKeptDecimals = 6;
constexpr int64_t kMantissaMin = -(int64_t{1} << 59);
constexpr int64_t kMantissaMax = (int64_t{1} << 59) - 1;
constexpr uint64_t kMantissaMask = (uint64_t{1} << 60) - 1;
constexpr uint32_t kNaNHigh = 0xFF0F0F0Fu;
constexpr uint32_t kNaNLowBase = 0x0F0F0F00u;
constexpr uint64_t kBaseNaN = (uint64_t{kNaNHigh} << 32) | kNaNLowBase;

// A value read apart: mantissa and count of decimals.
struct Parts {
  int64_t m;
  int d;
};

inline Parts Unpack(uint64_t bits) {
  const int nibble = static_cast<int>(bits >> 60);
  return Parts{static_cast<int64_t>(bits << 4) >> 4, nibble == 0 ? 2 : nibble - 1};
}

inline uint64_t Pack(int64_t m, int d) {
  return (static_cast<uint64_t>((d + 1) & 0xF) << 60) | (static_cast<uint64_t>(m) & kMantissaMask);
}

inline bool IsNaNBits(uint64_t bits) { return (bits >> 8) == (kBaseNaN >> 8); }

inline bool Fits(int64_t m) {
  return static_cast<uint64_t>(m) + (uint64_t{1} << 59) <= kMantissaMask;
}

inline bool Fits(__int128 m) { return m >= kMantissaMin && m <= kMantissaMax; }

inline uint64_t Magnitude(int64_t m) {
  return m < 0 ? ~static_cast<uint64_t>(m) + 1 : static_cast<uint64_t>(m);
}

// Mantissa m (any 64-bit value) with n decimals: more than 14 decimals are cut
// to 14, then decimals are dropped while m does not fit 60 bits; NaN when the
// count falls below 0. Divisions truncate toward zero; k divisions by 10 in a
// row truncate the same as one division by 10^k.
uint64_t Normalise(int64_t m, int n) {
  if (n > kMaxDecimals) {
    const int k = n - kMaxDecimals;
    m = k > 18 ? 0 : m / static_cast<int64_t>(kPow10[k]);
    n = kMaxDecimals;
  }
  while (!Fits(m)) {
    m /= 10;
    --n;
  }
  return n < 0 ? kBaseNaN : Pack(m, n);
}

// The same for results that left the 64-bit range on the way.
uint64_t Normalise(__int128 m, int n) {
  if (n > kMaxDecimals) {
    for (; n > kMaxDecimals && m != 0; --n) {
      m /= 10;
    }
    n = kMaxDecimals;
  }
  while (!Fits(m)) {
    m /= 10;
    --n;
  }
  return n < 0 ? kBaseNaN : Pack(static_cast<int64_t>(m), n);
}

// At most 6 decimals (later digits dropped, truncating toward zero) and no
// trailing zero decimals.
inline void Trim(int64_t& m, int& d) {
  if (d > kKeptDecimals) {
    m /= static_cast<int64_t>(kPow10[d - kKeptDecimals]);
    d = kKeptDecimals;
  }
  while (d > 0 && m % 10 == 0) {
    m /= 10;
    --d;
  }
}

// The trimmed form of a packed result; a NaN is left alone.
inline uint64_t Trimmed(uint64_t bits) {
  if (IsNaNBits(bits)) {
    return bits;
  }
  Parts p = Unpack(bits);
  Trim(p.m, p.d);
  return Pack(p.m, p.d);
}

// The overflow step of + and -, then normalisation.
template <typename Wide>
uint64_t FinishSum(Wide sum, int d) {
  while (!Fits(sum) && d > 0) {
    sum /= 10;
    --d;
  }
  return Normalise(sum, d);
}

// a + b (or a - b when subtract), with the decimals aligned to the larger count.
uint64_t AddBits(uint64_t aBits, uint64_t bBits, bool subtract) {
  Parts a = Unpack(aBits);
  Parts b = Unpack(bBits);
  bool wide = false;
  if (a.d != b.d) {
    Parts& low = a.d < b.d ? a : b;
    const int high = std::max(a.d, b.d);
    wide = __builtin_mul_overflow(low.m, static_cast<int64_t>(kPow10[high - low.d]), &low.m);
    if (wide) {
      // The aligned mantissa left 64 bits: redo the sum exactly in 128 bits.
      a = Unpack(aBits);
      b = Unpack(bBits);
      const __int128 wa = static_cast<__int128>(a.m) * static_cast<__int128>(kPow10[high - a.d]);
      const __int128 wb = static_cast<__int128>(b.m) * static_cast<__int128>(kPow10[high - b.d]);
      return FinishSum(subtract ? wa - wb : wa + wb, high);
    }
    low.d = high;
  }
  int64_t sum;
  if (subtract ? __builtin_sub_overflow(a.m, b.m, &sum) : __builtin_add_overflow(a.m, b.m, &sum)) {
    const __int128 wa = a.m;
    const __int128 wb = b.m;
    return FinishSum(subtract ? wa - wb : wa + wb, a.d);
  }
  return FinishSum(sum, a.d);
}

}  // namespace

Fract64::Fract64(int64_t value) : m_bits(Normalise(value, 0)) {}

Fract64::Fract64(int64_t mantissa, int decimals) : m_bits(Pack(mantissa, decimals)) {}

Fract64::Fract64(const Int64& value) : m_bits(Normalise(static_cast<int64_t>(value), 0)) {}

Fract64::Fract64(const Int64& mantissa, int decimals)
    : m_bits(Normalise(static_cast<int64_t>(mantissa), decimals)) {}

Fract64 Fract64::FromWords(uint32_t low, uint32_t high) {
  Fract64 r;
  r.m_bits = (static_cast<uint64_t>(high) << 32) | low;
  return r;
}

Fract64 Fract64::NaN() { return FromWords(kNaNLowBase, kNaNHigh); }

Fract64 Fract64::NaN(int16_t code) {
  return FromWords(kNaNLowBase | static_cast<uint8_t>(code - 1), kNaNHigh);
}

int Fract64::IsNaN() const { return IsNaNBits(m_bits) ? static_cast<int>(m_bits & 0xFF) + 1 : 0; }

int Fract64::Fast_IsNaN() const { return IsNaNBits(m_bits) ? 1 : 0; }

void Fract64::GetDecimals(int& decimals, Int64Plus& mantissa) const {
  const Parts p = Unpack(m_bits);
  decimals = p.d;
  mantissa = Int64Plus(p.m);
}

Fract64 Fract64::Int() const {
  const Parts p = Unpack(m_bits);
  Fract64 r;
  r.m_bits = Normalise(p.m / static_cast<int64_t>(kPow10[p.d]), 0);
  return r;
}

Fract64 Fract64::Abs() const { return Unpack(m_bits).m < 0 ? -*this : *this; }

Fract64::operator int32_t() const {
  const Parts p = Unpack(m_bits);
  return static_cast<int32_t>(static_cast<uint32_t>(p.m / static_cast<int64_t>(kPow10[p.d])));
}

void Fract64::Round(const Fract64& step, int halfUp) {
  if (Fast_IsNaN()) {
    return;
  }
  const bool negative = Unpack(m_bits).m < 0;
  const Fract64 x = negative ? -*this : *this;
  const Fract64 t = (x + step / Fract64(2)) / step;
  Fract64 q = t.Int();
  if (halfUp == 0 && q == t) {
    q = q - Fract64(1);
  }
  const Fract64 r = q * step;
  *this = negative ? -r : r;
}

bool operator==(const Fract64& a, const Fract64& b) {
  return a.m_bits == b.m_bits || Fract64::Compare(a, b) == 0;
}

int Fract64::Compare(const Fract64& a, const Fract64& b) {
  Parts pa = Unpack(a.m_bits);
  Parts pb = Unpack(b.m_bits);
  if (pa.d != pb.d) {
    Parts& low = pa.d < pb.d ? pa : pb;
    const int high = std::max(pa.d, pb.d);
    if (__builtin_mul_overflow(low.m, static_cast<int64_t>(kPow10[high - low.d]), &low.m)) {
      // Its aligned magnitude exceeds 2^63, far beyond the other mantissa.
      const int sign = Unpack((&low == &pa ? a : b).m_bits).m < 0 ? -1 : 1;
      return &low == &pa ? sign : -sign;
    }
  }
  return pa.m < pb.m ? -1 : pa.m > pb.m ? 1 : 0;
}

Fract64 operator+(const Fract64& a, const Fract64& b) {
  return Fract64::FromBits(AddBits(a.m_bits, b.m_bits, false));
}

Fract64 operator-(const Fract64& a, const Fract64& b) {
  return Fract64::FromBits(AddBits(a.m_bits, b.m_bits, true));
}

Fract64 Fract64::operator-() const {
  const Parts p = Unpack(m_bits);
  return FromBits(Normalise(-p.m, p.d));
}

Fract64 operator*(const Fract64& a, const Fract64& b) {
  Parts pa = Unpack(a.m_bits);
  Parts pb = Unpack(b.m_bits);
  if (!IsNaNBits(a.m_bits)) {
    Trim(pa.m, pa.d);
  }
  if (!IsNaNBits(b.m_bits)) {
    Trim(pb.m, pb.d);
  }
  // Shorten the longer mantissa until both together have at most 19 digits.
  int da = DecimalDigits(Magnitude(pa.m));
  int db = DecimalDigits(Magnitude(pb.m));
  while (da + db > 19) {
    Parts& longer = da > db ? pa : pb;
    int& digits = da > db ? da : db;
    longer.m /= 10;
    --longer.d;
    --digits;
  }
  int64_t product;
  if (__builtin_mul_overflow(pa.m, pb.m, &product)) {
    return Fract64::FromBits(
        Trimmed(Normalise(static_cast<__int128>(pa.m) * static_cast<__int128>(pb.m), pa.d + pb.d)));
  }
  return Fract64::FromBits(Trimmed(Normalise(product, pa.d + pb.d)));
}

Fract64 operator/(const Fract64& a, const Fract64& b) {
  Parts pa = Unpack(a.m_bits);
  const Parts pb = Unpack(b.m_bits);
  if (pb.m == 0) {
    return Fract64::NaN();
  }
  // Widen the dividend to 17 digits, with at most 14 decimals.
  const int digits = DecimalDigits(Magnitude(pa.m));
  const int k = digits >= 17 ? 0 : std::min(kMaxDecimals - pa.d, 17 - digits);
  pa.m *= static_cast<int64_t>(kPow10[k]);
  pa.d += k;
  return Fract64::FromBits(Trimmed(Normalise(pa.m / pb.m, pa.d - pb.d)));
}

Fract64 operator%(const Fract64& a, const Fract64& b) { return a - (a / b).Int() * b; }

Fract64& Fract64::operator++() { return *this = *this + Fract64(1); }

Fract64& Fract64::operator--() { return *this = *this - Fract64(1); }

void Fract64::CheckOverflow(Int64Plus& sum, Int64Plus, Int64Plus, int& decimals) {
  int64_t s = static_cast<int64_t>(sum);
  while (!Fits(s) && decimals > 0) {
    s /= 10;
    --decimals;
  }
  sum = Int64Plus(s);
}
