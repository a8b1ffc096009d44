#include "duzazore/core/Crc32.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

#define CLMUL_TARGET __attribute__((target("pclmul,sse4.1")))

CLMUL_TARGET __m128i Load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// x moved forward by the distance k stands for, added to the next bytes.
CLMUL_TARGET __m128i FoldInto(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)),
                         next);
}

// Folds 64 bytes at a time with four lanes, then one lane 16 bytes at a time,
// and reduces the 128 bits left to the 32-bit remainder (Barrett). The
// constants are powers of x modulo the gzip polynomial, bit-reflected: the
// fold distances of 512 and 128 bits, the last 64 bits, and the polynomial
// with its Barrett quotient. size is a multiple of 16, at least 64; crc is the
// running value inverted, as zlib keeps it.
CLMUL_TARGET uint32_t Fold(const uint8_t* data, size_t size, uint32_t crc)
{
    const __m128i by4 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i by1 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i last64 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    __m128i x1 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = Load(data + 16);
    __m128i x3 = Load(data + 32);
    __m128i x4 = Load(data + 48);
    data += 64;
    size -= 64;
    for (; size >= 64; data += 64, size -= 64) {
        x1 = FoldInto(x1, by4, Load(data));
        x2 = FoldInto(x2, by4, Load(data + 16));
        x3 = FoldInto(x3, by4, Load(data + 32));
        x4 = FoldInto(x4, by4, Load(data + 48));
    }
    x1 = FoldInto(FoldInto(FoldInto(x1, by1, x2), by1, x3), by1, x4);
    for (; size >= 16; data += 16, size -= 16)
        x1 = FoldInto(x1, by1, Load(data));

    // 128 bits to 64, then to 32 plus the remainder's quotient step.
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, by1, 0x10), _mm_srli_si128(x1, 8));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), last64, 0x00), _mm_srli_si128(x1, 4));
    __m128i q = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10), low32);
    x1 = _mm_xor_si128(x1, _mm_clmulepi64_si128(q, barrett, 0x00));
    return uint32_t(_mm_extract_epi32(x1, 1));
}

bool CanFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

}  // namespace

uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size)
{
    if (size >= 64 && CanFold()) {
        const size_t folded = size & ~size_t(15);
        crc = ~Fold(data, folded, ~crc);
        data += folded;
        size -= folded;
    }
    return size != 0 ? uint32_t(crc32_z(crc, data, size)) : crc;
}

#else

uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size)
{
    return uint32_t(crc32_z(crc, data, size));
}

#endif
