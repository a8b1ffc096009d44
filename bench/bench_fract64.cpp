// Fract64 side by side with int64_t (fixed-point cents: the speed limit) and
// std::decimal::decimal64 (a decimal peer) on payroll-like operands: amounts
// with 2 decimals and rates with up to 4. Each benchmark does one operation
// per iteration over a ring of precomputed operands.
#include <benchmark/benchmark.h>

#include <decimal/decimal>
#include <random>
#include <vector>

#include "gralm32/Fract64.h"

namespace {

using std::decimal::decimal64;

constexpr size_t kCount = 4096;  // a power of two, for the ring index

// The same numbers in the three representations. Amounts are held as
// integers of 1/100, rates as integers of 1/10000, products (the inputs of
// the rounding) as integers of 1/1000000.
struct Operands {
    std::vector<int64_t> amountUnits, rateUnits, productUnits;
    std::vector<Fract64> amountF, rateF, productF;
    std::vector<decimal64> amountD, rateD, productD;

    Operands()
    {
        std::mt19937_64 rng(1291);
        std::uniform_int_distribution<int64_t> cents(-5000000, 25000000);  // -50'000.00 to 250'000.00
        // Rates and divisors: contribution rates (5.3000 %), hours, days,
        // coefficients: 0.0001 to 99.9999, never 0.
        std::uniform_int_distribution<int64_t> rate(1, 999999);
        std::uniform_int_distribution<int> rateDecimals(0, 4);
        for (size_t i = 0; i < kCount; ++i) {
            const int64_t a = cents(rng);
            // Rates with 0 to 4 significant decimals, held at 4.
            const int rd = rateDecimals(rng);
            int64_t r = rate(rng);
            for (int k = rd; k < 4; ++k) {
                r = r / 10 * 10;
            }
            if (r == 0) {
                r = 10000;
            }
            amountUnits.push_back(a);
            rateUnits.push_back(r);
            productUnits.push_back(a * r);
            amountF.emplace_back(a, 2);
            rateF.push_back(Fract64(r, 4) * Fract64(1));  // trimmed to its own decimals
            productF.push_back(amountF.back() * rateF.back());
            amountD.push_back(std::decimal::make_decimal64(static_cast<long long>(a), -2));
            rateD.push_back(std::decimal::make_decimal64(static_cast<long long>(r), -4));
            productD.push_back(std::decimal::make_decimal64(static_cast<long long>(a * r), -6));
        }
    }
};

const Operands& Data()
{
    static const Operands data;
    return data;
}

// Runs op(i, j) once per iteration on a pair of ring indexes.
template <typename Op> void Loop(benchmark::State& state, Op op)
{
    size_t i = 0;
    for (auto _ : state) {
        op(i & (kCount - 1), (i * 7 + 3) & (kCount - 1));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// --- addition

void BM_Add_Fract64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountF[i] + d.amountF[j]); });
}
void BM_Add_Int64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountUnits[i] + d.amountUnits[j]); });
}
void BM_Add_Decimal64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountD[i] + d.amountD[j]); });
}

// --- subtraction (an amount minus a rate, so the decimals differ)

void BM_Sub_Fract64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountF[i] - d.rateF[j]); });
}
void BM_Sub_Int64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state,
         [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountUnits[i] * 100 - d.rateUnits[j]); });
}
void BM_Sub_Decimal64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountD[i] - d.rateD[j]); });
}

// --- multiplication: amount times rate

void BM_Mul_Fract64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountF[i] * d.rateF[j]); });
}
void BM_Mul_Int64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountUnits[i] * d.rateUnits[j]); });
}
void BM_Mul_Decimal64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountD[i] * d.rateD[j]); });
}

// --- division: amount by rate (never 0), 6 decimals kept

void BM_Div_Fract64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountF[i] / d.rateF[j]); });
}
void BM_Div_Int64(benchmark::State& state)
{
    const auto& d = Data();
    // Quotient in units of 1/1000000: a/100 / (r/10000) * 1e6.
    Loop(state, [&](size_t i, size_t j) {
        benchmark::DoNotOptimize(d.amountUnits[i] * 100000000 / d.rateUnits[j]);
    });
}
void BM_Div_Decimal64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountD[i] / d.rateD[j]); });
}

// --- comparison: amount against rate (different decimals)

void BM_Less_Fract64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountF[i] < d.rateF[j]); });
}
void BM_Less_Int64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state,
         [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountUnits[i] * 100 < d.rateUnits[j]); });
}
void BM_Less_Decimal64(benchmark::State& state)
{
    const auto& d = Data();
    Loop(state, [&](size_t i, size_t j) { benchmark::DoNotOptimize(d.amountD[i] < d.rateD[j]); });
}

// --- five-centime rounding (halves away from zero) of amount-times-rate products

void BM_Round05_Fract64(benchmark::State& state)
{
    const auto& d = Data();
    const Fract64 step(5, 2);
    Loop(state, [&](size_t i, size_t) {
        Fract64 x = d.productF[i];
        x.Round(step, Fract64::Half::AwayFromZero);
        benchmark::DoNotOptimize(x);
    });
}
void BM_Round05_Int64(benchmark::State& state)
{
    const auto& d = Data();
    // In units of 1/1000000: 0.05 is 50000.
    Loop(state, [&](size_t i, size_t) {
        const int64_t x = d.productUnits[i];
        const int64_t m = x < 0 ? -x : x;
        const int64_t r = (m + 25000) / 50000 * 50000;
        benchmark::DoNotOptimize(x < 0 ? -r : r);
    });
}
void BM_Round05_Decimal64(benchmark::State& state)
{
    const auto& d = Data();
    const decimal64 step = std::decimal::make_decimal64(5LL, -2);
    const decimal64 half = step / decimal64(2);
    Loop(state, [&](size_t i, size_t) {
        const decimal64 x = d.productD[i];
        const bool negative = x < decimal64(0);
        const decimal64 m = negative ? -x : x;
        const long long q = std::decimal::decimal64_to_long_long((m + half) / step);
        const decimal64 r = decimal64(q) * step;
        benchmark::DoNotOptimize(negative ? -r : r);
    });
}

BENCHMARK(BM_Add_Fract64);
BENCHMARK(BM_Add_Int64);
BENCHMARK(BM_Add_Decimal64);
BENCHMARK(BM_Sub_Fract64);
BENCHMARK(BM_Sub_Int64);
BENCHMARK(BM_Sub_Decimal64);
BENCHMARK(BM_Mul_Fract64);
BENCHMARK(BM_Mul_Int64);
BENCHMARK(BM_Mul_Decimal64);
BENCHMARK(BM_Div_Fract64);
BENCHMARK(BM_Div_Int64);
BENCHMARK(BM_Div_Decimal64);
BENCHMARK(BM_Less_Fract64);
BENCHMARK(BM_Less_Int64);
BENCHMARK(BM_Less_Decimal64);
BENCHMARK(BM_Round05_Fract64);
BENCHMARK(BM_Round05_Int64);
BENCHMARK(BM_Round05_Decimal64);

}  // namespace
