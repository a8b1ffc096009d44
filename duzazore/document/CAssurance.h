#pragma once
// One insurance fund, or one age bracket of an occupational pension (LPP)
// fund. Every parameter is a pair: the value for men and the value for
// women; an empty women's value falls back to the men's one. An LPP fund is
// a chain of up to five brackets: the fund's own record and its
// continuations. Fund-wide values live in the first record; each bracket has
// its start age, rates and correction.
#include <array>
#include <memory>
#include <string>

#include "gralm32/Fract64.h"

class CChunkArchive;

class CAssurance {
public:
    // The sex-dependent values, in their stored order.
    enum Pair {
        kStartAge = 0,    // integer
        kRate,            // percent
        kEmployerRate,    // percent
        kFixed,           // monthly amount
        kEmployerFixed,   // monthly amount
        kFractionation,   // integer
        kMaximum,         // monthly amount
        kEntryThreshold,  // monthly amount
        kMinCoordinated,  // monthly amount
        kMaxAge,          // integer; 0 or less reads as 999
        kDeduction,       // monthly amount
        kPairCount
    };
    static constexpr int kMan = 0;
    static constexpr int kWoman = 1;
    static constexpr int kMaxBrackets = 5;
    static constexpr int32_t kNoMaxAge = 999;

    // Empty name, a fresh random identifier, every men's value 0, every
    // women's value empty.
    CAssurance();
    ~CAssurance();
    CAssurance(const CAssurance&) = delete;
    CAssurance& operator=(const CAssurance&) = delete;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetIdent() const { return m_ident; }
    int32_t GetOldNumber() const { return m_oldNumber; }
    void SetOldNumber(int32_t number) { m_oldNumber = number; }

    // The value for the sex (kMan, kWoman): a woman's empty value gives the
    // man's; an empty value reads as 0.
    Fract64 GetValue(Pair pair, int sex) const;
    // The value as integer (ages, fractionation).
    int32_t GetInt(Pair pair, int sex) const;
    // The maximum age, 999 when none is set.
    int32_t GetMaxAge(int sex) const;
    // The column as stored, empty values included (for the property pages).
    const Fract64& GetStored(Pair pair, int sex) const { return m_values[size_t(pair)][Column(sex)]; }
    // Stores into the sex's column only.
    void SetValue(Pair pair, int sex, const Fract64& value) { m_values[size_t(pair)][Column(sex)] = value; }

    Fract64 GetStep() const { return OrZero(m_step); }
    void SetStep(const Fract64& value) { m_step = value; }
    Fract64 GetCorrection() const { return OrZero(m_correction); }
    void SetCorrection(const Fract64& value) { m_correction = value; }

    // The next bracket, null at the end of the chain.
    CAssurance* GetContinuation() const { return m_continuation.get(); }
    // Bracket n (0 = this record, up to kMaxBrackets - 1), creating the
    // missing records on the way; null past the last possible bracket.
    CAssurance* GetBracket(int n);
    // The bracket with the greatest start age not above age (the first of
    // equal ones); null when every start age is above it.
    const CAssurance* FindBracketForAge(int32_t age, int sex) const;

    // Copies every value, the identifier and the whole chain of brackets.
    void CopyFrom(const CAssurance& other);

    // Chunk "CASS" (both directions); the continuation is a nested "CASS".
    void Serialize(CChunkArchive& ar);

private:
    static size_t Column(int sex) { return sex == kWoman ? 1 : 0; }
    static Fract64 OrZero(const Fract64& value) { return value.IsNaN() ? Fract64() : value; }
    void SerializeBracket(CChunkArchive& ar, int bracket);

    std::string m_name;
    std::string m_ident;
    int32_t m_oldNumber = 0;
    // [pair][0 men, 1 women]
    std::array<std::array<Fract64, 2>, kPairCount> m_values{};
    Fract64 m_step;
    Fract64 m_correction;
    std::unique_ptr<CAssurance> m_continuation;
};
